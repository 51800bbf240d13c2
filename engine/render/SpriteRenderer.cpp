/*
 * Works out a sprite's size, placement and mirroring from its fields and transform and hands them
 * to Graphics as one SpriteDraw.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprites.h"

namespace engine {

Vector2 SpriteRenderer::DrawnSize() const {
    // One nonzero component is enough to use m_size whole, both components included.
    if (m_size.x != 0 || m_size.y != 0) return m_size;
    const Vector2 px = Sprites::PixelSize(m_sprite);
    return px.x > 0 ? px / Sprites::kPixelsPerUnit : Vector2{1, 1};
}

void SpriteRenderer::Draw(const CameraView& view) {
    const Transform& t = transform();
    const Vector2 scale = t.lossyScale();
    const Vector2 worldSize = Vector2::Scale(DrawnSize(), {std::abs(scale.x), std::abs(scale.y)});
    SpriteDraw d;
    d.position = view.WorldToScreen(t.position());
    d.size = worldSize * view.PixelsPerUnit();
    d.pivot = m_pivot;
    d.rotation = t.rotation() - view.rotation;
    // A negative scale mirrors, like a flip.
    d.flipX = m_flipX != (scale.x < 0);
    d.flipY = m_flipY != (scale.y < 0);
    // The pivot moves to the mirrored side, 0.25 becoming 0.75; m_flipX alone leaves it in place.
    if (scale.x < 0) d.pivot.x = 1 - d.pivot.x;
    if (scale.y < 0) d.pivot.y = 1 - d.pivot.y;
    d.tint = m_color;
    // Borrowed: m_material keeps it alive during the call.
    d.material = m_material.get();
    Graphics::DrawSprite(m_sprite, d);
}

} // namespace engine

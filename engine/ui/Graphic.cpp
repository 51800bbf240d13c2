/*
 * Supplies what graphics share when drawn or hit: the final colour, the rectangle test and the
 * placement in screen pixels.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = m_effectTint.Apply(Multiply(m_color, m_tint));
    // Group alpha comes last, so an effect tint cannot undo a group's fade.
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Graphic::ScreenPlacement Graphic::Placement() const {
    ScreenPlacement p;
    const RectTransform* rt = rectTransform();
    if (!rt) return p;
    const Transform& t = transform();
    const float canvasScale = rt->canvasScale();
    const Vector2 scale = t.lossyScale() * canvasScale;
    const Rect local = rt->rect();
    const Vector2 pivotScreen = t.TransformPoint({0, 0}) * canvasScale;
    // Absolute scales keep the size positive when mirrored. A 100 by 50 result with pivot (0.5,
    // 0.5) at (200, 100) starts at (150, 75).
    const Vector2 size = Vector2::Scale(local.size(), {std::abs(scale.x), std::abs(scale.y)});
    const Vector2 min = pivotScreen - Vector2::Scale(size, rt->pivot());
    p.rect = {min.x, min.y, size.x, size.y};
    p.rotation = t.rotation();
    p.pivot = pivotScreen;
    p.pixelScale = std::abs(scale.y);
    return p;
}

} // namespace engine::ui

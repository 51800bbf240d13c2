/*
 * Turns an ellipse or a polygon in local coordinates into screen coordinates and passes it to
 * Graphics with one flat colour.
 */
#include "engine/render/ShapeRenderers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

void EllipseRenderer::Draw(const CameraView& view) {
    const Transform& t = transform();
    const Vector2 scale = t.lossyScale();
    const float ppu = view.PixelsPerUnit();
    // abs keeps the radii from going negative when the object is mirrored: radius 0.5, scale -2
    // and 100 pixels per unit give 100 pixels.
    Graphics::FillEllipse(view.WorldToScreen(t.TransformPoint(m_offset)),
                          {std::abs(m_radii.x * scale.x) * ppu, std::abs(m_radii.y * scale.y) * ppu},
                          t.rotation() - view.rotation, m_color);
}

void PolygonRenderer::Draw(const CameraView& view) {
    const Transform& t = transform();
    std::vector<Vector2> screen;
    screen.reserve(m_points.size());
    for (Vector2 p : m_points) screen.push_back(view.WorldToScreen(t.TransformPoint(p)));
    Graphics::FillPolygon(screen, m_color);
}

} // namespace engine

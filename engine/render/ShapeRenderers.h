#pragma once
// Flat-coloured shapes for blob art and terrain fills, placed by their object's transform.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A filled ellipse; equal radii make a circle. Radii in local units (the object scales them).
class EllipseRenderer : public Renderer {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    Vector2 radii() const { return m_radii; }
    void SetRadii(Vector2 r) { m_radii = r; }
    void SetRadius(float r) { m_radii = {r, r}; }
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 o) { m_offset = o; }

    void Draw(const CameraView& view) override;

private:
    Color m_color{1, 1, 1, 1};
    Vector2 m_radii{0.5f, 0.5f};
    Vector2 m_offset{};
};

// A filled polygon, concave allowed, from points in local coordinates.
class PolygonRenderer : public Renderer {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points) { m_points = std::move(points); }

    void Draw(const CameraView& view) override;

private:
    Color m_color{1, 1, 1, 1};
    std::vector<Vector2> m_points;
};

} // namespace engine

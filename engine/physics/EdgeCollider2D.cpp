/*
 * Turns a list of points into separate edge shapes, one for each neighbouring pair.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Log.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : m_points{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2)
        Log::Warning("EdgeCollider2D on '" + name() + "': " + std::to_string(points.size()) +
                     " points make no edge; it has no geometry now");
    m_points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildLocalShapes(std::vector<ColliderShape>& out) const {
    // i + 1 < size() also holds up for an empty list, where the unsigned size() - 1 would wrap
    // around. Three points give two edges.
    for (size_t i = 0; i + 1 < m_points.size(); ++i)
        out.push_back({ColliderShape::Kind::Edge, {m_points[i] + offset(), m_points[i + 1] + offset()}, 0});
}

} // namespace engine

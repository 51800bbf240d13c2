#pragma once
// An open line of segments, solid from both sides; for terrain outlines.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return m_points; }
    // Needs at least two points; fewer are logged and leave the collider without geometry.
    void SetPoints(std::vector<Vector2> points);
    int edgeCount() const { return m_points.size() < 2 ? 0 : static_cast<int>(m_points.size()) - 1; }

protected:
    void BuildLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> m_points;
};

} // namespace engine

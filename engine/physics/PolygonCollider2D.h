#pragma once
// Closed outlines, each a simple polygon of either winding; concave ones are simulated as convex
// pieces, so points in a notch are outside. An outline that crosses itself is logged and
// simulated as its convex hull.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(m_paths.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // Empty for an index outside [0, pathCount).
    std::vector<Vector2> GetPath(int index) const;
    // An index outside [0, pathCount) is logged and ignored.
    void SetPath(int index, std::vector<Vector2> points);
    // Path 0.
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const;

protected:
    void BuildLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    void Decompose() const;

    std::vector<std::vector<Vector2>> m_paths;
    mutable std::vector<std::vector<Vector2>> m_pieces; // convex, offset not applied
    mutable bool m_piecesValid = false;
};

} // namespace engine

/*
 * Stores outlines as paths and turns them into convex polygon shapes for the collider. Path
 * setters only store points, clear m_piecesValid and call ShapeChanged. The costly split waits
 * until BuildLocalShapes needs it, and its result is reused until a path changes. The offset is
 * added to copies of the pieces, so the stored ones stay free of it.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() : m_paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Log::Warning("PolygonCollider2D on '" + name() + "': path count " + std::to_string(count) + " is negative; using 0");
        count = 0;
    }
    m_paths.resize(static_cast<size_t>(count));
    // Cleared before ShapeChanged, so shapes built from that call onwards cannot come from the old
    // pieces.
    m_piecesValid = false;
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return m_paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D on '" + name() + "': path " + std::to_string(index) + " does not exist (" +
                   std::to_string(pathCount()) + " paths)");
        return;
    }
    m_paths[static_cast<size_t>(index)] = std::move(points);
    m_piecesValid = false;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // With no paths at all, SetPath(0) would only log an error, so path 0 is made first. Other
    // paths keep their points.
    if (m_paths.empty()) m_paths.resize(1);
    SetPath(0, std::move(points));
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (const auto& p : m_paths) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::Decompose() const {
    m_pieces.clear();
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const auto& path = m_paths[i];
        if (path.empty()) continue;
        std::vector<std::vector<Vector2>> pieces;
        if (DecomposeConvex(path, b2_maxPolygonVertices, pieces)) {
            for (auto& piece : pieces) m_pieces.push_back(std::move(piece));
            continue;
        }
        // The split fails for an outline without area as well as for one that crosses itself. The
        // hull tells them apart: points on one line leave fewer than 3 hull corners. The bow tie
        // (0,0), (1,1), (1,0), (0,1) has a hull, the unit square, and is simulated as that.
        const std::vector<Vector2> hull = ConvexHull(path);
        if (hull.size() < 3 || !DecomposeConvex(hull, b2_maxPolygonVertices, pieces)) {
            Log::Warning("PolygonCollider2D on '" + name() + "': path " + std::to_string(i) +
                         " encloses no area; it is left out");
            continue;
        }
        Log::Warning("PolygonCollider2D on '" + name() + "': path " + std::to_string(i) +
                     " crosses itself; its convex hull is used instead");
        for (auto& piece : pieces) m_pieces.push_back(std::move(piece));
    }
    m_piecesValid = true;
}

void PolygonCollider2D::BuildLocalShapes(std::vector<ColliderShape>& out) const {
    if (!m_piecesValid) Decompose();
    for (const auto& piece : m_pieces) {
        ColliderShape shape{ColliderShape::Kind::Polygon, piece, 0};
        for (Vector2& p : shape.points) p += offset();
        out.push_back(std::move(shape));
    }
}

} // namespace engine

#pragma once
// Geometry helpers for polygon colliders: convex decomposition of simple polygons.
#include <span>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

// Positive for counter-clockwise outlines.
float PolygonSignedArea(std::span<const Vector2> outline);
// Counter-clockwise, without collinear points.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);
// False when two edges of the outline cross or touch away from their shared corners.
bool IsSimplePolygon(std::span<const Vector2> outline);
// Splits a simple polygon of either winding into counter-clockwise convex pieces of at most
// maxVertices corners (ear clipping, then merging neighbours while they stay convex).
// Returns false, leaving pieces empty, when the outline is degenerate or not simple.
bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices, std::vector<std::vector<Vector2>>& pieces);

} // namespace engine

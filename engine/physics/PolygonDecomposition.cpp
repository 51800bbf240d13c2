/*
 * Splits a simple outline into convex pieces in stages that depend on each other. DecomposeConvex
 * cleans the outline and makes it counter-clockwise, checks that no edges touch, cuts it into
 * triangles by ear clipping, then merges triangles across shared diagonals. Between the stages
 * pieces are lists of indices into the cleaned points, so a shared edge is found by comparing
 * integers, not coordinates. The winding matters throughout: a positive turn means a convex
 * corner.
 */
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {
namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

// Relative tolerance: the turn at b counts as straight when its sine is below this.
constexpr float kStraight = 1e-6f;

// Sine of the turn at b, from -1 to 1, so one tolerance suits outlines of any size. (0,0), (1,0),
// (1,1) gives 1, a left turn. A zero-length side gives 0 and so counts as straight.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 u = b - a, v = c - b;
    const float scale = std::sqrt(u.SqrLength() * v.SqrLength());
    const float cross = Vector2::Cross(u, v);
    return scale > 0 ? cross / scale : 0.0f;
}

// Outline without repeated points and straight corners, counter-clockwise. Empty when degenerate.
std::vector<Vector2> Clean(std::span<const Vector2> outline) {
    // Points within 1e-6 of the last kept one are dropped, as the limit is on the squared length.
    // The end is then compared with the start, since an outline may repeat its first point to
    // close itself.
    std::vector<Vector2> p;
    for (Vector2 v : outline)
        if (p.empty() || (v - p.back()).SqrLength() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-12f) p.pop_back();
    bool removed = true;
    // Removing a corner changes the turn at its neighbours, so passes repeat until one removes
    // nothing. A spike that doubles back on itself also has sine 0 and is removed here.
    while (removed && p.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (std::fabs(Turn(a, b, c)) <= kStraight) {
                p.erase(p.begin() + static_cast<long>(i));
                removed = true;
                // Looks again at the corner that moved into this place. At i = 0 the unsigned
                // value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (p.size() < 3) return {};
    if (PolygonSignedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // Each value tells on which side of one segment an end of the other lies. Opposite signs in
    // both pairs mean a proper crossing.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // A zero means the end lies on the other segment's line, and the box test tells whether it is
    // within the segment. For (0,0)-(2,0) and (1,0)-(1,1), d3 is 0 and (1,0) is in the box, so
    // they touch.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Inclusive of the edges, so a reflex corner on a diagonal blocks the ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Expects counter-clockwise order. Straight corners pass, so merged pieces may contain them.
bool IsConvex(const std::vector<int>& poly, const std::vector<Vector2>& p) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(p[poly[(i + n - 1) % n]], p[poly[i]], p[poly[(i + 1) % n]]) < -kStraight) return false;
    return true;
}

// Cuts off one corner per round until a triangle is left. For (0,0), (4,0), (1,1), (0,4), the ear
// at corner 0 is blocked by (1,1), so corner 1 is clipped as {0, 1, 2} and {0, 2, 3} remains.
bool EarClip(const std::vector<Vector2>& p, std::vector<std::vector<int>>& triangles) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            const int ia = idx[(k + m - 1) % m], ib = idx[k], ic = idx[(k + 1) % m];
            const Vector2 a = p[ia], b = p[ib], c = p[ic];
            const float turn = Turn(a, b, c);
            if (std::fabs(turn) <= kStraight) {
                // A straight corner left by earlier clips encloses nothing: drop it.
                idx.erase(idx.begin() + static_cast<long>(k));
                clipped = true;
                break;
            }
            // A reflex corner cannot be an ear. Passing this also makes a, b, c counter-clockwise,
            // which InTriangle needs.
            if (turn < 0) continue;
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                const Vector2 q = p[j];
                // InTriangle includes the corners, so a point equal to one of them would otherwise
                // block the ear.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
        }
        // Without this exit the loop would never end, as no index was removed. Triangles found so
        // far stay in the list, and the caller gives up on them.
        if (!clipped) return false;
    }
    if (idx.size() == 3 && std::fabs(Turn(p[idx[0]], p[idx[1]], p[idx[2]])) > kStraight) triangles.push_back(idx);
    return !triangles.empty();
}

// Removes diagonals between neighbouring pieces while the union stays convex and small enough.
void MergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vector2>& p, int maxVertices) {
    // Counter-clockwise neighbours run along their shared diagonal in opposite directions, so the
    // piece across edge u to v is the owner of v to u. Edges of the outline itself have no such
    // entry.
    std::map<std::pair<int, int>, size_t> owner; // directed edge -> piece
    std::vector<bool> alive(pieces.size(), true);
    auto index = [&](size_t piece) {
        const auto& poly = pieces[piece];
        for (size_t i = 0; i < poly.size(); ++i) owner[{poly[i], poly[(i + 1) % poly.size()]}] = piece;
    };
    for (size_t i = 0; i < pieces.size(); ++i) index(i);
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!alive[i]) continue;
            const std::vector<int> poly = pieces[i];
            for (size_t e = 0; e < poly.size(); ++e) {
                const int u = poly[e], v = poly[(e + 1) % poly.size()];
                auto it = owner.find({v, u});
                if (it == owner.end() || it->second == i || !alive[it->second]) continue;
                const size_t j = it->second;
                const auto& other = pieces[j];
                // poly from v round to u, then other's corners strictly between u and v.
                std::vector<int> joined;
                // For the unit square, {3, 0, 1} and {1, 2, 3} share the edge from 1 to 3. This
                // loop gives 3, 0, 1 and the next adds 2, for {3, 0, 1, 2}.
                for (size_t k = 0; k < poly.size(); ++k) joined.push_back(poly[(e + 1 + k) % poly.size()]);
                const size_t at = static_cast<size_t>(std::find(other.begin(), other.end(), u) - other.begin());
                for (size_t k = 1; k + 1 < other.size(); ++k) joined.push_back(other[(at + k) % other.size()]);
                if (static_cast<int>(joined.size()) > maxVertices || !IsConvex(joined, p)) continue;
                owner.erase({u, v});
                owner.erase({v, u});
                alive[j] = false;
                pieces[i] = std::move(joined);
                // Edges taken over from the other piece still name it as owner, so they are
                // entered again under i. The scan of poly then stops because it is the outline
                // from before the merge; a later pass tries the new one.
                index(i);
                merged = true;
                break;
            }
        }
    }
    std::vector<std::vector<int>> kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (alive[i]) kept.push_back(std::move(pieces[i]));
    pieces = std::move(kept);
}
} // namespace

// Sums the cross products of successive corners, which is twice the area. The unit square gives 0
// + 1 + 1 + 0 = 2, so 1. An empty outline gives 0.
float PolygonSignedArea(std::span<const Vector2> outline) {
    float twice = 0;
    for (size_t i = 0; i < outline.size(); ++i)
        twice += Vector2::Cross(outline[i], outline[(i + 1) % outline.size()]);
    return twice * 0.5f;
}

std::vector<Vector2> ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    // One or two distinct points come back as they are, so callers must check the size before
    // treating the result as a polygon.
    if (p.size() < 3) return p;
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The first loop built the lower chain from left to right; this one returns along the top. The
    // bound t keeps it from popping corners of the lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The second loop ends on the starting point again, so the last entry is dropped. Points all
    // on one line leave just two corners.
    hull.resize(k - 1);
    return hull;
}

bool IsSimplePolygon(std::span<const Vector2> outline) {
    const size_t n = outline.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and nothing else.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsTouch(a, b, outline[j], outline[(j + 1) % n])) return false;
        }
    }
    return true;
}

bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices, std::vector<std::vector<Vector2>>& pieces) {
    pieces.clear();
    if (maxVertices < 3) return false;
    // Cleaning comes before the simplicity check because a repeated point makes a zero-length
    // edge, and the edges on either side of it would then seem to touch.
    const std::vector<Vector2> p = Clean(outline);
    if (p.empty() || !IsSimplePolygon(p)) return false;
    std::vector<std::vector<int>> parts;
    if (!EarClip(p, parts)) return false;
    MergePieces(parts, p, maxVertices);
    for (const auto& part : parts) {
        std::vector<Vector2> piece;
        for (int i : part) piece.push_back(p[i]);
        pieces.push_back(std::move(piece));
    }
    return true;
}

} // namespace engine

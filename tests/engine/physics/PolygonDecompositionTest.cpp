/*
 * Checks the splitting of polygon outlines into small convex pieces, the hull and simplicity
 * helpers beside it, and how a polygon collider uses them. Outlines go through DecomposeConvex
 * with a limit of 8 corners, and the pieces are judged by their properties and not by an exact
 * list, so another valid split also passes. The last test feeds bad and multiple paths to a
 * collider and reads the outcome from log lines and point queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PhysicsTestSupport.h"
#include "engine/physics/PolygonDecomposition.h"

using namespace physics_test;

namespace {
// Takes each corner with its two successors, wrapping at the end, and rejects a clockwise turn.
// Straight corners pass thanks to the small tolerance. An empty piece would pass too, which is why
// the caller also checks the size.
bool Convex(const std::vector<Vector2>& piece) {
    for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
        if (Vector2::Cross(b - a, c - b) < -1e-5f) return false;
    }
    return true;
}

// Yields 2 * points corners counter-clockwise, alternating between the radii and beginning with
// the outer one at angle 0. Equal radii give a regular polygon: Star(6, 2, 2) has 12 corners.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> out;
    for (int i = 0; i < 2 * points; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

class PolygonDecompositionTest : public PhysicsTest {};
} // namespace

TEST_F(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
    };
    // Listed clockwise, so its signed area is -3. The pieces must still come out
    // counter-clockwise, and the sum below is compared with the absolute value, 3.
    std::vector<Vector2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    std::vector<Vector2> wavy;
    // 41 samples from x = 0 to 20 form a rippled top edge between 0.5 and 1.5; the two points
    // after the loop close it below at y = -2.
    for (int i = 0; i <= 40; ++i) wavy.push_back({static_cast<float>(i) * 0.5f, 1.0f + 0.5f * std::sin(static_cast<float>(i))});
    wavy.push_back({20, -2});
    wavy.push_back({0, -2});
    // The case with repeats doubles {1, 0}, which also lies on a straight edge, and ends on its
    // first point. What remains is a 2 by 2 square with an area of 4.
    const std::vector<Case> cases{
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"clockwise L", clockwiseL},
        {"U", {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}}},
        {"star", Star(7, 3, 1)},
        {"terrain strip", wavy},
        {"with repeats and straight corners", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {"dodecagon", Star(6, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Vector2>> pieces;
        ASSERT_TRUE(DecomposeConvex(c.outline, 8, pieces));
        // The pieces' areas must add up to the outline's: a gap would leave the sum short, and an
        // overlap would push it over.
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(Convex(piece));
            EXPECT_GT(PolygonSignedArea(piece), 0.0f) << "counter-clockwise";
            area += PolygonSignedArea(piece);
        }
        EXPECT_NEAR(area, std::fabs(PolygonSignedArea(c.outline)), 1e-3f);
    }
}

TEST_F(PolygonDecompositionTest, MergingLeavesFewPieces) {
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 8, pieces));
    EXPECT_EQ(pieces.size(), 1u);
    // The only inward corner is {1, 1}, so two pieces are the fewest possible. The vector still
    // holds the square's piece from above, so the count also shows that a call replaces old
    // contents.
    ASSERT_TRUE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 8, pieces));
    EXPECT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(DecomposeConvex(Star(6, 2, 2), 8, pieces)); // 12 corners need two pieces of at most 8
    EXPECT_EQ(pieces.size(), 2u);
}

TEST_F(PolygonDecompositionTest, RejectsOutlinesThatAreNotSimplePolygons) {
    std::vector<std::vector<Vector2>> pieces;
    // The edge from {0, 0} to {2, 2} crosses the one from {2, 0} to {0, 2} at {1, 1}.
    const std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_FALSE(IsSimplePolygon(bowtie));
    EXPECT_FALSE(DecomposeConvex(bowtie, 8, pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}, 8, pieces)) << "no area";
    EXPECT_FALSE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}}, 8, pieces));
    // The dent at {1, 0.5} makes this outline concave, but no edges cross, so it still counts as
    // simple.
    EXPECT_TRUE(IsSimplePolygon(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}));
}

TEST_F(PolygonDecompositionTest, ConvexHullDropsInnerAndStraightPoints) {
    const auto hull = ConvexHull(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
    // {1, 0} lies on the bottom edge and {1, 1} inside, so both go. The exact comparison also
    // fixes the start corner and the counter-clockwise order.
    EXPECT_EQ(hull, (std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

TEST_F(PolygonDecompositionTest, SelfCrossingColliderPathFallsBackToItsHullWithALogLine) {
    GameObject* go = Object("bowtie", {0, 0});
    auto* poly = go->AddComponent<PolygonCollider2D>();
    LogCapture log;
    poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "crosses itself"));
    EXPECT_TRUE(poly->OverlapPoint({1, 1.8f})) << "inside the hull, outside the bow tie";

    log.Clear();
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "encloses no area"));
    // Points on one line leave not even a hull to fall back on, so the collider has no shape, and
    // a point right on that line finds nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);

    // The count has to be raised first, because SetPath accepts only existing indices: with two
    // paths, index 2 is refused further down.
    poly->SetPathCount(2);
    poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}});
    poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}});
    EXPECT_EQ(poly->GetTotalPointCount(), 6);
    EXPECT_TRUE(poly->OverlapPoint({5.9f, 0.1f}));
    EXPECT_TRUE(poly->OverlapPoint({0.9f, 0.1f}));
    log.Clear();
    poly->SetPath(2, {{0, 0}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "path 2 does not exist"));
    EXPECT_TRUE(poly->GetPath(7).empty());
}

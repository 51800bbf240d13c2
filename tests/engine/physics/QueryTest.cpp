/*
 * Checks what ray, point and circle queries report for boxes, concave polygons, edges, triggers
 * and disabled colliders. Most scenes consist of static boxes at known places, so distances and
 * points can be worked out by hand, and queries follow directly without a step. The few tests that
 * drop a body step the world to show that the same shapes also hold up in contact.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {
class QueryTest : public PhysicsTest {
protected:
    // The box gets no Rigidbody2D, so a hit on it reports a null rigidbody.
    static Collider2D* StaticBox(const std::string& name, Vector2 center, Vector2 size, bool trigger = false) {
        GameObject* go = Object(name, center);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
};
} // namespace

TEST_F(QueryTest, RaycastHitsTheNearestWithDistancePointAndNormal) {
    Collider2D* near = StaticBox("near", {5, 0}, {2, 2});
    StaticBox("far", {10, 0}, {2, 2});
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f); // the polygon skin is a hundredth
    EXPECT_NEAR(hit.point.x, 4.0f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 0.0f, 1e-5f);
    // A ray without a limit is cut at kMaxRayDistance, and the fraction refers to that length and
    // not to infinity.
    EXPECT_NEAR(hit.fraction, hit.distance / Physics2D::kMaxRayDistance, 1e-7f);

    // The vector {2, 0} does not double the reach: the ray ends at 8, so the face near 4 gives a
    // fraction of about 0.5.
    const RaycastHit2D limited = Physics2D::Raycast({0, 0}, {2, 0}, 8.0f); // direction is normalised
    ASSERT_TRUE(limited);
    EXPECT_NEAR(limited.fraction, limited.distance / 8.0f, 1e-5f);
}

TEST_F(QueryTest, RaycastMissesReturnNothing) {
    StaticBox("box", {5, 0}, {2, 2});
    struct Case {
        const char* why;
        Vector2 origin, direction;
        float distance;
    };
    // The box spans x from 4 to 6 and y from -1 to 1. A reach of 3 therefore stops short of it,
    // and a ray at y = 2 clears its top.
    for (const Case c : {Case{"wrong way", {0, 0}, {-1, 0}, Physics2D::kInfinity},
                         Case{"too short", {0, 0}, {1, 0}, 3.0f},
                         Case{"passes above", {0, 2}, {1, 0}, Physics2D::kInfinity},
                         Case{"zero length", {0, 0}, {1, 0}, 0.0f}}) {
        SCOPED_TRACE(c.why);
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        EXPECT_FALSE(hit);
        EXPECT_EQ(hit.collider, nullptr);
    }
    LogCapture log;
    // A zero vector cannot be normalised, so the query warns and reports a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "direction is zero"));
}

TEST_F(QueryTest, LongRaysStayPrecise) {
    // A distant ceiling found by an unlimited ray, as the tower stacking does.
    StaticBox("ceiling", {0.3f, 50.5f}, {40, 1});
    const RaycastHit2D hit = Physics2D::Raycast({0.3f, 0.25f}, Vector2::Up());
    ASSERT_TRUE(hit);
    // The underside is at 50.5 - 0.5 = 50. The tolerance barely covers the polygon skin of 0.01,
    // so rounding that grows with the ray's length would show.
    EXPECT_NEAR(hit.point.y, 50.0f, 0.011f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(QueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    Collider2D* a = StaticBox("a", {3, 0}, {1, 1});
    Collider2D* b = StaticBox("b", {6, 0}, {1, 1});
    GameObject* notch = Object("notched", {9, 0});
    auto* poly = notch->AddComponent<PolygonCollider2D>(); // concave: several pieces on the ray
    // The notch reaches down only to 0.2, so the ray at y = 0 runs below it through the whole
    // body. However many pieces it crosses, the collider may appear once, at its nearest distance:
    // 9 - 1 = 8.
    poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 0.2f}, {-1, 1}});
    const auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_EQ(hits[2].collider, poly);
    EXPECT_NEAR(hits[2].distance, 8.0f, 0.02f);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
    Collider2D* box = StaticBox("box", {0, 0}, {2, 2});
    const RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    // There is no surface to report from inside, so the point is the ray's origin and the normal
    // is the reversed direction.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, (Vector2{0.5f, 0}));
    EXPECT_EQ(hit.normal, (Vector2{-1, 0}));
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenQueriesHitTriggers) {
    // The trigger stands in front of the solid box, so whether it counts decides which collider
    // the ray returns.
    Collider2D* trigger = StaticBox("trigger", {3, 0}, {1, 1}, true);
    Collider2D* solid = StaticBox("solid", {6, 0}, {1, 1});
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, trigger);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), trigger);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, solid);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    // The circle covers x from 2.5 to 6.5 and so reaches both boxes; only the switch keeps the
    // trigger out.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({4.5f, 0}, 2.0f) == std::vector<Collider2D*>{solid});
}

TEST_F(QueryTest, ConcavePolygonOverlapPointIsFalseInTheNotch) {
    // A U shape: the notch between the arms is outside.
    GameObject* go = Object("cup", {10, 0});
    auto* cup = go->AddComponent<PolygonCollider2D>();
    cup->SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    struct Case {
        Vector2 local;
        bool inside;
    };
    for (const Case c : {Case{{0, 2}, false}, Case{{0, 2.9f}, false}, Case{{0, 0.5f}, true}, Case{{1.5f, 2.5f}, true},
                         Case{{-1.5f, 2.5f}, true}, Case{{0, 3.5f}, false}, Case{{2.5f, 1}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.local.x << "," << c.local.y);
        const Vector2 world = Vector2{10, 0} + c.local;
        // The collider's own test and the query over the whole world must agree for each point.
        // For example, local {0, 2} is world {10, 2}, between the arms, where a convex hull would
        // wrongly say inside.
        EXPECT_EQ(cup->OverlapPoint(world), c.inside);
        EXPECT_EQ(Physics2D::OverlapPoint(world) == cup, c.inside);
    }
    EXPECT_EQ(cup->pathCount(), 1);
    EXPECT_EQ(cup->GetPath(0).size(), 8u);
    const Bounds2D b = cup->bounds();
    // The bounds are compared exactly, so they may not include the polygon skin.
    EXPECT_EQ(b.min, (Vector2{8, 0}));
    EXPECT_EQ(b.max, (Vector2{12, 3}));
}

TEST_F(QueryTest, ConcavePolygonOnADynamicBodyFallsAndLandsOnItsArms) {
    Ground(0);
    GameObject* go = Object("cup", {0, 2});
    go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    auto* cup = go->AddComponent<PolygonCollider2D>();
    // Upside-down U: only the arms' feet reach down to y = -1.
    cup->SetPoints({{-2, -1}, {-1, -1}, {-1, 0}, {1, 0}, {1, -1}, {2, -1}, {2, 1}, {-2, 1}});
    Step(100);
    // The feet are 1 below the object's origin, so it comes to rest at y = 1.
    EXPECT_NEAR(go->transform().position().y, 1.0f, 0.03f);
    // This point, at about y = 0.5 between the feet, must stay outside: the hollow moves along
    // with the body.
    EXPECT_FALSE(cup->OverlapPoint(go->transform().position() + Vector2{0, -0.5f}));
}

TEST_F(QueryTest, OverlapCircleFindsEveryColliderItTouches) {
    Collider2D* a = StaticBox("a", {0, 0}, {1, 1});
    Collider2D* b = StaticBox("b", {3, 0}, {1, 1});
    StaticBox("c", {10, 0}, {1, 1});
    // The circle spans x from 0.4 to 2.6, just past the faces at 0.5 and 2.5. With a radius of 0.9
    // it spans 0.6 to 2.4 and misses both.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.5f, 0}, 1.1f) == (std::vector<Collider2D*>{a, b}));
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1.1f), a);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.9f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 3}, 1.1f), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({3, 0}, 0) == std::vector<Collider2D*>{b}) << "radius 0 is a point";
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
    Collider2D* box = StaticBox("box", {0, 0}, {1, 1});
    // Disabling must hide the box from world queries and from its own point test alike; enabling
    // it again brings back the same collider.
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

TEST_F(QueryTest, EdgeCollidersAreSolidFromBothSides) {
    GameObject* line = Object("line", {0, 0});
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 0}, {0, 0.5f}, {5, 0}});
    // Three points give two edges: the path stays open and is not closed back to its start.
    EXPECT_EQ(edge->edgeCount(), 2);
    EXPECT_EQ(Physics2D::Raycast({-2, 5}, Vector2::Down()).collider, edge);
    EXPECT_EQ(Physics2D::Raycast({-2, -5}, Vector2::Up()).collider, edge);
    // At x = -2 the line's height is 0.5 * 3 / 5 = 0.3, so even a point on the line itself is not
    // an overlap.
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0.3f}), nullptr) << "a line has no inside";
    Rigidbody2D* ball = Ball("ball", {1, 2}, 0.25f);
    Step(60);
    EXPECT_GT(ball->transform().position().y, 0.0f);

    LogCapture log;
    // A single point replaces the old path but cannot form an edge, so the count drops to 0 with a
    // warning.
    edge->SetPoints({{0, 0}});
    EXPECT_EQ(edge->edgeCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "make no edge"));
}

/*
 * Runs rigid bodies, their colliders and the shared physics world through whole fixed steps, then
 * compares poses, velocities, masses and point queries with hand-worked numbers. One step is 0.02
 * s, so 50 steps make a second. Scene helpers such as Ground, Ball, Crate, Object and Step come
 * with the fixture from the support headers. Gravity and the simulation are shared state, so the
 * tests that loop over cases call ResetAll before each one. Changes made through a transform reach
 * the simulation at the next Step, which is why many tests step once between a change and its
 * check.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "PhysicsTestSupport.h"
#include "TableCases.h"

using namespace physics_test;

namespace {
class RigidbodyTest : public PhysicsTest {};
} // namespace

// The first ten steps bring the speed to about 9.81 * 0.2 = 1.96, well past the limit of 1. The
// 2.5 units down to the ground take about 0.71 s, or 36 steps, so the 150 steps that follow leave
// ample time to settle.
TEST_F(RigidbodyTest, FallingBodyLandsOnStaticGroundAndComesToRest) {
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 3});
    Step(10);
    const float earlyY = ball->transform().position().y;
    EXPECT_LT(earlyY, 3.0f);                       // gravity acted
    EXPECT_LT(ball->velocity().y, -1.0f);          // and is still falling
    Step(150);
    const Vector2 rest = ball->transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.03f); // radius above the ground top
    EXPECT_NEAR(rest.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ball->velocity().Length(), 0.0f, 0.05f);
    // Compared with the measured rest height instead of 0.5, so slow sinking or jitter shows up
    // even where it would fit in the wider landing tolerance.
    Step(50);
    EXPECT_NEAR(ball->transform().position().y, rest.y, 1e-3f);
}

TEST_F(RigidbodyTest, BodyTypesDecideWhoMoves) {
    struct Case {
        RigidbodyType2D type;
        bool falls;
        bool movesWithVelocity;
    };
    // Each row names both outcomes, so the checks also fail when a body moves that should stay
    // put.
    for (const Case c : {Case{RigidbodyType2D::Dynamic, true, true}, Case{RigidbodyType2D::Kinematic, false, true},
                         Case{RigidbodyType2D::Static, false, false}}) {
        SCOPED_TRACE(EnumName(c.type));
        ResetAll();
        Rigidbody2D* rb = Crate("body", {0, 5});
        rb->SetBodyType(c.type);
        rb->SetVelocity({2, 0});
        Step(50); // one second
        const Vector2 p = rb->transform().position();
        // In one second a dynamic body drops about 4.9 from height 5, far below 4; the other two
        // types stay at 5.
        EXPECT_EQ(p.y < 4.0f, c.falls);
        // A velocity of 2 for one second ends at x = 2. The static body stays at 0, which is
        // outside the 0.05 window and so gives false.
        EXPECT_EQ(std::fabs(p.x - 2.0f) < 0.05f, c.movesWithVelocity) << p.x;
        EXPECT_EQ(rb->isKinematic(), c.type == RigidbodyType2D::Kinematic);
    }
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesLikeTheTransform) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Crate("spinner", {0, 0});
    // Without drag the spin stays at 90 degrees per second, so one second turns the body by 90
    // degrees.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    Step(50);
    EXPECT_NEAR(rb->transform().rotation(), 90.0f, 0.5f);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndTorquesFollowTheirModesAndAxes) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Crate("body", {0, 0});
    rb->SetMass(2);
    // An impulse changes the velocity inside the call: 4 / 2 = 2 is read back with no step in
    // between.
    rb->AddForce({4, 0}, ForceMode2D::Impulse); // dv = J / m
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);

    rb->SetVelocity({});
    rb->AddForce({0, 100}); // over one step: dv = F / m * dt
    Step();
    // 100 / 2 * 0.02 = 1. The next step expects 1 again; a force left in place would have raised
    // it to 2.
    EXPECT_NEAR(rb->velocity().y, 100.0f / 2.0f * Time::kFixedDeltaTime, 1e-3f);
    Step();
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-3f) << "a force lasts one step only";

    // Relative force: the body's right axis is world up after a quarter turn.
    rb->SetVelocity({});
    // A rotation set through the transform is not yet known to the body. Without the step below,
    // the relative impulse would still use the unturned axis.
    rb->transform().SetRotation(90);
    Step(); // the body picks up the new pose
    // Cleared again so that the impulse is the one source of the velocity checked next: {2, 0}
    // turned by 90 degrees is {0, 2}, and divided by mass 2 it gives {0, 1}.
    rb->SetVelocity({});
    rb->AddRelativeForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-4f);

    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(0);
    rb->AddTorque(1.0f, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0.0f);
    // The spin is zeroed before rotation is frozen, so the exact zero at the end does not depend
    // on freezing to clear an earlier spin.
    rb->SetAngularVelocity(0);
    rb->SetFreezeRotation(true);
    rb->AddTorque(1.0f, ForceMode2D::Impulse);
    Step();
    EXPECT_EQ(rb->angularVelocity(), 0.0f) << "frozen rotation ignores torque";
}

TEST_F(RigidbodyTest, MassIsExplicitOrComesFromDensityAndArea) {
    // The box has area 2 * 1 = 2. With automatic mass, density 3 gives 3 * 2 = 6, and shrinking
    // the box to 1 * 1 gives 3 at once, without a step.
    Rigidbody2D* rb = Crate("box", {0, 0}, {2, 1});
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f);
    rb->GetComponent<BoxCollider2D>()->SetDensity(3);
    EXPECT_NEAR(rb->mass(), 1.0f, 1e-5f) << "explicit mass ignores density";
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    rb->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    EXPECT_NEAR(rb->mass(), 3.0f, 1e-4f);
    // Setting a mass by hand also switches automatic mass off, so later density or size changes no
    // longer count.
    rb->SetMass(5);
    EXPECT_FALSE(rb->useAutoMass());
    EXPECT_NEAR(rb->mass(), 5.0f, 1e-5f);

    LogCapture log;
    // A mass that is not positive is refused with a warning and the previous 5 stays in force.
    rb->SetMass(-1);
    EXPECT_NEAR(rb->mass(), 5.0f, 1e-5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not positive"));
}

TEST_F(RigidbodyTest, ExplicitMassKeepsTheShapesInertiaRatio) {
    // Same shape, double the mass: the same torque impulse spins it half as fast.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* light = Crate("light", {0, 0});
    // Placed five units away so that the two boxes cannot touch and disturb each other's spin.
    Rigidbody2D* heavy = Crate("heavy", {5, 0});
    heavy->SetMass(2);
    light->AddTorque(1, ForceMode2D::Impulse);
    heavy->AddTorque(1, ForceMode2D::Impulse);
    // Needed beside the ratio check below, which two motionless bodies would also pass, since 0 *
    // 2 equals 0.
    EXPECT_GT(light->angularVelocity(), 0.0f);
    EXPECT_NEAR(heavy->angularVelocity() * 2, light->angularVelocity(), 1e-3f);
}

// Three boxes share one world, five units apart so they do not collide, and differ in a single
// setting each. After half a second the free one falls at about 4.9, the one with drag more slowly
// but still downwards, and the one with gravity scale 0 has not moved.
TEST_F(RigidbodyTest, DragAndGravityScaleShapeTheMotion) {
    Rigidbody2D* floating = Crate("floating", {0, 0});
    floating->SetGravityScale(0);
    Rigidbody2D* draggy = Crate("draggy", {5, 0});
    draggy->SetLinearDrag(5);
    Rigidbody2D* free = Crate("free", {10, 0});
    Step(25);
    EXPECT_NEAR(floating->transform().position().y, 0.0f, 1e-5f);
    EXPECT_LT(free->velocity().y, draggy->velocity().y);
    EXPECT_LT(draggy->velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, TransformMovedByCodeTeleportsTheBody) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Crate("body", {0, 0});
    Rigidbody2D* kinematic = Crate("kinematic", {0, 10});
    kinematic->SetIsKinematic(true);
    // Puts both bodies into the simulation at their first places, so the moves below are changes
    // to known bodies and not starting positions.
    Step();
    rb->transform().SetPosition({7, 3});
    kinematic->transform().SetPosition({-4, 10});
    // Moving the transform does not touch the simulation by itself, so a query before the next
    // step still finds nothing at the new place.
    EXPECT_EQ(Physics2D::OverlapPoint({7, 3}), nullptr) << "queries see the last step";
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({7, 3}), rb->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 10}), kinematic->GetComponent<Collider2D>());
    // The jump must not turn into speed: with gravity off the body stays where it was put.
    EXPECT_NEAR(rb->transform().position().x, 7.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheParentBody) {
    GameObject* root = Object("root", {0, 4});
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->SetUseAutoMass(true);
    root->AddComponent<BoxCollider2D>();
    GameObject* child = Object("child");
    // The child gets its parent before its collider, so the collider has to find the body by
    // looking up the hierarchy. Local {2, 0} under a root at {0, 4} is world {2, 4}.
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({2, 0});
    auto* childBox = child->AddComponent<BoxCollider2D>();
    EXPECT_EQ(childBox->attachedRigidbody(), rb);
    // Automatic mass counts both boxes, the root's and the child's, at 1 each.
    EXPECT_NEAR(rb->mass(), 2.0f, 1e-4f);
    EXPECT_TRUE(childBox->OverlapPoint({2, 4}));
    Step(10);
    const float y = root->transform().position().y;
    EXPECT_LT(y, 4.0f);
    EXPECT_TRUE(childBox->OverlapPoint({2, y})) << "the child's fixture moves with the body";

    // Without a body the child is static on its own.
    Destroy(rb);
    Step();
    EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
    // Taken after the step that follows the removal, so the exact comparison below covers the time
    // in which the child has no body above it.
    const Vector2 there = child->transform().position();
    Step(10);
    EXPECT_EQ(child->transform().position(), there);
    EXPECT_TRUE(childBox->OverlapPoint(there));
}

// Reverses the usual order of components. The collider first stands alone without a body, and
// adding the body must claim it at once, before any step; the fall afterwards shows that the
// simulation agrees.
TEST_F(RigidbodyTest, ColliderAddedBeforeTheBodyMovesOntoIt) {
    GameObject* go = Object("late body", {0, 2});
    auto* circle = go->AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    Step(10);
    EXPECT_LT(go->transform().position().y, 2.0f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesTheSimulationAndKeepsItsVelocity) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Crate("body", {0, 0});
    rb->SetVelocity({1, 0});
    Step(10);
    // About 1 * 0.2 = 0.2 after ten steps. While the object is inactive the value must stay
    // exactly equal, with no tolerance.
    const float x = rb->transform().position().x;
    rb->gameObject()->SetActive(false);
    Step(10);
    EXPECT_EQ(rb->transform().position().x, x);
    EXPECT_EQ(Physics2D::OverlapPoint({x, 0}), nullptr);
    rb->gameObject()->SetActive(true);
    // Read before the next step, so it shows the velocity that was kept while the body was out of
    // the simulation.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
    Step(10);
    EXPECT_GT(rb->transform().position().x, x);
}

TEST_F(RigidbodyTest, GravityIsPerWorldAndResets) {
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
    // Sideways gravity of 3 moves a body about 0.5 * 3 * 1 = 1.5 in one second, past the limit of
    // 1, and leaves y alone.
    Physics2D::SetGravity({3, 0});
    Rigidbody2D* rb = Crate("body", {0, 0});
    Step(50);
    EXPECT_GT(rb->transform().position().x, 1.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.0f, 1e-5f);
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
}

TEST_F(RigidbodyTest, WorldResetClearsTheStepperAndTheNextBodyInstallsIt) {
    Rigidbody2D* first = Crate("first", {0, 0});
    Step(5);
    EXPECT_LT(first->transform().position().y, 0.0f);
    World::Reset(); // forgets the stepper and destroys every body
    // The pointer to the first body is dead after the reset and must not be used again. Creating
    // this body has to hook physics into the world's step once more, or it would hang still.
    Rigidbody2D* second = Crate("second", {0, 0});
    Step(5);
    EXPECT_LT(second->transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, PhysicsResetRebuildsLiveComponents) {
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 2});
    Step(5);
    // Unlike a world reset, this drops the simulation but keeps the components, so the ball
    // pointer stays usable.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), nullptr) << "the simulation is gone";
    Step(150);
    // Landing at the radius needs both the ground and the ball to be back in the simulation; the
    // ball alone would fall on.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f) << "and rebuilt at the next step";
}

TEST_F(RigidbodyTest, FastUnitsDoNotPassThroughThickWalls) {
    // Bodies step discretely; an arena wall is 2 thick, so a unit at play speeds is pushed back
    // out of the face it entered, whatever the point of its step at which it meets the wall.
    struct Case {
        const char* name;
        float radius;
        Vector2 velocity;
        Vector2 wallCenter;
        Vector2 wallSize;
        // A unit vector along one axis. Depths are measured by projecting onto it, so one set of
        // checks serves walls on any side.
        Vector2 towardWall;
    };
    const Case cases[] = {
        {"unit head-on", 0.5f, {30, 0}, {5, 0}, {2, 30}, {1, 0}},
        {"small unit head-on", 0.25f, {30, 0}, {5, 0}, {2, 30}, {1, 0}},
        {"unit at a slant", 0.5f, {30, 12}, {5, 0}, {2, 30}, {1, 0}},
        {"unit onto a floor", 0.5f, {0, -30}, {0, -5}, {30, 2}, {0, -1}},
        {"unit at the left wall", 0.5f, {-30, 0}, {-5, 0}, {2, 30}, {-1, 0}},
    };
    for (const Case& c : cases) {
        // At speed 30 this is 30 * 0.02 = 0.6 units, less than the wall's thickness of 2.
        const float perStep = c.velocity.Length() * Time::kFixedDeltaTime;
        for (float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(std::string(c.name) + ", start shifted by " + std::to_string(phase) + " of a step");
            ResetAll();
            Physics2D::SetGravity({0, 0});
            GameObject* wall = Object("wall", c.wallCenter);
            wall->AddComponent<BoxCollider2D>()->SetSize(c.wallSize);
            // Starts the unit a fraction of a step further from the wall. With phase 0.5 and speed
            // 30 that is 0.3 units, so contact falls at another point of the step.
            Rigidbody2D* ball = Ball("unit", c.towardWall * (-phase * perStep), c.radius);
            auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
            ball->SetVelocity(c.velocity);

            // The left wall gives (-5, 0) . (-1, 0) = 5 and the floor also gives 5, so each case
            // has its middle at 5 and its near face at 4.
            const float middle = Vector2::Dot(c.wallCenter, c.towardWall);
            const float face = middle - 1;
            float deepest = -1e9f;
            // Sixty steps are 1.2 s. The slanted unit climbs at most 12 * 1.2 = 14.4 in that time
            // and stays beside the wall, which reaches up to 15.
            for (int i = 0; i < 60; ++i) {
                Step();
                deepest = std::max(deepest, Vector2::Dot(ball->transform().position(), c.towardWall));
            }
            // Exactly one contact start: the unit neither misses the wall nor leaves it and hits
            // again.
            EXPECT_EQ(recorder->Count("CollisionEnter"), 1);
            EXPECT_LT(deepest, middle) << "the centre never passed the middle of the wall";
            const float final = Vector2::Dot(ball->transform().position(), c.towardWall);
            // For radius 0.5 the centre must end below 4 - 0.5 + 0.05 = 3.55.
            EXPECT_LT(final, face - c.radius + 0.05f) << "pushed back out on its own side";
            EXPECT_LT(Vector2::Dot(ball->velocity(), c.towardWall), 0.1f) << "no longer heading into the wall";
        }
    }
}

namespace {
// The step syncs only what code changed since the last one: a move anywhere above a body or a
// static collider must reach it, also through parents that carry no physics of their own.
enum class Moved { Own, ParentWithoutPhysics, ParentJoinedAfterRegistering, ParentTurned, ReparentedThisFrame };

struct MovedCase {
    const char* name;
    Moved moved;
    Vector2 body;  // where the body's box is found after the step
    Vector2 wall;  // and the static box
};

class MovedByCodeTest : public Tarvik::Tests::TableTest<PhysicsTest, MovedCase> {};

// Builds outer > inner with a body at the origin and a static box at {0, 5}, lets them settle into
// the simulation, applies one kind of move and takes one step. Queries and transforms must then
// agree on the new places. Turning the outer parent by 90 degrees takes {0, 5} to {-5, 0} and
// leaves the body at the origin.
TEST_P(MovedByCodeTest, ReachesTheBodiesAndCollidersBelowInTheNextStep) {
    const MovedCase& c = GetParam();
    Physics2D::SetGravity({0, 0});
    GameObject* outer = Object("outer");
    GameObject* inner = Object("inner");
    inner->transform().SetParent(&outer->transform(), false);
    Rigidbody2D* body = Crate("body", {0, 0});
    GameObject* wall = Object("wall", {0, 5});
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    const auto* bodyBox = body->GetComponent<Collider2D>();
    // The two cases left out here get their parent only after the body and the box have been
    // simulated.
    if (c.moved != Moved::ParentJoinedAfterRegistering && c.moved != Moved::ReparentedThisFrame) {
        body->transform().SetParent(&inner->transform());
        wall->transform().SetParent(&inner->transform());
    }
    GameObject* other = Object("other");
    // Uses up the changes made while building the scene, so the move below has to be noticed as a
    // new one.
    Step(2);
    if (c.moved == Moved::ParentJoinedAfterRegistering) {
        body->transform().SetParent(&inner->transform());
        wall->transform().SetParent(&inner->transform());
        // Gives the new parent a step of its own, so that in the next step the outer object's move
        // is the one change left to notice.
        Step();
    }
    switch (c.moved) {
    case Moved::Own:
        body->transform().SetPosition({6, 0});
        wall->transform().SetPosition({6, 5});
        break;
    case Moved::ParentWithoutPhysics:
    case Moved::ParentJoinedAfterRegistering: outer->transform().SetPosition({6, 0}); break;
    case Moved::ParentTurned: outer->transform().SetRotation(90); break;
    case Moved::ReparentedThisFrame:
        body->transform().SetParent(&other->transform());
        wall->transform().SetParent(&other->transform());
        // Changing the parent and moving that parent happen with no step between, so the next step
        // has to pick up both together.
        other->transform().SetPosition({6, 0});
        break;
    }
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint(c.body), bodyBox);
    EXPECT_EQ(Physics2D::OverlapPoint(c.wall), wallBox);
    EXPECT_NE(Physics2D::OverlapPoint({0, 5}), wallBox) << "the static box left its old place";
    EXPECT_NEAR((body->transform().position() - c.body).Length(), 0.0f, 1e-4f);
}

const MovedCase kMovedCases[] = {
    {"own transform", Moved::Own, {6, 0}, {6, 5}},
    {"parent without physics", Moved::ParentWithoutPhysics, {6, 0}, {6, 5}},
    {"parent joined after registering", Moved::ParentJoinedAfterRegistering, {6, 0}, {6, 5}},
    {"parent turned", Moved::ParentTurned, {0, 0}, {-5, 0}},
    {"re-parented and moved in one frame", Moved::ReparentedThisFrame, {6, 0}, {6, 5}},
};
INSTANTIATE_TEST_SUITE_P(, MovedByCodeTest, ::testing::ValuesIn(kMovedCases), Tarvik::Tests::CaseName{});
} // namespace

namespace {
// A body nested under another moves on its own: each step writes the parent first, then the
// child at its own body's pose. The nesting may come before or after both are simulated.
enum class Nested { FromTheStart, ChildJoinsLater, HolderJoinsLater };

struct NestedCase {
    const char* name;
    Nested nested;
};

class NestedBodyTest : public Tarvik::Tests::TableTest<PhysicsTest, NestedCase> {};

// Neither object has a collider and gravity is off, so each body's path is its start plus velocity
// times time. The parent moves along x and the child along y, so any carrying by the parent would
// show as an x offset on the child.
TEST_P(NestedBodyTest, ChildFollowsItsOwnBodyUnderAMovingParent) {
    const NestedCase& c = GetParam();
    Physics2D::SetGravity({0, 0});
    // The child's objects come first, so registration order alone would write it first.
    GameObject* holder = Object("holder");
    GameObject* childObject = Object("child", {0, 3});
    // Here the child hangs under the holder, and later the holder moves below the parent. The
    // child then gains a body above it without its own parent link being touched.
    if (c.nested == Nested::HolderJoinsLater) childObject->transform().SetParent(&holder->transform());
    auto* child = childObject->AddComponent<Rigidbody2D>();
    GameObject* parentObject = Object("parent");
    parentObject->transform().SetParent(&Object("anchor")->transform()); // as deep as the holder
    auto* parent = parentObject->AddComponent<Rigidbody2D>();
    if (c.nested == Nested::FromTheStart) childObject->transform().SetParent(&parentObject->transform());
    const Vector2 parentVelocity{3, 0}, childVelocity{0, 2};
    parent->SetVelocity(parentVelocity);
    child->SetVelocity(childVelocity);
    // Both bodies are simulated before a late join, so the order in which poses are written must
    // be worked out again afterwards.
    Step(2);
    if (c.nested == Nested::ChildJoinsLater) childObject->transform().SetParent(&parentObject->transform());
    if (c.nested == Nested::HolderJoinsLater) holder->transform().SetParent(&parentObject->transform());
    // Counts from the first step of the test, including the two above. At step 3, t is 0.06, which
    // puts the parent at {0.18, 0} and the child at {0, 3.12}.
    for (int steps = 3; steps <= 6; ++steps) {
        Step();
        SCOPED_TRACE("after step " + std::to_string(steps));
        const float t = static_cast<float>(steps) * Time::kFixedDeltaTime;
        EXPECT_NEAR((parentObject->transform().position() - parentVelocity * t).Length(), 0.0f, 1e-4f);
        EXPECT_NEAR((childObject->transform().position() - (Vector2{0, 3} + childVelocity * t)).Length(), 0.0f, 1e-4f)
            << "the parent's move does not carry the child off its body";
    }
}

const NestedCase kNestedCases[] = {
    {"nested from the start", Nested::FromTheStart},
    {"child joins the parent later", Nested::ChildJoinsLater},
    {"its holder joins the parent later", Nested::HolderJoinsLater},
};
INSTANTIATE_TEST_SUITE_P(, NestedBodyTest, ::testing::ValuesIn(kNestedCases), Tarvik::Tests::CaseName{});
} // namespace

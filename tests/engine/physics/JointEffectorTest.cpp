/*
 * Checks spring joints and point effectors by the velocities and positions they cause. Both
 * fixtures turn gravity off after the common setup, so that the joint or effector is the only
 * source of motion unless a test says otherwise. Destroy takes effect during the following Step,
 * which is why tests step once before they look at the result or take a reference velocity.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace physics_test;

namespace {
class JointTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    static float Gap(Rigidbody2D* a, Rigidbody2D* b) {
        return Vector2::Distance(a->transform().position(), b->transform().position());
    }
};

class EffectorTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    static PointEffector2D* Effector(Vector2 at, float radius, float magnitude) {
        GameObject* go = Object("effector", at);
        auto* area = go->AddComponent<CircleCollider2D>();
        area->SetRadius(radius);
        // As a trigger the circle only marks the area; a solid one would push the bodies out by
        // contact and hide the effector's force.
        area->SetIsTrigger(true);
        auto* effector = go->AddComponent<PointEffector2D>();
        effector->SetForceMagnitude(magnitude);
        return effector;
    }
};
} // namespace

TEST_F(JointTest, SpringPullsTwoBodiesToItsDistance) {
    Rigidbody2D* a = Ball("a", {0, 0});
    Rigidbody2D* b = Ball("b", {4, 0});
    auto* spring = a->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(b);
    EXPECT_TRUE(spring->isConnected());
    EXPECT_NEAR(spring->distance(), 4.0f, 1e-4f) << "auto-configured from the anchors";
    // Setting a distance by hand turns off auto-configuration, so later changes do not overwrite
    // it.
    spring->SetDistance(1.5f);
    EXPECT_FALSE(spring->autoConfigureDistance());
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    Step(10);
    EXPECT_GT(a->velocity().x, 0.0f);
    EXPECT_LT(b->velocity().x, 0.0f);
    Step(140);
    EXPECT_NEAR(Gap(a, b), 1.5f, 0.02f);
    // Forces between the two bodies are equal and opposite and their masses are the same, so the
    // midpoint stays at x = 2 and the sum at 4.
    EXPECT_NEAR(a->transform().position().x + b->transform().position().x, 4.0f, 1e-3f) << "momentum is kept";
}

TEST_F(JointTest, ZeroFrequencyIsARigidLinkAndNoBodyMeansAWorldPoint) {
    Rigidbody2D* bob = Ball("bob", {0, -2});
    auto* rod = bob->gameObject()->AddComponent<SpringJoint2D>();
    rod->SetFrequency(0);
    rod->SetConnectedAnchor({0, 0}); // a fixed world point
    // Measured from the bob at (0, -2) to the world point, so the distance is set by where the
    // body stands when the joint is configured.
    EXPECT_NEAR(rod->distance(), 2.0f, 1e-4f);
    Physics2D::SetGravity({0, -9.81f});
    bob->SetVelocity({3, 0});
    for (int i = 0; i < 50; ++i) {
        Step();
        // Checked after every step, because a soft link could stretch during the swing and be back
        // at length 2 by the end.
        ASSERT_NEAR(bob->transform().position().Length(), 2.0f, 0.02f) << "step " << i;
    }
}

TEST_F(JointTest, DestroyedBodyLeavesTheJointBrokenWithoutACrash) {
    Rigidbody2D* a = Ball("a", {0, 0});
    Rigidbody2D* b = Ball("b", {3, 0});
    auto* spring = a->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(b);
    spring->SetDistance(1);
    Step(5);
    ASSERT_TRUE(spring->isConnected());
    Destroy(b->gameObject());
    Step();
    EXPECT_TRUE(spring->isBroken());
    EXPECT_FALSE(spring->isConnected());
    EXPECT_EQ(spring->connectedBody(), nullptr);
    // Taken after the step that destroyed b, since the spring may still have pulled before that.
    // With gravity off the velocity then has to stay as it is.
    const Vector2 v = a->velocity();
    Step(20);
    EXPECT_NEAR(a->velocity().x, v.x, 1e-5f) << "nothing pulls any more";
    spring->SetFrequency(3); // settings on a broken joint are kept and harmless
    // Switching the joint off and on must not revive it; only a new connected body clears the
    // broken state.
    spring->SetEnabled(false);
    spring->SetEnabled(true);
    Step();
    EXPECT_TRUE(spring->isBroken());

    // Linking again repairs it.
    Rigidbody2D* c = Ball("c", {-3, 0});
    spring->SetConnectedBody(c);
    EXPECT_FALSE(spring->isBroken());
    EXPECT_TRUE(spring->isConnected());
}

TEST_F(JointTest, DestroyingTheJointsOwnObjectIsSafe) {
    Rigidbody2D* a = Ball("a", {0, 0});
    Rigidbody2D* b = Ball("b", {3, 0});
    auto* spring = a->gameObject()->AddComponent<SpringJoint2D>();
    spring->SetConnectedBody(b);
    spring->SetDistance(1);
    Step(2);
    ASSERT_LT(b->velocity().x, 0.0f) << "the spring pulls b in";
    // The reverse case: the joint goes away with its owner, and the body at the other end has to
    // live on without a link to it.
    Destroy(a->gameObject());
    Step();
    EXPECT_TRUE(b->IsAlive());
    const Vector2 v = b->velocity();
    const float x = b->transform().position().x;
    Step(5);
    EXPECT_NEAR(b->velocity().x, v.x, 1e-5f) << "nothing pulls b any more";
    // b was moving toward negative x, and without force it keeps that motion.
    EXPECT_LT(b->transform().position().x, x) << "b goes on at the speed it had";
}

TEST_F(JointTest, JointWithoutABodyLogsOnceAndStaysUnlinked) {
    GameObject* go = Object("loose", {0, 0});
    LogCapture log;
    auto* spring = go->AddComponent<SpringJoint2D>();
    Step(3);
    EXPECT_FALSE(spring->isConnected());
    // Three steps but one message: the complaint is made once and not repeated per step.
    EXPECT_EQ(log.Count("needs a Rigidbody2D"), 1);

    // A body added after the joint, before any step, is fine and silent.
    log.Clear();
    GameObject* later = Object("later", {0, 0});
    auto* lateSpring = later->AddComponent<SpringJoint2D>();
    // The joint looks for its body when stepping rather than when added, so the order of the
    // components within a frame does not matter.
    later->AddComponent<Rigidbody2D>();
    later->AddComponent<CircleCollider2D>();
    Step();
    EXPECT_TRUE(lateSpring->isConnected());
    EXPECT_EQ(log.Count("needs a Rigidbody2D"), 0);
}

TEST_F(EffectorTest, PositiveMagnitudePushesAwayAndNegativePullsIn) {
    for (const float magnitude : {50.0f, -50.0f}) {
        SCOPED_TRACE(magnitude);
        ResetAll();
        // ResetAll starts a new scene, so gravity is turned off again instead of trusting the
        // fixture's setting to survive.
        Physics2D::SetGravity({0, 0});
        Effector({0, 0}, 3, magnitude);
        Rigidbody2D* inside = Ball("inside", {1, 1}, 0.25f);
        Rigidbody2D* outside = Ball("outside", {6, 0}, 0.25f);
        Step(3);
        const Vector2 v = inside->velocity();
        const Vector2 away = Vector2{1, 1}.Normalized();
        // Multiplying by the magnitude covers both signs with one check: a pull of -50 gives a
        // negative dot product and so a positive result.
        EXPECT_GT(Vector2::Dot(v, away) * magnitude, 0.0f);
        EXPECT_NEAR(Vector2::Cross(v, away), 0.0f, 1e-3f) << "along the line from the centre";
        // Exactly zero: at distance 6 with radius 0.25 the ball is well outside the area of radius
        // 3 and must get no force at all.
        EXPECT_EQ(outside->velocity(), (Vector2{}));
    }
}

TEST_F(EffectorTest, ForceModesFallOffWithTheScaledDistance) {
    struct Case {
        EffectorForceMode2D mode;
        float scale;
        float expectedForce; // magnitude 8 at distance 2
    };
    // The distance is multiplied by the scale before the force is divided by it: inverse squared
    // at scale 0.5 gives 8 / (2 × 0.5)² = 8, inverse linear at scale 2 gives 8 / (2 × 2) = 2.
    for (const Case c : {Case{EffectorForceMode2D::Constant, 1, 8}, Case{EffectorForceMode2D::InverseLinear, 1, 4},
                         Case{EffectorForceMode2D::InverseSquared, 1, 2}, Case{EffectorForceMode2D::InverseLinear, 2, 2},
                         Case{EffectorForceMode2D::InverseSquared, 0.5f, 8}}) {
        SCOPED_TRACE(EnumName(c.mode) + " x" + std::to_string(c.scale));
        ResetAll();
        Physics2D::SetGravity({0, 0});
        PointEffector2D* effector = Effector({0, 0}, 5, 8);
        effector->SetForceMode(c.mode);
        effector->SetDistanceScale(c.scale);
        Rigidbody2D* ball = Ball("ball", {2, 0}, 0.25f);
        ball->SetMass(2);
        Step();
        // One step from rest, so velocity is force / mass × step time, with mass 2. More steps
        // would move the ball and change the force.
        EXPECT_NEAR(ball->velocity().x, c.expectedForce / 2 * Time::kFixedDeltaTime, 1e-4f);
    }
}

TEST_F(EffectorTest, ColliderMaskTriggersAndOwnBodyAreLeftAlone) {
    PointEffector2D* effector = Effector({0, 0}, 3, 50);
    effector->SetColliderMask(PhysicsLayers::MaskOf(20));
    // All four balls are 1 from the centre, well inside the area, so only layer, trigger flag or
    // kinematic state can explain who moves.
    Rigidbody2D* enemy = Ball("enemy", {1, 0}, 0.25f, 20);
    Rigidbody2D* friendly = Ball("friendly", {-1, 0}, 0.25f, 21);
    Rigidbody2D* ghost = Ball("ghost", {0, 1}, 0.25f, 20);
    ghost->GetComponent<Collider2D>()->SetIsTrigger(true);
    Rigidbody2D* frozen = Ball("kinematic", {0, -1}, 0.25f, 20);
    frozen->SetIsKinematic(true);
    Step(3);
    EXPECT_GT(enemy->velocity().x, 0.0f);
    EXPECT_EQ(friendly->velocity(), (Vector2{}));
    EXPECT_EQ(ghost->velocity(), (Vector2{}));
    EXPECT_EQ(frozen->velocity(), (Vector2{}));

    // An effector riding on a unit acts on the others only.
    GameObject* attract = Object("attract");
    attract->transform().SetParent(&enemy->transform(), false);
    auto* area = attract->AddComponent<CircleCollider2D>();
    area->SetRadius(3);
    area->SetIsTrigger(true);
    attract->AddComponent<PointEffector2D>()->SetForceMagnitude(-10);
    // Velocities are cleared so that the next step shows only new forces. The first effector's
    // mask leaves friendly out, so its motion can come only from the second.
    friendly->SetVelocity({});
    enemy->SetVelocity({});
    Step();
    EXPECT_GT(friendly->velocity().x, 0.0f) << "pulled toward the unit";
    EXPECT_GT(enemy->velocity().x, 0.0f) << "the first effector still pushes it, its own does nothing";
}

TEST_F(EffectorTest, DragSlowsBodiesInsideTheArea) {
    // Magnitude 0 leaves drag as the only effect.
    PointEffector2D* effector = Effector({0, 0}, 3, 0);
    effector->SetDrag(10);
    Rigidbody2D* ball = Ball("ball", {0, 0}, 0.25f);
    ball->SetVelocity({1, 0});
    Step();
    // Drag divides the speed by 1 + drag × step time, so a large drag brings a body close to rest
    // but cannot reverse it.
    EXPECT_NEAR(ball->velocity().x, 1.0f / (1.0f + 10 * Time::kFixedDeltaTime), 1e-4f);
}

TEST_F(EffectorTest, ShortLivedExplosionPushesInItsFirstStep) {
    Rigidbody2D* ball = Ball("ball", {1, 0}, 0.25f);
    PointEffector2D* blast = Effector({0, 0}, 2, 250);
    // The ball is already inside when the effector appears. It must be pushed in this very step,
    // since a short blast may not get many more.
    Step();
    EXPECT_GT(ball->velocity().x, 0.0f);
    Destroy(blast->gameObject());
    Step();
    // Read after the step that removes the blast, which may still push; from here on the speed
    // must hold.
    const float v = ball->velocity().x;
    Step();
    EXPECT_NEAR(ball->velocity().x, v, 1e-5f);
}

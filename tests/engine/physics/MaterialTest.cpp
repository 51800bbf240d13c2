/*
 * Checks that friction and bounciness set on a material show in the motion of bodies, including
 * when a shared material is edited during a contact. The friction test slides crates at a known
 * speed and compares their loss of speed with the formula, while the bounce test compares the
 * highest upward speeds of two balls. A clone, in contrast, must not pass its changes back to its
 * source.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {
class MaterialTest : public PhysicsTest {
protected:
    // A box sliding along the ground at 4 units per second; returns its speed after n steps.
    static Rigidbody2D* Slider(const std::shared_ptr<PhysicsMaterial2D>& material, float x) {
        Rigidbody2D* rb = Crate("slider", {x, 0.5f});
        // With rotation frozen, friction can only slow the box and not tip it over.
        rb->SetFreezeRotation(true);
        rb->GetComponent<Collider2D>()->SetSharedMaterial(material);
        rb->SetVelocity({4, 0});
        return rb;
    }
};
} // namespace

TEST_F(MaterialTest, FrictionChangeOnTheSharedMaterialReachesLiveContacts) {
    // A width of 200 spans x from -100 to 100, so both crates, at -50 and 50, slide on the same
    // ground without meeting.
    Ground(0, 0, 200);
    auto ice = PhysicsMaterial2D::Create("ice", 0.0f);
    auto grip = PhysicsMaterial2D::Create("grip", 0.5f);
    Rigidbody2D* onIce = Slider(ice, -50);
    Rigidbody2D* onGrip = Slider(grip, 50);
    Step(5);
    EXPECT_NEAR(onIce->velocity().x, 4.0f, 1e-3f) << "zero friction: no slowing";
    EXPECT_LT(onGrip->velocity().x, 4.0f);

    ice->SetFriction(0.5f); // the contact is already touching
    // Read after the change but before the next step, so the difference holds only what the new
    // friction did. The expected deceleration is about 0.447 * 9.81 = 4.39 units per second
    // squared.
    const float before = onIce->velocity().x;
    Step(5);
    const float slowed = before - onIce->velocity().x;
    // Friction mixes as sqrt(0.5 * 0.4) with the default ground: dv = mu g dt per step.
    EXPECT_NEAR(slowed, std::sqrt(0.5f * 0.4f) * 9.81f * 5 * Time::kFixedDeltaTime, 0.05f);

    grip->SetFriction(0.0f);
    const float gripBefore = onGrip->velocity().x;
    Step(5);
    EXPECT_NEAR(onGrip->velocity().x, gripBefore, 1e-3f);
}

TEST_F(MaterialTest, ClonedMaterialsChangeAlone) {
    auto shared = PhysicsMaterial2D::Create("unit", 0.4f, 0.1f);
    auto mine = shared->Clone();
    mine->SetFriction(0.1f);
    EXPECT_EQ(shared->friction(), 0.4f);
    EXPECT_EQ(mine->bounciness(), 0.1f);
    EXPECT_EQ(mine->name(), "unit");
    LogCapture log;
    mine->SetFriction(-1);
    // A negative friction is clamped to zero with a warning; the old 0.1 is not kept.
    EXPECT_EQ(mine->friction(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "negative"));
}

TEST_F(MaterialTest, BouncinessMakesABallBounce) {
    Ground(0);
    Rigidbody2D* dead = Ball("dead", {-3, 3});
    Rigidbody2D* bouncy = Ball("bouncy", {3, 3});
    bouncy->GetComponent<Collider2D>()->SetSharedMaterial(PhysicsMaterial2D::Create("rubber", 0.4f, 0.9f));
    float bestBounce = -1, bestDead = -1;
    for (int i = 0; i < 60; ++i) {
        Step();
        // The upward speed peaks just after the impact and then fades, so the maximum over the run
        // is kept. A fall of 2.5 units lands at about 7 units per second, and 0.9 of that is well
        // above the limit of 4.
        bestBounce = std::max(bestBounce, bouncy->velocity().y);
        bestDead = std::max(bestDead, dead->velocity().y);
    }
    EXPECT_GT(bestBounce, 4.0f);
    EXPECT_LT(bestDead, 0.5f);
    EXPECT_EQ(bouncy->GetComponent<Collider2D>()->bounciness(), 0.9f);
    EXPECT_EQ(dead->GetComponent<Collider2D>()->friction(), PhysicsMaterial2D::kDefaultFriction);
}

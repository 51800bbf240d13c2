// The unit's body: pause and resume, forces, the ground push-out and rubber-banding.
#include <gtest/gtest.h>

#include "battle/BattleTestSupport.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogPhysics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {
namespace {

// Puts units into a quiet match, drives them through pause, force and ground contact, and reads
// the result off the rigidbody and the transform. Where one component's step is the subject it is
// called directly; elsewhere whole frames run. The last two tests leave the body aside and check
// the reproduction-rate controller, first one built by hand with a known curve, then those that a
// started match gives its sides.
class UnitPhysicsTest : public BattleTest {};

TEST_F(UnitPhysicsTest, PauseFreezesTheBodyAndResumeGivesItsMotionBack) {
    GameManager* match = StartQuietMatch();
    Quog* unit = UnitAt(0, {0, 4});
    unit->SetVelocity({3, 1});
    match->PauseGame(true);
    EXPECT_TRUE(unit->GetRigidbody()->isKinematic());
    EXPECT_EQ(unit->GetRigidbody()->velocity(), engine::Vector2{});
    // Taken after the pause, so the exact comparison below covers just the five paused frames.
    const engine::Vector2 held = unit->transform().position();
    Frame(5);
    EXPECT_EQ(unit->transform().position(), held);
    match->PauseGame(false);
    EXPECT_FALSE(unit->GetRigidbody()->isKinematic());
    EXPECT_EQ(unit->GetRigidbody()->velocity(), (engine::Vector2{3, 1}));
}

TEST_F(UnitPhysicsTest, AWorldForceIgnoresItsSidewaysPart) {
    StartQuietMatch();
    Quog* unit = UnitAt(0, {0, 6});
    const engine::Vector2 before = unit->GetRigidbody()->velocity();
    // Only x is compared below: the upward 2 and gravity may both change y during the frame.
    unit->GetPhysics()->AddForce({7, 2}, false);
    Frame();
    EXPECT_FLOAT_EQ(unit->GetRigidbody()->velocity().x, before.x);
    // A quarter turn takes up (0, 1) to left (-1, 0), so positive angles turn counterclockwise.
    // The tolerance takes up rounding in the sine and cosine.
    const engine::Vector2 turned = QuogPhysics::RotateVector({0, 1}, 90);
    EXPECT_NEAR(turned.x, -1, 1e-6f);
    EXPECT_NEAR(turned.y, 0, 1e-6f);
}

TEST_F(UnitPhysicsTest, AUnitInsideTheGroundRisesAsATriggerThenTurnsSolid) {
    StartQuietMatch();
    Quog* unit = UnitAt(0, {0, -0.8f}); // the ground's top is at 0
    engine::Collider2D* body = unit->GetPhysics()->collider();
    Frame(); // the physics sees the new unit
    // Steps the collision alone, so the world does not advance while the unit waits to become a
    // trigger. The bound of 60 makes a unit that never turns fail at the assertion instead of
    // looping forever.
    for (int i = 0; i < 60 && !body->isTrigger(); ++i) unit->GetCollision()->CollisionFixedStep();
    ASSERT_TRUE(body->isTrigger());
    for (int i = 0; i < 300 && body->isTrigger(); ++i) Frame();
    EXPECT_FALSE(body->isTrigger()) << "solid again once its centre is free";
    EXPECT_GT(unit->transform().position().y, 0);
    EXPECT_NEAR(unit->GetCollision()->undergroundTimer(), QuogCollision::UNDEGROUND_TIMER, 0.05f);
}

TEST_F(UnitPhysicsTest, RubberBandingForgivesFiftyLostUnits) {
    StartQuietMatch();
    engine::GameObject* go = engine::GameObject::Create("controller");
    auto* controller = go->AddComponent<QuogReproductionRateController>();
    controller->SetCurve(engine::Curve::Linear(0, 0, 1, 1)); // the rate is the share itself
    const float amount = static_cast<float>(controller->quogsVictoryAmount());
    ASSERT_GT(amount, 0);
    // The order matters: this call sets the all-time maximum to 200 and the next two are measured
    // against it. 120 is below 200 - 50, so it counts as 150; 180 is above 150 and counts as
    // itself.
    EXPECT_FLOAT_EQ(controller->GetReproductionRateModifier(200), 200 / amount);
    EXPECT_FLOAT_EQ(controller->GetReproductionRateModifier(120), 150 / amount);
    EXPECT_FLOAT_EQ(controller->GetReproductionRateModifier(180), 180 / amount);
    EXPECT_EQ(controller->allTimeMaxQuogsNum(), 200);
}

TEST_F(UnitPhysicsTest, EverySideGetsAReproductionController) {
    StartMatch({Participant(0, QuogRaceID::Origin), Participant(1, QuogRaceID::Splitter)});
    for (int i = 0; i < 2; ++i) {
        QuogReproductionRateController* controller = Side(i)->reproductionRateController();
        ASSERT_NE(controller, nullptr) << i;
        EXPECT_EQ(controller->transform().parent(), &Side(i)->transform());
    }
    // The data gives the splitters their own, gentler curve.
    EXPECT_NE(Side(0)->reproductionRateController()->GetReproductionRateModifier(0),
              Side(1)->reproductionRateController()->GetReproductionRateModifier(0));
}

} // namespace
} // namespace Tarvik::BattleTests

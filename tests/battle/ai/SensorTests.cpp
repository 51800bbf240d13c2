// What each sensor measures on a small fixture, and the guards of the points arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AITestSupport.h"
#include "battle/ai/AveragePosEnemyBlobSensor.h"
#include "battle/ai/BiggestEnemyDistanceSensor.h"
#include "battle/ai/BiggestQuogSensor.h"
#include "battle/ai/ClosestEnemyDistanceSensor.h"
#include "battle/ai/ClosestEnemySizeSensor.h"
#include "battle/ai/GroundNormalBlobSensor.h"
#include "battle/ai/LeafNearbySensor.h"
#include "battle/ai/QuogsCountSensor.h"
#include "battle/arena/GameLayers.h"
#include "engine/physics/EdgeCollider2D.h"

namespace Tarvik::BattleTests {
namespace {

// Serves both as the distance expected when no enemy exists and as a non-finite input to
// `ValueLerp`.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Side 1 (the agent's): blob A = units at x 0, 1, 2 (sizes 1, 2, 1.5), blob B = one unit at
// x 15 and y 4. The human: blob {5, 7} (sizes 1.25, 3) on the ground and blob {-15} at y 9.
class SensorTest : public AITest {
protected:
    // Tests index these lists by position: `own[0]` to `own[2]` are blob A in rising x and
    // `own[3]` is blob B, while `human[0]` and `human[1]` share the ground blob and `human[2]`
    // stands alone. Reordering the units in `SetUp` would break those expectations.
    AIAgent* agent = nullptr;
    std::vector<Quog*> own;
    std::vector<Quog*> human;

    // The order matters: the blob cache is emptied first, then both sides get their units and size
    // factors, and only then are the decisions computed, so that the grouping and the biggest unit
    // of each blob come from the finished fixture.
    void SetUp() override {
        AITest::SetUp();
        StartQuietMatch();
        BlobCalculator::Initialize();
        own = {UnitAt(1, {0, 0.5f}), UnitAt(1, {1, 0.5f}), UnitAt(1, {2, 0.5f}), UnitAt(1, {15, 4})};
        own[1]->SetSizeFactor(2);
        own[2]->SetSizeFactor(1.5f);
        Side(1)->AliveQuogs.assign(own.begin(), own.end());
        human = {UnitAt(0, {5, 0.5f}), UnitAt(0, {7, 0.5f}), UnitAt(0, {-15, 9})};
        human[0]->SetSizeFactor(1.25f);
        human[1]->SetSizeFactor(3);
        Side(0)->AliveQuogs.assign(human.begin(), human.end());
        agent = MakeAgent(1);
        // One evaluator keeps the list short: one spell times two blobs times two casting sides
        // makes the four decisions that `OnA` and `OnB` index.
        AddEvaluator(agent, SpellID::Offspring, 0);
        decisions = agent->ComputePossibleDecisions();
    }

    // `OnA` and `OnB` return references into this vector, so it must not be refilled while a test
    // holds one. The tests go on using these decisions after refreshing the agent's think cache.
    std::vector<Decision> decisions;

    // Blob A is the lower one: the first blob of the list.
    const Decision& OnA(CastingSide side) const { return decisions[side == CastingSide::Left ? 0 : 1]; }
    // Blob B comes second because its height of 4 is above A's 0.5, so its Left and Right
    // decisions sit at indices 2 and 3.
    const Decision& OnB(CastingSide side) const { return decisions[side == CastingSide::Left ? 2 : 3]; }
};

// The other tests rest on this one: Left casts from the unit with the largest x in the blob and
// Right from the one with the smallest. If it fails, the numbers expected elsewhere in the fixture
// mean little.
TEST_F(SensorTest, TheFixtureIsGroupedAsDescribed) {
    ASSERT_EQ(decisions.size(), 4u);
    EXPECT_EQ(OnA(CastingSide::Left).GetQuogFromCastingSide(), own[2]);
    EXPECT_EQ(OnA(CastingSide::Right).GetQuogFromCastingSide(), own[0]);
    EXPECT_EQ(OnB(CastingSide::Left).GetQuogFromCastingSide(), own[3]);
    EXPECT_EQ(agent->EnemyBlobs().size(), 2u);
}

TEST_F(SensorTest, CountAndBiggestReadTheDecisionsBlob) {
    // The trailing 1 is the base points, which `ComputePoints` adds and `Compute` leaves out. A
    // range of 0 to 10 makes the reading equal the count, so blob A gives 3 and then 3 + 1 = 4.
    auto* count = MakeSensor<QuogsCountSensor>([](auto& c) { c.MinQuogsCount = 0, c.MaxQuogsCount = 10; }, 1);
    EXPECT_FLOAT_EQ(count->Compute(*agent, OnA(CastingSide::Left)), 3.0f);
    EXPECT_FLOAT_EQ(count->Compute(*agent, OnB(CastingSide::Left)), 1.0f);
    EXPECT_FLOAT_EQ(count->ComputePoints(*agent, OnA(CastingSide::Left)), 4.0f) << "plus the base points";

    const float step = LocalSettings::GetFloat(Keys::Game::Quog::upgradeSizeStep);
    ASSERT_GT(step, 0);
    // Building the factor from the configured step puts the unit exactly two levels above size 1,
    // whatever the step is. Level 2 in a range of 0 to 5 then reads 10 × 2 / 5 = 4.
    own[1]->SetSizeFactor(1 + 2 * step);
    auto* biggest = MakeSensor<BiggestQuogSensor>([](auto& c) { c.MinEnemySizeLevel = 0, c.MaxEnemySizeLevel = 5; });
    EXPECT_FLOAT_EQ(biggest->Compute(*agent, OnA(CastingSide::Right)), 4.0f) << "size level 2 of 5";
    EXPECT_FLOAT_EQ(biggest->Compute(*agent, OnB(CastingSide::Right)), 0.0f) << "size level 0";
}

// With a range of 0 to 10 the reading equals the distance itself. From x 2, the enemy units at 5
// and 7 are 3 and 5 away. The free search takes 3, while the restricted one may only use the
// enemy's Leftmost, at 7, and gets 5. From x 0 both find the Rightmost at x 5.
TEST_F(SensorTest, ClosestEnemyDistanceOptionallyLooksOnlyAtTheDecisionsSide) {
    auto* anyEnd = MakeSensor<ClosestEnemyDistanceSensor>([](auto& c) { c.MinEnemyDistance = 0, c.MaxEnemyDistance = 10; });
    auto* sameEnd = MakeSensor<ClosestEnemyDistanceSensor>([](auto& c) {
        c.MinEnemyDistance = 0, c.MaxEnemyDistance = 10, c.CheckOnlyDecisionDirection = true;
    });
    struct Case {
        CastingSide side;
        float anyEnd, sameEnd; // expected distances
    };
    // Left casts at x 2 and meets the enemy's Leftmost (x 7) alone; Right casts at x 0.
    for (const Case& c : {Case{CastingSide::Left, 3, 5}, Case{CastingSide::Right, 5, 5}}) {
        EXPECT_FLOAT_EQ(anyEnd->Compute(*agent, OnA(c.side)), c.anyEnd) << engine::EnumName(c.side);
        EXPECT_FLOAT_EQ(sameEnd->Compute(*agent, OnA(c.side)), c.sameEnd) << engine::EnumName(c.side);
    }
    float distance = 0;
    // The `false` lets the search consider both ends of an enemy blob, and the distance comes back
    // through the last argument.
    EXPECT_EQ(BaseValuedSensor::GetNearestEnemyQuog(*agent, OnA(CastingSide::Left), false, distance), human[0]);
    EXPECT_FLOAT_EQ(distance, 3.0f);

    // Without enemies the infinite distance reads the curve's far end.
    BlobCalculator::AllBlobs().erase(0);
    // The refresh follows the erase so that the agent's view of its enemies matches the emptied
    // cache before the next query.
    agent->RefreshThinkCache();
    EXPECT_EQ(BaseValuedSensor::GetNearestEnemyQuog(*agent, OnA(CastingSide::Left), false, distance), nullptr);
    EXPECT_EQ(distance, kInf);
    // The infinite distance is clamped to the end of the curve, so having no enemy reads the same
    // as an enemy 10 or more away.
    EXPECT_FLOAT_EQ(anyEnd->Compute(*agent, OnA(CastingSide::Left)), 10.0f);
}

TEST_F(SensorTest, SizeGapsAgainstTheNearestAndTheBiggestEnemy) {
    // A gap maps as (gap + 2) / 4 × 10, so equal sizes read 5 and a bigger own unit reads above
    // that.
    auto* nearest = MakeSensor<ClosestEnemySizeSensor>([](auto& c) { c.MinEnemySizeDiff = -2, c.MaxEnemySizeDiff = 2; });
    // Left: own x 2 (1.5) against x 5 (1.25): +0.25 → 5.625. Right: own x 0 (1) against x 5: −0.25.
    EXPECT_FLOAT_EQ(nearest->Compute(*agent, OnA(CastingSide::Left)), 5.625f);
    EXPECT_FLOAT_EQ(nearest->Compute(*agent, OnA(CastingSide::Right)), 4.375f);

    // Despite its name, this sensor measures a size gap: the casting unit's size minus that of the
    // biggest enemy, wherever that enemy stands.
    auto* biggest = MakeSensor<BiggestEnemyDistanceSensor>([](auto& c) { c.MinEnemySizeDiff = -2, c.MaxEnemySizeDiff = 2; });
    // The biggest enemy is the 3 at x 7: 1.5 − 3 = −1.5 → 1.25.
    EXPECT_FLOAT_EQ(biggest->Compute(*agent, OnA(CastingSide::Left)), 1.25f);
    // The query returns the blob that holds the biggest enemy, not the unit, so the unit is read
    // through `BiggestQuog`.
    const auto blob = BaseValuedSensor::GetBiggestEnemyQuog(*agent);
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->BiggestQuog.Get(), human[1]);

    BlobCalculator::AllBlobs().erase(0);
    agent->RefreshThinkCache();
    // Both sensors give a plain 0 without an enemy, which is also what the worst gap of −2 or
    // below reads, and not the 5 of an even match.
    EXPECT_EQ(nearest->Compute(*agent, OnA(CastingSide::Left)), 0.0f) << "no enemy unit";
    EXPECT_EQ(biggest->Compute(*agent, OnA(CastingSide::Left)), 0.0f) << "no enemy blob";
    EXPECT_FALSE(BaseValuedSensor::GetBiggestEnemyQuog(*agent));
}

TEST_F(SensorTest, AveragePositionMeasuresTheHeightToTheNearestEnemyBlob) {
    // The range of 0 to 10 makes the reading equal the height difference: B at 4 against the human
    // blob at 0.5 gives 3.5.
    auto* height = MakeSensor<AveragePosEnemyBlobSensor>([](auto& c) { c.MinY = 0, c.MaxY = 10; });
    // The human's list by height: {5, 7} at 0.5, then {-15} at 9. Blob B sits at 4.
    EXPECT_FLOAT_EQ(height->Compute(*agent, OnB(CastingSide::Left)), 3.5f) << "below B: 0.5";
    EXPECT_FLOAT_EQ(height->Compute(*agent, OnB(CastingSide::Right)), 3.5f)
        << "the start blob's negative offset cannot be beaten upwards";
    EXPECT_FLOAT_EQ(height->Compute(*agent, OnA(CastingSide::Left)), 0.0f);
    // The result changes straight after the erase, with no refresh of the think cache. The −1 lies
    // outside the 0 to 10 of a real reading, so it can't be confused with two blobs at equal
    // height.
    BlobCalculator::AllBlobs().erase(0);
    EXPECT_EQ(height->Compute(*agent, OnA(CastingSide::Left)), -1.0f) << "no blob to compare with";
}

TEST_F(SensorTest, GroundNormalIsTheSlopeStraightBelowTheCastingUnit) {
    // Angles from 0 to 90 degrees map to 0 to 10, so the ramp's 26.565 degrees read about 2.95.
    auto* slope = MakeSensor<GroundNormalBlobSensor>([](auto& c) { c.MinAngle = 0, c.MaxAngle = 90; });
    EXPECT_NEAR(slope->Compute(*agent, OnA(CastingSide::Left)), 0.0f, 1e-4f) << "flat ground";
    // A ramp under blob B (x 15): rising 1 in 2, so 26.565 degrees.
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->SetLayer(GameLayers::Terrain());
    // At x 15 the ramp's surface is at y 3, just under blob B at y 4, so it is the first ground
    // met below the unit.
    ramp->AddComponent<engine::EdgeCollider2D>()->SetPoints({{10, 0.5f}, {20, 5.5f}});
    Frame(0); // no step: the collider is seen by queries at once
    agent->RefreshThinkCache();
    const float degrees = std::atan(0.5f) * 180.0f / 3.14159265f;
    EXPECT_NEAR(slope->Compute(*agent, OnB(CastingSide::Left)), 10.0f * degrees / 90.0f, 1e-3f);
    // Nothing below: angle 0.
    own[3]->transform().SetPosition({500, 4});
    // The unit has moved far past the ramp and the ground, and the refresh comes before the next
    // reading so that the new position is the one used.
    agent->RefreshThinkCache();
    EXPECT_NEAR(slope->Compute(*agent, OnB(CastingSide::Left)), 0.0f, 1e-6f);
}

// Only x counts: the leaves hang at y 6, yet the distance from a unit at y 0.5 or 4 is exactly 3.
// Without any leaf the sensor gives 0, the same as a leaf at the unit's own x, unlike the enemy
// distance, which then reads its far end.
TEST_F(SensorTest, LeafDistanceIsTheNearestTaggedObjectInX) {
    auto* leaf = MakeSensor<LeafNearbySensor>([](auto& c) { c.MinLeafDistance = 0, c.MaxLeafDistance = 10; }, 0.5f);
    EXPECT_EQ(leaf->Compute(*agent, OnA(CastingSide::Left)), 0.0f) << "no leaf";
    for (float x : {12.0f, -1.0f, 30.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Leaf");
        // The tag is what the sensor searches by, so these bare objects count as leaves without
        // any component.
        go->SetTag("Leaf");
        go->transform().SetPosition({x, 6});
    }
    agent->RefreshThinkCache();
    EXPECT_FLOAT_EQ(leaf->Compute(*agent, OnA(CastingSide::Left)), 3.0f) << "x 2 to the leaf at -1";
    EXPECT_FLOAT_EQ(leaf->Compute(*agent, OnB(CastingSide::Left)), 3.0f) << "x 15 to the leaf at 12";
    EXPECT_FLOAT_EQ(leaf->ComputePoints(*agent, OnB(CastingSide::Left)), 3.5f);
}

TEST_F(SensorTest, TheAgentsBehaviourPicksTheConfig) {
    // Built by hand because it needs a different config for each behaviour. Only the base points
    // differ and the default ranges add nothing here, so the total shows which config was read.
    auto* count = engine::GameObject::Create("Count")->AddComponent<QuogsCountSensor>();
    for (auto [config, base] : {std::pair{&count->m_aggressiveConfig, 1.0f}, {&count->m_passiveConfig, 2.0f},
                                {&count->m_mixedConfig, 3.0f}}) {
        auto c = std::make_shared<QuogsCountSensorConfig>();
        c->BasePoints = base;
        *config = c;
    }
    const Decision& decision = OnA(CastingSide::Left);
    agent->behaviour = AIBehaviour::Passive;
    EXPECT_EQ(count->ComputePoints(*agent, decision), 2.0f);
    agent->behaviour = AIBehaviour::Mixed;
    EXPECT_EQ(count->ComputePoints(*agent, decision), 3.0f);
    // A value outside the known behaviours has no config. The sensor must then log an error and
    // return 0 rather than read through a missing pointer.
    agent->behaviour = static_cast<AIBehaviour>(7);
    engine::LogCapture log;
    EXPECT_EQ(count->ComputePoints(*agent, decision), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown AI behaviour"));

    // The evaluator chooses its base value by behaviour in its own code, with its own message, so
    // its fallback is checked separately.
    DecisionEvaluator evaluator;
    EXPECT_EQ(evaluator.GetBaseValue(static_cast<AIBehaviour>(7)), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unknown behaviour"));
}

TEST_F(SensorTest, EvaluateSumsTheFirstSensorOfEachListedObjectAndTheBaseValue) {
    auto* count = MakeSensor<QuogsCountSensor>([](auto& c) { c.MinQuogsCount = 0, c.MaxQuogsCount = 10; }, 1);
    // A second sensor on the same object is never read: the first one stands for the object.
    auto* hidden = count->gameObject()->AddComponent<LeafNearbySensor>();
    static_cast<void>(hidden);
    auto* leaf = MakeSensor<LeafNearbySensor>([](auto& c) { c.MinLeafDistance = 0, c.MaxLeafDistance = 10; }, 0.5f);
    // The listed sensors give 1 + 3 for the count and 0.5 + 0 for the leaf, as the scene has none.
    // With the base value of 2 the sum is 6.5. That base value is set in the aggressive field, so
    // the agent must be in that behaviour here.
    DecisionEvaluator* evaluator = AddEvaluator(agent, SpellID::Grow, 0, {count, leaf});
    evaluator->m_aggressiveBaseValue = 2;
    EXPECT_FLOAT_EQ(evaluator->Evaluate(*agent, OnA(CastingSide::Left)), (1 + 3) + (0.5f + 0) + 2);
}

// Needs no match or agent: the function depends on nothing but its arguments.
TEST(ValueLerpTest, MapsThroughTheCurveAndGuardsNonFiniteInput) {
    const engine::Curve linear = engine::Curve::Linear(0, 0, 1, 1);
    struct Case {
        float refMin, refMax, value;
        float expected;
        bool warns;
    };
    // The position is (value − refMin) / (refMax − refMin), clamped to the curve. For references
    // 10 to 0 and value 2.5 that is −7.5 / −10 = 0.75, and 4 + 0.75 × 4 = 7. An infinite value
    // still has a sign and so lands on one end, but infinite references give infinity minus
    // infinity, which has no position and yields 0 with a warning.
    const std::vector<Case> cases = {
        {0, 10, 5, 6, false},                   // (8 − 4) × 0.5 + 4
        {0, 10, -3, 4, false},                  // clamped to the curve's start
        {10, 0, 2.5f, 7, false},                // references may run downwards
        {0, 10, kInf, 8, false},                // far end
        {10, 0, kInf, 4, false},                // far end of a downward curve is its start
        {0, 10, -kInf, 4, false},
        {0, 10, std::nanf(""), 0, true},        // NaN: no position on the curve
        {3, 3, 3, 0, true},                     // equal references: 0 / 0
        {kInf, kInf, 1, 0, true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps a warning from one case from satisfying the next.
        engine::LogCapture log;
        const float got = BaseValuedSensor::ValueLerp(c.refMin, c.refMax, c.value, 4, 8, linear);
        EXPECT_FLOAT_EQ(got, c.expected) << c.refMin << ".." << c.refMax << " at " << c.value;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "sensor"), c.warns) << c.value;
    }
    EXPECT_EQ(BaseValuedSensor::ValueLerp(0, 1, 0.5f, 0, kInf, linear), 0.0f) << "non-finite points give 0";
    EXPECT_EQ(BaseValuedSensor::ValueLerp(0, 1, kInf, 0, 1, engine::Curve()), 0.0f) << "an empty curve reads 0";
}

} // namespace
} // namespace Tarvik::BattleTests

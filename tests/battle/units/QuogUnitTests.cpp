// The unit's own life: size, health meter, eating accounting, infection, takeover,
// subdivision, moves, death and leaving the team.
#include <gtest/gtest.h>

#include <cmath>

#include "TableCases.h"
#include "battle/BattleTestSupport.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Tests a unit mostly by calling its fixed step directly, so that a set number of steps of 0.02 s
// passes and no physics or other unit interferes. State such as health, size or a pending takeover
// is set first, then stepped, then compared with the unit and with its side's counters. Whole
// frames are run only where an object really has to be destroyed.
class QuogUnitTest : public BattleTest {};

TEST_F(QuogUnitTest, SizeLevelRoundsHalvesToEven) {
    StartQuietMatch();
    Quog* unit = FirstUnit(0);
    // The level is the size above 1 divided by the step of 0.5, rounded. Size 2.25 gives 2.5,
    // which goes down to 2, while 2.75 gives 3.5, which goes up to 4. Sizes 1.24 and 1.74 give
    // 0.48 and 1.48 and simply round down.
    const struct {
        float size;
        int level;
    } cases[] = {{1.0f, 0}, {1.5f, 1}, {1.74f, 1}, {2.25f, 2}, {2.75f, 4}, {3.0f, 4}, {1.24f, 0}};
    for (const auto& c : cases) {
        unit->SetSizeFactor(c.size);
        EXPECT_EQ(unit->sizeLevel(), c.level) << c.size;
        EXPECT_FLOAT_EQ(unit->transform().localScale().x, c.size);
    }
    // The store keeps the step positive; a size level always fits an integer.
    SetFloat(Keys::Game::Quog::upgradeSizeStep, 0);
    // The unit still has size 1.24 from the last case, so this also shows that the level follows
    // the current step setting and is not remembered from when the size was set.
    EXPECT_EQ(unit->sizeLevel(), 24); // 0.24 over the least step, 0.01
}

// One row of the full meter table. The last three fields are what a single step must produce:
// units born, final size and health left in the meter.
struct FullMeterCase {
    const char* name;
    const char* action;
    float fills; // currentHP in units of the base maximum 50
    int offspring;
    float size;
    float left;
};
class FullMeterTest : public Tests::TableTest<BattleTest, FullMeterCase> {};

TEST_P(FullMeterTest, FullMeterActionsFireOnTheStepAfterFilling) {
    const FullMeterCase& c = GetParam();
    StartQuietMatch();
    SetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Origin), c.action);
    Quog* unit = FirstUnit(0);
    unit->currentHP = c.fills * 50;
    const int before = CountOf(0);
    // Reproduction is off in a quiet match, so the step adds no health of its own and the
    // remainder is exactly what the action left.
    unit->QuogFixedStep();
    EXPECT_EQ(CountOf(0) - before, c.offspring);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), c.size);
    EXPECT_NEAR(unit->currentHP, c.left, 1e-3f);
}

// Each pass takes one maximum off the meter and repeats while a full one remains. In the grow row
// 2.2 fills are 110: the first pass takes 50 and raises the maximum to 60, the second takes 60 and
// leaves 0 at size 2. In the last row two passes of 50 empty the meter with no other effect.
const FullMeterCase kFullMeterCases[] = {
    {"offspring at exactly the maximum", "Offspring", 1, 1, 1, 0},
    {"offspring, several fills in one step", "Offspring", 3, 3, 1, 0},
    {"offspring just short", "Offspring", 0.99f, 0, 1, 49.5f},
    {"grow, each raising the next maximum", "Grow", 2.2f, 0, 2, 0}, // 50 then 60
    {"neither grow nor birth still empties", "Mirror", 2, 0, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(, FullMeterTest, ::testing::ValuesIn(kFullMeterCases), Tests::CaseName{});

TEST_F(QuogUnitTest, ReproductionOffLeavesTheMeterButTreesStillFeedIt) {
    GameManager* match = StartQuietMatch();
    Quog* unit = FirstUnit(0);
    unit->currentHP = 10;
    unit->QuogFixedStep();
    EXPECT_FLOAT_EQ(unit->currentHP, 10);
    EXPECT_TRUE(unit->GetCollision()->OnTreeCollision(25, nullptr));
    // A tree's value is a rate per second, so 25 over one step of 0.02 s adds 0.5 and the meter
    // stands at 10.5.
    EXPECT_FLOAT_EQ(unit->currentHP, 10 + 25 * engine::Time::fixedDeltaTime());

    Side(0)->reproductionActive = true;
    unit->QuogFixedStep();
    // Growth differs between units within the range checked below, so the expected value uses this
    // unit's own rate. One step adds between 0.01 and 0.03.
    EXPECT_NEAR(unit->currentHP, 10.5f + unit->healthGrowth() * engine::Time::fixedDeltaTime(), 1e-5f);
    EXPECT_GE(unit->healthGrowth(), 0.5f);
    EXPECT_LE(unit->healthGrowth(), 1.5f);

    match->PauseGame(true);
    const float held = unit->currentHP;
    unit->QuogFixedStep();
    EXPECT_FLOAT_EQ(unit->currentHP, held) << "the meter waits while the match is paused";
}

TEST_F(QuogUnitTest, AMaximumOfZeroOrLessIsFlooredSoTheMeterEmpties) {
    StartQuietMatch();
    SetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Origin), "Mirror");
    Quog* unit = FirstUnit(0);
    // A maximum of zero would never empty the meter however often it was taken off, and a negative
    // one would fill it further. NaN compares false with everything, so a plain test for being
    // below the floor would let it through.
    for (float bad : {0.0f, -5.0f, std::nanf("")}) {
        unit->maximumHP = bad;
        unit->currentHP = 4.5f;
        // A new capture for each value, so that a warning from one round cannot satisfy the next.
        LogCapture log;
        unit->QuogFixedStep();
        EXPECT_FLOAT_EQ(unit->maximumHP, Quog::kLeastMaximumHP) << bad;
        EXPECT_NEAR(unit->currentHP, 0.5f, 1e-5f) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "maximum health")) << bad;
    }
}

TEST_F(QuogUnitTest, GrowAndShrinkStepsKeepTheirBounds) {
    StartQuietMatch();
    Quog* unit = FirstUnit(0);
    unit->UpgradeSize(false);
    // Both values of the flag give the same growth: two steps of 0.5 in size and two of 10 in
    // maximum health, from 50 to 70.
    unit->UpgradeSize(true);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 2);
    EXPECT_FLOAT_EQ(unit->maximumHP, 70);
    unit->currentHP = 33;
    unit->DowngradeSize(true);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1.5f);
    EXPECT_FLOAT_EQ(unit->maximumHP, 60);
    EXPECT_FLOAT_EQ(unit->currentHP, 33) << "a shrink leaves the meter";
    // A shrink takes 10 off the maximum, which would give 42 here, so the result of 50 can only
    // come from the lower bound.
    unit->maximumHP = 52;
    unit->DowngradeSize(false);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1);
    EXPECT_FLOAT_EQ(unit->maximumHP, 50) << "never below the base maximum";
    unit->DowngradeSize(false);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1) << "nothing happens at level 0";
}

// Victims eaten before the eater owes a shrink step, for the eater's attack against the
// victims' defence at the default of three.
int VictimsPerShrink(GameManager*, Quog* eater, PlayerManager* victims) {
    // The limit ends the loop even if the eater never comes to owe a step.
    for (int eaten = 1; eaten <= 20; ++eaten) {
        eater->ConsumeOtherQuog(victims->SpawnNewQuog({static_cast<float>(eaten), 5}));
        if (eater->GetBattleData()->needToShrinkAmount > 0) return eaten;
    }
    // No expected count is negative, so running out of victims fails the caller's comparison.
    return -1;
}

TEST_F(QuogUnitTest, EveryThirdVictimCostsASizeStepUnlessTheAttackIsHigh) {
    GameManager* match = StartQuietMatch();
    Quog* eater = FirstUnit(0);
    ASSERT_TRUE(eater->GetBattleData());
    const int attack = eater->GetBattleData()->attack;
    const int defence = FirstUnit(1)->GetBattleData()->defence;
    // The number of victims per shrink is attack minus defence, but at least three. This guards
    // the expected 3 below, so a change in the creature data is reported here and not as a wrong
    // count.
    ASSERT_LE(attack - defence, 3) << "level 0 creatures are evenly matched in the data";
    // Size 2 is two steps above the smallest, so there is a step to give up when the debt is paid.
    eater->SetSizeFactor(2);
    EXPECT_EQ(VictimsPerShrink(match, eater, Side(1)), 3);
    eater->QuogFixedStep();
    EXPECT_FLOAT_EQ(eater->sizeFactor(), 1.5f) << "the owed step is paid in the next step";
    EXPECT_EQ(eater->GetBattleData()->needToShrinkAmount, 0);
    // Paying the debt also puts the eating ability back to 1, so the next count starts afresh and
    // again comes to 3.
    EXPECT_FLOAT_EQ(eater->GetBattleData()->eatingAbility, 1);

    eater->SetSizeFactor(1);
    EXPECT_EQ(VictimsPerShrink(match, eater, Side(1)), 3);
    eater->QuogFixedStep();
    EXPECT_FLOAT_EQ(eater->sizeFactor(), 1) << "a step owed at level 0 is lost";
    // The debt is cleared even though the size could not shrink. If it stayed, it would be taken
    // from the next growth.
    EXPECT_EQ(eater->GetBattleData()->needToShrinkAmount, 0);
}

TEST_F(QuogUnitTest, AStrongAttackTakesMoreVictimsPerShrink) {
    // The strongest eater the catalogue offers against a level-0 Origin.
    const int defence = QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID::Origin, 0, false).defence;
    QuogRaceID bestRace = QuogRaceID::Origin;
    int bestLevel = 0, bestAttack = 0;
    for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs())
        for (int level = 0; level <= QuogLoadingInfo::GetMaxLevel(race); ++level) {
            const int attack = QuogLoadingInfo::GetQuogBattleSettings(race, level, false).attack;
            // The tuple assignment writes all three best values through references. Strictly
            // greater means that of equal attacks the first one found is kept.
            if (attack > bestAttack) std::tie(bestRace, bestLevel, bestAttack) = std::tie(race, level, attack);
        }
    // Up to a difference of 3 the default count applies, so such data could not show the effect.
    // The test is then skipped and does not fail.
    if (bestAttack - defence <= 3) GTEST_SKIP() << "no creature in the data out-attacks a defence of " << defence;
    GameManager* match = StartMatch({Participant(0, bestRace, bestLevel), Participant(1)});
    // This match is started with a chosen race and level and not through the quiet helper, so
    // reproduction is switched off by hand.
    for (PlayerManager* player : match->PlayerManagers()) player->reproductionActive = false;
    EXPECT_EQ(VictimsPerShrink(match, FirstUnit(0), Side(1)), bestAttack - defence);
}

TEST_F(QuogUnitTest, EatingCreditsTheEaterAndAPoisonousVictimInfectsOnce) {
    GameManager* match = StartQuietMatch(QuogRaceID::Origin, QuogRaceID::Poisonous);
    Quog* eater = FirstUnit(0);
    Quog* first = UnitAt(1, {3, 5});
    Quog* second = UnitAt(1, {4, 5});
    eater->ConsumeOtherQuog(first);
    EXPECT_TRUE(first->IsKilled());
    EXPECT_EQ(Side(0)->KillCount, 1);
    EXPECT_EQ(Side(0)->PlayersDamaged, std::set<int>{1});
    ASSERT_TRUE(eater->isInfected());
    // The infection remembers the victim's side, which later receives the credit for the death.
    EXPECT_EQ(eater->infection()->infectionPlayerIndex, 1);
    EXPECT_EQ(eater->GetVisual()->infectedBy(), 1);

    const float duration = LocalSettings::GetFloat(Keys::Game::infectionDuration);
    // Rounded up, so that the steps cover the whole duration even when it is not a multiple of the
    // step length.
    const int steps = static_cast<int>(std::ceil(duration / engine::Time::fixedDeltaTime()));
    for (int i = 0; i < steps / 2; ++i) eater->QuogFixedStep();
    const float halfway = eater->infection()->timer;
    // The second victim is eaten half way through, when a renewed infection would visibly move the
    // timer.
    eater->ConsumeOtherQuog(second);
    EXPECT_FLOAT_EQ(eater->infection()->timer, halfway) << "an infected eater is not infected again";

    const int rivalKills = Side(1)->KillCount;
    // Carries on from the first half with one step to spare for rounding in the timer, and stops
    // at the death so that a dead unit is not stepped.
    for (int i = steps / 2; i < steps + 1 && !eater->IsKilled(); ++i) eater->QuogFixedStep();
    EXPECT_TRUE(eater->IsKilled()) << "the infection ends in death";
    EXPECT_EQ(Side(1)->KillCount, rivalKills + 1) << "credited to the infecting side";
    static_cast<void>(match);
}

TEST_F(QuogUnitTest, TakeoverKeepsTheFirstConverterAndNeedsALiveOne) {
    StartQuietMatch();
    Quog* victim = UnitAt(1, {5, 3});
    victim->SetSizeFactor(2);
    Quog* converter = FirstUnit(0);
    Quog* other = UnitAt(0, {-5, 3});
    victim->ConvertTo(0.1f, converter);
    // Both the converter and the delay of the first call must survive, so the second call differs
    // in both.
    victim->ConvertTo(0.5f, other);
    EXPECT_EQ(victim->convertedBy(), converter);
    EXPECT_FLOAT_EQ(victim->convertDelay(), 0.1f);

    const int mine = CountOf(0);
    // Five steps of 0.02 s make up the delay of 0.1 s.
    for (int i = 0; i < 5; ++i) victim->QuogFixedStep();
    EXPECT_TRUE(victim->IsKilled());
    EXPECT_EQ(CountOf(0), mine + 1);
    // New units are added at the end of the side's list, so the last entry is the one that
    // replaced the victim.
    Quog* taken = Side(0)->AliveQuogs.back().Get();
    EXPECT_FLOAT_EQ(taken->sizeFactor(), 2) << "the new unit takes after the victim";
    // The victim has been killed but no frame has ended since, so it is not yet destroyed and its
    // position can still be read.
    EXPECT_EQ(taken->transform().position(), victim->transform().position());
    EXPECT_EQ(taken->GetVisual()->colorPreset(), Side(0)->GetQuogColorPreset());
    EXPECT_EQ(Side(0)->KillCount, 1);

    // A converter that dies first takes nothing over.
    Quog* spared = UnitAt(1, {15, 3}); // well away from the new unit
    // The delay is longer than one step, so the converter is gone before the takeover falls due in
    // the steps that follow.
    spared->ConvertTo(0.05f, other);
    other->Kill();
    Frame(); // the converter is destroyed at the end of the frame
    const int before = CountOf(0);
    for (int i = 0; i < 5; ++i) spared->QuogFixedStep();
    EXPECT_FALSE(spared->IsKilled());
    EXPECT_EQ(CountOf(0), before);
}

struct SubdivisionCase {
    const char* name;
    float size;
    int offspring;
};
class SubdivisionTest : public Tests::TableTest<BattleTest, SubdivisionCase> {};

TEST_P(SubdivisionTest, SubdivisionEmitsOneSizeOneOffspringPerStep) {
    const SubdivisionCase& c = GetParam();
    StartQuietMatch();
    Quog* unit = FirstUnit(0);
    unit->SetSizeFactor(c.size);
    unit->Subdivide(0.1f);
    const int before = CountOf(0);
    // Four steps make 0.08 s, which is short of the delay of 0.1 s.
    for (int i = 0; i < 4; ++i) unit->QuogFixedStep();
    EXPECT_EQ(CountOf(0), before) << "nothing before the delay";
    // Ten more steps are enough for the largest case, which needs one step for each of its four
    // offspring.
    for (int i = 0; i < 10; ++i) unit->QuogFixedStep();
    EXPECT_EQ(CountOf(0) - before, c.offspring);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1);
    EXPECT_FLOAT_EQ(Side(0)->AliveQuogs.back()->sizeFactor(), 1);
}

// The count is the size level, with a minimum of one. Size 3 is four steps of 0.5 above 1 and
// gives four, size 2 gives two, and size 1 at level 0 still gives one.
const SubdivisionCase kSubdivisionCases[] = {{"size 2", 2.0f, 2}, {"size 1", 1.0f, 1}, {"size 3", 3.0f, 4}};
INSTANTIATE_TEST_SUITE_P(, SubdivisionTest, ::testing::ValuesIn(kSubdivisionCases), Tests::CaseName{});

TEST_F(QuogUnitTest, ArrangementMovesRunToTheirEndAndIgnoreASecondCall) {
    StartQuietMatch();
    Quog* unit = FirstUnit(0);
    const engine::Vector2 start = unit->transform().position();
    unit->ArrangeTower({start.x + 2, start.y + 3}, nullptr, 5);
    EXPECT_TRUE(unit->GetRigidbody()->isKinematic());
    // This target lies on the other side of the start, so a move that was replaced or mixed with
    // the first would end at a clearly different x.
    unit->ArrangeMirror({start.x - 9, start.y});
    LogCapture log;
    for (int i = 0; i < 30; ++i) unit->QuogFixedStep();
    EXPECT_NEAR(unit->transform().position().x, start.x + 2, 1e-4f) << "the mirror call was ignored";
    EXPECT_NEAR(unit->transform().position().y, start.y + 3, 1e-4f);
    EXPECT_FALSE(unit->isArranging());
    EXPECT_FALSE(unit->GetRigidbody()->isKinematic());
    // The steps go on after the move has ended, so a count of one shows that the body is released
    // once and not again on each later step.
    EXPECT_EQ(log.Count("Deactivating kinematic"), 1);
}

TEST_F(QuogUnitTest, FallingBelowTheArenaKillsEvenAFrozenUnit) {
    StartQuietMatch();
    Quog* unit = FirstUnit(0);
    unit->transform().SetPosition({0, -10.5f});
    unit->FreezeDuring(5);
    // The fall has to be checked before the freeze takes effect. Otherwise a unit frozen below the
    // arena would be held there alive.
    unit->QuogFixedStep();
    EXPECT_TRUE(unit->IsKilled());

    Quog* frozen = UnitAt(0, {2, 4});
    frozen->FreezeDuring(1);
    // The move comes after the freeze, so the step must bring the unit back to where it was
    // frozen.
    frozen->transform().SetPosition({2, 6});
    frozen->QuogFixedStep();
    EXPECT_EQ(frozen->transform().position(), (engine::Vector2{2, 4})) << "a frozen unit stays pinned";
}

TEST_F(QuogUnitTest, KillAndUnteamCountOnce) {
    StartQuietMatch();
    Quog* a = UnitAt(0, {1, 3});
    Quog* b = UnitAt(0, {2, 3});
    const int start = CountOf(0);
    a->Kill();
    a->Kill();
    EXPECT_EQ(CountOf(0), start - 1);
    b->Unteam();
    b->Unteam();
    EXPECT_EQ(CountOf(0), start - 2);
    EXPECT_TRUE(b->isUnteamed());
    EXPECT_EQ(b->GetVisual()->colorPreset().bodyColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // Leaving the team has already taken this unit off the count, so its death must not take it
    // off a second time.
    b->Kill();
    EXPECT_EQ(CountOf(0), start - 2) << "an unteamed unit no longer counts";
    // The counter and the list are kept separately and must agree after both ways of leaving.
    EXPECT_EQ(Side(0)->AliveQuogs.size(), static_cast<size_t>(start - 2));
}

TEST_F(QuogUnitTest, OffspringTakesAfterItsParent) {
    StartQuietMatch();
    Quog* parent = FirstUnit(0);
    parent->UpgradeSize(false);
    parent->UpgradeImpulse();
    parent->AccumulateSpell(SpellID::Grow);
    parent->AccumulateSpell(SpellID::Grow);
    parent->GetPhysics()->SetFriction(0.1f);
    parent->currentHP = 20;
    Quog* child = parent->CreateOffspring(false);
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(child->sizeFactor(), 1.5f);
    EXPECT_FLOAT_EQ(child->impulseForce(), 1.4f);
    EXPECT_FLOAT_EQ(child->currentHP, 0);
    // The parent's own maximum is 60 after its growth, so the child takes its size but neither its
    // raised maximum nor its 20 health.
    EXPECT_FLOAT_EQ(child->maximumHP, 50) << "the child keeps the base maximum";
    EXPECT_EQ(child->GetAccumulatedSpellValue(SpellID::Grow), 2);
    EXPECT_FLOAT_EQ(child->GetPhysics()->GetState().friction, 0.1f);
    // The friction value is copied but the material is not shared. With one material between them,
    // a later change to either unit would alter both.
    EXPECT_NE(child->GetPhysics()->GetPhysicsMaterial(), parent->GetPhysics()->GetPhysicsMaterial())
        << "each unit changes only its own material";
    EXPECT_EQ(child->GetVisual()->colorPreset(), parent->GetVisual()->colorPreset());
    EXPECT_EQ(Side(0)->SpawnedQuogs, 2);
}

} // namespace
} // namespace Tarvik::BattleTests

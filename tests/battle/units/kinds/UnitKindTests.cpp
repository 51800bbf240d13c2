// The kinds that replace the unit itself: balloon growth, carnivorous feeding, virus takeover;
// and which parts each creature type's units carry.
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogVisual.h"
#include "battle/units/kinds/BalloonQuog.h"
#include "battle/units/kinds/CarnivorousQuog.h"
#include "battle/units/kinds/GhostQuogPhysics.h"
#include "battle/units/kinds/GluttonQuogCollision.h"
#include "battle/units/kinds/HoverQuogPhysics.h"
#include "battle/units/kinds/HoverQuogVisual.h"
#include "battle/units/kinds/SmogQuogPhysics.h"
#include "battle/units/kinds/SpikeQuogCollision.h"
#include "battle/units/kinds/TurtleQuogCollision.h"
#include "battle/units/kinds/VirusQuog.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/core/Log.h"

namespace Tarvik::BattleTests {
namespace {

class UnitKindTest : public BattleTest {};

// Parts are matched with dynamic_cast, which also accepts a class derived from the named one. The
// Origin row uses typeid instead, since it must prove that a plain unit has exactly the base
// classes and not a special part, which a cast to the base would let through.
TEST_F(UnitKindTest, EachCreatureTypeCarriesItsKindsParts) {
    using Q = QuogRaceID;
    const struct {
        Q race;
        bool (*carries)(const Quog&);
    } cases[] = {
        {Q::Balloon, [](const Quog& q) { return dynamic_cast<const BalloonQuog*>(&q) != nullptr; }},
        {Q::Carnivorous, [](const Quog& q) { return dynamic_cast<const CarnivorousQuog*>(&q) != nullptr; }},
        {Q::Virus, [](const Quog& q) { return dynamic_cast<const VirusQuog*>(&q) != nullptr; }},
        {Q::Ghost, [](const Quog& q) { return dynamic_cast<GhostQuogPhysics*>(q.GetPhysics()) != nullptr; }},
        {Q::Hover,
         [](const Quog& q) {
             return dynamic_cast<HoverQuogPhysics*>(q.GetPhysics()) && dynamic_cast<HoverQuogVisual*>(q.GetVisual());
         }},
        {Q::Smog, [](const Quog& q) { return dynamic_cast<SmogQuogPhysics*>(q.GetPhysics()) != nullptr; }},
        {Q::Glutton, [](const Quog& q) { return dynamic_cast<GluttonQuogCollision*>(q.GetCollision()) != nullptr; }},
        {Q::Spike, [](const Quog& q) { return dynamic_cast<SpikeQuogCollision*>(q.GetCollision()) != nullptr; }},
        {Q::Turtle, [](const Quog& q) { return q.GetCollision()->HasShell(); }},
        {Q::Origin,
         [](const Quog& q) {
             // typeid gives the dynamic type here because its operands are dereferenced
             // polymorphic objects; applied to the pointers it would compare their static types.
             return typeid(q) == typeid(Quog) && typeid(*q.GetPhysics()) == typeid(QuogPhysics) &&
                    typeid(*q.GetCollision()) == typeid(QuogCollision) && typeid(*q.GetVisual()) == typeid(QuogVisual);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        StartQuietMatch(QuogRaceID::Origin, c.race);
        const Quog* unit = FirstUnit(1);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(c.carries(*unit)) << engine::EnumName(c.race);
        // The same predicate runs on a unit obtained through UnitAt, so the parts must come with
        // the creature type and not just with the side's first unit.
        EXPECT_TRUE(c.carries(*UnitAt(1, {5, 1}))) << engine::EnumName(c.race) << " offspring";
        TearDown();
    }
}

// Growing and shrinking are not inverses: growth multiplies the maximum by k, shrinking takes off
// a flat 10. With k = 1.2, for example, 50 grows to 60 and 72, then shrinks to 62 and 52, although
// the size is back at 1.
TEST_F(UnitKindTest, ABalloonsMaximumMultipliesOnGrowthAndDropsByTheStepOnShrink) {
    StartQuietMatch(QuogRaceID::Balloon);
    auto* balloon = dynamic_cast<BalloonQuog*>(FirstUnit(0));
    ASSERT_NE(balloon, nullptr);
    const float k = balloon->settings().sizeHpMultiplier;
    ASSERT_GT(k, 1) << "the unit data makes every grow step dearer";
    ASSERT_FLOAT_EQ(balloon->maximumHP, 50);

    balloon->UpgradeSize(false);
    // The flag differs between the two calls, yet the maximum is expected to multiply by k both
    // times.
    balloon->UpgradeSize(true);
    EXPECT_FLOAT_EQ(balloon->maximumHP, 50 * k * k);
    EXPECT_FLOAT_EQ(balloon->sizeFactor(), 2) << "size grows by the plain step";

    balloon->DowngradeSize(false);
    EXPECT_FLOAT_EQ(balloon->maximumHP, 50 * k * k - 10);
    balloon->DowngradeSize(false);
    EXPECT_FLOAT_EQ(balloon->maximumHP, 50 * k * k - 20);
    EXPECT_FLOAT_EQ(balloon->sizeFactor(), 1);

    balloon->UpgradeSize(false);
    // A step down from 55 would give 45, so the result must be clamped to the base maximum of 50.
    balloon->maximumHP = 55;
    balloon->DowngradeSize(false);
    EXPECT_FLOAT_EQ(balloon->maximumHP, 50) << "not below the base maximum";

    // A full meter grows it through the same step.
    SetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID::Balloon), "Grow");
    // The maximum was just clamped to 50, so this fills the meter exactly, and one fixed step is
    // enough to cast the Grow spell set above.
    balloon->currentHP = 50;
    balloon->QuogFixedStep();
    EXPECT_FLOAT_EQ(balloon->maximumHP, 50 * k);
}

TEST_F(UnitKindTest, ABalloonMultiplierThatIsNotPositiveIsReplacedSoTheMeterCanEmpty) {
    StartQuietMatch(QuogRaceID::Balloon);
    auto* balloon = dynamic_cast<BalloonQuog*>(FirstUnit(0));
    // NaN is in the list because every ordered comparison with it is false: a check written as
    // "value <= 0" would let it pass.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // A new capture for each value, so a message logged for one bad value cannot satisfy the
        // check for the next.
        engine::LogCapture log;
        balloon->SetSettings({bad});
        EXPECT_TRUE(log.Contains("sizeHpMultiplier")) << bad;
        EXPECT_FLOAT_EQ(balloon->settings().sizeHpMultiplier, 1) << bad;
    }
    // With the multiplier replaced by 1, a grow step leaves the maximum where it was.
    const float before = balloon->maximumHP;
    balloon->UpgradeSize(false);
    EXPECT_FLOAT_EQ(balloon->maximumHP, before);
}

TEST_F(UnitKindTest, ACarnivoreGainsItsBiteBloodAndTheVictimsSize) {
    StartQuietMatch(QuogRaceID::Carnivorous, QuogRaceID::Poisonous);
    auto* carnivore = dynamic_cast<CarnivorousQuog*>(FirstUnit(0));
    ASSERT_NE(carnivore, nullptr);
    const CarnivorousQuogSettings s = carnivore->settings();
    const float blood = carnivore->bloodUpgrade();
    // With a factor of 0 both victims would give the same health and the size part of the sum
    // would go untested.
    ASSERT_GT(s.quogSizeFactor, 0);

    for (int level : {0, 2}) {
        Quog* victim = UnitAt(1, {10, 1});
        // Each level is half a size: level 0 is size 1 and level 2 is size 2. The size term counts
        // level + 1, so these victims add one and three times quogSizeFactor.
        victim->SetSizeFactor(1 + 0.5f * static_cast<float>(level));
        ASSERT_EQ(victim->sizeLevel(), level);
        // Starting from zero makes the health afterwards equal to the gain of this one bite.
        carnivore->currentHP = 0;
        carnivore->ConsumeOtherQuog(victim);
        EXPECT_TRUE(victim->IsKilled());
        EXPECT_FLOAT_EQ(carnivore->currentHP,
                        s.baseValue + blood * s.bloodUpgradeFactor + static_cast<float>(level + 1) * s.quogSizeFactor)
            << "level " << level;
    }
    EXPECT_FALSE(carnivore->infection().has_value()) << "poisonous victims do not infect a carnivore";
    EXPECT_EQ(Side(0)->KillCount, 2);

    // A victim someone else already killed this step is left alone: no health, no credit.
    Quog* taken = UnitAt(1, {12, 1});
    taken->Kill();
    carnivore->currentHP = 0;
    carnivore->ConsumeOtherQuog(taken);
    // A null victim is accepted and ignored; the two checks below cover this call together with
    // the one before it.
    carnivore->ConsumeOtherQuog(nullptr);
    EXPECT_FLOAT_EQ(carnivore->currentHP, 0);
    EXPECT_EQ(Side(0)->KillCount, 2);
}

TEST_F(UnitKindTest, AVirusReplacesItsVictimByAVirusUnitALittleLater) {
    StartQuietMatch(QuogRaceID::Virus, QuogRaceID::Origin);
    Quog* virus = UnitAt(0, {-0.55f, 0.6f});
    // The virus is bigger than a new unit, so the size of 1 checked on the replacement cannot have
    // been copied from it.
    virus->SetSizeFactor(1.5f);
    Quog* victim = UnitAt(1, {0.6f, 0.5f});
    // The takeover removes the victim, so the second loop asks this reference whether the unit is
    // still there before using it.
    const engine::Ref<Quog> victimRef(victim);
    const float ability = virus->GetBattleData()->eatingAbility;
    const int virusUnits = CountOf(0);
    const int victimUnits = CountOf(1);

    int frames = 0;
    // Contact takes a few frames of movement. The limit of 10 turns a touch that never happens
    // into a failed assertion instead of an endless loop.
    while (victim->convertDelay() <= 0 && frames < 10) {
        Frame();
        ++frames;
    }
    ASSERT_GT(victim->convertDelay(), 0) << "the touch schedules a takeover";
    EXPECT_EQ(victim->convertedBy(), virus);
    // The delay is already counting down when it is read, so the lower bound has a slack of 0.03
    // seconds.
    EXPECT_GE(victim->convertDelay(), VirusQuog::AssumeControlTimerMin - 0.03f);
    EXPECT_LE(victim->convertDelay(), VirusQuog::AssumeControlTimerMax);
    EXPECT_FALSE(victim->IsKilled()) << "no kill on contact";
    EXPECT_LT(virus->GetBattleData()->eatingAbility, ability) << "shrink accounting at once";
    EXPECT_EQ(Side(0)->KillCount, 0);

    engine::Vector2 lastPlace = victim->transform().position();
    for (int i = 0; i < 30 && victimRef && !victimRef->IsKilled(); ++i) {
        // The place is stored before every frame, because the victim may be gone after it and the
        // replacement must appear where the victim last stood.
        lastPlace = victimRef->transform().position();
        Frame();
        if (victimRef && victimRef->IsKilled()) break;
        // The takeover must come by the 27th frame: a victim still alive after the frame with i =
        // 26 fails here.
        ASSERT_LT(i, 26) << "taken over within half a second";
    }
    EXPECT_EQ(CountOf(1), victimUnits - 1);
    EXPECT_EQ(CountOf(0), virusUnits + 1);
    // A new unit is appended to its side's list, so the replacement is the last entry.
    Quog* replacement = Side(0)->AliveQuogs.back().Get();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(dynamic_cast<VirusQuog*>(replacement), nullptr) << "the new unit is a virus unit";
    EXPECT_FLOAT_EQ(replacement->sizeFactor(), 1);
    EXPECT_LT(engine::Vector2::Distance(replacement->transform().position(), lastPlace), 0.05f);
    EXPECT_EQ(replacement->GetVisual()->colorPreset(), Side(0)->GetQuogColorPreset());
    // The kill is credited when the victim is replaced; right after the touch the count was still
    // 0.
    EXPECT_EQ(Side(0)->KillCount, 1);
}

} // namespace
} // namespace Tarvik::BattleTests

// Spells that change the units themselves: sizes with the side's multipliers, births, the
// impulse, the staggered split, and which units each kind accepts.
#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

#include "SpellKindsSupport.h"
#include "TableCases.h"
#include "battle/spells/kinds/AttractSpell.h"
#include "battle/spells/kinds/ExplosionSpell.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/spells/kinds/GrowSpell.h"
#include "battle/spells/kinds/ImpulseSpell.h"
#include "battle/spells/kinds/JumpSpell.h"
#include "battle/spells/kinds/MirrorSpell.h"
#include "battle/spells/kinds/OffspringSpell.h"
#include "battle/spells/kinds/ShrinkSpell.h"
#include "battle/spells/kinds/SlideSpell.h"
#include "battle/spells/kinds/SubdivideSpell.h"
#include "battle/spells/kinds/TowerSpell.h"

namespace Tarvik::BattleTests {
namespace {

// Casts spells on real units in a still match and checks what happens to them. Most tests start
// with StartSpellMatch, place their own units with UnitAt, cast through the side with Cast, and
// then compare sizes, health, impulse or unit counts with values noted before. HoldEverySpell is
// called a second time where a test needs another multiplier, because it replaces the side's
// configuration. Grow, Shrink, Impulse and Offspring are checked straight after the cast, while
// Subdivide does its work over later frames and needs Frame calls first.
class UnitSpellTest : public SpellKindsTest {};

TEST_F(UnitSpellTest, EveryIdCastsItsOwnKind) {
    StartSpellMatch();
    const std::map<SpellID, const std::type_info*> kinds = {
        {SpellID::Offspring, &typeid(OffspringSpell)}, {SpellID::Impulse, &typeid(ImpulseSpell)},
        {SpellID::Grow, &typeid(GrowSpell)},           {SpellID::Explosion, &typeid(ExplosionSpell)},
        {SpellID::Jump, &typeid(JumpSpell)},           {SpellID::Slide, &typeid(SlideSpell)},
        {SpellID::Subdivide, &typeid(SubdivideSpell)}, {SpellID::Tower, &typeid(TowerSpell)},
        {SpellID::Attract, &typeid(AttractSpell)},     {SpellID::Fog, &typeid(FogSpell)},
        {SpellID::Mirror, &typeid(MirrorSpell)},       {SpellID::Shrink, &typeid(ShrinkSpell)},
    };
    for (SpellID id : engine::EnumValues<SpellID>()) {
        const auto spell = SpellFactory::CreateSpell(id);
        ASSERT_NE(spell, nullptr);
        // The object is dereferenced so that typeid gives its dynamic type, and the match must be
        // exact: a subclass of the expected kind would fail. An enum value without a row in the
        // map makes at() throw, so a new spell has to be added there too.
        EXPECT_EQ(typeid(*spell), *kinds.at(id)) << engine::EnumName(id);
        EXPECT_EQ(spell->id(), id);
    }
}

TEST_F(UnitSpellTest, ASpellRegisteredBeforeTheMatchIsKept) {
    // Registered ahead of StartSpellMatch on purpose. The match start must fill in the kinds that
    // are still open, as the Shrink check shows, without replacing the one already there.
    SpellFactory::Register(SpellID::Grow, [] { return std::make_unique<InertSpell>(SpellID::Grow); });
    StartSpellMatch();
    EXPECT_NE(dynamic_cast<InertSpell*>(SpellFactory::CreateSpell(SpellID::Grow).get()), nullptr);
    EXPECT_NE(dynamic_cast<ShrinkSpell*>(SpellFactory::CreateSpell(SpellID::Shrink).get()), nullptr);
}

TEST_F(UnitSpellTest, OnlySubdivideTurnsAwayUnitsThatCannotSplit) {
    StartSpellMatch();
    Quog* smallest = UnitAt(0, {-2, 0.5f});
    Quog* grown = UnitAt(0, {2, 1});
    grown->UpgradeSize(false);
    ASSERT_EQ(smallest->sizeLevel(), 0);
    ASSERT_EQ(grown->sizeLevel(), 1);
    for (SpellID id : engine::EnumValues<SpellID>()) {
        const auto spell = SpellFactory::CreateSpell(id);
        // Subdivide needs a size level to give away, so it refuses the level 0 unit; the other
        // kinds take both units.
        EXPECT_EQ(spell->Validate(*smallest), id != SpellID::Subdivide) << engine::EnumName(id);
        EXPECT_TRUE(spell->Validate(*grown)) << engine::EnumName(id);
    }

    // The side applies it: a cast on level-0 units alone is refused and costs nothing.
    Side(0)->playerConfiguration->SetSpellManaCost(SpellID::Subdivide, 2);
    // Cast sets the mana to 10 first, so an unchanged 10 afterwards proves that the cost of 2 was
    // not taken.
    EXPECT_FALSE(Cast(0, SpellID::Subdivide, {smallest}, {0, 0}));
    EXPECT_FLOAT_EQ(Side(0)->manaPoints(), 10);
    EXPECT_TRUE(Cast(0, SpellID::Subdivide, {smallest, grown}, {0, 0}));
    // In a mixed cast the unit that fails validation is dropped and the cast goes ahead with the
    // rest.
    ASSERT_EQ(Side(0)->spellTargets().size(), 1u);
    EXPECT_EQ(Side(0)->spellTargets()[0].Get(), grown);
}

// Steps of 0.5 in size and 10 in maximum health (the game settings); the base maximum is 50.
struct SizeStepCase {
    const char* name;
    SpellID spell;
    float multiplier;
    // Size levels the unit gains before the cast, each worth one full step whatever the multiplier
    // is.
    int startSteps;
    float size;
    float maximumHP;
};
class SizeStepTest : public Tests::TableTest<UnitSpellTest, SizeStepCase> {};

TEST_P(SizeStepTest, GrowAndShrinkStepByTheSidesMultiplier) {
    const SizeStepCase& c = GetParam();
    StartSpellMatch();
    Quog* unit = UnitAt(0, {0, 2});
    // The starting level is reached while the side still has multiplier 1; the case's own
    // multiplier comes in with the next line and counts for the cast.
    for (int i = 0; i < c.startSteps; ++i) unit->UpgradeSize(false);
    HoldEverySpell(Side(0), c.multiplier);
    ASSERT_TRUE(Cast(0, c.spell, {unit}, {0, 0}));
    EXPECT_FLOAT_EQ(unit->sizeFactor(), c.size) << engine::EnumName(c.spell) << " × " << c.multiplier;
    EXPECT_FLOAT_EQ(unit->maximumHP, c.maximumHP) << engine::EnumName(c.spell) << " × " << c.multiplier;
    // One cast counts as 1 whatever the multiplier, and also when a shrink at level 0 changed
    // nothing.
    EXPECT_EQ(unit->GetAccumulatedSpellValue(c.spell), 1);
}

// A cast moves size by 0.5 times the multiplier and maximum health by 10 times it. Grow x2 from
// level 1 goes from 1.5 to 2.5 and from 60 to 80. Shrink x2 from level 1 would reach 0.5 and 40,
// so both stop at the base values 1 and 50.
const SizeStepCase kSizeStepCases[] = {
    {"grow x1 from level 0", SpellID::Grow, 1, 0, 1.5f, 60},
    {"grow x2 from level 1", SpellID::Grow, 2, 1, 2.5f, 80},
    {"grow x0.5 from level 0", SpellID::Grow, 0.5f, 0, 1.25f, 55},
    {"shrink x1 from level 2", SpellID::Shrink, 1, 2, 1.5f, 60},
    {"shrink x2 from level 3", SpellID::Shrink, 2, 3, 1.5f, 60},
    {"shrink x2 from level 1 floors at the base", SpellID::Shrink, 2, 1, 1, 50},
    {"shrink at level 0 does nothing", SpellID::Shrink, 1, 0, 1, 50},
};
INSTANTIATE_TEST_SUITE_P(, SizeStepTest, ::testing::ValuesIn(kSizeStepCases), Tests::CaseName{});

TEST_F(UnitSpellTest, OffspringGivesEveryTargetOneChildAndImpulseStrengthensThePush) {
    StartSpellMatch();
    std::vector<Quog*> parents = {UnitAt(0, {-4, 0.5f}), UnitAt(0, {0, 0.5f}), UnitAt(0, {4, 0.5f})};
    const int before = CountOf(0);
    ASSERT_TRUE(Cast(0, SpellID::Impulse, {parents[0], parents[1]}, {0, 0}));
    EXPECT_FLOAT_EQ(parents[0]->impulseForce(), 1.4f);
    EXPECT_FLOAT_EQ(parents[2]->impulseForce(), 1.0f);
    // The second cast adds another 0.4 to reach 1.8; a factor of 1.4 would have given 1.96.
    ASSERT_TRUE(Cast(0, SpellID::Impulse, {parents[0]}, {0, 0}));
    EXPECT_FLOAT_EQ(parents[0]->impulseForce(), 1.8f);

    ASSERT_TRUE(Cast(0, SpellID::Offspring, parents, {0, 0}));
    EXPECT_EQ(CountOf(0), before + 3) << "one birth per target";
    const std::vector<engine::Ref<Quog>>& alive = Side(0)->AliveQuogs;
    // Guards the index below, where size() - 3 is unsigned and would wrap round on a shorter list.
    ASSERT_GE(alive.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // New units are appended in target order, so the last three entries line up with the three
        // parents. Each child takes over its parent's impulse: 1.8, 1.4 and 1.0.
        const Quog* child = alive[alive.size() - 3 + i].Get();
        EXPECT_NEAR(Position(child).x, Position(parents[i]).x, 1e-3f) << "born where its parent stands";
        EXPECT_FLOAT_EQ(child->impulseForce(), parents[i]->impulseForce());
    }
}

TEST_F(UnitSpellTest, SubdivideSplitsTheTargetsOneAfterAnother) {
    StartSpellMatch();
    std::vector<Quog*> units = {UnitAt(0, {-6, 1}), UnitAt(0, {0, 1}), UnitAt(0, {6, 1})};
    for (Quog* unit : units) unit->UpgradeSize(false); // level 1: one piece each
    units[2]->UpgradeSize(false);                      // level 2: two pieces
    Frame(10);
    const int before = CountOf(0);
    ASSERT_TRUE(Cast(0, SpellID::Subdivide, units, {0, 0}));
    const float start = engine::Time::time();
    std::map<const Quog*, float> splitAt;
    for (int i = 0; i < 30; ++i) {
        Frame();
        for (const Quog* unit : units)
            if (!splitAt.count(unit) && unit->sizeFactor() == 1) splitAt[unit] = engine::Time::time() - start;
    }
    ASSERT_EQ(splitAt.size(), 3u);
    const float step = engine::Time::kFixedDeltaTime;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(splitAt[units[i]], SubdivideSpell::kStagger * static_cast<float>(i) + step, step + 1e-4f)
            << "target " << i << " in list order";
    // Levels 1, 1 and 2 give 1 + 1 + 2 = 4 new units.
    EXPECT_EQ(CountOf(0), before + 4) << "a piece per size level";
}

TEST_F(UnitSpellTest, TheSubdivideMultiplierAddsPieces) {
    StartSpellMatch();
    Quog* unit = UnitAt(0, {0, 1});
    unit->UpgradeSize(false);
    HoldEverySpell(Side(0), 3);
    // Makes sure the multiplier reached the configuration before the count of pieces is blamed on
    // the spell.
    ASSERT_EQ(Side(0)->playerConfiguration->GetSubdivideSpellMultipler(), 3);
    const int before = CountOf(0);
    ASSERT_TRUE(Cast(0, SpellID::Subdivide, {unit}, {0, 0}));
    Frame(10);
    // A level 1 unit gives one piece at multiplier 1 and three here. The frames before this are
    // needed because the split does not happen inside the cast.
    EXPECT_EQ(CountOf(0), before + 3);
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1);
}

} // namespace
} // namespace Tarvik::BattleTests

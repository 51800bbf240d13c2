/*
 * Checks how a creature's authored levels become a player configuration. The test writes one
 * creature asset and a database listing it to a temporary data directory, has the settings store
 * load them, and asks for the configuration at several levels, normal and nightmare. Upgrades are
 * applied level by level, so a discount counts when its spell is already held. The store and the
 * installed hooks are global, so the fixture clears both after the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleCatalogues.h"
#include "core/catalogues/CatalogueHooks.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/settings/LocalSettings.h"
#include "tests/core/catalogues/CatalogueTestSupport.h"

namespace Tarvik {
namespace {

using Keys::Type;
using testing::Json;

// The catalogue's configuration built with the battle's upgrade rules; the kinds themselves
// are covered in UpgradeTests.
class UpgradeMeTest : public ::testing::Test {
protected:
    // Registration connects the catalogue to the battle's upgrade rules and has to come before a
    // configuration is calculated.
    void SetUp() override { RegisterBattleCatalogues(); }
    void TearDown() override {
        testing::ForgetStore();
        CatalogueHooks::Installed() = {};
    }
};

TEST_F(UpgradeMeTest, CatalogueConfigurationUnlocksLevelByLevel) {
    testing::TempDataDir data;
    auto level = [](int number, std::vector<std::string> upgrades) {
        return Json{{"level", number}, {"upgradeCost", number * 100}, {"upgradesIds", upgrades}};
    };
    // The levels are listed as 2, 0, 1 on purpose: the expected results hold if they are applied
    // by number and not in file order.
    Json quog = {
        {"quogRaceId", "Origin"},
        {"battleTemplate", "Quogs/Battle/Origin"},
        {"uiTemplate", "Quogs/UI/Origin"},
        {"visualInfo", {{"bodyMaterial", "Body"}}},
        {"levelUpgradeEntries", Json::array({level(2, {"UnlockSpellJump"}), level(0, {"UnlockSpellOffspring", "UnlockSpellGrow"}),
                                             level(1, {"DecreaseSpellCostJump", "DecreaseSpellCostGrow"})})},
        {"manaCosts", Json::array({{{"spellId", "Offspring"}, {"spellCost", 3}}, {{"spellId", "Grow"}, {"spellCost", 4}},
                                   {{"spellId", "Jump"}, {"spellCost", 5}}})},
        {"nightmareOverrides",
         {{"levelUpgradeEntries", Json::array({level(0, {"UnlockSpellGrow"})})},
          {"manaCosts", Json::array({{{"spellId", "Grow"}, {"spellCost", 2}}})}}},
    };
    data.Write("Settings/Quogs/Origin", quog);
    data.Write("Settings/Quogs/QuogsDatabase", {{"allQuogs", {"Settings/Quogs/Origin"}}});
    // No upgrade assets exist here, so the values they would supply are added by hand before the
    // creatures load. No spellId is among them, so each upgrade takes its spell from its own id.
    testing::UseStoreLoadedBy([] {
        LocalSettings::Add({Type::Float, "spell.Grow.aoeModifier"}, 1.5f);
        LocalSettings::Add({Type::Float, "spell.Jump.aoeModifier"}, 2.0f);
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostGrow.decreasing"}, int32_t{1});
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostJump.decreasing"}, int32_t{1});
        QuogsDatabase::Load("Settings/Quogs/QuogsDatabase");
    });

    // Level -1 grants nothing. At level 1 Grow costs 4 - 1 = 3. Jump keeps its full 5 at level 2,
    // and a spell not held reads as cost 0. Level 5 is above the highest entry and takes
    // everything there is; in nightmare the override replaces the normal lists, leaving Grow at 2.
    const struct {
        int level;
        bool nightmare;
        std::vector<SpellID> spells;
        int growCost, jumpCost;
    } cases[] = {
        {-1, false, {}, 0, 0},
        {0, false, {SpellID::Offspring, SpellID::Grow}, 4, 0},
        // The Jump discount of level 1 comes before Jump's unlock at level 2.
        {1, false, {SpellID::Offspring, SpellID::Grow}, 3, 0},
        {2, false, {SpellID::Offspring, SpellID::Grow, SpellID::Jump}, 3, 5},
        {5, true, {SpellID::Grow}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, c.level, c.nightmare);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetSpellIds(), c.spells);
        EXPECT_EQ(configuration->GetSpellManaCost(SpellID::Grow), c.growCost);
        EXPECT_EQ(configuration->GetSpellManaCost(SpellID::Jump), c.jumpCost);
        if (configuration->HasSpell(SpellID::Grow)) {
            EXPECT_FLOAT_EQ(configuration->GetSpellCastRadius(SpellID::Grow), 1.5f);
        }
        if (configuration->HasSpell(SpellID::Offspring)) {
            EXPECT_EQ(configuration->GetSpellManaCost(SpellID::Offspring), 3);
        }
    }
    const auto top = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, 2, false);
    EXPECT_FLOAT_EQ(top->GetSpellCastRadius(SpellID::Jump), 2.0f);
    EXPECT_FLOAT_EQ(top->GetSpellCastRadius(SpellID::Offspring), 0.0f); // no spell setting
}

} // namespace
} // namespace Tarvik

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "battle/upgrades/Upgrade.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Keys::Type;
using testing::Json;

TEST(PlayerConfigurationTest, HeldSpellsKeepOrderAndUnheldOnesReadZero) {
    PlayerConfiguration configuration;
    EXPECT_TRUE(configuration.GetSpellIds().empty());
    EXPECT_FALSE(configuration.HasSpell(SpellID::Grow));
    configuration.SetSpellManaCost(SpellID::Grow, 4); // ignored: not held
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Grow), 0);

    EXPECT_TRUE(configuration.AddSpellData(SpellID::Mirror, {7, 1.5f}));
    EXPECT_TRUE(configuration.AddSpellData(SpellID::Grow, {4, 1.0f}));
    configuration.SetSpellCastRadius(SpellID::Grow, 2.5f);
    EXPECT_EQ(configuration.GetSpellIds(), (std::vector<SpellID>{SpellID::Mirror, SpellID::Grow}));
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Mirror), 7);
    EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Grow), 2.5f);

    LogCapture log;
    EXPECT_FALSE(configuration.AddSpellData(SpellID::Mirror, {1, 9.0f}));
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Mirror), 7);
    EXPECT_EQ(configuration.GetSpellIds().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already held"));

    EXPECT_EQ(configuration.GetMaxManaPoints(), 10);
    EXPECT_FALSE(configuration.IsFullManaStart());
    EXPECT_EQ(configuration.GetAdditionalSizesStart(), 0);
    EXPECT_FLOAT_EQ(configuration.GetGrowSpellMultipler(), 1.0f);
    EXPECT_EQ(configuration.GetSubdivideSpellMultipler(), 1);
}

// The upgrade kinds themselves are covered with the battle tests.
class UpgradeMeTest : public ::testing::Test {
protected:
    void TearDown() override { testing::ForgetStore(); }
};

TEST_F(UpgradeMeTest, CatalogueConfigurationUnlocksLevelByLevel) {
    testing::TempDataDir data;
    auto level = [](int number, std::vector<std::string> upgrades) {
        return Json{{"level", number}, {"upgradeCost", number * 100}, {"upgradesIds", upgrades}};
    };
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
    testing::UseStoreLoadedBy([] {
        LocalSettings::Add({Type::Float, "spell.Grow.aoeModifier"}, 1.5f);
        LocalSettings::Add({Type::Float, "spell.Jump.aoeModifier"}, 2.0f);
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostGrow.decreasing"}, int32_t{1});
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostJump.decreasing"}, int32_t{1});
        QuogsDatabase::Load("Settings/Quogs/QuogsDatabase");
    });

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

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "battle/match/PlayerConfiguration.h"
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

TEST(UpgradeTest, UnlockUpgradesAreExactlyTheSpellAdders) {
    for (UpgradeID id : engine::EnumValues<UpgradeID>()) {
        const int v = static_cast<int>(id);
        const bool expected = (v >= 2 && v <= 9) || v == 22 || v == 23 || v == 24 || v == 28;
        EXPECT_EQ(Upgrade::IsUnlockUpgrade(id), expected) << engine::EnumName(id);
    }
    EXPECT_EQ(engine::EnumValues<UpgradeID>().size(), 31u);
}

class UpgradeMeTest : public ::testing::Test {
protected:
    void TearDown() override { testing::ForgetStore(); }
};

TEST_F(UpgradeMeTest, EachKindChangesWhatItNames) {
    testing::UseStoreLoadedBy([] {
        LocalSettings::Add({Type::String, "upgrade.UnlockSpellTower.spellId"}, std::string("Mirror"));
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostGrow.decreasing"}, int32_t{3});
        LocalSettings::Add({Type::Int, "upgrade.DecreaseSpellCostJump.decreasing"}, int32_t{50});
        LocalSettings::Add({Type::Int, "upgrade.AdditionalSizesOnStart.sizes"}, int32_t{2});
    });
    PlayerConfiguration configuration;
    std::vector<SpellID> unlocked;
    configuration.onSpellUnlocked = [&](SpellID spell) {
        unlocked.push_back(spell);
        configuration.SetSpellManaCost(spell, 10);
    };
    LogCapture log;
    // A cost upgrade before its spell's unlock has nothing to act on.
    Upgrade::UpgradeMe(configuration, UpgradeID::DecreaseSpellCostGrow);
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellGrow);
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellAttraction);
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellTower); // its settings name Mirror
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellJump);
    Upgrade::UpgradeMe(configuration, UpgradeID::DecreaseSpellCostJump);
    Upgrade::UpgradeMe(configuration, UpgradeID::DecreaseSpellCostGrow);
    Upgrade::UpgradeMe(configuration, UpgradeID::FullManaOnStart);
    Upgrade::UpgradeMe(configuration, UpgradeID::AdditionalSizesOnStart);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(unlocked, (std::vector<SpellID>{SpellID::Grow, SpellID::Attract, SpellID::Mirror, SpellID::Jump}));
    EXPECT_EQ(configuration.GetSpellIds(), unlocked);
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Grow), 7);
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Jump), 0); // never below zero
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Attract), 10);
    EXPECT_TRUE(configuration.IsFullManaStart());
    EXPECT_EQ(configuration.GetAdditionalSizesStart(), 2);

    // Unlocking a held spell again neither resets it nor raises the callback.
    Upgrade::UpgradeMe(configuration, UpgradeID::UnlockSpellGrow);
    EXPECT_EQ(unlocked.size(), 4u);
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Grow), 7);
}

TEST_F(UpgradeMeTest, SkippedAndUnknownUpgradesAreLogged) {
    testing::UseStoreLoadedBy([] {});
    PlayerConfiguration configuration;
    configuration.AddSpellData(SpellID::Grow, {4, 1.0f});
    LogCapture log;
    for (UpgradeID id : {UpgradeID::MultiplierSpellGrow, UpgradeID::MultiplierSpellJump, UpgradeID::MultiplierSpellSubdivide,
                         UpgradeID::MultiplierCastRadius, UpgradeID::MultiplierSpellShrink})
        Upgrade::UpgradeMe(configuration, id);
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MultiplierCastRadius is not applied"));
    EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Grow), 1.0f);

    Upgrade::UpgradeMe(configuration, static_cast<UpgradeID>(99));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An attempt to upgrade a player data with an uknown upgrade: 99"));
    EXPECT_EQ(configuration.GetSpellIds(), std::vector<SpellID>{SpellID::Grow});
}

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

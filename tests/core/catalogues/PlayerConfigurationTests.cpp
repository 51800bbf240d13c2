/*
 * Covers the configuration object by itself, then the catalogue function that fills it. For the
 * second part a small creature type is written to a temporary directory and loaded into the store,
 * and a recording function is installed as the global upgrade hook. CalcPlayerConfiguration then
 * passes the upgrades of each level to that hook, and the tests check the order of the calls and
 * the spell values that result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/catalogues/CatalogueHooks.h"
#include "core/catalogues/PlayerConfiguration.h"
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
    // Mirror was added first and stays first, and changing Grow's radius afterwards does not move
    // it.
    EXPECT_EQ(configuration.GetSpellIds(), (std::vector<SpellID>{SpellID::Mirror, SpellID::Grow}));
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Mirror), 7);
    EXPECT_FLOAT_EQ(configuration.GetSpellCastRadius(SpellID::Grow), 2.5f);

    LogCapture log;
    // A second add is refused as a whole: the cost stays 7 and the list does not grow.
    EXPECT_FALSE(configuration.AddSpellData(SpellID::Mirror, {1, 9.0f}));
    EXPECT_EQ(configuration.GetSpellManaCost(SpellID::Mirror), 7);
    EXPECT_EQ(configuration.GetSpellIds().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already held"));

    // None of these were set above, so they show the defaults a configuration starts with.
    EXPECT_EQ(configuration.GetMaxManaPoints(), 10);
    EXPECT_FALSE(configuration.IsFullManaStart());
    EXPECT_EQ(configuration.GetAdditionalSizesStart(), 0);
    EXPECT_FLOAT_EQ(configuration.GetGrowSpellMultipler(), 1.0f);
    EXPECT_EQ(configuration.GetSubdivideSpellMultipler(), 1);
}

// The catalogue's part of a configuration: which upgrades reach the installed rules, in what
// order, and what an unlocked spell gets from the catalogue. The battle's real rules are
// tested with the battle.
class CalcPlayerConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto level = [](int number, std::vector<std::string> upgrades) {
            return Json{{"level", number}, {"upgradeCost", number * 100}, {"upgradesIds", upgrades}};
        };
        // The levels are listed as 2, 0, 1 on purpose, so the expected order can only come from
        // sorting by level number. The nightmare table has just level 0 and a cheaper Grow, which
        // shows which table was read.
        const Json quog = {
            {"quogRaceId", "Origin"},
            {"battleTemplate", "Quogs/Battle/Origin"},
            {"uiTemplate", "Quogs/UI/Origin"},
            {"visualInfo", {{"bodyMaterial", "Body"}}},
            {"colors", Json::array({{{"bodyColor", "#336699"}, {"eyeColor", "#FFFFFF"}, {"irisColor", "#000000"}}})},
            {"levelUpgradeEntries", Json::array({level(2, {"UnlockSpellJump"}), level(0, {"UnlockSpellGrow", "FullManaOnStart"}),
                                                 level(1, {"DecreaseSpellCostGrow"})})},
            {"manaCosts", Json::array({{{"spellId", "Grow"}, {"spellCost", 4}}, {{"spellId", "Jump"}, {"spellCost", 5}}})},
            {"nightmareOverrides",
             {{"levelUpgradeEntries", Json::array({level(0, {"UnlockSpellGrow"})})},
              {"manaCosts", Json::array({{{"spellId", "Grow"}, {"spellCost", 2}}})}}},
        };
        data.Write("Settings/Quogs/Origin", quog);
        data.Write("Settings/Quogs/QuogsDatabase", {{"allQuogs", {"Settings/Quogs/Origin"}}});
        testing::UseStoreLoadedBy([] {
            // Stands in for the spell catalogue, which this fixture does not load. It supplies the
            // cast radius expected below.
            LocalSettings::Add({Type::Float, "spell.Grow.aoeModifier"}, 1.5f);
            QuogsDatabase::Load("Settings/Quogs/QuogsDatabase");
        });
    }
    void TearDown() override {
        // The hook is global and the installed lambda holds a pointer to this fixture, so it has
        // to be cleared before the fixture is destroyed.
        CatalogueHooks::Installed() = {};
        testing::ForgetStore();
    }

    // Rules that record each upgrade and unlock Grow the way an unlocking upgrade does.
    void InstallRecordingRules() {
        CatalogueHooks::Installed().ApplyUpgrade = [this](PlayerConfiguration& configuration, UpgradeID id) {
            applied.push_back(id);
            // The spell is added with empty data, and onSpellUnlocked then lets the catalogue fill
            // in cost and radius. It is called only if the spell was really added.
            if (id == UpgradeID::UnlockSpellGrow && configuration.AddSpellData(SpellID::Grow, {}))
                configuration.onSpellUnlocked(SpellID::Grow);
        };
    }

    testing::TempDataDir data;
    // Upgrades in the order the hook received them. It has to be cleared before each calculation,
    // or the calls of earlier cases would pile up.
    std::vector<UpgradeID> applied;
};

TEST_F(CalcPlayerConfigurationTest, TheInstalledRulesGetEachLevelUpToTheLevelInOrder) {
    InstallRecordingRules();
    using U = UpgradeID;
    // Level -1 lies below every level, so nothing is applied. Level 5 is above the only nightmare
    // level and simply includes it. Grow still costs 4 after DecreaseSpellCostGrow because the
    // recording rules note that upgrade without acting on it.
    const struct {
        int level;
        bool nightmare;
        std::vector<UpgradeID> applied;
        int growCost;
    } cases[] = {
        {-1, false, {}, 0},
        {0, false, {U::UnlockSpellGrow, U::FullManaOnStart}, 4},
        {1, false, {U::UnlockSpellGrow, U::FullManaOnStart, U::DecreaseSpellCostGrow}, 4},
        {2, false, {U::UnlockSpellGrow, U::FullManaOnStart, U::DecreaseSpellCostGrow, U::UnlockSpellJump}, 4},
        {5, true, {U::UnlockSpellGrow}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.nightmare ? " nightmare" : ""));
        applied.clear();
        LogCapture log;
        const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, c.level, c.nightmare);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(applied, c.applied);
        // An unlocked spell takes its cost from the table in use and its radius from the spell catalogue.
        EXPECT_EQ(configuration->GetSpellManaCost(SpellID::Grow), c.growCost);
        // With nothing applied Grow is not held, and a spell that is not held reads 0.
        EXPECT_FLOAT_EQ(configuration->GetSpellCastRadius(SpellID::Grow), c.applied.empty() ? 0.0f : 1.5f);
        EXPECT_EQ(testing::ErrorCount(log), 0);
    }
}

TEST_F(CalcPlayerConfigurationTest, WithoutRulesTheConfigurationHasNoUpgradesAndSaysSo) {
    LogCapture log;
    const auto configuration = QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, 2, false);
    ASSERT_NE(configuration, nullptr);
    EXPECT_TRUE(configuration->GetSpellIds().empty());
    EXPECT_FALSE(configuration->IsFullManaStart());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No upgrade rules are installed"));
    // Levels 0 to 2 carry four upgrades between them, yet the missing rules may be reported only
    // once.
    EXPECT_EQ(testing::ErrorCount(log), 1) << "said once, not per level";

    // Nothing to apply, nothing missing.
    LogCapture quiet;
    QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID::Origin, -1, false);
    EXPECT_EQ(testing::ErrorCount(quiet), 0);
}

} // namespace
} // namespace Tarvik

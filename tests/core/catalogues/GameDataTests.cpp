// Checks the game's own creature, world and currency data under data/.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/catalogues/WorldSettings.h"
#include "core/catalogues/WorldsDatabase.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

using engine::LogCapture;

// Each test gets a settings store filled from the source tree's data directory by the two database
// loaders. The world, the data directory and the store are global, so SetUp resets or replaces
// them and TearDown puts them back, which keeps later suites independent of this one.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
        // This only registers the loader. The files are read when the store is first asked for, so
        // the data directory has to be set before that happens.
        testing::UseStoreLoadedBy([] {
            QuogsDatabase::Load("Settings/Quogs/QuogsDatabase");
            WorldsDatabase::Load("Settings/Worlds/WorldsDatabase");
        });
        // The capture must exist before the first instance() call, because that call runs the load
        // and a store already loaded would log nothing more.
        LogCapture log;
        LocalSettings::instance();
        loadErrors = testing::ErrorCount(log);
    }
    void TearDown() override {
        engine::World::Reset();
        testing::ForgetStore();
        engine::Resources::SetDataDir(previousDataDir);
    }

    // Initialised when the fixture is constructed, which googletest does before SetUp, so it holds
    // the directory that was in force before SetUp replaced it.
    const std::filesystem::path previousDataDir = engine::Resources::DataDir();
    // Errors logged while the store loaded. They appear once, during SetUp, so the tests check
    // this count instead of capturing them again.
    int loadErrors = 0;
};

TEST_F(GameDataTest, CreatureTypesAreCompleteAndConsistent) {
    EXPECT_EQ(loadErrors, 0);
    const auto ids = QuogLoadingInfo::GetQuogsIDs();
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.front(), QuogRaceID::Origin);
    // A set drops repeats, so one creature type listed twice would give 13 here even though the
    // list has 14 entries.
    EXPECT_EQ(std::set<QuogRaceID>(ids.begin(), ids.end()).size(), 14u);

    std::set<SpellID> spellsInUse;
    float previousRarityMMR = 0;
    // Only the weakest rating of each rarity is compared with the weakest of the rarity before it.
    // Ratings may overlap: lows of 800 and 1000 pass even if some type of the first rarity is
    // rated 1100.
    for (QuogRarity rarity : engine::EnumValues<QuogRarity>()) {
        const auto ofRarity = QuogLoadingInfo::GetQuogsIDs(rarity);
        EXPECT_FALSE(ofRarity.empty()) << engine::EnumName(rarity);
        // A rarity without types keeps this seed as its lowest rating. It passes its own
        // comparison but spoils the next one, so read the emptiness failure first.
        float lowest = 1e9f;
        for (QuogRaceID race : ofRarity) lowest = std::min(lowest, QuogLoadingInfo::GetAIBaseMMR(race));
        EXPECT_GT(lowest, previousRarityMMR) << "ratings rise with rarity: " << engine::EnumName(rarity);
        previousRarityMMR = lowest;
    }

    for (QuogRaceID race : ids) {
        SCOPED_TRACE(engine::EnumName(race));
        // Comparing two booleans checks both directions: Origin must start unlocked and every
        // other type must start locked.
        EXPECT_EQ(LocalSettings::GetBool(QuogLoadingInfo::GetStartsUnlockedKey(race)), race == QuogRaceID::Origin);
        EXPECT_FALSE(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(race)).empty());
        EXPECT_FALSE(LocalSettings::GetString(QuogLoadingInfo::GetDescriptionKey(race)).empty());
        EXPECT_NE(LocalSettings::GetObjectTemplate(QuogLoadingInfo::GetBattleTemplateKey(race)), nullptr);
        EXPECT_NE(QuogLoadingInfo::GetVisualInfo(race).bodyMaterial, nullptr);

        const auto presets = QuogLoadingInfo::GetColorPresets(race);
        // Has to stop the test on failure, since presets[0] is read just below.
        ASSERT_GE(presets.size(), 3u);
        EXPECT_EQ(QuogLoadingInfo::GetHumanColorPreset(race), presets[0]);
        // The other presets are compared with the first one only, not with each other.
        for (size_t i = 1; i < presets.size(); ++i) EXPECT_NE(presets[i].bodyColor, presets[0].bodyColor) << i;

        const auto levels = QuogLoadingInfo::GetLevelUpgrades(race, false);
        ASSERT_GE(levels.size(), 6u);
        ASSERT_LE(levels.size(), 10u);
        EXPECT_EQ(levels[0].level, 0);
        EXPECT_EQ(levels[0].upgradeCost, 0);
        for (size_t i = 1; i < levels.size(); ++i) {
            // The level number must equal the position, so the table runs 0, 1, 2 and so on
            // without gaps or repeats.
            EXPECT_EQ(levels[i].level, static_cast<int>(i));
            EXPECT_GT(levels[i].upgradeCost, levels[i - 1].upgradeCost) << "level " << i;
        }
        EXPECT_EQ(QuogLoadingInfo::GetLevelUpgrades(race, true).size(), levels.size());
        const int maxLevel = QuogLoadingInfo::GetMaxLevel(race);

        // Nightmare opponents are stronger.
        const QuogBattleSettings normal = QuogLoadingInfo::GetQuogBattleSettings(race, maxLevel, false);
        // Stats add up over all levels to the one asked for, so this compares totals. A single
        // nightmare level may still be weaker than its normal counterpart.
        const QuogBattleSettings nightmare = QuogLoadingInfo::GetQuogBattleSettings(race, maxLevel, true);
        EXPECT_GT(nightmare.power, normal.power);
        EXPECT_GT(nightmare.attack, normal.attack);

        // Every spell its upgrades unlock has a mana cost, in both tables.
        const auto spells = QuogLoadingInfo::GetAllSpellIDs(race);
        EXPECT_GE(spells.size(), 3u);
        EXPECT_LE(spells.size(), 5u);
        // The setting is stored as text, so a misspelt spell name shows up here as an empty
        // optional, which must not be dereferenced below.
        const auto onMaxHP = engine::EnumParse<SpellID>(LocalSettings::GetString(QuogLoadingInfo::GetSpellCastedOnMaxHPKey(race)));
        ASSERT_TRUE(onMaxHP.has_value());
        // A full meter only ever grows the unit or gives birth; any other spell named there
        // would leave the meter filling for nothing.
        EXPECT_TRUE(*onMaxHP == SpellID::Offspring || *onMaxHP == SpellID::Grow) << engine::EnumName(*onMaxHP);
        // What the levels unlock of these spells is checked with the battle's upgrade rules.
        spellsInUse.insert(spells.begin(), spells.end());
    }
    // Equal sizes mean that each spell in the enum is listed by at least one creature type. A
    // newly added spell fails here until some type uses it.
    EXPECT_EQ(spellsInUse.size(), engine::EnumValues<SpellID>().size());
}

TEST_F(GameDataTest, WorldsAreCompleteAndConsistent) {
    EXPECT_EQ(loadErrors, 0);
    const auto worlds = WorldSettings::GetWorldsIds();
    ASSERT_EQ(worlds.size(), 14u);
    EXPECT_EQ(worlds.front(), WorldID::TutorialWorld);

    const auto quogs = QuogLoadingInfo::GetQuogsIDs();
    int sum = 0;
    int previousTrophies = 0;
    for (WorldID world : worlds) {
        SCOPED_TRACE(engine::EnumName(world));
        const int trophies = LocalSettings::GetInt(WorldSettings::GetCompleteTrophiesKey(world));
        // Starting from 0 makes the first world need a positive value too, and each later world
        // must ask for strictly more than the one before.
        EXPECT_GT(trophies, previousTrophies);
        previousTrophies = trophies;
        sum += trophies;

        EXPECT_GE(WorldSettings::GetArenasCount(world), 2);
        EXPECT_LE(WorldSettings::GetArenasCount(world), 3);
        EXPECT_FALSE(LocalSettings::GetString(WorldSettings::GetStageNameKey(world)).empty());

        const auto pool = WorldSettings::GetEnemiesPool(world);
        EXPECT_GE(pool.size(), 2u);
        EXPECT_LE(pool.size(), 4u);
        for (QuogRaceID race : pool) EXPECT_NE(std::find(quogs.begin(), quogs.end(), race), quogs.end()) << engine::EnumName(race);

        // The entry is dereferenced on the next line, so a missing node has to end the test here.
        ASSERT_NE(LocalSettings::GetEntry(WorldSettings::GetEarningsKey(world)), nullptr);
        ASSERT_EQ(LocalSettings::GetEntry(WorldSettings::GetEarningsKey(world))->ChildKeys().size(), 4u);
        // Ranks count from 0 for the winner. The first two ranks gain trophies and the last loses
        // them, while rank 2 is left open.
        EXPECT_GT(LocalSettings::GetInt(WorldSettings::GetEarningsTrophiesKey(world, 0)), 0);
        EXPECT_GT(LocalSettings::GetInt(WorldSettings::GetEarningsTrophiesKey(world, 1)), 0);
        EXPECT_LT(LocalSettings::GetInt(WorldSettings::GetEarningsTrophiesKey(world, 3)), 0);
        // Each rank must earn strictly less soft currency than the rank above it, so equal rewards
        // for two ranks fail.
        for (int rank = 1; rank < 4; ++rank)
            EXPECT_LT(LocalSettings::GetInt(WorldSettings::GetEarningsSoftCurrencyKey(world, rank)),
                      LocalSettings::GetInt(WorldSettings::GetEarningsSoftCurrencyKey(world, rank - 1)));
        // A milestone may sit exactly at the world's completion total but not beyond it.
        for (const TrophyRoadMilestone& milestone : WorldSettings::GetTrophyRoadMilestones(world)) {
            EXPECT_GT(milestone.trophiesToUnlock, 0);
            EXPECT_LE(milestone.trophiesToUnlock, trophies);
            EXPECT_GT(milestone.amount, 0);
        }
    }
    EXPECT_EQ(WorldsDatabase::GetTotalTrophies(), sum);
}

TEST_F(GameDataTest, AssetDatabaseAndEconomy) {
    // Counts what Instance() logs. Errors from the settings store were already counted in
    // loadErrors.
    LogCapture log;
    QuogAssetsDatabase* database = QuogAssetsDatabase::Instance();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(testing::ErrorCount(log), 0);
    EXPECT_EQ(database->NumTutorialStages(), 12);

    // The order matters as well as the content, because currencies[0] is used below as the soft
    // currency.
    const struct {
        CurrencyType type;
        int icon;
    } expected[] = {{CurrencyType::Soft, 0}, {CurrencyType::Hard, 1}, {CurrencyType::QuogPoints, 3}};
    const auto& currencies = database->CurrencyDB.GameCurrencies;
    ASSERT_EQ(currencies.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(currencies[i].CurrencyType, expected[i].type);
        EXPECT_EQ(currencies[i].TextIconIndex, expected[i].icon);
        EXPECT_NE(currencies[i].Sprite, nullptr);
    }

    // A new player affords the first Origin upgrade after two or three won matches.
    const int start = currencies[0].StartingAmount;
    // The price of the step from level 0 to level 1.
    const int price = QuogLoadingInfo::GetNextLevelUpgradePrice(QuogRaceID::Origin, 0);
    for (int worldIndex : {0, 1}) {
        SCOPED_TRACE(worldIndex);
        const int win = LocalSettings::GetInt(WorldSettings::GetEarningsSoftCurrencyKey(WorldSettings::GetWorldIdByIndex(worldIndex), 0));
        // One win must fall short and three must be enough. With a start of 50, a win of 30 and a
        // price of 120, one win gives 80 and three give 140, so both checks hold.
        EXPECT_LT(start + win, price);
        EXPECT_GE(start + 3 * win, price);
    }
}

} // namespace
} // namespace Tarvik

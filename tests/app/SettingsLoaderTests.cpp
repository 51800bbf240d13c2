// The full load of the game's settings, with every subsystem's loads registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/SettingsDataFixture.h"
#include "core/catalogues/UISettings.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "tests/core/catalogues/SettingsDataFixture.h"

namespace Tarvik::SettingsTests {
namespace {

using CatalogueTests::SettingsDataTest;
using engine::LogCapture;
using engine::LogLevel;

// The base fixture prepares the data directory and the helpers Write, Dir and LoadStore. The
// game's own loads are registered on top of it, after its SetUp, so that LoadStore runs them.
class SettingsLoaderTest : public SettingsDataTest {
protected:
    void SetUp() override {
        SettingsDataTest::SetUp();
        InstallGameSettings();
    }
};

// The roots in the order their first values were added.
std::vector<std::string> Roots(const Settings::FlatMap& flat) {
    // A root is compared with the previous one only, so repeats collapse when they are adjacent.
    // Ids under game, game, ui, game give game, ui, game: a root whose values are split by another
    // one shows up twice and fails the order tests.
    std::vector<std::string> roots;
    for (const auto& [id, value] : flat) {
        std::string root = Settings::Entry::GetRootPath(id);
        if (roots.empty() || roots.back() != root) roots.push_back(std::move(root));
    }
    return roots;
}

// Every asset the loader reads today, each with the least that writes a value.
void WriteMinimalAssets(SettingsDataTest& test, std::vector<std::string_view> skip = {}) {
    // The single spell and the single upgrade are listed by path in their databases, so each pair
    // must keep the same path in both places. The game, debug, popup and energy assets are empty
    // objects, and the tests still expect their roots, so those loads write values even when the
    // asset has no fields.
    const std::vector<std::pair<std::string_view, std::string_view>> assets = {
        // Written in reverse load order so that file order cannot explain the result.
        {"Settings/EnergySettings", "{}"},
        {"Settings/PiggyDatabase", R"({"numTiers": 1})"},
        {"Settings/InAppSettings", R"({"exclusionJSON": "[]"})"},
        {"Settings/AdsSettings", R"({"a": true})"},
        {"Settings/GachaSettings", R"({"a": 1})"},
        {"Settings/QPRewardsSettings", R"({"rewards": [{"rarity": "Common", "rewards": [5]}]})"},
        {"Settings/DailyMissionsSettings", R"({"a": 1})"},
        {"Settings/Notifications/NotificationsSettings", R"({"matchesBeforeRegistration": 3})"},
        {"Settings/Upgrades/FullManaOnStart", R"({"class": "FullManaStartUpgrade", "upgradeId": "FullManaOnStart"})"},
        {"Settings/Upgrades/UpgradesDatabase", R"({"upgrades": ["Settings/Upgrades/FullManaOnStart"]})"},
        {"Settings/Spells/SpellsDatabase", R"({"allSpells": ["Settings/Spells/Grow"]})"},
        {"Settings/Spells/Grow", R"({"spellId": "Grow"})"},
        {"Settings/MatchMakingSettings", R"({"winstreakMatches": 10})"},
        {"Settings/TransitionSettings", R"({"transitionShakeCurve": {"keys": [{"time": 0, "value": 0}]}})"},
        {"Settings/PopupSettings", "{}"},
        {"Settings/OfferSettings", R"({"duration": 60})"},
        {"Settings/DebugSettings", "{}"},
        {"Settings/UISettings", R"({"m_materials": [{"fontMaterialId": "Default", "m_material": "Plain"}]})"},
        {"Settings/GameSettings", "{}"},
    };
    // Paths are matched exactly against the table. A skip entry that matches nothing is ignored,
    // and the asset is written after all.
    for (const auto& [path, text] : assets)
        if (std::find(skip.begin(), skip.end(), path) == skip.end()) test.Write(path, text);
}

// The files are written from energy to game and the roots are expected from game to energy.
// Nineteen assets give seventeen roots, because the spell and the upgrade come under the same
// roots as their databases.
TEST_F(SettingsLoaderTest, RootsFollowTheFixedLoadOrder) {
    WriteMinimalAssets(*this);
    LogCapture log;
    // The comparison covers spelling, order and number, so a new subsystem's root has to be added
    // at its place in the load order, here and in the next test.
    EXPECT_EQ(Roots(LoadStore().ToSingleDictionary()),
              (std::vector<std::string>{"game", "ui", "debug", "offers", "popup", "transitionsCurves", "matchMacking",
                                        "spell", "upgrade", "notification", "dailyMissions", "qprewards", "gacha",
                                        "ads", "inApps", "piggy", "energy"}));
}

TEST_F(SettingsLoaderTest, MissingAssetsAreLoggedAndTheLoadGoesOn) {
    // One asset is left out near the start, one in the middle and one at the end of the load. The
    // spell's own file is still written, yet no spell root is expected: without the database that
    // lists it, the spell is not loaded.
    WriteMinimalAssets(*this, {"Settings/UISettings", "Settings/Spells/SpellsDatabase", "Settings/EnergySettings"});
    LogCapture log;
    EXPECT_EQ(Roots(LoadStore().ToSingleDictionary()),
              (std::vector<std::string>{"game", "debug", "offers", "popup", "transitionsCurves", "matchMacking",
                                        "upgrade", "notification", "dailyMissions", "qprewards", "gacha", "ads",
                                        "inApps", "piggy"}));
    // The expected message holds the full path under the test's directory, so an error about a
    // different file does not satisfy the check.
    for (const char* file : {"UISettings.json", "Spells/SpellsDatabase.json", "EnergySettings.json"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Data asset not found: ") +
                                                      (Dir() / "Settings" / file).string()))
            << file;
}

TEST_F(SettingsLoaderTest, MalformedAssetIsLoggedAndTheLoadGoesOn) {
    WriteMinimalAssets(*this);
    // These replace two of the good files just written, each with a different failure: text that
    // does not parse, and valid JSON whose top level is an array where an object is needed.
    Write("Settings/GameSettings", "{ not json");
    Write("Settings/AdsSettings", "[true]");
    LogCapture log;
    const auto roots = Roots(LoadStore().ToSingleDictionary());
    // The game load comes first and gives nothing, so the list now starts with the second root.
    // Ads must be absent altogether, and energy, the last load of all, must still be there, which
    // shows that neither failure cut the load short.
    EXPECT_EQ(roots.front(), "ui");
    EXPECT_EQ(std::count(roots.begin(), roots.end(), "ads"), 0);
    EXPECT_EQ(roots.back(), "energy");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data asset is not valid JSON"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Data asset Settings/AdsSettings is not a JSON object"));
}

// Catches a typo or a wrong kind in the data the game ships.
TEST_F(SettingsLoaderTest, ShippedDataGivesEveryTableKeyAValueOfItsKind) {
    // Reads the data in the source tree in place of files written by the test.
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    LogCapture log;
    LoadStore();
    // Each captured line counts as a failure, whatever its level. The failures are not fatal, so
    // one run lists all of them and still goes on to check the keys.
    for (const auto& line : log.Lines()) ADD_FAILURE() << "load logged: " << line.text;

    namespace K = Keys;
    // The list is kept by hand: a key added to the tables is checked here only once it is named
    // below.
    std::vector<KeyInfo> keys = {
        K::Game::manaGenerationTime, K::Game::startMana, K::Game::quogsVictoryAmount, K::Game::defaultEnemiesAmount,
        K::Game::suddenDeathTimer, K::Game::enableHaptics, K::Game::spawnImpactCooldown, K::Game::suddenDeathActive,
        K::Game::nightmareQuogsActive, K::Game::nightmareQuogChance, K::Game::infectionDuration, K::Game::configId,
        K::Game::minQuogsBeforeShrink,
        K::Game::Camera::mapLimitLeftThreshold, K::Game::Camera::mapLimitRightThreshold,
        K::Game::Camera::mapLimitTopThreshold, K::Game::Camera::mapLimitBottomThreshold,
        K::Game::Camera::camInertiaDampenFactor, K::Game::Camera::camAutoPanningFactor, K::Game::Camera::maxCamZoom,
        K::Game::Camera::minCamZoom,
        K::Game::Quog::upgradeSizeStep, K::Game::Quog::maximumHealthPoints, K::Game::Quog::upgradeHealthPoints,
        K::Game::Quog::tutorialReproductionRateMultiplier, K::Game::Quog::reproductionRateMultiplier,
        K::MatchMaking::nextWorldEnemyPoolThreshold, K::MatchMaking::startingPlayerSkill,
        K::MatchMaking::winstreakMatches, K::MatchMaking::maxReproductionRateOffset,
        K::MatchMaking::reproductionRateIncreaseStep, K::MatchMaking::reproductionRateDecreaseStep,
        K::MatchMaking::diffScale, K::MatchMaking::rangeWinrateLowerSlope, K::MatchMaking::rangeLowerIntercept,
        K::MatchMaking::rangeWinrateHigherSlope, K::MatchMaking::rangeHigherIntercept,
        K::MatchMaking::defaultWinningProbabilityDivisor, K::MatchMaking::defaultWinningProbabilityDividend,
        K::TransitionsCurves::inOut, K::TransitionsCurves::shake,
        K::Debug::rubberbanding, K::Debug::verticalScroll, K::Debug::forceNightmareQuogs, K::Debug::forcedPlayerRace,
        K::Debug::forcedEnemy1Race, K::Debug::forcedEnemy2Race, K::Debug::forcedEnemy3Race,
        K::Notifications::matchesBeforeRegistration,
        K::Popup::RateMe::victoryMatchesThreshold, K::Popup::RateMe::anyMatchesThreshold,
        K::Popup::RateMe::popupText, K::Popup::RateMe::buttonText, K::Popup::RateMe::showLimit,
        K::Popup::RateMe::showGap,
        EnergySettings::GetMaxEnergyKey(), EnergySettings::GetMatchEnergyCostKey(),
        EnergySettings::GetEnergyReplenishKey(), EnergySettings::GetRefillCurrencyTypeKey(),
        EnergySettings::GetRefillCurrencyAmountKey(), EnergySettings::GetAdsEnergyRewardKey(),
        EnergySettings::GetVictoryReturnKey(),
    };
    // Font materials have one key per enumerator, so these keys are built from the enum instead of
    // being listed one by one.
    for (const auto id : engine::EnumValues<UISettings::FontMaterialId>())
        keys.push_back(UISettings::GetFontMaterialKey(id));

    for (const auto& key : keys) {
        // The raw value is read so that its stored kind can be compared with the kind the key
        // declares, before a typed getter is involved.
        const Settings::Value value = LocalSettings::GetRawValue(key);
        EXPECT_FALSE(Settings::IsNone(value)) << key.id << " is absent";
        // The first half of the condition lets an absent value through, since the line above has
        // already reported it. Each bad key therefore gives one failure, either for absence or for
        // the wrong kind.
        EXPECT_TRUE(Settings::IsNone(value) || Settings::Entry::ValidateType(key.type, value))
            << key.id << " holds a " << engine::EnumName(Settings::Entry::GetType(value));
    }

    // Shipped choices the rest of the game is tuned around.
    EXPECT_EQ(LocalSettings::GetInt(K::Game::quogsVictoryAmount), 300);
    // These are exact values, like the 300 above, so retuning the shipped data means changing them
    // here too.
    EXPECT_FALSE(LocalSettings::GetBool(K::Game::suddenDeathActive));
    EXPECT_EQ(LocalSettings::GetString(K::Debug::forcedPlayerRace), "");
    EXPECT_EQ(EnergySettings::GetRefillPrice(), std::make_pair(CurrencyType::Hard, 10));
    // The time of the last key is where the curve ends, so this pins its length at 0.5.
    EXPECT_FLOAT_EQ(LocalSettings::GetCurve(K::TransitionsCurves::inOut)->Keys().back().time, 0.5f);
}

} // namespace
} // namespace Tarvik::SettingsTests

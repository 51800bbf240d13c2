/*
 * Checks how the core settings assets are flattened into the single key-value store, and how typed
 * queries read them back. Each test writes JSON assets through the shared fixture, builds the
 * store from them and compares either its flattened entries, rendered as text lines, or single
 * values and logged errors. A table of game settings rows drives two of the tests, one with every
 * field present and one with every field absent. The log capture is created before the store is
 * loaded, because refused values are reported at load time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/UISettings.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "SettingsDataFixture.h"
#include "engine/core/Log.h"

namespace Tarvik::CatalogueTests {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::json;
using FontId = UISettings::FontMaterialId;

// Start of the log line for a value whose type does not match its key. The tests append the id
// they expect to see refused.
constexpr const char* kTypesDiffer = "An expected and a real types of a setting value are different: ";
// Start of the log line for an id that is added twice. The value already stored stays.
constexpr const char* kExisting = "An attempt to add value in settings with an existing key: ";

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class CoreSettingsAssetsTest : public SettingsDataTest {};

// Turns a settings value back into the JSON an asset would hold. It handles int, float, bool and
// string; a value of another kind, such as a material or a curve, makes the last std::get throw.
Json ToJson(const Settings::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return std::get<std::string>(value);
}

// Renders an entry as id, type and text, for example "game.quogsVictoryAmount Int 250". The format
// has to match what Describe produces, since the two are compared as strings.
std::string Line(const std::string& id, const Settings::Value& value) {
    return id + " " + engine::EnumName(Settings::Entry::GetType(value)) + " " + Settings::ToText(value);
}

// One row per value GameSettings writes, in the order it writes them.
struct GameRow {
    // The name in the JSON asset, which need not resemble the id: "infectionDurartion" feeds
    // game.infectionDuration. Assets are read by exactly this spelling.
    const char* assetField;
    const char* id;
    // Held by reference, so a row must name a key that lives as long as the static table, not a
    // temporary.
    const KeyInfo& key;
    // Differs from the default in each row, so a field that is not read shows up as a mismatch.
    // The floats are exact in binary (2.5, 0.375, 1.125), so writing them to JSON and back cannot
    // change them.
    Settings::Value fixture;
    // What the store has to hold when the asset lacks the field.
    Settings::Value fieldDefault;
};

// The order of the rows matters, as the tests compare whole lists. A setting added to GameSettings
// needs a row at the place where it is written, or both table-driven tests fail.
const std::vector<GameRow>& GameRows() {
    namespace G = Keys::Game;
    // Built on the first call and shared afterwards. The integers are spelled int32_t{...} so that
    // they select the int alternative of the value, not the float one.
    static const std::vector<GameRow> rows = {
        {"quogPointGenerationTime", "game.manaGenerationTime", G::manaGenerationTime, 2.5f, 1.4f},
        {"startingQuogPoints", "game.startMana", G::startMana, 3.25f, 1.8f},
        {"quogsVictoryAmount", "game.quogsVictoryAmount", G::quogsVictoryAmount, int32_t{250}, int32_t{300}},
        {"defaultEnemiesAmount", "game.defaultEnemiesAmount", G::defaultEnemiesAmount, int32_t{3}, int32_t{2}},
        {"upgradeSizeStep", "game.quog.upgradeSizeStep", G::Quog::upgradeSizeStep, 0.75f, 0.5f},
        {"maximumHealthPoints", "game.quog.maximumHealthPoints", G::Quog::maximumHealthPoints, 60.0f, 50.0f},
        {"upgradeHealthPoints", "game.quog.upgradeHealthPoints", G::Quog::upgradeHealthPoints, 12.0f, 10.0f},
        {"tutorialReproductionRateMultiplier", "game.quog.tutorialReproductionRateMultiplier",
         G::Quog::tutorialReproductionRateMultiplier, 1.75f, 1.5f},
        {"reproductionRateMultiplier", "game.quog.reproductionRateMultiplier", G::Quog::reproductionRateMultiplier,
         1.125f, 1.0f},
        {"suddenDeathTimer", "game.suddenDeathTimer", G::suddenDeathTimer, 120.0f, 300.0f},
        {"enableHaptics", "game.enableHaptics", G::enableHaptics, false, true},
        {"spawnImpactCooldown", "game.spawnImpactCooldown", G::spawnImpactCooldown, 0.25f, 1.0f},
        {"camInertiaDampenFactor", "game.camera.camInertiaDampenFactor", G::Camera::camInertiaDampenFactor, 0.5f,
         0.8f},
        {"mapLimitLeftThreshold", "game.camera.mapLimitLeftThreshold", G::Camera::mapLimitLeftThreshold, -1.0f, 0.0f},
        {"mapLimitRightThreshold", "game.camera.mapLimitRightThreshold", G::Camera::mapLimitRightThreshold, 1.5f,
         0.0f},
        {"mapLimitBottomThreshold", "game.camera.mapLimitBottomThreshold", G::Camera::mapLimitBottomThreshold, -2.0f,
         0.0f},
        {"mapLimitTopThreshold", "game.camera.mapLimitTopThreshold", G::Camera::mapLimitTopThreshold, 2.5f, 0.0f},
        {"camAutoPanningFactor", "game.camera.camAutoPanningFactor", G::Camera::camAutoPanningFactor, 0.625f, 1.0f},
        {"maxCamZoom", "game.camera.maxCamZoom", G::Camera::maxCamZoom, 8.0f, 7.0f},
        {"minCamZoom", "game.camera.minCamZoom", G::Camera::minCamZoom, 2.0f, 3.0f},
        {"suddenDeathActive", "game.suddenDeathActive", G::suddenDeathActive, true, false},
        {"infectionDurartion", "game.infectionDuration", G::infectionDuration, 4.5f, 2.0f},
        {"configId", "game.configId", G::configId, std::string("test_config"), std::string("default_in_game")},
        {"nightmareQuogsActive", "game.nightmareQuogsActive", G::nightmareQuogsActive, false, true},
        {"nightmareQuogProbability", "game.nightmareQuogProbability", G::nightmareQuogChance, 0.375f, 0.4f},
        {"m_minQuogsConsumeBeforeShrink", "game.minQuogsBeforeShrink", G::minQuogsBeforeShrink, int32_t{5},
         int32_t{3}},
    };
    return rows;
}

// The JSON object keeps its keys sorted by name, so the asset's order differs from the table's.
// The expected order can then only come from the code that writes the settings, not from the file.
TEST_F(CoreSettingsAssetsTest, GameSettingsFlattenInOrderUnderTheRenamedIds) {
    Json asset = Json::object();
    std::vector<std::string> expected;
    for (const auto& row : GameRows()) {
        asset[row.assetField] = ToJson(row.fixture);
        expected.push_back(Line(row.id, row.fixture));
        // Ties the key constants used by the game to the same id and type, so a key cannot drift
        // away from the entry it reads.
        EXPECT_EQ(row.key.id, row.id);
        EXPECT_EQ(row.key.type, Settings::Entry::GetType(row.fixture)) << row.id;
    }
    WriteJson("Settings/GameSettings", asset);
    LogCapture log;
    EXPECT_EQ(Describe(LoadStore().ToSingleDictionary(), "game."), expected);
    EXPECT_FALSE(log.Contains("Data asset Settings/GameSettings")); // no field was refused
}

// Three empty objects have to yield a complete set of entries. The forced race lines end in a
// space because their text is empty.
TEST_F(CoreSettingsAssetsTest, AbsentFieldsGiveTheFieldDefaults) {
    Write("Settings/GameSettings", "{}");
    Write("Settings/PopupSettings", "{}");
    Write("Settings/DebugSettings", "{}");
    std::vector<std::string> expected;
    for (const auto& row : GameRows()) expected.push_back(Line(row.id, row.fieldDefault));
    expected.insert(expected.end(), {
        "debug.rubberbanding Bool False",
        "debug.verticalScroll Bool False",
        "debug.forcedPlayerRace String ",
        "debug.forcedEnemy1Race String ",
        "debug.forcedEnemy2Race String ",
        "debug.forcedEnemy3Race String ",
        "debug.forceNightmareQuogs Bool False",
        "popup.rateMe.victoryMatchesThreshold Int 4",
        "popup.rateMe.anyMatchesThreshold Int 7",
        "popup.rateMe.popupText String Please take a moment and rate the game if you like it!",
        "popup.rateMe.buttonText String Rate",
        "popup.rateMe.showLimit Int 3",
        "popup.rateMe.showGap Int 3",
    });
    LogCapture log;
    // No prefix is passed, so this compares the whole store: an extra entry from any other source
    // fails the test as well.
    EXPECT_EQ(Describe(LoadStore().ToSingleDictionary()), expected);
}

// One bad field must not spoil the rest of the asset. The text "many" is refused and the amount
// stays at 300, while maxCamZoom beside it is still read as 9.
TEST_F(CoreSettingsAssetsTest, MistypedFieldIsLoggedAndKeepsItsDefault) {
    Write("Settings/GameSettings", R"({"quogsVictoryAmount": "many", "maxCamZoom": 9})");
    LogCapture log;
    LoadStore();
    EXPECT_EQ(LocalSettings::GetInt(Keys::Game::quogsVictoryAmount), 300);
    EXPECT_EQ(LocalSettings::GetFloat(Keys::Game::Camera::maxCamZoom), 9.0f); // an integer is a fine float
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/GameSettings: field 'quogsVictoryAmount'"));
}

// Of the six entries three survive: Red, BlueA and Plain. "Sparkly" is no known id, the second
// BlueOutline meets an existing key, and PopupTitle has an empty material. Each of those three is
// refused for a different reason and logged in its own way.
TEST_F(CoreSettingsAssetsTest, FontMaterialsInListOrderFirstOfARepeatedIdWins) {
    Write("Settings/UISettings", R"({"m_materials": [
        {"fontMaterialId": "RedOutline", "m_material": "Red"},
        {"fontMaterialId": "BlueOutline", "m_material": "BlueA"},
        {"fontMaterialId": "Sparkly", "m_material": "Sparkly"},
        {"fontMaterialId": "BlueOutline", "m_material": "BlueB"},
        {"fontMaterialId": "PopupTitle", "m_material": ""},
        {"fontMaterialId": "Default", "m_material": "Plain"}
    ]})");
    LogCapture log;
    const auto flat = LoadStore().ToSingleDictionary();
    EXPECT_EQ(Describe(flat, "ui."), (std::vector<std::string>{"ui.font.material.RedOutline Material Material(Red)",
                                                                "ui.font.material.BlueOutline Material Material(BlueA)",
                                                                "ui.font.material.Default Material Material(Plain)"}));
    ASSERT_NE(UISettings::GetFontMaterial(FontId::BlueOutline), nullptr);
    EXPECT_EQ(UISettings::GetFontMaterial(FontId::BlueOutline)->name, "BlueA");
    // A font id that was never listed and one whose material was refused look the same to a
    // caller: both give null.
    EXPECT_EQ(UISettings::GetFontMaterial(FontId::GoldGradient), nullptr);
    EXPECT_EQ(UISettings::GetFontMaterial(FontId::PopupTitle), nullptr);

    EXPECT_EQ(log.Count(std::string(kExisting) + "ui.font.material.BlueOutline"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kTypesDiffer) + "ui.font.material.PopupTitle"));
    // Index 2 is the position in the asset's list counted from zero, which points at "Sparkly".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/UISettings.m_materials[2]: field 'fontMaterialId'"));
}

TEST_F(CoreSettingsAssetsTest, FontMaterialKeysNameTheMember) {
    const KeyInfo key = UISettings::GetFontMaterialKey(FontId::CommonOutlineWhite);
    EXPECT_EQ(key.id, "ui.font.material.CommonOutlineWhite");
    EXPECT_EQ(key.type, Keys::Type::Material);
}

// A curve without keys becomes a null value, which fails the type check and is not stored. Readers
// therefore get a null curve for that id and must handle it, while the other curve in the same
// asset loads as usual.
TEST_F(CoreSettingsAssetsTest, EmptyTransitionCurveLeavesItsIdAbsent) {
    Write("Settings/TransitionSettings", R"({
        "transitionInOutCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
        "transitionShakeCurve": {"keys": []}
    })");
    LogCapture log;
    LoadStore();
    const auto inOut = LocalSettings::GetCurve(Keys::TransitionsCurves::inOut);
    ASSERT_NE(inOut, nullptr);
    EXPECT_FLOAT_EQ(inOut->Evaluate(0.5f), 1.0f);
    EXPECT_TRUE(Settings::IsNone(LocalSettings::GetRawValue(Keys::TransitionsCurves::shake)));
    EXPECT_EQ(LocalSettings::GetCurve(Keys::TransitionsCurves::shake), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kTypesDiffer) + "transitionsCurves.shake"));
}

// An empty name is valid and logs nothing, while the unknown "Dragon" is logged and also stored as
// empty. Reading the raw value with std::get proves the entry exists, since it would throw if no
// string were stored.
TEST_F(CoreSettingsAssetsTest, ForcedRacesAreNamesOrEmpty) {
    Write("Settings/DebugSettings", R"({"rubberbandingActive": true, "forcedPlayerRace": "",
        "forcedEnemy1Race": "Virus", "forcedEnemy2Race": "Dragon", "forceNightmareQuogs": true})");
    LogCapture log;
    LoadStore();
    // Empty is a real value, not an absent one.
    EXPECT_EQ(std::get<std::string>(LocalSettings::GetRawValue(Keys::Debug::forcedPlayerRace)), "");
    EXPECT_EQ(LocalSettings::GetString(Keys::Debug::forcedEnemy1Race), "Virus");
    EXPECT_EQ(std::get<std::string>(LocalSettings::GetRawValue(Keys::Debug::forcedEnemy2Race)), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/DebugSettings: field 'forcedEnemy2Race'"));
    EXPECT_TRUE(LocalSettings::GetBool(Keys::Debug::rubberbanding));
    EXPECT_TRUE(LocalSettings::GetBool(Keys::Debug::forceNightmareQuogs));
    // Not mentioned in the asset, so it has its default.
    EXPECT_FALSE(LocalSettings::GetBool(Keys::Debug::verticalScroll));
}

// Checks the same asset twice: once as flattened entries and once through the static queries,
// which read the store.
TEST_F(CoreSettingsAssetsTest, EnergyFlattensAndAnswersItsQueries) {
    Write("Settings/EnergySettings", R"({"maxEnergy": 6, "matchEnergyCost": 2, "energyReplenish": 480,
        "refillCurrencyType": "Hard", "refillCurrencyAmount": 12, "adsEnergyReward": 3, "victoryReturn": true})");
    LogCapture log;
    EXPECT_EQ(Describe(LoadStore().ToSingleDictionary(), "energy."),
              (std::vector<std::string>{"energy.maxEnergy Int 6", "energy.matchEnergyCost Int 2",
                                        "energy.energyReplenish Int 480", "energy.refillCurrencyType String Hard",
                                        "energy.refillCurrencyAmount Int 12", "energy.adsEnergyReward Int 3",
                                        "energy.victoryReturn Bool True"}));
    EXPECT_EQ(EnergySettings::GetMaxEnergy(), 6);
    EXPECT_EQ(EnergySettings::GetMatchEnergyCost(), 2);
    EXPECT_EQ(EnergySettings::GetEnergyReplenishTime(), 480);
    EXPECT_EQ(EnergySettings::GetAdsEnergyReward(), 3);
    EXPECT_TRUE(EnergySettings::IsVictoryReturn());
    // The currency is stored as the text "Hard" and turned back into its enum value for the price.
    EXPECT_EQ(EnergySettings::GetRefillPrice(), std::make_pair(CurrencyType::Hard, 12));
}

// "Gold" is no currency, so the field falls back on Soft, but the amount of 7 beside it is kept.
// The price becomes 7 Soft rather than nothing. The fields the asset leaves out come back as 0 and
// false.
TEST_F(CoreSettingsAssetsTest, EnergyWithAnUnknownCurrencyRefillsInTheFirstOne) {
    Write("Settings/EnergySettings", R"({"refillCurrencyType": "Gold", "refillCurrencyAmount": 7})");
    LogCapture log;
    LoadStore();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings/EnergySettings: field 'refillCurrencyType'"));
    EXPECT_EQ(LocalSettings::GetString(EnergySettings::GetRefillCurrencyTypeKey()), "Soft");
    EXPECT_EQ(EnergySettings::GetRefillPrice(), std::make_pair(CurrencyType::Soft, 7));
    EXPECT_EQ(EnergySettings::GetMaxEnergy(), 0);
    EXPECT_FALSE(EnergySettings::IsVictoryReturn());
}

} // namespace
} // namespace Tarvik::CatalogueTests

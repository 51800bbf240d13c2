// The placements' tuning as the settings store holds it, and the screens' queries over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogues/SettingsDataFixture.h"
#include "engine/core/Log.h"
#include "services/ads/AdsSettings.h"
#include "tests/core/catalogues/SettingsDataFixture.h"

namespace Tarvik {
namespace {

using CatalogueTests::Describe;
using CatalogueTests::SettingsDataTest;

// Loads the ads settings from JSON into the settings store and checks them from two sides: as
// flattened entries of the store and through the typed AdsSettings queries. The first two tests
// write their own asset, one well formed and one with bad entries, and the third loads the data
// that ships with the game. The loader must be registered before LoadStore is called, which SetUp
// takes care of.
class AdsSettingsTest : public SettingsDataTest {
protected:
    void SetUp() override {
        SettingsDataTest::SetUp();
        RegisterAdsCatalogues();
    }
    void TearDown() override {
        // Puts null in the loader's place before the base fixture is torn down, so the ads loader
        // does not stay registered for tests that run afterwards.
        RegisterSettingsLoader("Settings/AdsSettings", nullptr);
        SettingsDataTest::TearDown();
    }
};

TEST_F(AdsSettingsTest, TheAssetIsStoredUnderThePlacementsIds) {
    // Whole numbers and fractions are both used on purpose of the type check below: 7 has to be
    // stored as an Int and 1.5 as a Float.
    Write("Settings/AdsSettings", R"({
        "m_mainScreenPlacement": {"available": true, "currencyType": "Hard", "currencyReward": 7, "sequenceLength": 2},
        "m_resultScreenPlacement": {"available": false, "multiplier": 1.5},
        "m_refreshMissionPlacement": {"available": true},
        "m_multiplyMissionPlacement": {"available": true, "percentage": 25.0,
            "multipliers": [{"goalType": "Large", "multiplier": 3.0}, {"goalType": "Small", "multiplier": 1.5}]}})");
    // The asset's field m_mainScreenPlacement is stored under the id mainScreen, and the others
    // follow the same pattern. The list of multipliers turns into entries keyed by goal type, so
    // {"goalType": "Large", "multiplier": 3.0} becomes multipliers.Large with the value 3.
    EXPECT_EQ(Describe(LoadStore().ToSingleDictionary(), "ads."),
              (std::vector<std::string>{
                  "ads.placements.mainScreen.available Bool True",
                  "ads.placements.mainScreen.currencyType String Hard",
                  "ads.placements.mainScreen.currencyReward Int 7",
                  "ads.placements.mainScreen.sequenceLength Int 2",
                  "ads.placements.resultScreen.available Bool False",
                  "ads.placements.resultScreen.multiplier Float 1.5",
                  "ads.placements.refreshMission.available Bool True",
                  "ads.placements.multiplyMission.available Bool True",
                  "ads.placements.multiplyMission.percentage Float 25",
                  "ads.placements.multiplyMission.multipliers.Large Float 3",
                  "ads.placements.multiplyMission.multipliers.Small Float 1.5",
              }));

    const auto main = AdsSettings::GetMainScreenPlacement();
    EXPECT_TRUE(main.available);
    EXPECT_EQ(main.currencyType, CurrencyType::Hard);
    EXPECT_EQ(main.currencyReward, 7);
    EXPECT_EQ(main.sequenceLength, 2);
    EXPECT_FLOAT_EQ(AdsSettings::GetResultScreenPlacement().multiplier, 1.5f);
    EXPECT_TRUE(AdsSettings::GetRefreshMissionPlacement());
    const auto multiply = AdsSettings::GetMultiplyMissionPlacement();
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(multiply.multipliers.size(), 2u);
    EXPECT_EQ(multiply.multipliers[0].goalType, "Large") << "stored order";
    EXPECT_FLOAT_EQ(multiply.multipliers[1].multiplier, 1.5f);
}

TEST_F(AdsSettingsTest, BadEntriesAreLoggedAndTheRestIsKept) {
    // Four faults at once: an unknown currency, text where a number belongs, a multiplier without
    // a goal type and a goal type without a multiplier. The result screen's placement is absent
    // altogether.
    Write("Settings/AdsSettings", R"({
        "m_mainScreenPlacement": {"available": true, "currencyType": "Diamonds", "currencyReward": "lots"},
        "m_multiplyMissionPlacement": {"multipliers": [{"multiplier": 2.0}, {"goalType": "Medium"}]}})");
    // Has to exist before the load, since the errors are logged while loading.
    engine::LogCapture log;
    LoadStore();
    const auto main = AdsSettings::GetMainScreenPlacement();
    EXPECT_TRUE(main.available);
    EXPECT_FALSE(main.currencyType) << "no currency: the screens pay nothing";
    EXPECT_EQ(main.currencyReward, 0);
    EXPECT_FALSE(AdsSettings::GetResultScreenPlacement().available) << "an absent placement is off";
    const auto multiply = AdsSettings::GetMultiplyMissionPlacement();
    // The entry without a goal type has no key to be stored under and is dropped. Medium is kept
    // and falls back to a multiplier of 1, which changes nothing when multiplied.
    ASSERT_EQ(multiply.multipliers.size(), 1u);
    EXPECT_EQ(multiply.multipliers[0].goalType, "Medium");
    EXPECT_FLOAT_EQ(multiply.multipliers[0].multiplier, 1);
    for (const char* field : {"currencyType", "currencyReward", "multipliers"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field)) << field;
}

TEST_F(AdsSettingsTest, TheShippedTuningOffersEveryPlacement) {
    // Turns from the fixture's own data to the game's real assets.
    engine::Resources::SetDataDir(QUOGS_SOURCE_DATA_DIR);
    engine::LogCapture log;
    LoadStore();
    // Anything logged during the load counts as a failure, with the text of the line in the
    // report.
    for (const auto& line : log.Lines()) ADD_FAILURE() << "load logged: " << line.text;
    const auto main = AdsSettings::GetMainScreenPlacement();
    EXPECT_TRUE(main.available);
    EXPECT_TRUE(main.currencyType);
    EXPECT_GT(main.currencyReward, 0);
    EXPECT_GT(main.sequenceLength, 1);
    EXPECT_TRUE(AdsSettings::GetResultScreenPlacement().available);
    // A multiplier of 1 or less would make watching the video worthless to the player.
    EXPECT_GT(AdsSettings::GetResultScreenPlacement().multiplier, 1);
    EXPECT_TRUE(AdsSettings::GetRefreshMissionPlacement());
    EXPECT_EQ(AdsSettings::GetMultiplyMissionPlacement().multipliers.size(), 3u);
}

} // namespace
} // namespace Tarvik

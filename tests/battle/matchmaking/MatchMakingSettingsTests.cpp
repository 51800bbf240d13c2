/*
 * Checks that the matchmaking asset reaches the settings store and that defaults fill its gaps.
 * Each test writes an asset to a temporary data directory, registers a loader for it and then
 * reads the values back through their keys. The store loads on the first read, so the log capture
 * opened just before it also catches what the loader reports.
 */
#include <gtest/gtest.h>

#include "battle/BattleDataSupport.h"
#include "battle/matchmaking/MatchMakingSettings.h"
#include "core/settings/KeyTables.h"

namespace Tarvik {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using namespace BattleTests;
namespace M = Keys::MatchMaking;

class MatchMakingSettingsTest : public ::testing::Test {
protected:
    // Drops the store, so the next test loads from its own asset and not from values left here.
    void TearDown() override { ForgetStore(); }
};

// Asset names and key names differ in places, for example "mmrDiffScale" lands under `diffScale`,
// so each field is checked against its own key. The values are chosen away from the defaults the
// next test expects, such as 250 where the default is 200; a field that was ignored would show.
TEST_F(MatchMakingSettingsTest, AssetFieldsLandUnderTheirKeys) {
    TempDataDir data;
    data.Write("Settings/MatchMakingSettings", {{"nextWorldEnemyPoolThreshold", 0.7},
                                                {"startingPlayerSkill", 900},
                                                {"winstreakMatches", 8},
                                                {"maxReproductionRateOffset", 150},
                                                {"reproductionRateIncreaseStep", 0.003},
                                                {"reproductionRateDecreaseStep", 0.0002},
                                                {"mmrDiffScale", 250},
                                                {"mmrRangeWinrateLowerSlope", 90},
                                                {"mmrRangeLowerIntercept", 500},
                                                {"mmrRangeWinrateHigherSlope", 210},
                                                {"mmrRangeHigherIntercept", 10},
                                                {"defaultWinningProbabilityDivisor", 1.5},
                                                {"defaultWinningProbabilityDividend", 2}});
    UseStoreLoadedBy([] { MatchMakingSettings::Load(MatchMakingSettings::kResourcePath); });
    LogCapture log;
    const struct {
        const KeyInfo& key;
        float value;
    } floats[] = {{M::nextWorldEnemyPoolThreshold, 0.7f}, {M::startingPlayerSkill, 900},
                  {M::maxReproductionRateOffset, 150},    {M::reproductionRateIncreaseStep, 0.003f},
                  {M::reproductionRateDecreaseStep, 0.0002f}, {M::diffScale, 250},
                  {M::rangeWinrateLowerSlope, 90},        {M::rangeLowerIntercept, 500},
                  {M::rangeWinrateHigherSlope, 210},      {M::rangeHigherIntercept, 10},
                  {M::defaultWinningProbabilityDivisor, 1.5f}, {M::defaultWinningProbabilityDividend, 2}};
    for (const auto& f : floats) EXPECT_FLOAT_EQ(LocalSettings::GetFloat(f.key), f.value) << f.key.id;
    // Read apart from the table because it is stored as a whole number.
    EXPECT_EQ(LocalSettings::GetInt(M::winstreakMatches), 8);
    // A complete and valid asset loads without a single log line.
    EXPECT_TRUE(log.Lines().empty());
}

// The asset holds one field with text instead of a number and one with a fraction where a whole
// number is needed. All the others are missing.
TEST_F(MatchMakingSettingsTest, MissingOrBadFieldsKeepTheDefaults) {
    TempDataDir data;
    data.Write("Settings/MatchMakingSettings", {{"mmrDiffScale", "wide"}, {"winstreakMatches", 1.5}});
    UseStoreLoadedBy([] { MatchMakingSettings::Load(MatchMakingSettings::kResourcePath); });
    LogCapture log;
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat(M::diffScale), 200);
    // The 1.5 is rejected as a whole, not cut down to 1, and the default of 10 stays.
    EXPECT_EQ(LocalSettings::GetInt(M::winstreakMatches), 10);
    // This field and the two after it aren't in the asset at all, and they show that a missing
    // field simply leaves the default in place.
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat(M::startingPlayerSkill), 1000);
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat(M::rangeLowerIntercept), 600);
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat(M::reproductionRateIncreaseStep), 0.0025f);
    // Errors name the asset's field, not the key it lands under, so the faulty entry can be found
    // in the data.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'mmrDiffScale'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'winstreakMatches'"));
}

} // namespace
} // namespace Tarvik

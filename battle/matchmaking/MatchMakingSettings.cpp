/*
 * Turns the matchmaking asset into entries of the settings store. Load fetches the JSON, FromJson
 * builds a complete settings object from it, and ApplyToLocalSettings copies that object out key
 * by key. Bad fields are dealt with while reading, so the applying step writes what it is given
 * without checks.
 */
#include "battle/matchmaking/MatchMakingSettings.h"

#include <cmath>
#include <string>

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {
namespace {

// A rating built on an infinite or NaN value would poison every saved skill after it.
float ReadFiniteFloat(const AssetJson::Json& json, std::string_view field, float fallback, std::string_view asset) {
    // ReadFloat deals with absent and mistyped fields; what is left to catch here is a number that
    // does not fit a finite float. The fallback is returned as it is, so it has to be finite
    // itself.
    const float value = AssetJson::ReadFloat(json, field, fallback, asset);
    if (std::isfinite(value)) return value;
    AssetJson::LogBadField(asset, field, "a finite number");
    return fallback;
}

} // namespace

// The object starts with the defaults of its member initialisers, and each read passes the field's
// current value as its own fallback. One bad field therefore costs only itself: if mmrDiffScale is
// unusable it stays 200 while its neighbours still take their values from the asset.
MatchMakingSettings MatchMakingSettings::FromJson(const AssetJson::Json& json, std::string_view asset) {
    MatchMakingSettings s;
    s.nextWorldEnemyPoolThreshold = ReadFiniteFloat(json, "nextWorldEnemyPoolThreshold", s.nextWorldEnemyPoolThreshold, asset);
    s.startingPlayerSkill = ReadFiniteFloat(json, "startingPlayerSkill", s.startingPlayerSkill, asset);
    // An integer can be neither infinite nor NaN, so this field needs no finite check.
    s.winstreakMatches = AssetJson::ReadInt(json, "winstreakMatches", s.winstreakMatches, asset);
    s.maxReproductionRateOffset = ReadFiniteFloat(json, "maxReproductionRateOffset", s.maxReproductionRateOffset, asset);
    s.reproductionRateIncreaseStep = ReadFiniteFloat(json, "reproductionRateIncreaseStep", s.reproductionRateIncreaseStep, asset);
    s.reproductionRateDecreaseStep = ReadFiniteFloat(json, "reproductionRateDecreaseStep", s.reproductionRateDecreaseStep, asset);
    s.mmrDiffScale = ReadFiniteFloat(json, "mmrDiffScale", s.mmrDiffScale, asset);
    s.mmrRangeWinrateLowerSlope = ReadFiniteFloat(json, "mmrRangeWinrateLowerSlope", s.mmrRangeWinrateLowerSlope, asset);
    s.mmrRangeLowerIntercept = ReadFiniteFloat(json, "mmrRangeLowerIntercept", s.mmrRangeLowerIntercept, asset);
    s.mmrRangeWinrateHigherSlope = ReadFiniteFloat(json, "mmrRangeWinrateHigherSlope", s.mmrRangeWinrateHigherSlope, asset);
    s.mmrRangeHigherIntercept = ReadFiniteFloat(json, "mmrRangeHigherIntercept", s.mmrRangeHigherIntercept, asset);
    s.defaultWinningProbabilityDivisor =
        ReadFiniteFloat(json, "defaultWinningProbabilityDivisor", s.defaultWinningProbabilityDivisor, asset);
    s.defaultWinningProbabilityDividend =
        ReadFiniteFloat(json, "defaultWinningProbabilityDividend", s.defaultWinningProbabilityDividend, asset);
    return s;
}

void MatchMakingSettings::Load(std::string_view path) {
    // Without a loaded asset nothing is applied, not even the defaults, so entries already in the
    // store stay as they are.
    if (const auto* json = AssetJson::LoadAsset(path)) ApplyToLocalSettings(FromJson(*json, path));
}

void MatchMakingSettings::ApplyToLocalSettings(const MatchMakingSettings& s) {
    namespace M = Keys::MatchMaking;
    LocalSettings::Add(M::nextWorldEnemyPoolThreshold, s.nextWorldEnemyPoolThreshold);
    LocalSettings::Add(M::startingPlayerSkill, s.startingPlayerSkill);
    LocalSettings::Add(M::winstreakMatches, s.winstreakMatches);
    LocalSettings::Add(M::maxReproductionRateOffset, s.maxReproductionRateOffset);
    LocalSettings::Add(M::reproductionRateIncreaseStep, s.reproductionRateIncreaseStep);
    LocalSettings::Add(M::reproductionRateDecreaseStep, s.reproductionRateDecreaseStep);
    // From here to rangeHigherIntercept the key constants drop the "mmr" prefix that the fields
    // carry; a new field needs its line both here and in FromJson.
    LocalSettings::Add(M::diffScale, s.mmrDiffScale);
    LocalSettings::Add(M::rangeWinrateLowerSlope, s.mmrRangeWinrateLowerSlope);
    LocalSettings::Add(M::rangeLowerIntercept, s.mmrRangeLowerIntercept);
    LocalSettings::Add(M::rangeWinrateHigherSlope, s.mmrRangeWinrateHigherSlope);
    LocalSettings::Add(M::rangeHigherIntercept, s.mmrRangeHigherIntercept);
    LocalSettings::Add(M::defaultWinningProbabilityDivisor, s.defaultWinningProbabilityDivisor);
    LocalSettings::Add(M::defaultWinningProbabilityDividend, s.defaultWinningProbabilityDividend);
}

} // namespace Tarvik

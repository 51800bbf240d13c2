#pragma once
// The matchmaking tuning asset, flattened under "matchMacking" (the root is spelled so).
// The game reads these values through the settings store, where remote values may replace them.
#include <cstdint>
#include <string_view>

#include "core/settings/AssetJson.h"

namespace Tarvik {

class MatchMakingSettings {
public:
    static constexpr std::string_view kResourcePath = "Settings/MatchMakingSettings";

    float nextWorldEnemyPoolThreshold = 0.8f;
    float startingPlayerSkill = 1000;
    int32_t winstreakMatches = 10;
    float maxReproductionRateOffset = 200;
    float reproductionRateIncreaseStep = 0.0025f;
    float reproductionRateDecreaseStep = 0.0001f;
    float mmrDiffScale = 200;
    float mmrRangeWinrateLowerSlope = 100;
    float mmrRangeLowerIntercept = 600;
    float mmrRangeWinrateHigherSlope = 200;
    float mmrRangeHigherIntercept = 0;
    float defaultWinningProbabilityDivisor = 1;
    float defaultWinningProbabilityDividend = 1;

    // Absent fields keep their defaults; mistyped or non-finite ones are logged and keep them too.
    static MatchMakingSettings FromJson(const AssetJson::Json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    // Adds each field under its key of Keys::MatchMaking, in field order.
    static void ApplyToLocalSettings(const MatchMakingSettings& settings);
};

} // namespace Tarvik

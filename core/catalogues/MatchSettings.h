#pragma once
// The per-match override a tutorial step carries: how many opponents, which creature types
// they may be, which spells the human may cast, and what wins the match.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/settings/AssetJson.h"

namespace Tarvik {

struct MatchSettings {
    // -1 keeps the game's default number of opponents; 0 also drops the win by eliminating them.
    int32_t numEnemies = 3;
    std::vector<SpellID> spellsIdsAvailable;
    int32_t neededQuogsToWin = 0;
    // -1 keeps random start spots.
    int32_t forcedPlayerStartingSpotIndex = -1;
    float quogPointMultiplicationRate = 1;
    std::vector<QuogRaceID> enemiesPool;

    // None (logged) when the asset is missing.
    static std::shared_ptr<const MatchSettings> Load(std::string_view path);
    static MatchSettings FromJson(const AssetJson::Json& json, std::string_view asset);
};

} // namespace Tarvik

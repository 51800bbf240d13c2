#pragma once
// A participant's rating profile, made by opponent generation and read by the battle.
// `MMRManager` aliases these as MMRManager::EloInfo and MMRManager::MMRInfo.
#include <memory>

#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {

struct EloInfo {
    float skill = 0;
    int victories = 0;
    float upgrades = 0;

    float elo() const { return skill + upgrades; }
    // Read fresh from the matchmaking settings on every call.
    float opponentLowRange() const;
    float opponentHighRange() const;
};

struct MMRInfo {
    int quogLevel = 0;
    QuogRaceID quogRaceId = QuogRaceID::Origin;
    std::shared_ptr<EloInfo> eloInfo = std::make_shared<EloInfo>();
    float reproductionRateMultiplier = 0; // added to 1 as a factor on health growth; human 0
    bool isNightmare = false;
};

} // namespace Tarvik

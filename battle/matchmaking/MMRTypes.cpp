/*
 * Both ends start from skill plus upgrades and move with victories by their own slope. At Elo 1000
 * with 3 victories, a lower slope of 20 and intercept of 100 give 960.
 */
#include "battle/matchmaking/MMRTypes.h"

#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

float EloInfo::opponentLowRange() const {
    return skill + upgrades + LocalSettings::GetFloat(Keys::MatchMaking::rangeWinrateLowerSlope) * static_cast<float>(victories) -
           LocalSettings::GetFloat(Keys::MatchMaking::rangeLowerIntercept);
}

float EloInfo::opponentHighRange() const {
    return skill + upgrades + LocalSettings::GetFloat(Keys::MatchMaking::rangeWinrateHigherSlope) * static_cast<float>(victories) +
           LocalSettings::GetFloat(Keys::MatchMaking::rangeHigherIntercept);
}

} // namespace Tarvik

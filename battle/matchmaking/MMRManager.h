#pragma once
// Opponent ratings: which creature types can be tuned into the human's opponent Elo range,
// and how a type is tuned to a target Elo through its level, skill and reproduction rate.
#include <memory>
#include <utility>
#include <vector>

#include "battle/matchmaking/MMRTypes.h"
#include "core/catalogues/MatchSettings.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/WorldID.h"

namespace Tarvik {

class MMRManager {
public:
    using EloInfo = Tarvik::EloInfo;
    using MMRInfo = Tarvik::MMRInfo;

    struct PreAdjustedQuogInfo {
        // The type's reachable Elo span overlaps the human's opponent range.
        bool adjustable = false;
        // The overlap's length, or minus the gap when there is none.
        float intersection = 0;
        // The span a target Elo is drawn from.
        float lowBound = 0;
        float highBound = 0;
    };

    struct AdjustedQuogInfo {
        int level = 0;
        std::shared_ptr<EloInfo> eloInfo = std::make_shared<EloInfo>();
        float reproductionRateMultiplier = 0;
    };

    using Candidates = std::vector<std::pair<QuogRaceID, PreAdjustedQuogInfo>>;

    // The override of the match being prepared; set by CreateEnemies.
    static inline std::shared_ptr<const MatchSettings> s_overrideMatchSettings;

    // One opponent per slot, created from the highest slot down. Empty for a count of 0 or less.
    static std::vector<std::shared_ptr<MMRInfo>> CreateEnemies(const MMRInfo& human, int enemiesCount, WorldID worldId,
                                                               int currentWorldProgress,
                                                               std::shared_ptr<const MatchSettings> overrideSettings);
    // The candidates in the order taken: the pool's (or the override's) types that fit, else
    // the types of the whole catalogue closest to the range.
    static Candidates GetPotentialEnemies(const EloInfo& human, WorldID worldId, int currentWorldProgress);
    static PreAdjustedQuogInfo CanAdjustQuogToMMR(QuogRaceID race, const EloInfo& human);
    // A non-finite target stands for the type's base Elo (logged).
    static AdjustedQuogInfo AdjustQuogToElo(QuogRaceID race, float targetElo, bool isNightmare);
};

} // namespace Tarvik

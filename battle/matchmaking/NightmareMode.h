#pragma once
// Nightmare opponents: while a timed offer runs, an opponent slot may field the offer's
// creature type with its boosted (nightmare) level table.
#include <functional>
#include <optional>

#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {

class NightmareMode {
public:
    // The creature type of the running timed offer, or none while no timed offer runs. The
    // offers manager installs its own; until then there is never a running offer.
    using TimedOfferQuog = std::function<std::optional<QuogRaceID>()>;
    static void SetTimedOfferQuog(TimedOfferQuog query);

    // "game.nightmareQuogsActive".
    static bool IsNightmareModeEnabled();
    // Enabled, a timed offer runs and a fresh uniform draw in [0, 1] is at most
    // "game.nightmareQuogProbability". Draws from the shared generator only in that case.
    static bool ShouldUseNightmareQuog();
    // The running offer's creature type; Origin (logged) when no offer runs.
    static QuogRaceID GetCurrentNightmareQuog();
    // Enabled and (the running offer offers this type, or "debug.forceNightmareQuogs").
    static bool IsNightmareModeEnabledFor(QuogRaceID race);
    // Logs the offer's type and the chance, when enabled and an offer runs.
    static void OutputNightmareValues();

private:
    static std::optional<QuogRaceID> RunningOfferQuog();
};

} // namespace Tarvik

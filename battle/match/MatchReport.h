#pragma once
// What a match tells analytics: its start, that it was played, and its closing report with
// every figure. The battle fills these and calls the hooks; app/ connects them to the
// analytics facade and to the frame-rate sampler. Unset hooks are skipped.
#include <functional>
#include <string>
#include <vector>

#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {

// The figures of an ended match, in the order the report sends them.
struct MatchReport {
    std::string result;       // "win", "lose"
    std::string resultReason; // "battle", "points", "forfeit"
    int rank = 0;
    int points = 0;
    std::string spellUsage;
    int uniqueSpellsUsed = 0;
    int spellsUsed = 0;
    std::string matchTime; // seconds, two decimals
    int quogsSpawned = 0;
    int quogsDestroyed = 0;
    int opponentsDefeated = 0;
    int opponentsEngaged = 0;
    std::string grassConsumed; // two decimals
    QuogRaceID quogRaceId = {};
    std::string mapId;
    std::string respawnId;
    bool isTutorial = false;
    int quogLevel = 0;
    int playerMMR = 0;
    int availableSpellsAmount = 0;
    int enemiesAverageMMR = 0;
    std::string enemiesJSONInfo;
    std::string fpsTrack;  // samples joined by ","
    std::string quogTrack; // unit-count samples joined by ","
    float trackedAvg = 0;
    float minFps = 0;
};

// The frame-rate samples of the tracked match.
struct FrameRateTrack {
    std::vector<float> samples;
    float average = 0; // 0 without samples
    float minimum = 0; // 0 without samples
};

struct MatchReportHooks {
    std::function<void(QuogRaceID quogRaceId, const std::string& mapId, const std::string& respawnId,
                       int playerQuogLevel, int playerMMR)>
        OnMatchStarted;
    std::function<void(bool isTutorial)> OnMatchPlayed;
    std::function<void(const MatchReport& report)> OnMatchFinished;
    // The frame-rate sampler: tracking on at the start, off after the report.
    std::function<void(bool enabled)> SetFrameRateTracking;
    std::function<FrameRateTrack()> ReadFrameRateTrack;

    // The one set of hooks, main thread only.
    static MatchReportHooks& Installed() {
        static MatchReportHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik

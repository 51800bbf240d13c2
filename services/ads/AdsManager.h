#pragma once
// The game's rewarded videos: a screen asks for one with its placement, and hears how it went
// on the event bus (RewardedVideoStarted, RewardedVideoFailed, RewardedVideoFinished,
// RewardedVideoRewarded), each carrying the placement of the video that really runs. Each
// screen pays its own reward when RewardedVideoRewarded names its placement.
//
//   AdsManager::instance().ShowRewardedAds(AdsManager::Placement::Energy);
//
// Main thread only.
#include <functional>
#include <string>

#include "core/catalogues/AdsPlacement.h"
#include "engine/core/Subscription.h"
#include "engine/sdk/AdsClient.h"

namespace Tarvik {

class AdsManager {
public:
    using Placement = AdsPlacement;
    static constexpr const char* kVideoUnavailableText = "Video is unavailable";
    static constexpr const char* kNoNetworkText = "Check yout internet connection!";

    // Made and started on first use; kept for the run.
    static AdsManager& instance();
    // TEST ONLY: drops the manager; the next instance() starts a new one.
    static void ResetForTests();

    // A refused request (another video still showing) changes nothing: the running video's
    // events keep its own placement. `done`, when given, hears once whether the video paid.
    void ShowRewardedAds(Placement placement, std::function<void(bool rewarded)> done = {});
    // False without network, else whether the network has a video.
    bool IsRewardedVideoAvailable() const;
    // Rewarded videos of any placement, saved.
    int AdsWatchedAmount() const;
    Placement placement() const { return m_placement; }

private:
    AdsManager() = default;
    void Initialize();
    void OnRewardedAdEndFailed(const engine::AdsError& error);
    void OnRewardedAdRewarded(const engine::AdsPlacementRecord& placement);
    void OnRewardedVideoAdShowStarted();
    void OnRewardedAdEndSuccess();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void Failed(Placement placement, int code, const std::string& description);
    void Answer(bool rewarded);

    static inline const std::string m_prefsKey = "adsWatchedAmount"; // NOLINT(readability-identifier-naming): an established name
    Placement m_placement = Placement::Undefined;
    std::function<void(bool)> m_done;
    engine::Subscription m_endFailed;
    engine::Subscription m_rewarded;
    engine::Subscription m_started;
    engine::Subscription m_endSuccess;
    engine::Subscription m_availability;
};

} // namespace Tarvik

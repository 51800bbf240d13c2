#pragma once
// Turns the ad network's rewarded-video callbacks, which come on the network's threads in
// any order, into records delivered on the main thread, in arrival order, in the late pass.
//
// Per video, a reward is due once both "closed" and "rewarded" have arrived, in either order,
// and the show did not fail: exactly one AdRewardReceived, however often either repeats.
// A video ends once (AdEndSucceded or AdEndFail), even when a failure is followed by a close.
// The callbacks only touch the handler's own state, under its lock; delivery runs after the
// lock is released, so a delivered callback may report again (it is delivered next pass).
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/sdk/AdsClient.h"

namespace Tarvik {

class AdsModule;

struct RewardedAdsCallbackData {
    enum class ECallbackType : int {
        AdAvailable = 0,
        AdNotAvailable = 1,
        AdStartShow = 2,
        AdEndSucceded = 3,
        AdEndFail = 4,
        AdRewardReceived = 5,
        AdClicked = 6,
    };
    ECallbackType callbackType = ECallbackType::AdAvailable;
    std::optional<engine::AdsError> error;
    std::optional<engine::AdsPlacementRecord> placement;
};

class RewardedVideoHandler : public engine::Component, public engine::AdsClientListener {
public:
    // Listens to the network's rewarded callbacks and delivers to `module`.
    void Init(AdsModule* module);
    // Main thread, right before the network is asked to show: a new video begins.
    void OnWillShowVideo();
    bool IsShowingVideo() const;
    // The late pass: delivers what was reported since the last one.
    void DeliverReported();

    // [SECTION] network callbacks (any thread)
    void OnRewardedVideoAvailabilityChanged(bool available) override;
    void OnRewardedVideoAdOpened() override;
    void OnRewardedVideoAdClosed() override;
    void OnRewardedVideoAdRewarded(const engine::AdsPlacementRecord& placement) override;
    void OnRewardedVideoAdShowFailed(const engine::AdsError& error) override;
    void OnRewardedVideoAdClicked(const engine::AdsPlacementRecord& placement) override;
    void OnRewardedVideoAdStarted() override;
    void OnRewardedVideoAdEnded() override;

protected:
    void LateUpdate() override { DeliverReported(); }
    void OnDestroy() override;

private:
    // The callers hold m_lock.
    void ReportLocked(RewardedAdsCallbackData data);
    void LogLocked(std::string text);
    void EndVideoLocked();
    void TryRewardLocked();

    mutable std::mutex m_lock;
    std::vector<RewardedAdsCallbackData> m_callbackQueue;
    std::vector<std::string> m_logQueue; // the log is the main thread's
    AdsModule* m_adsModule = nullptr;
    bool m_isShowingVideo = false;
    bool m_isVideoClosed = false;
    bool m_isRewardedReceived = false;
    // Paid, or no video shown yet: nothing more is paid until the next show.
    bool m_isRewardSettled = true;
    std::optional<engine::AdsError> m_currentError;
    std::optional<engine::AdsPlacementRecord> m_currentPlacement;
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::RewardedAdsCallbackData::ECallbackType, {AdAvailable, "AdAvailable"},
                  {AdNotAvailable, "AdNotAvailable"}, {AdStartShow, "AdStartShow"}, {AdEndSucceded, "AdEndSucceded"},
                  {AdEndFail, "AdEndFail"}, {AdRewardReceived, "AdRewardReceived"}, {AdClicked, "AdClicked"})

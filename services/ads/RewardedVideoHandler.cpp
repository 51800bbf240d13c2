/*
 * Queues what the ad network reports and passes it to the ads module from DeliverReported. The
 * network callbacks update a few per-video flags under m_lock, then EndVideoLocked and
 * TryRewardLocked decide from those flags which records to queue. OnWillShowVideo resets the
 * flags, so it has to run before each show for that video to end and pay.
 */
#include "services/ads/RewardedVideoHandler.h"

#include <utility>

#include "core/util/U.h"
#include "services/ads/AdsModule.h"

namespace Tarvik {
namespace {
using Type = RewardedAdsCallbackData::ECallbackType;
} // namespace

void RewardedVideoHandler::Init(AdsModule* module) {
    {
        std::lock_guard lock(m_lock);
        m_isShowingVideo = false;
    }
    m_adsModule = module;
    // Registered last, once the flag and the module are in place.
    engine::AdsClient::Instance().SetListener(this);
}

void RewardedVideoHandler::OnDestroy() {
    // The listener is detached before the module is dropped. With m_adsModule null,
    // DeliverReported still empties the queue but passes nothing on.
    engine::AdsClient::Instance().SetListener(nullptr);
    m_adsModule = nullptr;
}

void RewardedVideoHandler::OnWillShowVideo() {
    {
        std::lock_guard lock(m_lock);
        m_isVideoClosed = false;
        m_isRewardedReceived = false;
        m_isRewardSettled = false;
        m_isShowingVideo = true;
        // An error left over from the last video would block this one's reward.
        m_currentError.reset();
        m_currentPlacement.reset();
    }
    // The start is the caller's: delivered now, not through the queue.
    if (m_adsModule) m_adsModule->InvokeRewardedVideoCallback({Type::AdStartShow, std::nullopt, std::nullopt});
}

bool RewardedVideoHandler::IsShowingVideo() const {
    std::lock_guard lock(m_lock);
    return m_isShowingVideo;
}

void RewardedVideoHandler::DeliverReported() {
    std::vector<RewardedAdsCallbackData> records;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_lock);
        // Swapping takes both queues in one short step. The module is called without the lock
        // because it may call back into IsShowingVideo, and std::mutex cannot be locked twice by
        // one thread.
        records.swap(m_callbackQueue);
        lines.swap(m_logQueue);
    }
    for (const std::string& line : lines) U::Log("[Rewarded] " + line);
    for (const RewardedAdsCallbackData& record : records)
        if (m_adsModule) m_adsModule->InvokeRewardedVideoCallback(record);
}

// [SECTION] network callbacks (any thread)

void RewardedVideoHandler::OnRewardedVideoAvailabilityChanged(bool available) {
    std::lock_guard lock(m_lock);
    LogLocked(std::string("RewardedVideoAvailabilityChangedEvent, value = ") + (available ? "True" : "False"));
    ReportLocked({available ? Type::AdAvailable : Type::AdNotAvailable, std::nullopt, std::nullopt});
}

void RewardedVideoHandler::OnRewardedVideoAdOpened() {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdOpenedEvent");
}

void RewardedVideoHandler::OnRewardedVideoAdClosed() {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdClosedEvent");
    m_isVideoClosed = true;
    // Ending comes before rewarding, so when the reward arrived first the queue gets AdEndSucceded
    // and then AdRewardReceived.
    EndVideoLocked();
    TryRewardLocked();
}

void RewardedVideoHandler::OnRewardedVideoAdRewarded(const engine::AdsPlacementRecord& placement) {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.rewardAmount) +
              " name = " + placement.rewardName);
    m_isRewardedReceived = true;
    // Kept because the reward may have to wait for the close, which carries no placement.
    m_currentPlacement = placement;
    TryRewardLocked();
}

void RewardedVideoHandler::OnRewardedVideoAdShowFailed(const engine::AdsError& error) {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdShowFailedEvent, code :  " + std::to_string(error.code) +
              ", description : " + error.description);
    // Kept for the whole video: a failed show pays nothing, whatever comes after.
    m_currentError = error;
    // The error must be set before this call, which picks the end record by it. If the video has
    // already ended, no second end is queued, but the error still blocks a later reward.
    EndVideoLocked();
}

void RewardedVideoHandler::OnRewardedVideoAdClicked(const engine::AdsPlacementRecord& placement) {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdClickedEvent, name = " + placement.rewardName);
    ReportLocked({Type::AdClicked, std::nullopt, placement});
}

void RewardedVideoHandler::OnRewardedVideoAdStarted() {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdStartedEvent");
}

void RewardedVideoHandler::OnRewardedVideoAdEnded() {
    std::lock_guard lock(m_lock);
    LogLocked("RewardedVideoAdEndedEvent");
}

// [SECTION] under the lock

void RewardedVideoHandler::ReportLocked(RewardedAdsCallbackData data) { m_callbackQueue.push_back(std::move(data)); }

void RewardedVideoHandler::LogLocked(std::string text) { m_logQueue.push_back(std::move(text)); }

void RewardedVideoHandler::EndVideoLocked() {
    // A failure then a close (or a repeated close) ends the video once.
    if (!m_isShowingVideo) return;
    m_isShowingVideo = false;
    if (m_currentError)
        ReportLocked({Type::AdEndFail, m_currentError, std::nullopt});
    else
        ReportLocked({Type::AdEndSucceded, std::nullopt, std::nullopt});
}

void RewardedVideoHandler::TryRewardLocked() {
    // Takes "closed" and "rewarded" in either order: the first finds the other flag unset and
    // returns, the second pays. For closed, rewarded, closed, rewarded, the second call pays and
    // m_isRewardSettled stops the fourth, although both flags are set again by then.
    if (!m_isVideoClosed || !m_isRewardedReceived || m_isRewardSettled || m_currentError) return;
    m_isVideoClosed = false;
    m_isRewardedReceived = false;
    m_isRewardSettled = true;
    ReportLocked({Type::AdRewardReceived, std::nullopt, m_currentPlacement});
}

} // namespace Tarvik

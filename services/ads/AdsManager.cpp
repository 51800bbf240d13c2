/*
 * Runs the game's requests for rewarded videos, one at a time, and turns the module's callbacks
 * into events on the bus. ShowRewardedAds stores the placement and the caller's callback, and the
 * module's listeners then read that stored state to label events and analytics. A reward or a
 * failure answers the callback. The order matters throughout, because the module can call back
 * while ShowRewardedVideo is still running.
 */
#include "services/ads/AdsManager.h"

#include <memory>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "services/ads/AdsModule.h"
#include "services/analytics/AnalyticsController.h"
#include "ui/UIBuilder.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik {
namespace {

using KEventManager::EventManager;

// A local static, made on first use and held by pointer so that ResetForTests can drop the
// manager.
std::unique_ptr<AdsManager>& Slot() {
    static std::unique_ptr<AdsManager> manager;
    return manager;
}

void ShowErrorPopup(const std::string& text) {
    // Reuses the popup canvas if the scene has one, and otherwise creates it, so an error can be
    // shown on a screen that has opened no popup yet.
    engine::GameObject* canvas = engine::World::Get().Find(UIBuilder::kPopupCanvasName);
    if (!canvas) canvas = UIBuilder::CreatePopupCanvas()->gameObject();
    SimpleTextPopup::Create("Error", text, canvas);
}

} // namespace

AdsManager& AdsManager::instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new AdsManager());
        // Runs once the slot is filled, so a call to instance() made during the start finds this
        // manager and does not construct a second one.
        slot->Initialize();
    } else if (!AdsModule::IsInitialized()) {
        // The world was reset under the manager (tests): its module is made again.
        AdsModule::Initialize(true, true);
    }
    return *slot;
}

void AdsManager::ResetForTests() { Slot().reset(); }

void AdsManager::Initialize() {
    // The module reports its first availability only to listeners that exist while it starts. This
    // manager subscribes afterwards, so on a first start it hears later changes only;
    // IsRewardedVideoAvailable gives the present state.
    AdsModule::Initialize(true, true);
    AdsModule::RewardedVideoEvents& events = AdsModule::RewardedVideo();
    m_endFailed = events.OnAdEndFail.AddListener([this](const engine::AdsError& e) { OnRewardedAdEndFailed(e); });
    m_rewarded = events.OnAdRewarded.AddListener([this](const engine::AdsPlacementRecord& p) { OnRewardedAdRewarded(p); });
    m_started = events.OnAdStartShow.AddListener([this] { OnRewardedVideoAdShowStarted(); });
    m_endSuccess = events.OnAdEndSuccess.AddListener([this] { OnRewardedAdEndSuccess(); });
    m_availability = events.OnAvailabilityChanged.AddListener([this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
}

void AdsManager::ShowRewardedAds(Placement placement, std::function<void(bool)> done) {
    if (!IsRewardedVideoAvailable()) {
        const std::string text = engine::AdsClient::Instance().IsNetworkReachable() ? kVideoUnavailableText : kNoNetworkText;
        ShowErrorPopup(text);
        // No video was started, so there is no code from the network: -1 and an empty description
        // stand in the event, while analytics gets the text the player sees. m_placement and
        // m_done stay as they were.
        Failed(placement, -1, "");
        AnalyticsController::Instance().OnAdsFailed(placement, text);
        if (done) done(false);
        return;
    }
    // The start is delivered inside the show, so the placement is set first and taken back
    // when the module refuses (a video still showing keeps its own).
    const Placement previous = m_placement;
    // Set aside and not dropped, since it may belong to a video still on screen.
    auto previousDone = std::move(m_done);
    m_placement = placement;
    m_done = std::move(done);
    if (AdsModule::ShowRewardedVideo("")) {
        // A callback can still be waiting from an earlier video that ended with neither a reward
        // nor a failure. The new show has taken its place, so it hears false now.
        if (previousDone) previousDone(false);
        return;
    }
    // The earlier placement and callback are put back before the refused caller hears false, so
    // that its callback finds the running video's state in place. A refusal raises no event and
    // shows no popup.
    m_placement = previous;
    auto refused = std::move(m_done);
    m_done = std::move(previousDone);
    if (refused) refused(false);
}

// Both must hold: a video the client reports as available does not count while the network is
// unreachable.
bool AdsManager::IsRewardedVideoAvailable() const {
    return engine::AdsClient::Instance().IsNetworkReachable() && AdsModule::IsRewardedVideoAvailable();
}

int AdsManager::AdsWatchedAmount() const { return engine::Prefs::GetInt(m_prefsKey, 0); }

void AdsManager::Failed(Placement placement, int code, const std::string& description) {
    GameEvents::RewardedVideoFailed e;
    e.placement = placement;
    e.errorCode = code;
    e.errorDescription = description;
    EventManager::Instance().Raise(e);
}

void AdsManager::Answer(bool rewarded) {
    if (auto done = std::move(m_done)) done(rewarded);
    m_done = nullptr;
}

void AdsManager::OnRewardedAdEndFailed(const engine::AdsError& error) {
    ShowErrorPopup(error.description);
    // The event and analytics read m_placement before the callback runs, as a callback may change
    // it by calling ShowRewardedAds.
    Failed(m_placement, error.code, error.description);
    AnalyticsController::Instance().OnAdsFailed(m_placement, error.description);
    Answer(false);
}

void AdsManager::OnRewardedAdRewarded(const engine::AdsPlacementRecord& placement) {
    // Saved before the event goes out, so a listener that reads AdsWatchedAmount gets the new
    // total: with 4 stored, it sees 5.
    engine::Prefs::SetInt(m_prefsKey, AdsWatchedAmount() + 1);
    GameEvents::RewardedVideoRewarded e;
    e.placement = m_placement;
    e.placementName = placement.placementName;
    e.rewardName = placement.rewardName;
    e.rewardAmount = placement.rewardAmount;
    EventManager::Instance().Raise(e);
    AnalyticsController::Instance().OnAdsWatched(m_placement);
    Answer(true);
}

void AdsManager::OnRewardedVideoAdShowStarted() {
    GameEvents::RewardedVideoStarted e;
    // Already the new placement, even though this runs inside the show, because ShowRewardedAds
    // stores it first.
    e.placement = m_placement;
    EventManager::Instance().Raise(e);
    AnalyticsController::Instance().OnAdsStarted(m_placement);
}

// The end of a video is not its reward, so the callback is not answered here; payment is reported
// by OnRewardedAdRewarded.
void AdsManager::OnRewardedAdEndSuccess() {
    GameEvents::RewardedVideoFinished e;
    e.placement = m_placement;
    EventManager::Instance().Raise(e);
}

void AdsManager::OnRewardedVideoAvailabilityChanged(bool available) {
    GameEvents::RewardedVideoAvailabilityChanged e;
    e.available = available;
    EventManager::Instance().Raise(e);
}

} // namespace Tarvik

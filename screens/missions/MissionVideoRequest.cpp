/*
 * Keeps at most one rewarded video pending. Request stores a State with the callback and two event
 * listeners, then asks the installed service to show the video. OnRewarded pays out, while a
 * failure or an unrewarded end just discards the State, which also releases its listeners.
 */
#include "screens/missions/MissionVideoRequest.h"

#include "core/events/EventManager.h"
#include "core/services/ServiceHooks.h"

namespace Tarvik {

bool MissionVideoRequest::IsAvailable(AdsPlacement placement) { return ServiceHooks::Installed().HasVideo(placement); }

bool MissionVideoRequest::Request(AdsPlacement placement, std::function<void()> rewarded) {
    const ServiceHooks& hooks = ServiceHooks::Installed();
    if (pending() || !hooks.HasVideo(placement) || !hooks.ShowVideo) return false;
    auto state = std::make_shared<State>();
    state->placement = placement;
    state->rewarded = std::move(rewarded);
    auto& bus = KEventManager::EventManager::Instance();
    state->rewardedListener = bus.AddListener<GameEvents::RewardedVideoRewarded>(this, &MissionVideoRequest::OnRewarded);
    state->failedListener = bus.AddListener<GameEvents::RewardedVideoFailed>(this, &MissionVideoRequest::OnFailed);
    // Set before the show, so that a refusal arriving inside ShowVideo finds this state and can
    // clear it.
    m_state = state;
    // The show may end at once (refused) or long after the asker is gone.
    std::weak_ptr<State> asked = state;
    hooks.ShowVideo(placement, [this, asked](bool watched) {
        if (watched) return; // the reward arrives as its event
        // Once the request is destroyed or cancelled its state is gone, so the lock fails first
        // and this is not touched.
        if (const auto current = asked.lock(); current && current == m_state) Cancel();
    });
    return true;
}

void MissionVideoRequest::Cancel() { m_state.reset(); }

void MissionVideoRequest::OnRewarded(const GameEvents::RewardedVideoRewarded& e) {
    if (!m_state || e.placement != m_state->placement) return;
    // Taken out first because Cancel frees the state; the callback may then make a new Request.
    const auto rewarded = std::move(m_state->rewarded);
    Cancel();
    if (rewarded) rewarded();
}

void MissionVideoRequest::OnFailed(const GameEvents::RewardedVideoFailed& e) {
    if (m_state && e.placement == m_state->placement) Cancel();
}

} // namespace Tarvik

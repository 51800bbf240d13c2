#pragma once
// One rewarded video asked for by a mission screen: the place where the missions offer a video.
// It goes through the installed video service (ServiceHooks): without one nothing is asked and
// the caller keeps its video button hidden. The reward comes as RewardedVideoRewarded for the
// placement; a refused show, a failed video (RewardedVideoFailed) or a show that ends without
// its reward drops both listeners, so nothing waits on a video that will not pay.
#include <functional>
#include <memory>

#include "core/catalogues/AdsPlacement.h"
#include "core/events/GameEvents.h"
#include "engine/core/Subscription.h"

namespace Tarvik {

class MissionVideoRequest {
public:
    ~MissionVideoRequest() { Cancel(); }

    static bool IsAvailable(AdsPlacement placement);
    // Asks for the video; `rewarded` runs once, when it pays. False (and nothing kept) when no
    // video can be shown or one is already asked for.
    bool Request(AdsPlacement placement, std::function<void()> rewarded);
    bool pending() const { return static_cast<bool>(m_state); }
    void Cancel();

private:
    struct State {
        AdsPlacement placement = AdsPlacement::Undefined;
        std::function<void()> rewarded;
        engine::Subscription rewardedListener;
        engine::Subscription failedListener;
    };
    void OnRewarded(const GameEvents::RewardedVideoRewarded& e);
    void OnFailed(const GameEvents::RewardedVideoFailed& e);

    std::shared_ptr<State> m_state;
};

} // namespace Tarvik

#pragma once
// Removes its object when the object's animation ends: the clip's event
// "OnAnimationFinished" on the object's Animator calls OnAnimationFinished.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Tarvik {

class DestroyAfterAnimation : public engine::Component {
public:
    static constexpr const char* kEventName = "OnAnimationFinished";

    void OnAnimationFinished();

protected:
    void Start() override;

private:
    engine::Subscription m_finished;
};

} // namespace Tarvik

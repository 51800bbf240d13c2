/*
 * Destroys the object on its Animator's end event; without an Animator nothing is subscribed, and
 * only a direct call to OnAnimationFinished does it.
 */
#include "ui/widgets/DestroyAfterAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Tarvik {

void DestroyAfterAnimation::Start() {
    if (auto* animator = GetComponent<engine::Animator>())
        m_finished = animator->OnEvent(kEventName, [this] { OnAnimationFinished(); });
}

void DestroyAfterAnimation::OnAnimationFinished() { engine::Destroy(gameObject()); }

} // namespace Tarvik

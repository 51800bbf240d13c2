#include "battle/visuals/PoolLocator.h"


namespace Tarvik {

void PoolLocator::Awake() {
    if (!s_instance) s_instance = this;
}

void PoolLocator::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

PoolLocator* PoolLocator::Find() {
    // Every unit asks at birth and death, so the scene's locator is kept from its creation
    // rather than searched for.
    PoolLocator* kept = s_instance.Get();
    return kept && !kept->IsBeingDestroyed() ? kept : nullptr;
}

} // namespace Tarvik

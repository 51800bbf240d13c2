/*
 * Runs the end of a one-shot effect as a single routine of waiting, stopping, lingering and
 * destroying, which does not begin until Setup is called.
 */
#include "battle/visuals/HaltParticleSystemAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace Tarvik {

void HaltParticleSystemAfter::Setup(float seconds) { StartRoutine(Halt(seconds)); }

engine::Routine HaltParticleSystemAfter::Halt(float seconds) {
    co_await engine::Seconds(seconds);
    if (auto* system = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) system->Stop();
    co_await engine::Seconds(kLingerSeconds);
    engine::Destroy(gameObject());
}

} // namespace Tarvik

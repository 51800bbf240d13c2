#include "battle/spells/kinds/FogSpell.h"

#include "battle/spells/kinds/SpellKinds.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

namespace Tarvik {

void FogSpell::Cast(const std::vector<Quog*>&, engine::Vector2 castCenter, float scale, bool isHuman) {
    engine::GameObject* cloud = SpellKinds::CreateEffect(kEffect, castCenter);
    if (!cloud) return;
    if (isHuman)
        for (engine::ParticleSystem* particles : cloud->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->startColor = engine::Color{1, 1, 1, playerAlpha};
    const float size = m_scale * scale;
    cloud->transform().SetLocalScale({size, size});
    FogCloudTimer* timer = cloud->GetComponent<FogCloudTimer>();
    if (!timer) timer = cloud->AddComponent<FogCloudTimer>();
    timer->Setup(timeAlive);
}

void FogCloudTimer::Setup(float seconds) { StartRoutine(HaltAfter(seconds)); }

engine::Routine FogCloudTimer::HaltAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (auto* particles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Stop();
    co_await engine::Seconds(kLinger);
    engine::Destroy(gameObject());
}

} // namespace Tarvik

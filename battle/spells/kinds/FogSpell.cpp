/*
 * Creates a cloud at the cast centre, fades it for the human caster, sizes it and gives it a timer
 * that limits its emission.
 */
#include "battle/spells/kinds/FogSpell.h"

#include "battle/spells/kinds/SpellKinds.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Tarvik {

void FogSpell::Cast(const std::vector<Quog*>&, engine::Vector2 castCenter, float scale, bool isHuman) {
    engine::GameObject* cloud = SpellKinds::CreateEffect(kEffect, castCenter);
    if (!cloud) return;
    // Each particle system under the cloud gets the faint colour, since a single one left opaque
    // would still cover the units.
    if (isHuman)
        for (engine::ParticleSystem* particles : cloud->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->startColor = engine::Color{1, 1, 1, playerAlpha};
    // The spell's own factor multiplies the cast scale: 3 times a scale of 2 gives a cloud scaled
    // by 6.
    const float size = m_scale * scale;
    cloud->transform().SetLocalScale({size, size});
    // A template without its stop timer would emit for ever.
    auto* timer = cloud->GetComponentInChildren<HaltParticleSystemAfter>(true);
    if (!timer) timer = cloud->AddComponent<HaltParticleSystemAfter>();
    timer->Setup(timeAlive);
}

} // namespace Tarvik

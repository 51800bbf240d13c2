/*
 * Hangs a temporary magnet on each target and freezes that target while the magnet lives. One
 * particle effect at the cast centre serves the whole cast.
 */
#include "battle/spells/kinds/AttractSpell.h"

#include <string>

#include "battle/match/PlayerManager.h"
#include "battle/spells/kinds/SpellKinds.h"
#include "battle/units/Quog.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"

namespace Tarvik {

void AttractSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool) {
    std::vector<Quog*> units;
    for (Quog* quog : targets)
        if (quog) units.push_back(quog);
    // Without a real target the cast ends here, so the particle effect is skipped too.
    if (units.empty()) return;

    const std::string path(SpellKinds::kAttractTemplate);
    for (Quog* quog : units) {
        engine::GameObject* magnet = engine::Resources::Instantiate(path);
        if (!magnet) continue;
        magnet->transform().SetParent(&quog->transform(), false);
        // The cast radius scales the magnet, and with it the collider radius set below: a scale of
        // 2 turns 1.5 into 3, before any scale of the unit itself.
        magnet->transform().SetLocalScale({scale, scale});
        magnet->transform().SetPosition(quog->transform().position());
        magnet->transform().SetRotation(0);
        if (auto* effector = magnet->GetComponent<engine::PointEffector2D>()) {
            // A negative magnitude makes a point effector pull towards its centre instead of
            // pushing away.
            effector->SetForceMagnitude(-attractForce);
            const PlayerManager* side = quog->playerManager();
            // A unit without a side gets an empty mask, so its magnet affects no layer at all.
            effector->SetColliderMask(side ? side->otherQuogsLayer() : 0);
        } else {
            U::LogWarning("The template \"" + path + "\" has no point effector: the attraction pulls nothing");
        }
        engine::Destroy(magnet, attractTime);
        if (auto* area = magnet->GetComponent<engine::CircleCollider2D>()) area->SetRadius(attractRadius);
        // The freeze uses the same duration as the magnet's delayed destruction, so both end after
        // 4 seconds.
        if (freezeQuogOnAttract) quog->FreezeDuring(attractTime);
    }

    if (engine::GameObject* effect = SpellKinds::CreateEffect(kEffect, castCenter)) {
        if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
        engine::Destroy(effect, kEffectLifetime);
    }
}

} // namespace Tarvik

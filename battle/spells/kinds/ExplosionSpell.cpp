/*
 * Places a short-lived point effector at the cast centre to push bodies away, then adds a separate
 * visual effect. The two are independent: if the blast template cannot be created, the effect is
 * still attempted.
 */
#include "battle/spells/kinds/ExplosionSpell.h"

#include <string>

#include "battle/spells/kinds/SpellKinds.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/PointEffector2D.h"

namespace Tarvik {

void ExplosionSpell::Cast(const std::vector<Quog*>&, engine::Vector2 castCenter, float scale, bool) {
    const std::string path(SpellKinds::kExplosionTemplate);
    if (engine::GameObject* blast = engine::Resources::Instantiate(path)) {
        blast->transform().SetLocalScale({scale, scale});
        // The positive force pushes outwards, the opposite sign to the attract spell.
        if (auto* effector = blast->GetComponent<engine::PointEffector2D>())
            effector->SetForceMagnitude(explosionForce);
        else
            U::LogWarning("The template \"" + path + "\" has no point effector: the explosion pushes nothing");
        blast->transform().SetPosition(castCenter);
        blast->transform().SetRotation(0);
        // The blast lasts 0.05 seconds, which keeps the force a brief kick; the visual has its own
        // 5-second lifetime.
        engine::Destroy(blast, explosionTime);
    }
    if (engine::GameObject* effect = SpellKinds::CreateEffect(kEffect, castCenter))
        engine::Destroy(effect, kEffectLifetime);
}

} // namespace Tarvik

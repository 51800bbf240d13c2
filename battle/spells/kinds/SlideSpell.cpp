/*
 * Lowers the friction of each target's physics by a fixed step and plays an effect on its visual.
 * Either part is skipped when the unit lacks that component.
 */
#include "battle/spells/kinds/SlideSpell.h"

#include <algorithm>

#include "battle/units/Quog.h"
#include "battle/units/QuogPhysics.h"
#include "battle/units/QuogVisual.h"
#include "engine/physics/Collider2D.h"

namespace Tarvik {

void SlideSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    for (Quog* quog : targets) {
        if (!quog) continue;
        if (QuogPhysics* physics = quog->GetPhysics()) {
            const auto material = physics->GetPhysicsMaterial();
            const float current = material ? material->friction()
                                           : (physics->collider() ? physics->collider()->friction() : 0.0f);
            // The material's friction counts first, then the collider's, then 0. A value of 0.4
            // becomes 0.1, and 0.1 becomes 0, since the minimum stops the subtraction from going
            // negative.
            physics->SetFriction(std::max(m_minimumFriction, current - m_frictionStep));
        }
        if (QuogVisual* visual = quog->GetVisual())
            visual->PlayEffect(QuogEffectNames::ParticleEffect, QuogVisual::kTemplateScale, false);
    }
}

} // namespace Tarvik

/*
 * Reflects each non-null target across the cast centre and shows one effect there, even when there
 * are no targets.
 */
#include "battle/spells/kinds/MirrorSpell.h"

#include "battle/spells/kinds/SpellKinds.h"
#include "battle/units/Quog.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

void MirrorSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float, bool) {
    // With the centre at x 3, a unit at x 1 goes to 2 * 3 - 1 = 5 and keeps its y.
    for (Quog* quog : targets)
        if (quog) quog->ArrangeMirror(MirrorOf(quog->transform().position(), castCenter));
    SpellKinds::CreateEffect(kEffect, castCenter);
}

} // namespace Tarvik

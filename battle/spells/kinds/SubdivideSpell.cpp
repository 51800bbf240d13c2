/*
 * Schedules the split of each target; the pieces appear later, in the unit's own fixed steps.
 */
#include "battle/spells/kinds/SubdivideSpell.h"

#include "battle/units/Quog.h"

namespace Tarvik {

void SubdivideSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    float delay = 0;
    for (Quog* quog : targets) {
        if (!quog) continue;
        quog->Subdivide(delay);
        // Null entries take no slot: the first three present targets start after 0, 0.15 and 0.3
        // seconds.
        delay += kStagger;
    }
}

bool SubdivideSpell::Validate(const Quog& quog) const { return quog.sizeLevel() > 0; }

} // namespace Tarvik

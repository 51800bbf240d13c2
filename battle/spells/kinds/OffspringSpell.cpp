/*
 * Goes through the targets in list order, skipping null entries, and leaves the birth itself to
 * the unit.
 */
#include "battle/spells/kinds/OffspringSpell.h"

#include "battle/units/Quog.h"

namespace Tarvik {

void OffspringSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    for (Quog* quog : targets)
        if (quog) quog->CreateOffspring(true);
}

} // namespace Tarvik

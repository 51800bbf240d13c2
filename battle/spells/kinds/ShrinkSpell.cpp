/*
 * Hands the size step to each non-null target; a unit at size level 0 ignores the call.
 */
#include "battle/spells/kinds/ShrinkSpell.h"

#include "battle/units/Quog.h"

namespace Tarvik {

void ShrinkSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    for (Quog* quog : targets)
        if (quog) quog->DowngradeSize(true);
}

} // namespace Tarvik

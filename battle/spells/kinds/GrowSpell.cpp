/*
 * Calls UpgradeSize on each non-null target; cast centre, scale and caster kind have no influence.
 */
#include "battle/spells/kinds/GrowSpell.h"

#include "battle/units/Quog.h"

namespace Tarvik {

void GrowSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    for (Quog* quog : targets)
        if (quog) quog->UpgradeSize(true);
}

} // namespace Tarvik

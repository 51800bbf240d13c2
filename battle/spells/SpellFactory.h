#pragma once
// Maps a spell id to its data record. The spell objects themselves come with the spell kinds.
#include "battle/spells/SpellData.h"
#include "battle/spells/SpellID.h"

namespace Tarvik {

class SpellFactory {
public:
    // Fresh data with the spell's defaults: no cost, no radius, multiplier 1. The catalogue
    // fills in cost and radius when the spell is unlocked.
    static SpellData CreateSpellData(SpellID spell);
};

} // namespace Tarvik

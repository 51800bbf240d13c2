#pragma once
// A spell of a creature type and what it costs to cast.
#include <cstdint>

#include "core/catalogues/SpellID.h"

namespace Tarvik {

struct SpellManaCost {
    SpellID spellId = SpellID::Offspring;
    int32_t spellCost = 0;
};

} // namespace Tarvik

#include "battle/spells/SpellFactory.h"

namespace Tarvik {

SpellData SpellFactory::CreateSpellData(SpellID) {
    // Every kind starts from the same defaults; only the multiplier's readers differ.
    return SpellData{};
}

} // namespace Tarvik

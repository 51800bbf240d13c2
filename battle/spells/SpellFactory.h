#pragma once
// Maps a spell id to its spell class and data record. The spell kinds register their class
// under their id; an id without one gets an InertSpell.
#include <functional>
#include <memory>
#include <optional>

#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

class SpellFactory {
public:
    using Creator = std::function<std::unique_ptr<Spell>()>;

    // None (logged) for a value outside the twelve spells.
    static std::unique_ptr<Spell> CreateSpell(SpellID id);
    // The data record of the spell with its defaults; none (logged) outside the twelve.
    static std::optional<SpellData> CreateSpellData(SpellID id);

    // An empty creator puts the inert spell back.
    static void Register(SpellID id, Creator creator);
    // Whether the id has a creator (false outside the twelve).
    static bool IsRegistered(SpellID id);
};

} // namespace Tarvik

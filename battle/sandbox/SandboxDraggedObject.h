#pragma once
// The token that follows the pointer while something is dragged out of the sandbox's lists
// or slots: a creature type to add a player with, a player to drop a unit of, or a spell.
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"

namespace Tarvik {

class SandboxDraggedObject : public engine::Component {
public:
    enum class Type { Undefined = 0, QuogSelection = 1, QuogCreation = 2, Spell = 3 };

    void Setup(Type type, QuogRaceID race, int playerManagerIndex, SpellID spell) {
        m_type = type;
        m_quogRaceId = race;
        m_playerManagerIndex = playerManagerIndex;
        m_spellId = spell;
    }
    Type type() const { return m_type; }
    QuogRaceID quogRaceId() const { return m_quogRaceId; }
    int playerManagerIndex() const { return m_playerManagerIndex; }
    SpellID spellId() const { return m_spellId; }

private:
    Type m_type = Type::Undefined;
    QuogRaceID m_quogRaceId = QuogRaceID::Origin;
    int m_playerManagerIndex = -1;
    SpellID m_spellId = SpellID::Offspring;
};

} // namespace Tarvik

#pragma once
// A spell: an action a side pays with mana and applies to the units it selected. Spell
// objects are plain objects owned by their side, one per held spell, and may keep state
// between casts.
#include <vector>

#include "core/catalogues/SpellID.h"
#include "engine/core/Vector2.h"

namespace Tarvik {

class Quog;

class Spell {
public:
    explicit Spell(SpellID id) : m_id(id) {}
    virtual ~Spell() = default;
    Spell(const Spell&) = delete;
    Spell& operator=(const Spell&) = delete;

    SpellID id() const { return m_id; }

    // targets: the side's selected units that still exist; castCenter: where the circle was
    // released; scale: the circle's scale (the cast radius).
    virtual void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) = 0;
    // Whether a unit may be selected and targeted by this spell.
    virtual bool Validate(const Quog& /*quog*/) const { return true; }

private:
    SpellID m_id;
};

// The spell a held id gets until its kind is registered with the factory: it validates every
// unit and its cast changes nothing, so a side still pays for it and counts it.
class InertSpell final : public Spell {
public:
    using Spell::Spell;
    void Cast(const std::vector<Quog*>&, engine::Vector2, float, bool) override {}
};

} // namespace Tarvik

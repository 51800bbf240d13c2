#pragma once
// Impulse: every target pushes its offspring out harder from now on.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Cost and radius only.
using ImpulseSpellData = SpellData;

class ImpulseSpell final : public Spell {
public:
    ImpulseSpell() : Spell(SpellID::Impulse) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

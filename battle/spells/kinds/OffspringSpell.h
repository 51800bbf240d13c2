#pragma once
// Offspring: every target gives birth once.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Cost and radius only.
using OffspringSpellData = SpellData;

class OffspringSpell final : public Spell {
public:
    OffspringSpell() : Spell(SpellID::Offspring) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

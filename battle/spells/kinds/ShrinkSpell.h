#pragma once
// Shrink: every target takes one size step down, with its effect.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Its multiplier scales the size-down step of the side's units.
using ShrinkSpellData = SpellData;

class ShrinkSpell final : public Spell {
public:
    ShrinkSpell() : Spell(SpellID::Shrink) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

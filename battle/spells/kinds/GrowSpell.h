#pragma once
// Grow: every target takes one size step up, with its effect.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Its multiplier scales the size-up step of the side's units.
using GrowSpellData = SpellData;

class GrowSpell final : public Spell {
public:
    GrowSpell() : Spell(SpellID::Grow) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

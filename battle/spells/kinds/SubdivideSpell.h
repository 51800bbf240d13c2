#pragma once
// Subdivide: every target splits into size-1 units, one target after another.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Its multiplier (a whole number) scales how many pieces a split gives.
using SubdivideSpellData = SpellData;

class SubdivideSpell final : public Spell {
public:
    static constexpr float kStagger = 0.15f;

    SubdivideSpell() : Spell(SpellID::Subdivide) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
    // Only a unit above size level 0 can be split.
    bool Validate(const Quog& quog) const override;
};

} // namespace Tarvik

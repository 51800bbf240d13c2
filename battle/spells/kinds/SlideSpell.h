#pragma once
// Slide: every target gets slipperier for the rest of the match.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

using SlideSpellData = SpellData;

class SlideSpell final : public Spell {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr float m_minimumFriction = 0.0f;
    static constexpr float m_frictionStep = 0.3f;
    // NOLINTEND(readability-identifier-naming)

    SlideSpell() : Spell(SpellID::Slide) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

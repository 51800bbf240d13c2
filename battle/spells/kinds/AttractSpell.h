#pragma once
// Attract: every target becomes a pinned magnet that pulls the other sides' units in.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Its multiplier is raised by upgrades but the pull does not read it.
using AttractSpellData = SpellData;

class AttractSpell final : public Spell {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr float attractForce = 10.0f;
    static constexpr float attractTime = 4.0f;
    static constexpr float attractRadius = 1.5f;
    static constexpr bool freezeQuogOnAttract = true;
    // NOLINTEND(readability-identifier-naming)
    static constexpr float kEffectLifetime = 4.0f;
    static constexpr const char* kEffect = "Effects/ParticleEffectAttract";

    AttractSpell() : Spell(SpellID::Attract) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

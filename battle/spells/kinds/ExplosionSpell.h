#pragma once
// Explosion: a short push away from the cast centre on every body in the circle, whatever
// the targets are.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

using ExplosionSpellData = SpellData;

class ExplosionSpell final : public Spell {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr float explosionForce = 250.0f;
    static constexpr float explosionTime = 0.05f;
    // NOLINTEND(readability-identifier-naming)
    static constexpr float kEffectLifetime = 5.0f;
    static constexpr const char* kEffect = "Effects/ParticleEffectExplosion";

    ExplosionSpell() : Spell(SpellID::Explosion) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;
};

} // namespace Tarvik

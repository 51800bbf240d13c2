#pragma once
// Fog: a particle cloud at the cast centre that hides the units in it. The caster's own cloud
// is faint so the human sees through it. The infection death and the smog unit cast clouds of
// their own, with no targets: set the three fields and call Cast.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"
#include "engine/core/Component.h"

namespace Tarvik {

using FogSpellData = SpellData;

class FogSpell final : public Spell {
public:
    static constexpr const char* kEffect = "Effects/ParticleEffectFog";

    FogSpell() : Spell(SpellID::Fog) {}
    // Targets are ignored.
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;

    float playerAlpha = 0.2f;
    float timeAlive = 10.0f; // seconds of emission
    float m_scale = 3.0f;
};

// A fog spell kept on a scene object of its own ("fog spell"), for a caster that is not a side:
// the smog unit. Removing the object stops its clouds.
class FogCaster : public engine::Component {
public:
    static constexpr const char* kObjectName = "fog spell";

    FogSpell fog;
};

} // namespace Tarvik

#pragma once
// Mirror: every target moves to its mirror image across the vertical line through the cast
// centre.
#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

using MirrorSpellData = SpellData;

class MirrorSpell final : public Spell {
public:
    static constexpr const char* kEffect = "Effects/ParticleEffectMirror";

    MirrorSpell() : Spell(SpellID::Mirror) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;

    static engine::Vector2 MirrorOf(engine::Vector2 position, engine::Vector2 castCenter) {
        return {2 * castCenter.x - position.x, position.y};
    }
};

} // namespace Tarvik

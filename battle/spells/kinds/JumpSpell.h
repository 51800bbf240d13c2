#pragma once
// Jump: the targets leap one after another, highest first, fanned out so the rightmost leans
// right and the leftmost left.
#include <map>
#include <optional>

#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

// Its multiplier scales the leap.
using JumpSpellData = SpellData;

class JumpSpell final : public Spell {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr float m_jumpAcceleration = 550.0f;
    static constexpr float m_jumpGapTime = 0.05f;
    static constexpr float m_jumpSector = 20.0f; // degrees
    static constexpr float m_airborneAcceleration = 100.0f;
    static constexpr float m_airborneAngularAcceleration = -17.0f;
    // NOLINTEND(readability-identifier-naming)

    JumpSpell() : Spell(SpellID::Jump) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;

    // The angle the last cast gave the unit, in degrees; none when it was not a target.
    std::optional<float> AngleOf(const Quog* quog) const;

private:
    // Looked up only, never walked, so pointer order cannot leak into the game.
    std::map<const Quog*, float> m_angles;
};

} // namespace Tarvik

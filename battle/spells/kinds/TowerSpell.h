#pragma once
// Tower: the targets are stacked over their mean position, smallest at the bottom, each tied
// to the one above it by a spring for a while. Under a low ceiling the stack is squeezed in.
#include <vector>

#include "battle/spells/Spell.h"
#include "core/catalogues/SpellData.h"

namespace Tarvik {

using TowerSpellData = SpellData;

class TowerSpell final : public Spell {
public:
    static constexpr float SPRING_DURATION = 5.0f;  // NOLINT(readability-identifier-naming): an established name
    // The ceiling ray is long but finite; nothing within it is open sky.
    static constexpr float kCeilingRayLength = 1000.0f;
    static constexpr float kOpenSky = 99999.0f;
    // A stack this much taller than the room still counts as fitting.
    static constexpr float kFitTolerance = 0.5f;

    struct Placement {
        Quog* quog = nullptr;
        engine::Vector2 position;
        Quog* next = nullptr; // the unit it is tied to; none for the top
    };
    struct Layout {
        float ceiling = kOpenSky;
        float base = 0;
        bool squeezed = false;
        std::vector<Placement> placements; // bottom first
    };

    TowerSpell() : Spell(SpellID::Tower) {}
    void Cast(const std::vector<Quog*>& targets, engine::Vector2 castCenter, float scale, bool isHuman) override;

    // Where each present target goes. Under an open sky units past the ceiling are left out.
    static Layout Plan(const std::vector<Quog*>& targets);
    // The y of the terrain straight above the point; kOpenSky when there is none.
    static float CeilingAbove(engine::Vector2 point);
};

} // namespace Tarvik

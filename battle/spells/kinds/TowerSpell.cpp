/*
 * Works out a vertical stack for the targets, then sends each placed unit to its spot. Plan only
 * computes, from the units' sizes and positions and the terrain above them; Cast carries the
 * result out.
 */
#include "battle/spells/kinds/TowerSpell.h"

#include <algorithm>

#include "battle/arena/BattleLayers.h"
#include "battle/match/Helpers.h"
#include "battle/units/Quog.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace Tarvik {
namespace {
// The box size is unscaled, so the scale is multiplied in; x will do because units scale equally
// on both axes.
float StackHeight(const Quog& quog) { return quog.BoxSize().y * quog.transform().localScale().x; }
} // namespace

float TowerSpell::CeilingAbove(engine::Vector2 point) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        point, {0, 1}, kCeilingRayLength, engine::PhysicsLayers::MaskOf(BattleLayers::Terrain()));
    return hit ? hit.point.y : kOpenSky;
}

TowerSpell::Layout TowerSpell::Plan(const std::vector<Quog*>& targets) {
    Layout layout;
    std::vector<Quog*> units;
    for (Quog* quog : targets)
        if (quog) units.push_back(quog);
    if (units.empty()) return layout;
    // The sort is stable, so units of equal level keep their order from the target list.
    std::stable_sort(units.begin(), units.end(),
                     [](const Quog* a, const Quog* b) { return a->sizeLevel() < b->sizeLevel(); });

    std::vector<engine::Ref<Quog>> refs(units.begin(), units.end());
    const engine::Vector2 mean = Helpers::MedianQuogsPosition(refs);
    layout.ceiling = CeilingAbove(mean);
    layout.base = mean.y;
    float height = 0;
    for (const Quog* quog : units) {
        layout.base = std::min(layout.base, quog->transform().position().y);
        height += StackHeight(*quog);
    }

    const size_t n = units.size();
    auto nextOf = [&units, n](size_t j) { return j + 1 < n ? units[j + 1] : nullptr; };
    // With the base at 0 and the ceiling at 10, a height of 10.4 still fits while 10.6 is
    // squeezed.
    layout.squeezed = height - kFitTolerance > layout.ceiling - layout.base;
    if (layout.squeezed) {
        // Equal steps whatever the unit sizes: four units in a room of 8 land 2, 4, 6 and 8 above
        // the base.
        const float step = (layout.ceiling - layout.base) / static_cast<float>(n);
        float y = layout.base;
        for (size_t j = 0; j < n; ++j) {
            y += step;
            layout.placements.push_back({units[j], {mean.x, y}, nextOf(j)});
        }
    } else {
        float y = layout.base;
        // Each unit stands on the summed heights below it: heights 1, 2 and 3 give offsets 0, 1
        // and 3.
        for (size_t j = 0; j < n && y < layout.ceiling; ++j) {
            layout.placements.push_back({units[j], {mean.x, y}, nextOf(j)});
            y += StackHeight(*units[j]);
        }
    }
    return layout;
}

void TowerSpell::Cast(const std::vector<Quog*>& targets, engine::Vector2, float, bool) {
    // The loop binds to a member of the temporary Layout, which keeps it alive until the loop
    // ends.
    for (const Placement& placement : Plan(targets).placements)
        placement.quog->ArrangeTower(placement.position, placement.next, SPRING_DURATION);
}

} // namespace Tarvik

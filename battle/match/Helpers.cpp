/*
 * Reduces a group of unit handles to one point: an average position, or a spot above the highest
 * unit. Both functions walk the list, skip empty handles and change nothing.
 */
#include "battle/match/Helpers.h"

#include "battle/units/Quog.h"
#include "battle/units/QuogPhysics.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Tarvik {

engine::Vector2 Helpers::MedianQuogsPosition(const std::vector<engine::Ref<Quog>>& quogs) {
    if (quogs.empty()) return {};
    engine::Vector2 sum;
    for (const engine::Ref<Quog>& quog : quogs)
        if (quog) sum += quog->transform().position();
    return sum / static_cast<float>(quogs.size());
}

engine::Vector2 Helpers::GetTop(const std::vector<engine::Ref<Quog>>& quogs) {
    if (quogs.empty()) return {};
    // The first handle may be empty, so this can start as null; the loop then takes the first unit
    // that is present.
    const Quog* top = quogs.front().Get();
    float sumX = 0;
    for (const engine::Ref<Quog>& quog : quogs) {
        if (!quog) continue;
        sumX += quog->transform().position().x;
        if (!top || quog->transform().position().y > top->transform().position().y) top = quog.Get();
    }
    float y = 0;
    if (top) {
        const engine::Collider2D* collider = top->GetPhysics() ? top->GetPhysics()->collider() : nullptr;
        // With the highest unit at y 3 and a collider 1 high, this gives 3 + 1 + 0.25 = 4.25.
        y = top->transform().position().y + (collider ? collider->bounds().size().y : 0.0f) + 0.25f;
    }
    return {sumX / static_cast<float>(quogs.size()), y};
}

} // namespace Tarvik

#include "battle/ai/Decision.h"

#include <algorithm>
#include <cmath>

#include "battle/units/Quog.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

void Decision::AddScore(float x) {
    const float sum = score + x;
    // std::max(0, NaN) would hide the NaN by accident of argument order: say it outright.
    score = std::isnan(sum) ? 0.0f : std::max(0.0f, sum);
}

Quog* Decision::GetQuogFromCastingSide() const { return blob ? blob->QuogOfSide(castingSide) : nullptr; }

float Decision::GetCastingX() const {
    const Quog* unit = GetQuogFromCastingSide();
    return unit ? unit->XCoord() : 0.0f;
}

engine::Vector2 Decision::GetCastingPoint(const std::function<bool(const Quog&)>& actsOn) const {
    const Quog* unit = GetQuogFromCastingSide();
    if (unit && actsOn && !actsOn(*unit)) {
        // Inward from the casting side: Right starts at the smallest x, Left at the largest.
        const auto accepted = [&actsOn](const engine::Ref<Quog>& quog) { return quog && actsOn(*quog); };
        const auto& quogs = blob->Quogs;
        if (castingSide == CastingSide::Right) {
            if (const auto it = std::find_if(quogs.begin(), quogs.end(), accepted); it != quogs.end()) unit = it->Get();
        } else if (const auto it = std::find_if(quogs.rbegin(), quogs.rend(), accepted); it != quogs.rend()) {
            unit = it->Get();
        }
    }
    return unit ? unit->transform().position() : engine::Vector2{};
}

} // namespace Tarvik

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

engine::Vector2 Decision::GetCastingPoint() const {
    const Quog* unit = GetQuogFromCastingSide();
    return unit ? unit->transform().position() : engine::Vector2{};
}

} // namespace Tarvik

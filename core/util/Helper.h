#pragma once
// Small helpers shared by several subsystems.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/economy/CurrencyType.h"
#include "core/util/U.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"

namespace Tarvik::Helper {

namespace Distribution {

// Weighted choice with the shared generator: draws r in [0, sum of weights) and returns the
// first key (in the given order) whose running sum of weights exceeds r. A zero weight never
// wins unless every weight is zero; then it logs a warning and returns the first key.
// Negative weights count as zero. With no entries at all it logs an error and returns T{}.
template <class T>
T GetRandomButWeight(const std::vector<std::pair<T, int>>& weights) {
    if (weights.empty()) {
        U::LogError("GetRandomButWeight: no weights given, using the default value");
        return T{};
    }
    int64_t total = 0;
    bool negative = false;
    for (const auto& entry : weights) {
        negative = negative || entry.second < 0;
        total += std::max(entry.second, 0);
    }
    if (negative) U::LogWarning("GetRandomButWeight: a negative weight counts as 0");

    const int r = engine::Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT_MAX)));
    int64_t running = 0;
    for (const auto& entry : weights) {
        running += std::max(entry.second, 0);
        if (r < running) return entry.first;
    }
    U::LogWarning("Something's got wrong with GetRandomButWeight");
    return weights.front().first;
}

} // namespace Distribution

namespace GUI {

// Index of the currency's inline icon in the rich-text sprite sheet ("<sprite=N>").
// Creature points sit at 3, not 2: index 2 is the trophy.
int CurrencyTypeToSpriteIndex(CurrencyType type);

} // namespace GUI

namespace Math {

// Area of the closed polygon through the points in order (shoelace formula, absolute value);
// 0 for fewer than three points.
float CalculateArea(std::span<const engine::Vector2> points);

// value + amount held inside the int range: a saved counter may already sit at a limit.
int AddSaturated(int value, int64_t amount);

} // namespace Math

} // namespace Tarvik::Helper

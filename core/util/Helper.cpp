/*
 * Stateless helpers that map a currency to an icon index, measure a polygon and add without
 * leaving the int range.
 */
#include "core/util/Helper.h"

#include <cmath>
#include <limits>

#include "core/util/U.h"

namespace Tarvik::Helper {

int GUI::CurrencyTypeToSpriteIndex(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft: return 0;
    case CurrencyType::Hard: return 1;
    case CurrencyType::QuogPoints: return 3;
    }
    // Reached only by a value outside the named enumerators; it falls back to the Soft index.
    U::LogWarning("An unknown currency type");
    return 0;
}

float Math::CalculateArea(std::span<const engine::Vector2> points) {
    if (points.size() < 3) return 0;
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i];
        const engine::Vector2 b = points[(i + 1) % points.size()];
        // The modulo closes the polygon. For (0,0), (4,0), (0,3) the terms are 0, 12 and 0, so the
        // area is 6.
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(std::abs(sum) / 2);
}

int Math::AddSaturated(int value, int64_t amount) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    // Either side alone is inside int64, so clamping the step first keeps the sum inside too.
    return static_cast<int>(std::clamp<int64_t>(value + std::clamp(amount, lo - hi, hi - lo), lo, hi));
}

} // namespace Tarvik::Helper

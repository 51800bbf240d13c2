#include "core/util/Helper.h"

#include <cmath>

#include "core/util/U.h"

namespace Tarvik::Helper {

int GUI::CurrencyTypeToSpriteIndex(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft: return 0;
    case CurrencyType::Hard: return 1;
    case CurrencyType::QuogPoints: return 3;
    }
    U::LogWarning("An unknown currency type");
    return 0;
}

float Math::CalculateArea(std::span<const engine::Vector2> points) {
    if (points.size() < 3) return 0;
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i];
        const engine::Vector2 b = points[(i + 1) % points.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(std::abs(sum) / 2);
}

} // namespace Tarvik::Helper

#pragma once
// A reward of a world's trophy road, paid once the world's trophies reach the mark.
#include <cstdint>

#include "core/economy/CurrencyType.h"

namespace Tarvik {

struct TrophyRoadMilestone {
    int32_t trophiesToUnlock = 0;
    CurrencyType currencyType = CurrencyType::Soft;
    int32_t amount = 0;
    friend bool operator==(const TrophyRoadMilestone&, const TrophyRoadMilestone&) = default;
};

} // namespace Tarvik

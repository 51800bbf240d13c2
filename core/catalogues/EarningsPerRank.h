#pragma once
// What finishing a match of a world at one rank earns.
#include <cstdint>

namespace Tarvik {

struct EarningsPerRank {
    int32_t trophies = 0;
    int32_t softCurrency = 0;
};

} // namespace Tarvik

#pragma once
// The tuning of one held spell; upgrades change it during a match set-up.
#include <cstdint>

namespace Tarvik {

struct SpellData {
    int32_t manaCost = 0;
    float castRadius = 0;
    // Strength factor; only Grow, Shrink, Jump, Subdivide and Attract read it. Subdivide's
    // is a whole number of extra pieces, kept here as a float holding an integer.
    float multiplier = 1;
};

} // namespace Tarvik

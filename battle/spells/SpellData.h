#pragma once
// The tuning of one held spell; upgrades change it during a match set-up.
#include <cstdint>

namespace Tarvik {

struct SpellData {
    int32_t manaCost = 0;
    float castRadius = 0;
};

} // namespace Tarvik

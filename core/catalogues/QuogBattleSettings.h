#pragma once
// The stat gains of one level; a unit's stats are these summed over its levels.
#include <cstdint>

namespace Tarvik {

struct QuogBattleSettings {
    int32_t attack = 0;
    int32_t defence = 0;
    int32_t power = 0;

    QuogBattleSettings& operator+=(const QuogBattleSettings& other) {
        attack += other.attack;
        defence += other.defence;
        power += other.power;
        return *this;
    }
    friend bool operator==(const QuogBattleSettings&, const QuogBattleSettings&) = default;
};

} // namespace Tarvik

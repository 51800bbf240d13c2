/*
 * Names the kinds of reward; RewardItem::FromJson accepts these numbers from assets, so each must
 * keep its meaning.
 */
#pragma once
// What a reward item pays.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class RewardType : int32_t {
    Quog = 0,
    Currency = 1,
    QuogRarity = 2,
    PiggyBank = 3,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::RewardType, {Quog, "Quog"}, {Currency, "Currency"}, {QuogRarity, "QuogRarity"},
                  {PiggyBank, "PiggyBank"})

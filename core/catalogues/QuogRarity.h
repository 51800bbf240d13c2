#pragma once
// How rare a creature type is. Settings spell it by member name.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class QuogRarity : int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
    Absolute = 4,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::QuogRarity, {Common, "Common"}, {Rare, "Rare"}, {Epic, "Epic"},
                  {Legendary, "Legendary"}, {Absolute, "Absolute"})

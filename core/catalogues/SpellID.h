#pragma once
// Spells. Settings ids and saved data spell them by member name.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class SpellID : int {
    Offspring = 0,
    Impulse = 1,
    Grow = 2,
    Explosion = 3,
    Jump = 4,
    Slide = 5,
    Subdivide = 6,
    Tower = 7,
    Attract = 8,
    Fog = 9,
    Mirror = 10,
    Shrink = 11,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::SpellID, {Offspring, "Offspring"}, {Impulse, "Impulse"}, {Grow, "Grow"},
                  {Explosion, "Explosion"}, {Jump, "Jump"}, {Slide, "Slide"}, {Subdivide, "Subdivide"},
                  {Tower, "Tower"}, {Attract, "Attract"}, {Fog, "Fog"}, {Mirror, "Mirror"},
                  {Shrink, "Shrink"})

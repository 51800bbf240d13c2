#pragma once
// One colouring of a creature type. Preset 0 is the human player's.
#include "engine/core/Color.h"

namespace Tarvik {

struct QuogColorPreset {
    engine::Color bodyColor;
    engine::Color eyeColor;
    engine::Color irisColor;
    friend bool operator==(const QuogColorPreset&, const QuogColorPreset&) = default;
};

} // namespace Tarvik

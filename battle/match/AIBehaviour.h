#pragma once
// Personality of a computer side's agent.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class AIBehaviour : int { Aggressive = 0, Passive = 1, Mixed = 2 };

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::AIBehaviour, {Aggressive, "Aggressive"}, {Passive, "Passive"}, {Mixed, "Mixed"})

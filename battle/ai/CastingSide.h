#pragma once
// Which end of a blob a decision casts at.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class CastingSide : int { Left = 0, Right = 1 };

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::CastingSide, {Left, "Left"}, {Right, "Right"})

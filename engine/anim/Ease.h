#pragma once
// Easing functions: progress in [0, 1] to an eased factor (0 at 0, 1 at 1; Back overshoots).
#include "engine/core/EnumNames.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    OutBounce,
};

// Progress outside [0, 1] is clamped first.
float ApplyEase(Ease ease, float progress);

} // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {Linear, "Linear"}, {InQuad, "InQuad"}, {OutQuad, "OutQuad"},
                  {InOutQuad, "InOutQuad"}, {InCubic, "InCubic"}, {OutCubic, "OutCubic"},
                  {InOutCubic, "InOutCubic"}, {InSine, "InSine"}, {OutSine, "OutSine"},
                  {InOutSine, "InOutSine"}, {OutBack, "OutBack"}, {OutBounce, "OutBounce"})

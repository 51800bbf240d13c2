#pragma once
#include "engine/core/EnumNames.h"

namespace engine::ui {

// Where content sits in its rectangle; rows run from the top.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left .. 1 right, and 0 top .. 1 bottom, as layouts measure from the upper-left corner.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float FractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::TextAnchor, {UpperLeft, "UpperLeft"}, {UpperCenter, "UpperCenter"},
                  {UpperRight, "UpperRight"}, {MiddleLeft, "MiddleLeft"}, {MiddleCenter, "MiddleCenter"},
                  {MiddleRight, "MiddleRight"}, {LowerLeft, "LowerLeft"}, {LowerCenter, "LowerCenter"},
                  {LowerRight, "LowerRight"})

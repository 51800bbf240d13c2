#pragma once
// A look laid over a graphic's colours without changing them, such as the greyed-out look of
// a locked item: each drawn colour moves toward `coloring` by `coloringStrength` (clamped to
// [0, 1]), then is multiplied by `multiply`, per channel and alpha included. Because the
// graphic's own colours are never written, taking the look off shows them exactly as set,
// even when game code changed them meanwhile. The default look changes nothing.
#include <algorithm>

#include "engine/core/Color.h"

namespace engine::ui {

struct EffectTint {
    Color coloring{1, 1, 1, 1};
    float coloringStrength = 0;
    Color multiply{1, 1, 1, 1};

    bool IsNone() const { return coloringStrength <= 0 && multiply == Color{1, 1, 1, 1}; }
    Color Apply(Color c) const {
        const float s = std::clamp(coloringStrength, 0.0f, 1.0f);
        return {(c.r + (coloring.r - c.r) * s) * multiply.r, (c.g + (coloring.g - c.g) * s) * multiply.g,
                (c.b + (coloring.b - c.b) * s) * multiply.b, (c.a + (coloring.a - c.a) * s) * multiply.a};
    }
    friend bool operator==(const EffectTint&, const EffectTint&) = default;
};

} // namespace engine::ui

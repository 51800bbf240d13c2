#pragma once
// Margins from each screen edge that keep the interface clear of notches, rounded corners
// and gesture bars, and the arithmetic that turns the screen's safe area into them.
#include <string>

#include "engine/ui/Rect.h"

namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace Tarvik::KSafeAreaHelper {

struct SafeAreaOffsets {
    float left = 0, right = 0, bottom = 0, top = 0;
    friend bool operator==(const SafeAreaOffsets&, const SafeAreaOffsets&) = default;
};

class Utils {
public:
    // In screen pixels, from the screen's effective safe area.
    static SafeAreaOffsets GetSafeAreaOffsets();
    // The same for a given screen size and safe area (pixels, y up).
    static SafeAreaOffsets OffsetsFor(float screenWidth, float screenHeight, const engine::ui::Rect& safeArea);
    // In the units of `transform` under `rootCanvas`: pixels divided by the canvas's scale
    // factor and by the transform's own scale below the canvas, per axis; an axis whose
    // factor is 0 (or not finite) gives 0. No canvas gives all 0.
    static SafeAreaOffsets GetScaledSafeAreaOffsets(const engine::ui::RectTransform* transform,
                                                    const engine::ui::Canvas* rootCanvas);
    // The rectangle's screen rectangle, whole or inset by offsets given in screen pixels.
    static engine::ui::Rect GetScreenRect(const engine::ui::RectTransform* rect);
    static engine::ui::Rect GetScreenRect(const engine::ui::RectTransform* rect, const SafeAreaOffsets& offsets);
    // "Panel (left, top)": the prefix and the set sides in brackets; the prefix alone when none is set.
    static std::string GenerateName(const std::string& prefix, bool left, bool right, bool bottom, bool top);
};

} // namespace Tarvik::KSafeAreaHelper

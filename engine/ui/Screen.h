#pragma once
// What the platform tells the UI about the display: size in pixels, pixel density and the
// safe area. Screen pixels are y-up with the origin at the lower-left corner, like the rest
// of the UI; the input bridge and the painter flip y for a y-down display.
//
// Safe-area policy:
// - The platform reports the safe area as a rectangle in screen pixels after it sets the
//   size (a new size resets the reported area to the whole screen until reported again).
// - A simulated safe area, given as insets from the four edges (a notch is a top inset),
//   replaces the reported one while it is set and survives resizes, so desktop runs and
//   tests can stand in for a phone.
// - The toolkit insets nothing by itself. Safe-area containers of the game read
//   safeArea() on their layout pass; every change here marks all layouts for rebuild.
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// Margins from each screen edge, in pixels.
struct ScreenInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float density = 1.0f; // pixels per density-independent point
    Rect safeArea{0, 0, 1080, 1920};
};

class Screen {
public:
    static int width();
    static int height();
    static float density();
    // The effective safe area: the simulated one when set, else the reported one,
    // always clipped to the screen.
    static Rect safeArea();
    static ScreenInfo info(); // with the effective safe area

    // A size below one pixel is raised to one (with a warning) so scales stay finite.
    static void SetSize(int width, int height);
    static void SetDensity(float density);
    static void SetReportedSafeArea(const Rect& area);
    static void SetSimulatedSafeArea(const ScreenInsets& insets);
    static void ClearSimulatedSafeArea();
    static bool hasSimulatedSafeArea();

    // Rises with every change, so the UI can notice one without callbacks.
    static long version();
    // Back to 1080 x 1920, density 1, the whole screen safe. For tests.
    static void Reset();
};

} // namespace engine::ui

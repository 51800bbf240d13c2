/*
 * Holds the display's size, density and safe area in one shared state and answers queries from it.
 * The setters write that state and raise the version counter, which a reader can compare with the
 * number it last saw. The effective safe area is not stored but worked out on each query, from the
 * simulated insets if set, otherwise from the reported rectangle.
 */
#include "engine/ui/Screen.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
struct State {
    ScreenInfo info;
    std::optional<ScreenInsets> simulated;
    long version = 0;
};
State& S() {
    static State s;
    return s;
}
Rect Whole() { return {0, 0, static_cast<float>(S().info.width), static_cast<float>(S().info.height)}; }
} // namespace

int Screen::width() { return S().info.width; }
int Screen::height() { return S().info.height; }
float Screen::density() { return S().info.density; }

Rect Screen::safeArea() {
    const Rect whole = Whole();
    // The insets are applied to the present size, so they follow a resize: 1080 x 1920 with a top
    // inset of 100 gives a 1080 x 1820 area at the origin.
    if (const auto& in = S().simulated) {
        const Rect r{in->left, in->bottom, whole.width - in->left - in->right, whole.height - in->bottom - in->top};
        return Rect::Intersect(r, whole);
    }
    return Rect::Intersect(S().info.safeArea, whole);
}

ScreenInfo Screen::info() {
    ScreenInfo i = S().info;
    i.safeArea = safeArea();
    return i;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is not usable; raised to at least 1x1");
        width = width < 1 ? 1 : width;
        height = height < 1 ? 1 : height;
    }
    S().info.width = width;
    S().info.height = height;
    // Must follow the two size writes, because Whole() reads them.
    S().info.safeArea = Whole();
    ++S().version;
}

void Screen::SetDensity(float density) {
    // The negated test also rejects NaN, which compares false with everything.
    if (!(density > 0)) {
        Log::Warning("Screen density must be positive; kept at " + std::to_string(S().info.density));
        return;
    }
    S().info.density = density;
    ++S().version;
}

void Screen::SetReportedSafeArea(const Rect& area) {
    S().info.safeArea = area;
    ++S().version;
}

void Screen::SetSimulatedSafeArea(const ScreenInsets& insets) {
    S().simulated = insets;
    ++S().version;
}

void Screen::ClearSimulatedSafeArea() {
    S().simulated.reset();
    ++S().version;
}

bool Screen::hasSimulatedSafeArea() { return S().simulated.has_value(); }
long Screen::version() { return S().version; }

void Screen::Reset() {
    S().info = ScreenInfo{};
    S().simulated.reset();
    ++S().version;
}

} // namespace engine::ui

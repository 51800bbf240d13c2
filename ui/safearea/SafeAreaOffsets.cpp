/*
 * Turns the screen's safe area into margins per edge, first in pixels and then in the units of a
 * given transform, and offers helpers for inset screen rectangles and for names. OffsetsFor does
 * the pixel arithmetic on plain values; GetSafeAreaOffsets feeds it the current screen, and
 * GetScaledSafeAreaOffsets converts that result.
 */
#include "ui/safearea/SafeAreaOffsets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik::KSafeAreaHelper {

SafeAreaOffsets Utils::OffsetsFor(float screenWidth, float screenHeight, const engine::ui::Rect& safe) {
    // On a screen of 1000 by 2000 with a safe area from y 40 to 1900, the bottom is 40, the top
    // 100 and the sides 0. A safe area reaching past an edge gives 0 there, not a negative margin.
    return {std::max(safe.xMin(), 0.0f), std::max(screenWidth - safe.xMax(), 0.0f), std::max(safe.yMin(), 0.0f),
            std::max(screenHeight - safe.yMax(), 0.0f)};
}

SafeAreaOffsets Utils::GetSafeAreaOffsets() {
    return OffsetsFor(static_cast<float>(engine::ui::Screen::width()), static_cast<float>(engine::ui::Screen::height()),
                      engine::ui::Screen::safeArea());
}

SafeAreaOffsets Utils::GetScaledSafeAreaOffsets(const engine::ui::RectTransform* transform,
                                                const engine::ui::Canvas* rootCanvas) {
    if (!transform || !rootCanvas) return {};
    const SafeAreaOffsets o = GetSafeAreaOffsets();
    const engine::Vector2 own = transform->transform().lossyScale();
    const engine::Vector2 canvas = rootCanvas->transform().lossyScale();
    // Screen pixels per unit of the transform, per axis.
    const float k = rootCanvas->scaleFactor();
    // Dividing by the canvas's scale leaves the transform's scale below it. With a scale factor of
    // 2 and a transform at half the canvas's scale, the factor is 1 and 90 pixels stay 90 units;
    // at the canvas's own scale it is 2 and they become 45.
    const auto factor = [k](float ownScale, float canvasScale) { return canvasScale != 0 ? ownScale / canvasScale * k : 0.0f; };
    const float fx = factor(own.x, canvas.x), fy = factor(own.y, canvas.y);
    const auto divide = [](float value, float f) {
        const float r = f != 0 ? value / f : 0.0f;
        return std::isfinite(r) ? r : 0.0f;
    };
    return {divide(o.left, fx), divide(o.right, fx), divide(o.bottom, fy), divide(o.top, fy)};
}

engine::ui::Rect Utils::GetScreenRect(const engine::ui::RectTransform* rect) {
    return rect ? rect->screenRect() : engine::ui::Rect{};
}

engine::ui::Rect Utils::GetScreenRect(const engine::ui::RectTransform* rect, const SafeAreaOffsets& offsets) {
    const engine::ui::Rect whole = GetScreenRect(rect);
    // The origin moves by the left and bottom offsets, so the size must lose both opposite
    // margins: a width of 100 with 10 left and 20 right starts at 10 and is 70 wide.
    return {whole.x + offsets.left, whole.y + offsets.bottom, whole.width - offsets.left - offsets.right,
            whole.height - offsets.bottom - offsets.top};
}

std::string Utils::GenerateName(const std::string& prefix, bool left, bool right, bool bottom, bool top) {
    std::vector<std::string> sides;
    if (left) sides.emplace_back("left");
    if (right) sides.emplace_back("right");
    if (bottom) sides.emplace_back("bottom");
    if (top) sides.emplace_back("top");
    if (sides.empty()) return prefix;
    std::string joined;
    // The separator goes in front of each side except the first.
    for (size_t i = 0; i < sides.size(); ++i) joined += (i ? ", " : "") + sides[i];
    return prefix + " (" + joined + ")";
}

} // namespace Tarvik::KSafeAreaHelper

#pragma once
// What layout needs to know about art and fonts: sprite sizes and text extents. The
// renderer installs the real answers; without it a rough estimate stands in (no sprite
// sizes; glyphs half an em wide, lines 1.2 em high), enough for headless runs.
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/ui/Painter.h"

namespace engine::ui {

class UiMetrics {
public:
    virtual ~UiMetrics() = default;
    // The sprite's size in pixels (one canvas unit per pixel); nullopt when unknown.
    virtual std::optional<Vector2> SpriteSize(const std::string& path) = 0;
    // The extent of the text at style.fontSize (canvas units); maxWidth <= 0: no wrapping.
    virtual Vector2 MeasureText(const std::string& text, const TextStyle& style, float maxWidth) = 0;

    // Null restores the estimate. The installer keeps ownership.
    static void Install(UiMetrics* metrics);
    static UiMetrics& Get();
};

} // namespace engine::ui

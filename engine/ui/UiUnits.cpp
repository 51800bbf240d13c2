#include "engine/ui/UiUnits.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
float ScaleOf(const Canvas* canvas) {
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    // The scale comes from a screen of at least one pixel, so it is positive; guard anyway.
    return s > 0 ? s : 1.0f;
}
} // namespace

Vector2 UiUnits::FromScreen(Vector2 screenPixels, const Canvas* canvas) { return screenPixels / ScaleOf(canvas); }

Vector2 UiUnits::ToScreen(Vector2 uiUnits, const Canvas* canvas) { return uiUnits * ScaleOf(canvas); }

Vector2 UiUnits::FromScreen(Vector2 screenPixels, const RectTransform* onCanvasOf) {
    return FromScreen(screenPixels, onCanvasOf ? onCanvasOf->canvas() : nullptr);
}

Vector2 UiUnits::FromCamera(Vector2 worldPoint, const Camera& camera, const Canvas* canvas) {
    return FromScreen(camera.WorldToScreenPoint(worldPoint), canvas);
}

} // namespace engine::ui

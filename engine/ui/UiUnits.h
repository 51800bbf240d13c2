#pragma once
// One rule for positions handed to UI code: UI units are screen pixels divided by the scale
// factor of the canvas the UI lives on. They are the space RectTransform world positions use
// (origin at the screen's lower-left corner, y up), so a point converted here and given to
// Transform::SetPosition lands on the same screen pixel at any window size.
//
// Callers convert where the point comes from: a pointer or a screen rectangle gives pixels,
// a unit on the battlefield gives a camera's world point.
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class UiUnits {
public:
    // A canvas of null stands for a scale of 1.
    static Vector2 FromScreen(Vector2 screenPixels, const Canvas* canvas);
    static Vector2 ToScreen(Vector2 uiUnits, const Canvas* canvas);
    // The same for the canvas at the root of `onCanvasOf` (a scale of 1 without one).
    static Vector2 FromScreen(Vector2 screenPixels, const RectTransform* onCanvasOf);
    // A camera's world point (a unit's position) in UI units of the canvas.
    static Vector2 FromCamera(Vector2 worldPoint, const Camera& camera, const Canvas* canvas);
};

} // namespace engine::ui

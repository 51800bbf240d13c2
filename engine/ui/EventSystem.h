#pragma once
// Routes pointer samples to UI objects, once per frame after input is polled.
//
// Raycasts go through the canvases from the top (highest sort order; among equals the
// later canvas), and within a canvas from the last drawn (later siblings and children
// above their parents). A graphic is hit when it is active and enabled, has raycastTarget
// on, contains the point, lies inside every RectMask above it and no enabled CanvasGroup
// above it (or on it) has blocksRaycasts off.
//
// Each event goes to the hit object or its nearest ancestor with an enabled component
// implementing the handler (every such component on that object receives it).
//
// Per pointer:
// - Began: enter/exit, PointerDown; the press is held by the object that handled the down
//   (or, lacking one, the click handler above the hit); the drag receiver is found too.
// - Moved: enter/exit; once the pointer is dragThreshold pixels from the press, BeginDrag
//   to the drag receiver (the press stops being a click), then Drag on every move.
// - Ended: PointerUp to the pressed object; Click when it is also the click handler under
//   the pointer and no drag began; Drop to the drop handler under the pointer and EndDrag
//   to the drag receiver when a drag ran; a touch then exits everything it entered.
// - Canceled: PointerUp and EndDrag without click or drop; exits.
// The pressed and dragged objects keep their events (capture) wherever the pointer goes.
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class EventSystem {
public:
    // Runs Canvas::UpdateCanvases, then delivers the samples in order. Touch pointers that
    // ended in the previous call are forgotten first.
    static void Process(const std::vector<PointerSample>& samples);
    // Whether the pointer is over a raycast target (as of the last Process). True for a
    // touch in the call in which it ended, so a release on UI can be told apart too.
    static bool IsPointerOverUI(int pointerId);
    // The topmost graphic under a screen point, now.
    static RaycastResult Raycast(Vector2 screenPoint);

    // Pixels the pointer travels from the press before a drag begins (default 10).
    static float dragThreshold();
    static void SetDragThreshold(float pixels); // negative values are treated as 0
    // Forgets every pointer without sending events. For tests and scene changes.
    static void Reset();
};

} // namespace engine::ui

#pragma once
// Pointer input, polled once per frame before World::Frame. The mouse's left button acts as
// one touch with id 0; screen touches get ids from 1 (the lowest free). Positions are screen
// points (pixels from the bottom-left, y up), as the camera uses them.
//
// A touch changes phase at most once per frame: a press and release within one frame show
// as Began, then Ended on the next frame, so no phase is ever skipped.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// What the window system tells the game besides pointer input.
enum class SystemEvent { Quit, FocusLost, FocusGained, Minimised, Restored };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement this frame
    Vector2 startPosition;  // where it began
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMouseTouchId = 0;
    static constexpr int kMouseButtons = 3; // 0 left, 1 right, 2 middle

    // Starts an input frame: touches that ended last frame go, the rest turn Stationary, the
    // wheel and button edges clear; then queued events (SDL's and injected ones) apply.
    // SDL's quit asks Application::Quit; focus and minimising reach World::NotifyFocus and
    // World::NotifyPause; window resizes reach the Display.
    static void Poll();
    // Forgets every touch, button and queued event.
    static void Reset();

    static int touchCount();
    static const Touch& GetTouch(int index); // by index in touchCount(), in order of beginning
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button); // pressed this frame
    static bool GetMouseButtonUp(int button);   // released this frame
    // Wheel movement this frame (y > 0: away from the user), in scroll units: one notch of a
    // mouse wheel from the window system is kWheelNotch, the scale of a drag in pixels, so
    // scroll views and the camera zoom move about as much for a notch as for a short drag.
    static constexpr float kWheelNotch = 50;
    static Vector2 mouseScrollDelta();

    // Tests and tools: events queued as if SDL had sent them, applied by the next Poll.
    static void InjectTouchBegin(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchEnd(int fingerId, Vector2 position);
    // A press at `from`, `steps` moves evenly to `to`, and a release there; with the one-change-
    // per-frame rule this plays over steps + 2 polls.
    static void InjectDrag(int fingerId, Vector2 from, Vector2 to, int steps = 4);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseButton(int button, bool down, Vector2 position);
    static void InjectWheel(Vector2 delta); // in scroll units, as mouseScrollDelta reports them
    static void InjectSystemEvent(SystemEvent event);
};

} // namespace engine

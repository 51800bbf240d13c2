#pragma once
// The developer's debug interface (Dear ImGui). Game code adds draw callbacks that call ImGui
// widgets; they run once per rendered frame while a window is open, and headless only when
// asked (for screenshots of the debug tools).
//
// ImGui takes the pointer from the window's events as the game's input reads them (pushed
// events included), not from the system's cursor, so tests and tools can click its widgets.
#include <functional>

#include "engine/core/Subscription.h"

struct ImFont;

namespace engine {

class DebugGui {
public:
    // Dropping the token removes the callback.
    [[nodiscard]] static Subscription Add(std::function<void()> draw);
    static void SetShownWhenHeadless(bool shown);
    static bool shownWhenHeadless();
    // The debug interface has the pointer (it is over a debug window, or drags one): the game
    // should ignore it.
    static bool WantsPointer();
    // DejaVu Sans at a pixel size, for ImGui::PushFont. A size asked for the first time is
    // added before the next frame: null until then (draw with the default font meanwhile).
    static ImFont* Font(float pixelSize);
};

} // namespace engine

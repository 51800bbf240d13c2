#pragma once
// The developer's debug interface (Dear ImGui). Game code adds draw callbacks that call ImGui
// widgets; they run once per rendered frame while a window is open, and headless only when
// asked (for screenshots of the debug tools).
#include <functional>

#include "engine/core/Subscription.h"

namespace engine {

class DebugGui {
public:
    // Dropping the token removes the callback.
    [[nodiscard]] static Subscription Add(std::function<void()> draw);
    static void SetShownWhenHeadless(bool shown);
    static bool shownWhenHeadless();
    // The debug interface has the pointer (a click on a debug window): the game should ignore it.
    static bool WantsPointer();
};

} // namespace engine

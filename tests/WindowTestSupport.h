#pragma once
// The game's real window on SDL's dummy video driver (no display needed), and mouse and
// window events pushed into SDL's queue as the desktop would send them, so they take the
// same way through Input::Poll as a person's mouse does.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

// The display's window, as the render back end hands it out (its header needs SDL's own
// include path, which the tests do not have).
namespace engine::render_internal {
SDL_Window* Window();
}

namespace window_test {

// A window as the game opens it (the default size unless told otherwise).
inline bool OpenWindow(const engine::DisplayOptions& options = {}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Drawing in software keeps the system's GL libraries (and what they leak) out of the tests.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return engine::Display::Open(options);
}

inline void CloseWindow() {
    engine::Display::Close();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

inline SDL_Window* Window() { return engine::render_internal::Window(); }

// Where a screen point (pixels from the bottom-left) is in window points from the top-left,
// the way SDL reports the mouse.
inline SDL_Point WindowPointOf(engine::Vector2 screen) {
    const float k = engine::Display::pixelsPerPoint();
    return {static_cast<int>(screen.x / k), static_cast<int>((static_cast<float>(engine::Display::height()) - screen.y) / k)};
}

inline void PushMouseMove(SDL_Point at, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(Window());
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = at.x;
    e.motion.y = at.y;
    SDL_PushEvent(&e);
}

inline void PushMouseButton(SDL_Point at, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(Window());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
}

inline void PushWheel(float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(Window());
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

// A left click at a window point as a person makes it: the pointer moves there, presses and
// lets go, with `frames(n)` playing n frames of the test's own loop between the steps.
template <class Frames>
void ClickAt(SDL_Point at, Frames&& frames, int framesAfter = 2) {
    PushMouseMove(at, false);
    frames(1);
    PushMouseButton(at, true);
    frames(1);
    PushMouseButton(at, false);
    frames(framesAfter);
}

// The frame drawn once more and saved as DIR/NAME.png, for the tests that take pictures on
// demand; with no folder there is nothing to take.
inline bool SaveShot(const std::filesystem::path& dir, const std::string& name) {
    if (dir.empty()) return true;
    std::filesystem::create_directories(dir);
    engine::RenderSystem::RenderFrame();
    return engine::Display::SaveScreenshot((dir / (name + ".png")).string());
}

// What SDL sends when the last window is closed.
inline void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace window_test

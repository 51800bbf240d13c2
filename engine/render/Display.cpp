/*
 * Owns the one SDL window or offscreen surface the program draws to, with its renderer, and reads
 * finished frames back as pixels or PNG files. All functions share the single State behind S().
 * Open() starts with Close() and ends by measuring the output and attaching the debug GUI;
 * DestroyRenderer() is the common teardown for closing and for a headless resize. Sprites are
 * queued elsewhere, so whatever presents or reads the frame flushes them first.
 */
#include "engine/render/Display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/internal/RenderBackend.h"

namespace engine {
namespace {
struct State {
    bool open = false;
    bool headless = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr; // headless only
    bool ownsVideo = false;
    // Moves on whenever a renderer is made or torn down, so a value remembered from earlier tells
    // that textures made then belong to a renderer that is gone.
    long generation = 0;
    int width = Display::kDefaultWidth;
    int height = Display::kDefaultHeight;
    float pixelsPerPoint = 1;
};
State& S() {
    static State s;
    return s;
}

// Makes the surface first, as the software renderer draws into it. On failure both pointers are
// left null, the size is untouched and the caller must not go on drawing.
bool CreateOffscreen(int w, int h) {
    State& s = S();
    s.target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s.target) {
        Log::Error(std::string("The offscreen surface cannot be created: ") + SDL_GetError());
        return false;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.target);
    if (!s.renderer) {
        Log::Error(std::string("The software renderer cannot be created: ") + SDL_GetError());
        SDL_FreeSurface(s.target);
        s.target = nullptr;
        return false;
    }
    ++s.generation;
    s.width = w;
    s.height = h;
    s.pixelsPerPoint = 1;
    return true;
}

// A portrait window taller than the screen would have its top and its buttons cut off, out of
// the mouse's reach: it shrinks, keeping its proportions, into the usable area of the primary
// screen, with room left for the window's frame.
std::pair<int, int> FitToScreen(int w, int h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {w, h};
    const float room = 0.9f;
    // The tighter side decides, and 1 caps it so that a window is never enlarged. A 540x960 window
    // on a 1920x800 usable area gets min(1, 3.2, 0.75) = 0.75 and opens as 405x720.
    const float k = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(w),
                              room * static_cast<float>(usable.h) / static_cast<float>(h)});
    if (k >= 1.0f) return {w, h};
    const int fw = std::max(1, static_cast<int>(static_cast<float>(w) * k));
    const int fh = std::max(1, static_cast<int>(static_cast<float>(h) * k));
    Log::Info("The window is " + std::to_string(fw) + "x" + std::to_string(fh) + " instead of " + std::to_string(w) + "x" +
              std::to_string(h) + " to fit the screen (" + std::to_string(usable.w) + "x" + std::to_string(usable.h) + ")");
    return {fw, fh};
}

// The order matters: the debug GUI and the sprite textures hold objects of the renderer and go
// while it still exists, and the surface is freed last because the renderer draws into it. Null
// checks let this run when nothing, or only part, was created.
void DestroyRenderer() {
    State& s = S();
    render_internal::DebugGuiDetach();
    render_internal::DropSpriteTextures();
    render_internal::FlushSprites(); // into the surface that is going away
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.target) SDL_FreeSurface(s.target);
    s.target = nullptr;
    ++s.generation;
}
} // namespace

namespace render_internal {
// Code that draws directly gets the renderer through here: the queued sprites are drawn first, so
// what it draws lands on top of them.
SDL_Renderer* Renderer() {
    FlushSprites();
    return S().renderer;
}
// Skips the flush, so it can be called while sprites are being flushed without entering the flush
// again.
SDL_Renderer* RendererForSprites() { return S().renderer; }
SDL_Window* Window() { return S().window; }
long Generation() { return S().generation; }
int OutputWidth() { return S().width; }
int OutputHeight() { return S().height; }
SDL_Surface* SoftwareTarget() { return S().target; }
} // namespace render_internal

bool Display::Open(const DisplayOptions& options) {
    Close();
    State& s = S();
    const int w = std::max(1, options.width);
    const int h = std::max(1, options.height);
    // Events serve the input poll in both modes; they need no display.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::Warning(std::string("SDL events are unavailable: ") + SDL_GetError());
    if (options.headless) {
        if (!CreateOffscreen(w, h)) return false;
        s.headless = true;
    } else {
        // SDL reads this hint when a texture is created, so it is set before any texture exists.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Touches arrive as touches; without this SDL would also replay them as mouse clicks.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("The video system cannot start: ") + SDL_GetError());
            return false;
        }
        // Recorded at once, so that Close() on the failure paths below also shuts the video system
        // down.
        s.ownsVideo = true;
        const auto [fitW, fitH] = FitToScreen(w, h);
        // With high DPI allowed the drawable area may have more pixels than the size asked for
        // here; RefreshSize() finds the real one.
        s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fitW, fitH,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!s.window) {
            Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
            Close();
            return false;
        }
        // Index -1 takes the first driver that supports the requested flags.
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
        if (!s.renderer) {
            Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software.");
            s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!s.renderer) {
            Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
            Close();
            return false;
        }
        ++s.generation;
        s.headless = false;
    }
    // Set before RefreshSize(), which does nothing while the display is not open.
    s.open = true;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    RefreshSize();
    render_internal::DebugGuiAttach();
    return true;
}

// Can be called in any state, also from a half-finished Open(): each step checks whether its part
// exists. The renderer goes before its window, and the window before the video system.
void Display::Close() {
    State& s = S();
    DestroyRenderer();
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    if (s.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.ownsVideo = false;
    if (s.open) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // SDL keeps some process-wide services (its desktop bus link) until a full quit.
    if (s.open && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    // Cleared only now, because the two checks above still need to know whether the display had
    // been open.
    s.open = false;
    s.headless = false;
    s.width = kDefaultWidth;
    s.height = kDefaultHeight;
    s.pixelsPerPoint = 1;
}

bool Display::IsOpen() { return S().open; }
bool Display::IsHeadless() { return S().open && S().headless; }
int Display::width() { return S().width; }
int Display::height() { return S().height; }
float Display::pixelsPerPoint() { return S().pixelsPerPoint; }

// Gives 0 when the density is unknown: without a window, or when SDL cannot tell it. Callers must
// handle that before dividing by it.
float Display::dpi() {
    const State& s = S();
    if (!s.window) return 0;
    float diagonal = 0;
    const int index = SDL_GetWindowDisplayIndex(s.window);
    if (index < 0 || SDL_GetDisplayDPI(index, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

// Headless, the size is in pixels and the picture drawn so far is lost with the old surface. With
// a window it is in window points and is not fitted to the screen as in Open().
void Display::Resize(int width, int height) {
    State& s = S();
    if (!s.open) return;
    width = std::max(1, width);
    height = std::max(1, height);
    if (s.headless) {
        // A software renderer draws into one surface for good: a new size needs a new pair.
        DestroyRenderer();
        if (!CreateOffscreen(width, height)) {
            s.open = false;
            return;
        }
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        // DestroyRenderer() detached the debug GUI, so it is attached again to the new renderer.
        render_internal::DebugGuiAttach();
    } else {
        SDL_SetWindowSize(s.window, width, height);
    }
    RefreshSize();
}

void Display::RefreshSize() {
    State& s = S();
    if (!s.open || !s.renderer) return;
    int w = 0, h = 0;
    // A failed or zero answer keeps the last good size, so width and height stay at least 1 and
    // can be divided by.
    if (SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        s.width = w;
        s.height = h;
    }
    if (s.window) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(s.window, &pw, &ph);
        // A window 540 points wide with 1080 pixels of output gives 2. Without a window the ratio
        // stays at the 1 set by CreateOffscreen().
        s.pixelsPerPoint = pw > 0 ? static_cast<float>(s.width) / static_cast<float>(pw) : 1.0f;
    }
}

void Display::Present() {
    render_internal::FlushSprites();
    // Headless there is nothing to swap: after the flush the frame is already in the surface.
    if (S().open && !S().headless) SDL_RenderPresent(S().renderer);
}

bool Display::SaveScreenshot(const std::string& path) {
    State& s = S();
    if (!s.open) {
        Log::Error("No frame to save as " + path + ": no display is open");
        return false;
    }
    // What the screen shows is opaque, so the picture is read without alpha.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
        SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
    // Sprites still queued would be missing from the picture.
    render_internal::FlushSprites();
    if (!shot || SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
        Log::Error("The frame cannot be read for " + path + ": " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        Log::Error("The screenshot cannot be written to " + path + ": " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

Color Display::ReadPixel(int x, int y) {
    State& s = S();
    if (!s.open || x < 0 || y < 0 || x >= s.width || y >= s.height) return {0, 0, 0, 1};
    // Callers count y from the bottom, SDL from the top: in a frame 960 high, y = 0 reads row 959.
    // Points outside the frame were turned away above with opaque black, the same answer a failed
    // read gives.
    SDL_Rect r{x, s.height - 1 - y, 1, 1};
    // Read like a screenshot: the screen is opaque whatever alpha the back buffer kept.
    Uint8 rgb[4] = {0, 0, 0, 0};
    render_internal::FlushSprites();
    if (SDL_RenderReadPixels(s.renderer, &r, SDL_PIXELFORMAT_RGB24, rgb, 4) != 0) return {0, 0, 0, 1};
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1};
}

// Pixels come as three bytes each, top row first, with no padding between rows. The size is filled
// in only after a successful read, so a closed display or a failed read yields a default image.
RgbImage RgbImage::FromFrame() {
    State& s = S();
    RgbImage image;
    if (!s.open) return image;
    render_internal::FlushSprites();
    image.pixels.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 3);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), s.width * 3) != 0) {
        Log::Error(std::string("The frame cannot be read: ") + SDL_GetError());
        return {};
    }
    image.width = s.width;
    image.height = s.height;
    return image;
}

RgbImage RgbImage::FromPng(const std::string& path) {
    RgbImage image;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    // Whatever format the file has becomes RGB24, to match FromFrame(). A file that did not load
    // skips the conversion and ends in the same error below.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr, &SDL_FreeSurface);
    if (!rgb) {
        Log::Error("The picture " + path + " cannot be read: " + IMG_GetError());
        return image;
    }
    image.width = rgb->w;
    image.height = rgb->h;
    image.pixels.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
    // Copied row by row because SDL may pad its rows: 5 pixels take 15 bytes, but the surface's
    // pitch can be 16.
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w) * 3,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch),
                    static_cast<size_t>(rgb->w) * 3);
    return image;
}

} // namespace engine

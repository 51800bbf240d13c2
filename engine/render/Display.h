#pragma once
// The game's one output: a resizable, high-DPI aware window, or (headless) an offscreen
// surface drawn by the software renderer, so frames can be rendered and saved without a
// display. Screen points are drawable pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

struct DisplayOptions {
    int width = 540; // window size in points (headless: pixels); portrait phone proportions
    int height = 960;
    bool headless = false;
    std::string title = "Quogs";
};

class Display {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Replaces any open display. False, with a log line, when it cannot be opened. A window
    // larger than the screen's usable area is shrunk to fit it, keeping its proportions.
    static bool Open(const DisplayOptions& options);
    static void Close();
    static bool IsOpen();
    static bool IsHeadless();

    // Drawable size in pixels; the default size while no display is open.
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Drawable pixels per window point (above 1 on high-DPI screens).
    static float pixelsPerPoint();
    // Dots per inch of the window's screen; 0 when unknown (headless, or the system does not say).
    static float dpi();

    // Headless: a new offscreen surface of that many pixels. Window: the window's size in points.
    static void Resize(int width, int height);
    // Picks up a size change of the window (the input poll calls it on resize events).
    static void RefreshSize();

    // Shows the frame drawn since the last present (nothing to do headless).
    static void Present();
    // Writes the frame drawn so far as a PNG (call it before Present). False with a log line
    // when there is no display or the file cannot be written.
    static bool SaveScreenshot(const std::string& path);
    // The colour of one drawn pixel at a screen point, always opaque (black outside or without a display).
    static Color ReadPixel(int x, int y);
};

// A picture as 8-bit RGB rows, top row first: a drawn frame or a PNG file, for comparing them.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 3

    // The frame drawn so far; empty without a display.
    static RgbImage FromFrame();
    // Empty, with a log line, when the file cannot be read.
    static RgbImage FromPng(const std::string& path);
    bool empty() const { return pixels.empty(); }
};

} // namespace engine

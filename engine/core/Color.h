#pragma once

namespace engine {

// Linear RGBA, each channel in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine

#pragma once
// Sprites by resource path: "Sprites/Quog/Body" is data/Sprites/Quog/Body.png or .svg (a path
// with its extension, or an absolute one, is taken as it stands). Loaded once and cached; a
// missing sprite logs once and draws as a magenta placeholder.
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

class Sprites {
public:
    // Natural size: this many sprite pixels make one world unit.
    static constexpr float kPixelsPerUnit = 100;

    static bool Exists(std::string_view path);
    // Size in pixels; zero for a missing sprite.
    static Vector2 PixelSize(std::string_view path);
    // Forgets every loaded sprite (the next use loads and, if missing, logs again).
    static void ClearCache();
};

} // namespace engine

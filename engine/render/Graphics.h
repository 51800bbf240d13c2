#pragma once
// Immediate drawing into the current frame, in screen points (pixels, origin bottom-left,
// y up). The renderer components draw through this; screen-space interfaces may too.
// Everything is a no-op while no display is open.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Material;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: bottom-left corner
};

struct SpriteDraw {
    Vector2 position;            // where the pivot lands
    Vector2 size;                // in pixels
    Vector2 pivot{0.5f, 0.5f};   // 0..1 of the size, from the bottom-left
    float rotation = 0;          // degrees, counter-clockwise about the pivot
    bool flipX = false;
    bool flipY = false;
    Color tint{1, 1, 1, 1};      // multiplies the sprite, alpha included
    const Material* material = nullptr;
};

class Graphics {
public:
    static constexpr Color kMissingSpriteColor{1, 0, 1, 1};

    static void Clear(Color color);
    static void FillRect(const Rect& rect, Color color);
    // Any simple polygon, convex or not, in either winding.
    static void FillPolygon(std::span<const Vector2> points, Color color);
    static void FillEllipse(Vector2 center, Vector2 radii, float rotationDegrees, Color color);
    // A missing sprite draws a magenta rectangle of the same placement.
    static void DrawSprite(std::string_view path, const SpriteDraw& draw);

    // Triangles (index triples) covering a simple polygon; empty when it has under 3 points
    // or no area.
    static std::vector<int> Triangulate(std::span<const Vector2> points);
};

} // namespace engine

#pragma once
// The drawn dressing of an arena: the ground shapes on the terrain layer, a grass lip along
// every upward-facing edge with tufts here and there, and a backdrop of sky and hills behind
// the whole arena, in layers that follow the camera at their own pace. Placement is fixed by the outlines (no random draws), so an arena looks
// the same on every run.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace Tarvik {

class Arena;

class ArenaScenery {
public:
    // Edges whose outward normal has at least this upward part get grass.
    static constexpr float kMinUpward = 0.55f;
    // Shares of the camera's motion the backdrop layers follow: the sky stays with the view,
    // the far hills lag a little and the near hills more, so depth shows as the camera pans.
    // The ground itself (share 0) does not follow.
    static constexpr float kSkyParallax = 1.0f;
    static constexpr float kFarHillsParallax = 0.6f;
    static constexpr float kNearHillsParallax = 0.3f;

    struct Edge {
        engine::Vector2 left;  // the end with the smaller x
        engine::Vector2 right;
    };
    // The upward-facing edges of a closed outline of either winding.
    static std::vector<Edge> TopEdges(const std::vector<engine::Vector2>& outline);
    // Adds the dressing under the arena's object; the arena has collected its shapes.
    static void Decorate(Arena& arena);
};

} // namespace Tarvik

#pragma once
// The game's physics layers: names at fixed numbers and the collision matrix, both read from
// the data asset "Settings/PhysicsLayers" at start-up.
//
// Units of every player collide with each other and with the terrain. A ghost unit that is
// opaque sits on its player's "GhostQuogOpaque" layer and collides like a normal unit (the
// per-player layer lets other players' masks find it); in the void it sits on the shared
// "GhostQuog" layer, which meets only the terrain, triggers, water, spell circles and other
// ghosts in the void.
#include <string>
#include <string_view>

#include "engine/physics/PhysicsLayers.h"

namespace Tarvik {

class GameLayers {
public:
    static constexpr std::string_view kAssetPath = "Settings/PhysicsLayers";
    static constexpr int kMaxPlayers = 5;

    static constexpr std::string_view kTerrain = "Terrain";
    static constexpr std::string_view kGhostQuog = "GhostQuog";
    static constexpr std::string_view kQuogPlayerPrefix = "QuogPlayer";
    static constexpr std::string_view kGhostQuogOpaquePrefix = "GhostQuogOpaque";

    // The layer with that name; Default (logged) when no layer has it, so an object is never
    // put on a layer number that does not exist.
    static int Layer(std::string_view name);
    static int Terrain() { return Layer(kTerrain); }
    static int QuogPlayer(int playerIndex) { return Layer(std::string(kQuogPlayerPrefix) + std::to_string(playerIndex)); }
    static int GhostQuogOpaque(int playerIndex) {
        return Layer(std::string(kGhostQuogOpaquePrefix) + std::to_string(playerIndex));
    }
};

// Names the layers and sets the matrix from the asset at `path`, starting from a clean table,
// so it can run again on every start-up. Answers false (logged) when the asset is missing or
// malformed; the engine's defaults (only "Default", everything colliding) then stay.
// A bad entry is logged and skipped. A layer without a "collidesWith" list collides with every
// layer that does not exclude it; a pair listed on one side only is logged and collides.
bool RegisterGameLayers(std::string_view path = GameLayers::kAssetPath);

} // namespace Tarvik

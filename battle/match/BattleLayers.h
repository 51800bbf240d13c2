#pragma once
// The physics layers of a battle and which of them collide. Terrain sits at 11; each side
// has its own unit layer and opaque-ghost layer; the selection triggers of units meet only
// the spell circles, so a crowd of units costs no trigger pairs among themselves.
#include <string>

#include "engine/physics/PhysicsLayers.h"

namespace Tarvik {

class BattleLayers {
public:
    static constexpr int kTerrain = 11;
    static constexpr int kMaxPlayers = 6;
    static constexpr int kFirstPlayerLayer = 12;      // "QuogPlayer0" .. "QuogPlayer5"
    static constexpr int kFirstGhostOpaqueLayer = 18; // "GhostQuogOpaque0" .. "GhostQuogOpaque5"
    static constexpr int kGhostVoid = 24;             // "GhostQuog", shared by every side
    static constexpr int kFinger = 25;                // spell circles
    static constexpr int kQuogSelection = 26;         // the units' selection triggers

    // Names the layers and sets the collision matrix; safe to call again.
    static void Setup();

    static std::string PlayerLayerName(int playerIndex) { return "QuogPlayer" + std::to_string(playerIndex); }
    static std::string GhostOpaqueLayerName(int playerIndex) { return "GhostQuogOpaque" + std::to_string(playerIndex); }
};

} // namespace Tarvik

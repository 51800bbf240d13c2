#pragma once
// The battle's view of the game's physics layers (named and matched by the data asset behind
// GameLayers). The units' selection triggers meet only the spell circles, so a crowd of units
// costs no trigger pairs among themselves.
#include <string>

#include "battle/arena/GameLayers.h"

namespace Tarvik {

class BattleLayers {
public:
    static constexpr int kMaxPlayers = GameLayers::kMaxPlayers;
    // "TutorialDemo": the tutorial popups' demonstration units, drawn inside their popup and
    // never by the battle camera.
    static constexpr int kTutorialDemo = 9;

    // Names the layers and sets the collision matrix; safe to call again.
    static void Setup() { RegisterGameLayers(); }

    static int Terrain() { return GameLayers::Terrain(); }
    static int Finger() { return GameLayers::Layer("Finger"); }
    static int QuogSelection() { return GameLayers::Layer("QuogSelection"); }
    static int GhostVoid() { return GameLayers::Layer(GameLayers::kGhostQuog); }
    static std::string PlayerLayerName(int playerIndex) { return std::string(GameLayers::kQuogPlayerPrefix) + std::to_string(playerIndex); }
    static std::string GhostOpaqueLayerName(int playerIndex) {
        return std::string(GameLayers::kGhostQuogOpaquePrefix) + std::to_string(playerIndex);
    }
};

} // namespace Tarvik

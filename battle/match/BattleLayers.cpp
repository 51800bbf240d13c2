#include "battle/match/BattleLayers.h"

namespace Tarvik {

void BattleLayers::Setup() {
    using engine::PhysicsLayers;
    const auto name = [](int layer, const std::string& text) {
        if (PhysicsLayers::LayerToName(layer) != text) PhysicsLayers::SetLayerName(layer, text);
    };
    name(kTerrain, "Terrain");
    for (int i = 0; i < kMaxPlayers; ++i) {
        name(kFirstPlayerLayer + i, PlayerLayerName(i));
        name(kFirstGhostOpaqueLayer + i, GhostOpaqueLayerName(i));
    }
    name(kGhostVoid, "GhostQuog");
    name(kFinger, "Finger");
    name(kQuogSelection, "QuogSelection");

    // A ghost in the void passes through every unit but still stands on the ground and
    // meets other ghosts in the void.
    PhysicsLayers::SetLayerCollisionMask(kGhostVoid, PhysicsLayers::MaskOf(kTerrain) | PhysicsLayers::MaskOf(kGhostVoid));
    PhysicsLayers::SetLayerCollisionMask(kFinger, PhysicsLayers::MaskOf(kQuogSelection));
    PhysicsLayers::SetLayerCollisionMask(kQuogSelection, PhysicsLayers::MaskOf(kFinger));
}

} // namespace Tarvik

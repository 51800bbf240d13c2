#pragma once
// Builds the battle HUD: a screen canvas laid out for a phone held upright, with the unit
// counters at the top left, the sudden-death countdown at the top centre, the pause button at
// the top right and, at the bottom, the mana bar over the spell buttons; everything but the empty background inside the safe area.
// Also registers the HUD's templates (counter, mana node, spell button, pause menu,
// floating text).
#include <functional>

namespace engine {
class GameObject;
}

namespace Tarvik {

class GUIManager;

class BattleHUD {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // Height of the bottom strip (mana bar and spell row) above the safe area's lower edge,
    // in canvas units: the arena shows play only above it.
    static constexpr float kBottomContainerHeight = 372;

    // Safe to call again.
    static void RegisterTemplates();
    // The HUD canvas with its controller; the controller waits for the match to set it up.
    static GUIManager* Build();
    // Gives the frame-rate overlay's text object its component (it reads the platform
    // services' sampler); installed by app/.
    static inline std::function<void(engine::GameObject& overlay)> s_setupFPS;
};

} // namespace Tarvik

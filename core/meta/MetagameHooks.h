#pragma once
// Where the meta-game object reaches the tutorial framework and the match preparation, which
// come with their own subsystems and install these when they start. Unset hooks are skipped.
#include <functional>

namespace engine {
class GameObject;
}

namespace Tarvik {

struct MetagameHooks {
    // The tutorial step object was just created from its entry's template, before it is
    // parented under "Metagame Info" (the step's Init).
    std::function<void(engine::GameObject* stepObject)> InitStep;
    // The step object is about to be destroyed for a new tutorial arena (the step's Deinitialize).
    std::function<void(engine::GameObject* stepObject)> DeinitializeStep;
    // Prepares the match participants once the tutorial arena is built; reads
    // MetagameInfo::MatchSettingsOverride().
    std::function<void()> PrepareMatch;

    // The one set of hooks, main thread only.
    static MetagameHooks& Installed() {
        static MetagameHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik

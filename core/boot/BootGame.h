#pragma once
// The boot scene's script: every entry into "BootScene" runs the start-up (the one-time wipe
// of untagged saves, the application root, the wait for remote settings, the managers) and
// then routes to the first screen.
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace Tarvik {

class BootGame : public engine::Component {
public:
    void GoTo();
    void GoToStageSelect() { GoToScene("StageSelectScene"); }
    void GoToQuogSelect() { GoToScene("QuogSelectionScene"); }
    void GoToTutorial() { GoToScene("GameplayScene"); }
    void GoToShop() { GoToScene("ShopScene"); }
    static void GoToScene(const std::string& sceneName);

    // Every manager start-up obtains, in order, after the remote settings; installed by app/.
    // Without it only the energy manager and the meta-game object are made.
    static inline std::function<void()> s_createManagers;

protected:
    void Awake() override;

private:
    engine::Routine Load();
};

} // namespace Tarvik

/*
 * Keeps the list of scene names and registers a loader for each with the scene manager. The
 * command line checks --scene against the same list, so a scene missing from it cannot be opened
 * that way.
 */
#include "app/GameScenes.h"

#include "battle/match/GameplayScene.h"
#include "battle/sandbox/SandboxScene.h"
#include "core/boot/BootGame.h"
#include "core/boot/LoadingController.h"
#include "engine/core/World.h"
#include "screens/debug/DebugMenuTestScene.h"
#include "screens/matchmaking/MatchMakingScene.h"
#include "screens/results/ResultScreen.h"
#include "screens/shop/ShopScreen.h"
#include "screens/quogs/QuogSelectionScreen.h"
#include "screens/stages/StageSelectScene.h"

namespace Tarvik {

const std::vector<std::string>& GameSceneNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        "BootScene",   "Loading",     "StageSelectScene", "QuogSelectionScene", "MatchMakingScene",
        "GameplayScene", "ResultScene", "ShopScene",      "SandboxScene",       "DebugMenuTestScene"};
    return names;
}

// The closing loop must stay last: it gives an empty loader to listed names that still have none,
// so the real registrations have to come before it.
void RegisterGameScenes() {
    engine::SceneManager::Register("BootScene", [] { engine::GameObject::Create("BootGame")->AddComponent<BootGame>(); });
    GameplayScene::Register();
    SandboxScene::Register();
    ResultScreen::RegisterScene();
    QuogSelectionScreen::RegisterScene();
    StageSelectScene::Register();
    MatchMakingScene::Register();
    ShopScreen::RegisterScene();
    DebugMenuTestScene::Register();
    engine::SceneManager::Register("Loading", [] { engine::GameObject::Create("Loading")->AddComponent<Loading>(); });
    // Scenes get their contents as their screens are built; until then they load empty.
    for (const auto& name : GameSceneNames())
        if (!engine::World::Get().IsSceneRegistered(name)) engine::SceneManager::Register(name, [] {});
}

} // namespace Tarvik

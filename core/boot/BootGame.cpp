/*
 * Runs start-up as a chain: Awake prepares the save and the root, then starts the Load routine,
 * which waits for the remote settings, makes the managers and ends in GoTo. GoTo picks the first
 * screen from the tutorial progress held by MetagameInfo, and GoToScene hands the change to
 * LoadingController. The order matters, since routing reads the meta-game object and that comes
 * after the settings.
 */
#include "core/boot/BootGame.h"

#include "core/boot/AppController.h"
#include "core/boot/LoadingController.h"
#include "core/catalogues/TutorialDatabase.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {

void BootGame::Awake() {
    // The wipe has to come before AppController::Create, whose creation step looks for a saved
    // tutorial stage; wiping afterwards would undo what that step decided.
    if (!engine::Prefs::HasKey(PreferenceKeys::PlayerPrefsVersion)) {
        U::Log("Clearing data from first soft launch.");
        engine::Prefs::DeleteAll();
    }
    AppController::Create();
    StartRoutine(Load());
    if (engine::Application::isDebugBuild() && engine::World::Get().IsSceneRegistered("DebugMenuTestScene"))
        engine::SceneManager::LoadSceneAsync("DebugMenuTestScene", engine::LoadSceneMode::Additive);
}

engine::Routine BootGame::Load() {
    LocalSettings::instance();
    RemoteSettings& remote = RemoteSettings::instance();
    // There is no timeout: the game stays in the boot scene until loaded() turns true. If it
    // already is, the routine goes on without waiting.
    if (!remote.loaded()) co_await engine::Until([&remote] { return remote.loaded(); });

    if (s_createManagers) {
        s_createManagers();
    } else {
        // No higher layers: the floor's own managers.
        EnergyManager::Instance();
        MetagameInfo::Instance();
    }
    GoTo();
}

void BootGame::GoTo() {
    MetagameInfo* meta = MetagameInfo::Instance();
    if (meta->TutorialStagesFinished()) {
        GoToStageSelect();
        return;
    }
    const TutorialSettings* entry = meta->CurrentTutorialEntry();
    // Without an entry for the current stage no scene is requested, and the boot scene stays up.
    if (!entry) return;
    switch (entry->processorType) {
    case ProcessorType::StageSelectionScreen: GoToStageSelect(); break;
    case ProcessorType::QuogSelectionScreen: GoToQuogSelect(); break;
    case ProcessorType::Gameplay: GoToTutorial(); break;
    case ProcessorType::ShopScreen: GoToShop(); break;
    default: break; // an unknown kind leaves the game in the boot scene
    }
}

void BootGame::GoToScene(const std::string& sceneName) {
    LoadingController& loading = LoadingController::Instance();
    // The relay keeps its actions after use, so an empty one replaces whatever an earlier caller
    // left, which would otherwise run again.
    loading.SetLoadAction([] {});
    // The name is captured by value because the action runs after this function has returned, when
    // the caller's temporary string is gone.
    loading.SetAfterLoadAction([sceneName] { engine::SceneManager::LoadScene(sceneName); });
    loading.Load();
}

} // namespace Tarvik

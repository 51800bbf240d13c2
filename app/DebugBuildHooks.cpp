#include "app/DebugBuildHooks.h"

#include "battle/hud/BattleHUD.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/timers/TimersManager.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "meta/missions/DailyMissionsManager.h"
#include "meta/offers/OffersManager.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/debug/DebugMenu.h"
#include "services/device/FPS.h"

namespace Tarvik {

void InstallDebugBuildHooks() {
    BattleHUD::s_setupFPS = [](engine::GameObject& overlay) { overlay.AddComponent<FPS>(); };
    DebugMenu::s_forgetManagers = [] {
        // Scene-object managers go at the end of the frame, before the boot scene's start-up
        // makes new ones; the others at once, and the next call builds them from the store.
        if (MetagameInfo::HasInstance()) engine::Destroy(MetagameInfo::Instance()->gameObject());
        if (EnergyManager* energy = EnergyManager::Existing()) engine::Destroy(energy->gameObject());
        if (DailyMissionsManager* missions = DailyMissionsManager::Existing()) engine::Destroy(missions->gameObject());
        PiggyBankController::ResetForTests();
        OffersManager::ResetForTests();
        // The countdowns of the old state; the new managers set up their own.
        if (TimersManager* timers = TimersManager::Existing())
            for (TimerId id : engine::EnumValues<TimerId>()) timers->StopTimer(id);
    };
}

} // namespace Tarvik

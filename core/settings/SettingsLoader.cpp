#include "core/settings/SettingsLoader.h"

#include <functional>
#include <string_view>
#include <vector>

#include "core/catalogues/DebugSettings.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/GameSettings.h"
#include "core/catalogues/GenericSettingsAsset.h"
#include "core/catalogues/PopupSettings.h"
#include "core/catalogues/TransitionSettings.h"
#include "core/catalogues/UISettings.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {
namespace {

using LoadFn = std::function<void(std::string_view path)>;

struct LoadStep {
    std::string_view path;
    LoadFn load;
};

// Assets whose own classes are still to come load as plain JSON trees under their root.
LoadFn Tree(std::string_view rootId) {
    return [rootId](std::string_view path) { GenericSettingsAsset::Load(path, rootId); };
}

// The creature and world catalogues load here once they exist.
void LoadQuogsPlaceholder(std::string_view) {}
void LoadWorldsPlaceholder(std::string_view) {}

const std::vector<LoadStep>& LoadSteps() {
    static const std::vector<LoadStep> steps = {
        {"Settings/GameSettings", &GameSettings::Load},
        {"Settings/UISettings", &UISettings::Load},
        {"Settings/DebugSettings", &DebugSettings::Load},
        {"Settings/OfferSettings", Tree("offers")},
        {"Settings/PopupSettings", &PopupSettings::Load},
        {"Settings/TransitionSettings", &TransitionSettings::Load},
        {"Settings/MatchMakingSettings", Tree("matchMacking")},
        {"Settings/Spells/SpellsDatabase", Tree("spell")},
        {"Settings/Upgrades/UpgradesDatabase", Tree("upgrade")},
        {"Settings/Quogs/QuogsDatabase", &LoadQuogsPlaceholder},   // -> QuogsDatabase::Load, root "quog"
        {"Settings/Worlds/WorldsDatabase", &LoadWorldsPlaceholder}, // -> WorldsDatabase::Load, root "world"
        {"Settings/Notifications/NotificationsSettings", Tree("notification")},
        {"Settings/DailyMissionsSettings", Tree("dailyMissions")},
        {"Settings/QPRewardsSettings", Tree("qprewards")},
        {"Settings/GachaSettings", Tree("gacha")},
        {"Settings/AdsSettings", Tree("ads")},
        {"Settings/InAppSettings", Tree("inApps")},
        {"Settings/PiggyDatabase", Tree("piggy")},
        {"Settings/EnergySettings", &EnergySettings::Load},
    };
    return steps;
}

} // namespace

void LoadAllSettings(LocalSettings&) {
    // Each step reaches the store through LocalSettings::Add; a step whose asset
    // is missing has logged it and added nothing.
    for (const auto& step : LoadSteps()) step.load(step.path);
}

void InstallSettingsLoader() { LocalSettings::SetLoader(LoadAllSettings); }

} // namespace Tarvik

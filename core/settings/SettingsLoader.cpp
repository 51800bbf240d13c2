#include "core/settings/SettingsLoader.h"

#include <functional>
#include <string_view>
#include <vector>

#include "core/catalogues/DebugSettings.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/GameSettings.h"
#include "core/catalogues/GenericSettingsAsset.h"
#include "core/catalogues/PopupSettings.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/catalogues/WorldsDatabase.h"
#include "core/catalogues/TransitionSettings.h"
#include "core/catalogues/UISettings.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "battle/matchmaking/MatchMakingSettings.h"
#include "core/catalogues/SpellID.h"
#include "battle/spells/SpellSettings.h"
#include "battle/upgrades/UpgradesDatabase.h"
#include "core/catalogues/UpgradeID.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/economy/CurrencyType.h"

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

const std::vector<LoadStep>& LoadSteps() {
    static const std::vector<LoadStep> steps = {
        {"Settings/GameSettings", &GameSettings::Load},
        {"Settings/UISettings", &UISettings::Load},
        {"Settings/DebugSettings", &DebugSettings::Load},
        {"Settings/OfferSettings", Tree("offers")},
        {"Settings/PopupSettings", &PopupSettings::Load},
        {"Settings/TransitionSettings", &TransitionSettings::Load},
        {"Settings/MatchMakingSettings", &MatchMakingSettings::Load},
        {"Settings/Spells/SpellsDatabase", &SpellsDatabase::Load},
        {"Settings/Upgrades/UpgradesDatabase", &UpgradesDatabase::Load},
        {"Settings/Quogs/QuogsDatabase", [](std::string_view path) { QuogsDatabase::Load(path); }},
        {"Settings/Worlds/WorldsDatabase", [](std::string_view path) { WorldsDatabase::Load(path); }},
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

void RegisterRemoteEnumRules() {
    // Texts that name enum members: a remote value must name one too.
    RemoteSettings::RegisterEnumIds<CurrencyType>("energy.refillCurrencyType");
    RemoteSettings::RegisterEnumIds<QuogRarity>("quog.*.rarity");
    RemoteSettings::RegisterEnumIds<SpellID>("quog.*.spellCastedOnMaxHP");
    RemoteSettings::RegisterEnumIds<SpellID>("quog.*.manaCost.*.spellId");
    RemoteSettings::RegisterEnumIds<SpellID>("quog.*.nightmare.manaCost.*.spellId");
    RemoteSettings::RegisterEnumIds<SpellID>("upgrade.*.spellId");
    RemoteSettings::RegisterEnumIds<UpgradeID>("quog.*.levels.*.upgrades.*.upgradeId");
    RemoteSettings::RegisterEnumIds<UpgradeID>("quog.*.nightmare.levels.*.upgrades.nightmare.*.upgradeId");
    RemoteSettings::RegisterEnumIds<CurrencyType>("world.*.trophyRoadMilestones.*.currency");
    RemoteSettings::RegisterEnumIds<QuogRaceID>("world.*.enemiesPool.*.quogId");
    // A forced race may also be empty: no forcing.
    std::vector<std::string> races{""};
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>()) races.push_back(engine::EnumName(race));
    for (const KeyInfo* key : {&Keys::Debug::forcedPlayerRace, &Keys::Debug::forcedEnemy1Race,
                               &Keys::Debug::forcedEnemy2Race, &Keys::Debug::forcedEnemy3Race})
        RemoteSettings::RegisterAllowedNames(key->id, races);
}

void InstallSettingsLoader() {
    LocalSettings::SetLoader(LoadAllSettings);
    RegisterRemoteEnumRules();
}

} // namespace Tarvik

/*
 * Runs the asset loads that fill the settings store, in the order of one static table, and
 * registers which remote values must be enum names. The table pairs each path with a built-in load
 * or null; a parallel vector, matched by position, holds the loads registered from elsewhere,
 * which take precedence. Installing hands the run to the store as its loader and sets the enum
 * rules. A registration counts only if it is made before the run reaches its step.
 */
#include "core/settings/SettingsLoader.h"

#include <algorithm>
#include <string>

#include "core/catalogues/DebugSettings.h"
#include "core/catalogues/EnergySettings.h"
#include "core/catalogues/GameSettings.h"
#include "core/catalogues/GenericSettingsAsset.h"
#include "core/catalogues/PopupSettings.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/QuogsDatabase.h"
#include "core/catalogues/SpellID.h"
#include "core/catalogues/TransitionSettings.h"
#include "core/catalogues/UISettings.h"
#include "core/catalogues/UpgradeID.h"
#include "core/catalogues/WorldsDatabase.h"
#include "core/economy/CurrencyType.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

struct LoadStep {
    std::string_view path;
    // The floor's own load; empty for the assets whose classes live in a higher layer.
    SettingsAssetLoad fallback;
};

// Assets whose own classes are still to come load as plain JSON trees under their root.
SettingsAssetLoad Tree(std::string_view rootId) {
    // The lambda keeps only a view of the root id, so the text behind it must outlive the table;
    // the calls below pass string literals.
    return [rootId](std::string_view path) { GenericSettingsAsset::Load(path, rootId); };
}

const std::vector<LoadStep>& LoadSteps() {
    // Built on the first call, so code running during static initialisation can already register
    // loads. Paths are views of literals and stay valid for the whole run. A null entry does
    // nothing until a load is registered for its path.
    static const std::vector<LoadStep> steps = {
        {"Settings/GameSettings", &GameSettings::Load},
        {"Settings/UISettings", &UISettings::Load},
        {"Settings/DebugSettings", &DebugSettings::Load},
        {"Settings/OfferSettings", Tree("offers")},
        {"Settings/PopupSettings", &PopupSettings::Load},
        {"Settings/TransitionSettings", &TransitionSettings::Load},
        {"Settings/MatchMakingSettings", nullptr},
        {"Settings/Spells/SpellsDatabase", nullptr},
        {"Settings/Upgrades/UpgradesDatabase", nullptr},
        {"Settings/Quogs/QuogsDatabase", [](std::string_view path) { QuogsDatabase::Load(path); }},
        {"Settings/Worlds/WorldsDatabase", [](std::string_view path) { WorldsDatabase::Load(path); }},
        {"Settings/Notifications/NotificationsSettings", Tree("notification")},
        {"Settings/DailyMissionsSettings", Tree("dailyMissions")},
        {"Settings/QPRewardsSettings", Tree("qprewards")},
        {"Settings/GachaSettings", Tree("gacha")},
        {"Settings/AdsSettings", Tree("ads")},
        {"Settings/InAppSettings", Tree("inApps")},
        {"Settings/PiggyDatabase", nullptr},
        {"Settings/EnergySettings", &EnergySettings::Load},
    };
    return steps;
}

// The registered loads, by position in the load order.
std::vector<SettingsAssetLoad>& Registered() {
    // One empty slot per step; the size does not change afterwards, so an index found in the load
    // order is valid here too.
    static std::vector<SettingsAssetLoad> loads(LoadSteps().size());
    return loads;
}

} // namespace

const std::vector<std::string_view>& SettingsLoadOrder() {
    static const std::vector<std::string_view> paths = [] {
        std::vector<std::string_view> out;
        // Copied in table order, so a position in this list is also a position in LoadSteps and
        // Registered.
        for (const auto& step : LoadSteps()) out.push_back(step.path);
        return out;
    }();
    return paths;
}

void RegisterSettingsLoader(std::string_view path, SettingsAssetLoad load) {
    const auto& order = SettingsLoadOrder();
    const auto found = std::find(order.begin(), order.end(), path);
    if (found == order.end()) {
        U::LogError("The settings asset " + std::string(path) + " is not in the load order; its loader is ignored");
        return;
    }
    // The offset found in the load order is the slot. A second registration for a path overwrites
    // the first, and a null load empties the slot so that the fallback applies again.
    Registered()[static_cast<size_t>(found - order.begin())] = std::move(load);
}

void LoadAllSettings(LocalSettings&) {
    // Each step reaches the store through LocalSettings::Add; a step whose asset
    // is missing has logged it and added nothing.
    const auto& steps = LoadSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        // An empty std::function tests false, so the table's own load is chosen when nothing is
        // registered for the step.
        const SettingsAssetLoad& load = Registered()[i] ? Registered()[i] : steps[i].fallback;
        // Calling an empty std::function would throw std::bad_function_call, so a step with
        // neither load is passed over.
        if (load) load(steps[i].path);
    }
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
    // One list, the empty text plus each member name, serves all four debug keys below.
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

/*
 * Loads the upgrades a list asset names and writes their values into the settings. FromJson keeps
 * whatever could be read; Load walks that list once and then drops it, so only the settings
 * outlive the call.
 */
#include "battle/upgrades/UpgradesDatabase.h"

#include <set>
#include <string>

#include "core/catalogues/AssetLists.h"
#include "core/util/U.h"

namespace Tarvik {

UpgradesDatabase UpgradesDatabase::FromJson(const AssetJson::Json& json, std::string_view asset) {
    UpgradesDatabase database;
    const auto paths = AssetJson::ReadPathList(json, "upgrades", asset);
    for (const std::string& path : paths.value_or(std::vector<std::string>{}))
        if (std::unique_ptr<Upgrade> upgrade = Upgrade::Load(path)) database.upgrades.push_back(std::move(upgrade));
    AssetJson::RequireEntries(json, "upgrades", database.upgrades.size(), asset, "no level brings an upgrade");
    return database;
}

void UpgradesDatabase::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return;
    std::set<UpgradeID> written;
    for (const auto& upgrade : FromJson(*json, path).upgrades) {
        const std::string name = engine::EnumName(upgrade->upgradeId);
        // Inserting and testing are one step: second is false when the id was there already, so a
        // later asset cannot overwrite the first one's settings.
        if (!written.insert(upgrade->upgradeId).second) {
            U::LogError("Upgrade " + name + " is listed twice in " + std::string(path) + "; the first one is kept");
            continue;
        }
        // Only a warning: the values are still written below, under the asset's own id.
        if (upgrade->ClassName() != Upgrade::KindOf(upgrade->upgradeId))
            U::LogWarning("Upgrade " + name + " is a " + std::string(upgrade->ClassName()) + " but applies as a " +
                                 std::string(Upgrade::KindOf(upgrade->upgradeId)) + "; the values it reads may be missing");
        upgrade->ApplyToLocalSettings();
    }
}

} // namespace Tarvik

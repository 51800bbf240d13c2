/*
 * Reads the list asset, then loads and flattens the worlds one at a time while accumulating their
 * completion trophies in the shared static total.
 */
#include "core/catalogues/WorldsDatabase.h"

#include "core/catalogues/AssetLists.h"
#include "core/catalogues/WorldSettings.h"
#include "core/util/Helper.h"

namespace Tarvik {

void WorldsDatabase::Load(std::string_view path) {
    // Reset first, so that a repeated load does not add to the earlier sum and a missing list
    // leaves 0.
    SetTotalTrophies(0);
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return;
    WorldsDatabase database;
    database.allWorlds = AssetJson::ReadPathList(*json, "allWorlds", path).value_or(std::vector<std::string>{});
    AssetJson::RequireEntries(*json, "allWorlds", database.allWorlds.size(), path, "the catalogue has no world");
    for (const std::string& worldPath : database.allWorlds) {
        const auto world = WorldSettings::Load(worldPath);
        if (!world) continue;
        world->ApplyToLocalSettings();
        SetTotalTrophies(Helper::Math::AddSaturated(GetTotalTrophies(), world->trophiesToComplete));
    }
}

} // namespace Tarvik

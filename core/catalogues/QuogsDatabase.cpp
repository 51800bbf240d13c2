/*
 * Reads the list asset and passes each creature type it names on to the settings store, one at a
 * time; the list itself is dropped when loading ends.
 */
#include "core/catalogues/QuogsDatabase.h"

#include "core/catalogues/AssetLists.h"
#include "core/catalogues/QuogLoadingInfo.h"

namespace Tarvik {

void QuogsDatabase::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return;
    QuogsDatabase database;
    database.allQuogs = AssetJson::ReadPathList(*json, "allQuogs", path).value_or(std::vector<std::string>{});
    // Counts the listed paths, before it is known which of their assets load.
    AssetJson::RequireEntries(*json, "allQuogs", database.allQuogs.size(), path, "the catalogue has no creature type");
    for (const std::string& quogPath : database.allQuogs)
        if (const auto info = QuogLoadingInfo::Load(quogPath)) info->ApplyToLocalSettings();
}

} // namespace Tarvik

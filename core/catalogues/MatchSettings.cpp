/*
 * Builds a MatchSettings from a JSON asset, with the struct's initialisers as fallbacks for the
 * plain numbers and empty lists for the enum lists.
 */
#include "core/catalogues/MatchSettings.h"

#include "core/catalogues/AssetLists.h"

namespace Tarvik {

std::shared_ptr<const MatchSettings> MatchSettings::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return nullptr;
    // The result is shared and const, so holders can keep it without copying but cannot adjust it
    // for one match.
    return std::make_shared<const MatchSettings>(FromJson(*json, path));
}

MatchSettings MatchSettings::FromJson(const AssetJson::Json& json, std::string_view asset) {
    MatchSettings settings;
    settings.numEnemies = AssetJson::ReadInt(json, "numEnemies", settings.numEnemies, asset);
    // When the reader returns no list, the field becomes an empty vector, which users cannot tell
    // from a list authored as empty.
    settings.spellsIdsAvailable =
        AssetJson::ReadEnumList<SpellID>(json, "spellsIdsAvailable", asset).value_or(std::vector<SpellID>{});
    settings.neededQuogsToWin = AssetJson::ReadInt(json, "neededQuogsToWin", settings.neededQuogsToWin, asset);
    settings.forcedPlayerStartingSpotIndex =
        AssetJson::ReadInt(json, "forcedPlayerStartingSpotIndex", settings.forcedPlayerStartingSpotIndex, asset);
    settings.quogPointMultiplicationRate =
        AssetJson::ReadFloat(json, "quogPointMultiplicationRate", settings.quogPointMultiplicationRate, asset);
    settings.enemiesPool = AssetJson::ReadEnumList<QuogRaceID>(json, "enemiesPool", asset).value_or(std::vector<QuogRaceID>{});
    return settings;
}

} // namespace Tarvik

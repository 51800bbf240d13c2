/*
 * Moves debug switches from a data asset into LocalSettings: Load fetches the JSON, FromJson turns
 * it into a DebugSettings value, and ApplyToLocalSettings adds each field under its key. Creature
 * types travel as member names rather than enum values, so ReadRace checks them before they are
 * stored.
 */
#include "core/catalogues/DebugSettings.h"

#include "core/catalogues/QuogRaceID.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {
namespace {

// The readers parse the name back; an unknown one would force the first creature type.
std::string ReadRace(const nlohmann::json& json, std::string_view field, std::string_view asset) {
    std::string name = AssetJson::ReadString(json, field, "", asset);
    // An empty name passes without a log line, as it is a valid setting. A misspelt one is logged
    // and becomes empty too, so the readers never receive a name they cannot parse.
    if (name.empty() || engine::EnumParse<QuogRaceID>(name)) return name;
    AssetJson::LogBadField(asset, field, "a QuogRaceID member name or empty");
    return {};
}

} // namespace

// False and the empty string are the fallbacks for absent fields, so an asset holding just {}
// gives a value with each switch off and no creature type forced.
DebugSettings DebugSettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    DebugSettings s;
    s.rubberbandingActive = AssetJson::ReadBool(json, "rubberbandingActive", false, asset);
    s.verticalScroll = AssetJson::ReadBool(json, "verticalScroll", false, asset);
    s.forceNightmareQuogs = AssetJson::ReadBool(json, "forceNightmareQuogs", false, asset);
    s.forcedPlayerRace = ReadRace(json, "forcedPlayerRace", asset);
    s.forcedEnemy1Race = ReadRace(json, "forcedEnemy1Race", asset);
    s.forcedEnemy2Race = ReadRace(json, "forcedEnemy2Race", asset);
    s.forcedEnemy3Race = ReadRace(json, "forcedEnemy3Race", asset);
    return s;
}

void DebugSettings::Load(std::string_view path) {
    // If the asset cannot be loaded, nothing is added and LocalSettings stays as it was. An asset
    // that loads with fields missing still adds all seven entries, using the fallbacks.
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

// A new switch needs a line both here and in FromJson: read but not added, it would never reach
// LocalSettings.
void DebugSettings::ApplyToLocalSettings() const {
    LocalSettings::Add(Keys::Debug::rubberbanding, rubberbandingActive);
    LocalSettings::Add(Keys::Debug::verticalScroll, verticalScroll);
    LocalSettings::Add(Keys::Debug::forcedPlayerRace, forcedPlayerRace);
    LocalSettings::Add(Keys::Debug::forcedEnemy1Race, forcedEnemy1Race);
    LocalSettings::Add(Keys::Debug::forcedEnemy2Race, forcedEnemy2Race);
    LocalSettings::Add(Keys::Debug::forcedEnemy3Race, forcedEnemy3Race);
    LocalSettings::Add(Keys::Debug::forceNightmareQuogs, forceNightmareQuogs);
}

} // namespace Tarvik

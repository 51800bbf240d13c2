/*
 * Moves spell catalogue entries from JSON assets into the settings store and reads them back by
 * key. SpellsDatabase::Load walks the list asset, parses each spell through SpellSettings::Load
 * and writes its fields with ApplyToLocalSettings. Writers and readers share the same key
 * functions, which all build on one node name per spell, so lookups such as titles and icons
 * depend on the database having been loaded first.
 */
#include "battle/spells/SpellSettings.h"

#include "core/catalogues/AssetLists.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsEntry.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {
// The prefix shared by all keys of a spell: SpellID::Fog gives "spell.Fog", and its title then
// sits at "spell.Fog.title".
std::string Node(SpellID spell) { return std::string(SpellSettings::rootSettingsId) + "." + engine::EnumName(spell); }
} // namespace

std::optional<SpellSettings> SpellSettings::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return std::nullopt;
    return FromJson(*json, path);
}

std::optional<SpellSettings> SpellSettings::FromJson(const AssetJson::Json& json, std::string_view asset) {
    using namespace AssetJson;
    // The id is parsed before the other fields because every store key is built from it; a
    // missing, non-string or unknown name rejects the whole entry.
    const auto id = json.find("spellId");
    std::optional<SpellID> spell;
    if (id != json.end() && id->is_string()) spell = engine::EnumParse<SpellID>(id->get<std::string>());
    if (!spell) {
        LogBadField(asset, "spellId", "a spell name");
        return std::nullopt;
    }
    SpellSettings s;
    s.spellId = *spell;
    // Each read passes the member's current value as the fallback, so the defaults declared in the
    // class are the only place to change them.
    s.title = ReadString(json, "title", s.title, asset);
    s.description = ReadString(json, "description", s.description, asset);
    s.analyticsName = ReadString(json, "analyticsName", s.analyticsName, asset);
    s.areaOfEffectModifier = ReadFloat(json, "areaOfEffectModifier", s.areaOfEffectModifier, asset);
    s.accumulative = ReadBool(json, "accumulative", s.accumulative, asset);
    s.onCastText = ReadString(json, "onCastText", s.onCastText, asset);
    s.spellImages = ReadRecordList<SpellImage>(json, "spellImages", asset,
                                               [asset](const Json& item, const std::string& element) -> std::optional<SpellImage> {
                                                   // Errors inside an image are logged under the asset
                                                   // name plus the element, which points to the faulty
                                                   // list item.
                                                   const std::string name = std::string(asset) + "." + element;
                                                   const auto race = item.find("quogRaceId");
                                                   std::optional<QuogRaceID> parsed;
                                                   // The type is checked before the conversion, because
                                                   // get<std::string>() throws on a JSON value that is
                                                   // not a string.
                                                   if (race != item.end() && race->is_string())
                                                       parsed = engine::EnumParse<QuogRaceID>(race->get<std::string>());
                                                   if (!parsed) {
                                                       LogBadField(name, "quogRaceId", "a member name");
                                                       return std::nullopt;
                                                   }
                                                   return SpellImage{*parsed, ReadSprite(item, "spellImage", name)};
                                               })
                        .value_or(std::vector<SpellImage>{});
    return s;
}

// The type of each value must match the type named in its key: the area factor is stored as a
// float, the accumulative flag as a bool and the icons as sprites.
void SpellSettings::ApplyToLocalSettings() const {
    LocalSettings::Add(GetTitleKey(spellId), title);
    LocalSettings::Add(GetDescriptionKey(spellId), description);
    LocalSettings::Add(GetAnalyticsKey(spellId), analyticsName);
    LocalSettings::Add(GetAoEMofifierKey(spellId), areaOfEffectModifier);
    LocalSettings::Add(GetAccumulativeKey(spellId), accumulative);
    LocalSettings::Add(GetOnCastTextKey(spellId), onCastText);
    // Only the creature types listed in the asset get an icon key; GetIconPath covers the others
    // with the spell's common art.
    for (const SpellImage& image : spellImages) LocalSettings::Add(GetIconKey(spellId, image.quogRaceId), image.spellImage);
}

KeyInfo SpellSettings::GetTitleKey(SpellID spell) { return {Keys::Type::String, Node(spell) + ".title"}; }
KeyInfo SpellSettings::GetDescriptionKey(SpellID spell) { return {Keys::Type::String, Node(spell) + ".description"}; }
KeyInfo SpellSettings::GetAnalyticsKey(SpellID spell) { return {Keys::Type::String, Node(spell) + ".analytics"}; }
KeyInfo SpellSettings::GetAoEMofifierKey(SpellID spell) { return {Keys::Type::Float, Node(spell) + ".aoeModifier"}; }
KeyInfo SpellSettings::GetAccumulativeKey(SpellID spell) { return {Keys::Type::Bool, Node(spell) + ".accumulative"}; }
KeyInfo SpellSettings::GetOnCastTextKey(SpellID spell) { return {Keys::Type::String, Node(spell) + ".onCastText"}; }
KeyInfo SpellSettings::GetIconKey(SpellID spell, QuogRaceID race) {
    return {Keys::Type::Sprite, Node(spell) + ".icon." + engine::EnumName(race)};
}

// The stored sprite is used only if the key holds a value, the value yields a sprite and that
// sprite has a path. Failing any of these, SpellID::Fog gives "Sprites/Spells/Fog" for every
// creature type.
std::string SpellSettings::GetIconPath(SpellID spell, QuogRaceID race) {
    const KeyInfo key = GetIconKey(spell, race);
    if (!Settings::IsNone(LocalSettings::GetRawValue(key)))
        if (const auto sprite = LocalSettings::GetSprite(key); sprite && !sprite->path.empty()) return sprite->path;
    return "Sprites/Spells/" + engine::EnumName(spell);
}

std::vector<SpellID> SpellSettings::GetSpellIDs() {
    std::vector<SpellID> ids;
    // The entry key addresses the parent node itself, so its children are the spell names written
    // by ApplyToLocalSettings. An absent node gives an empty list.
    const auto node = LocalSettings::GetEntry({Keys::Type::Entry, std::string(rootSettingsId)});
    if (!node) return ids;
    for (const std::string& name : node->ChildKeys()) {
        // A child that names no spell is logged and skipped, so one stray entry does not hide the
        // remaining spells.
        if (const auto id = engine::EnumParse<SpellID>(name))
            ids.push_back(*id);
        else
            U::LogError("The spell settings hold an entry that names no spell: " + name);
    }
    return ids;
}

void SpellsDatabase::Load(std::string_view path) {
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return;
    SpellsDatabase database;
    // An unreadable list becomes an empty one, so the count check below still runs and the loop
    // does nothing.
    database.allSpells = AssetJson::ReadPathList(*json, "allSpells", path).value_or(std::vector<std::string>{});
    AssetJson::RequireEntries(*json, "allSpells", database.allSpells.size(), path, "no spell can be cast");
    // Each spell is applied as soon as it parses, so a failing asset leaves the spells before and
    // after it in place.
    for (const std::string& spellPath : database.allSpells)
        if (const auto settings = SpellSettings::Load(spellPath)) settings->ApplyToLocalSettings();
}

} // namespace Tarvik

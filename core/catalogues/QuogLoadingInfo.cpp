/*
 * Carries one creature type from a JSON asset into the settings store and answers questions about
 * it from there. Load and FromJson build a QuogLoadingInfo, ApplyToLocalSettings flattens it into
 * dotted keys, and the static queries rebuild lists and records by listing the child keys of a
 * node and reading each value. Writers and readers share the same key builders, so a changed path
 * has to be changed there and nowhere else. The queries read the store and not the loaded objects,
 * so ApplyToLocalSettings has to run first. CalcPlayerConfiguration also needs the upgrade rules
 * of CatalogueHooks to be installed.
 */
#include "core/catalogues/QuogLoadingInfo.h"

#include <algorithm>

#include "core/catalogues/AssetLists.h"
#include "core/catalogues/CatalogueHooks.h"
#include "core/catalogues/PlayerConfiguration.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

using AssetJson::Json;
using Keys::Type;

// Carries its own leading dot, so it can be appended straight to a path.
constexpr std::string_view kNightmare = ".nightmare";

// The prefix of a type's keys. GetQuogsIDs depends on the enum name coming directly after the root
// id, because it parses the children of that root back into types.
std::string Root(QuogRaceID race) { return std::string(QuogLoadingInfo::s_rootSettingsId) + "." + engine::EnumName(race); }
// Mana costs and levels exist in two parallel tables: for Origin they hang under "quog.Origin" or
// "quog.Origin.nightmare". The other fields have no nightmare variant and use Root or Visual.
std::string Table(QuogRaceID race, bool nightmare) { return Root(race) + (nightmare ? std::string(kNightmare) : ""); }
std::string Visual(QuogRaceID race) { return Root(race) + ".visual"; }
// Index 2 of Origin gives "quog.Origin.visual.colors.2.colorPreset"; the body, eye and iris keys
// add one more segment to it.
std::string Preset(QuogRaceID race, int index) { return Visual(race) + ".colors." + std::to_string(index) + ".colorPreset"; }
std::string ManaCost(QuogRaceID race, int index, bool nightmare) {
    return Table(race, nightmare) + ".manaCost." + std::to_string(index);
}
// The number in the path is the level itself, not its position in the asset's list, unlike the
// index in ManaCost.
std::string Level(QuogRaceID race, int level, bool nightmare) {
    return Table(race, nightmare) + ".levels." + std::to_string(level);
}

// The child keys of a node as numbers (list positions or level numbers); empty when absent.
std::vector<int32_t> NumberedChildren(const KeyInfo& node) {
    // An absent node and child keys that do not convert to numbers both end as an empty list, so
    // callers can loop over the result without a check of their own. The numbers come in the order
    // of the child keys, which callers must sort if they need them ascending.
    const auto entry = LocalSettings::GetEntry(node);
    if (!entry) return {};
    return Settings::Helper::IntsFromStrings(entry->ChildKeys()).value_or(std::vector<int32_t>{});
}

// The spell is required, since a cost without one could not be looked up; a missing cost merely
// falls back to 0.
std::optional<SpellManaCost> ReadManaCost(const Json& json, const std::string& asset) {
    const auto spell = json.find("spellId");
    // The order of the tests matters: the iterator may be dereferenced only once the field is
    // known to exist, and the text may be taken only once it is known to be a string. The same
    // pattern guards the creature type in FromJson.
    if (spell == json.end() || !spell->is_string() || !engine::EnumParse<SpellID>(spell->get<std::string>())) {
        AssetJson::LogBadField(asset, "spellId", "a spell name");
        return std::nullopt;
    }
    return SpellManaCost{*engine::EnumParse<SpellID>(spell->get<std::string>()),
                         AssetJson::ReadInt(json, "spellCost", 0, asset)};
}

// Unlike ReadManaCost this does not reject an entry: absent numbers fall back to 0, an absent
// upgrade list becomes empty, and absent stats leave battleSettings unset until ApplyLevels turns
// them into zeros.
std::optional<LevelUpgradeEntry> ReadLevel(const Json& json, const std::string& asset) {
    LevelUpgradeEntry entry;
    entry.level = AssetJson::ReadInt(json, "level", 0, asset);
    entry.upgradeCost = AssetJson::ReadInt(json, "upgradeCost", 0, asset);
    entry.upgradesIds = AssetJson::ReadEnumList<UpgradeID>(json, "upgradesIds", asset).value_or(std::vector<UpgradeID>{});
    if (const Json* stats = AssetJson::ReadObject(json, "battleSettings", asset)) {
        // Extends the name used in logs, so that a bad stat is reported with the path of its
        // enclosing object.
        const std::string statsAsset = asset + ".battleSettings";
        entry.battleSettings = QuogBattleSettings{AssetJson::ReadInt(*stats, "attack", 0, statsAsset),
                                                  AssetJson::ReadInt(*stats, "defence", 0, statsAsset),
                                                  AssetJson::ReadInt(*stats, "power", 0, statsAsset)};
    }
    return entry;
}

std::optional<QuogColorPreset> ReadPreset(const Json& json, const std::string& asset) {
    const engine::Color black{0, 0, 0, 1};
    return QuogColorPreset{AssetJson::ReadColor(json, "bodyColor", black, asset),
                           AssetJson::ReadColor(json, "eyeColor", black, asset),
                           AssetJson::ReadColor(json, "irisColor", black, asset)};
}

// The optional is passed on, not flattened, because the two callers in FromJson treat it
// differently: the normal table turns none into an empty list, while the nightmare overrides keep
// none to mean "not overridden".
std::optional<std::vector<SpellManaCost>> ReadManaCosts(const Json& json, const std::string& asset) {
    return AssetJson::ReadRecordList<SpellManaCost>(json, "manaCosts", asset, [&](const Json& item, const std::string& name) {
        return ReadManaCost(item, asset + "." + name);
    });
}

std::optional<std::vector<LevelUpgradeEntry>> ReadLevels(const Json& json, const std::string& asset) {
    return AssetJson::ReadRecordList<LevelUpgradeEntry>(json, "levelUpgradeEntries", asset,
                                                        [&](const Json& item, const std::string& name) {
                                                            return ReadLevel(item, asset + "." + name);
                                                        });
}

// The position in the list becomes part of the key, so the third cost of Origin is stored as
// "quog.Origin.manaCost.2.spellId" and "quog.Origin.manaCost.2.cost". GetManaCost later searches
// these positions for the spell's name.
void ApplyManaCosts(QuogRaceID race, const std::vector<SpellManaCost>& costs, bool nightmare) {
    for (size_t i = 0; i < costs.size(); ++i) {
        const int index = static_cast<int>(i);
        LocalSettings::Add(QuogLoadingInfo::GetManaCostSpellIdKey(race, index, nightmare), engine::EnumName(costs[i].spellId));
        LocalSettings::Add(QuogLoadingInfo::GetManaCostCostKey(race, index, nightmare), costs[i].spellCost);
    }
}

// Entries are keyed by their own level number, so the list may have gaps or be unordered; two
// entries with the same level would address the same keys.
void ApplyLevels(QuogRaceID race, const std::vector<LevelUpgradeEntry>& levels, bool nightmare) {
    for (const LevelUpgradeEntry& entry : levels) {
        const int level = entry.level;
        // A nightmare entry's upgradeCost is dropped here, and GetLevelUpgrades reads the normal
        // price for both tables.
        if (!nightmare) LocalSettings::Add(QuogLoadingInfo::GetLevelPriceKey(race, level), entry.upgradeCost);
        for (size_t j = 0; j < entry.upgradesIds.size(); ++j)
            LocalSettings::Add(QuogLoadingInfo::GetUpgradeKey(race, level, static_cast<int>(j), nightmare),
                               engine::EnumName(entry.upgradesIds[j]));
        // All three stats are written even when the asset gave none, so each stored level has a
        // complete set of stat keys and adds zeros to the sum in GetQuogBattleSettings.
        const QuogBattleSettings stats = entry.battleSettings.value_or(QuogBattleSettings{});
        LocalSettings::Add(QuogLoadingInfo::GetUpgradeAttackKey(race, level, nightmare), stats.attack);
        LocalSettings::Add(QuogLoadingInfo::GetUpgradeDefenceKey(race, level, nightmare), stats.defence);
        LocalSettings::Add(QuogLoadingInfo::GetUpgradePowerKey(race, level, nightmare), stats.power);
    }
}

} // namespace

// [Asset]

std::optional<QuogLoadingInfo> QuogLoadingInfo::Load(std::string_view path) {
    const Json* json = AssetJson::LoadAsset(path);
    if (!json) return std::nullopt;
    return FromJson(*json, path);
}

// Only the creature type is essential. Once it parses, each other field has a fallback and the
// function returns a record, however sparse the asset is.
std::optional<QuogLoadingInfo> QuogLoadingInfo::FromJson(const Json& json, std::string_view assetName) {
    const std::string asset(assetName);
    const auto race = json.find("quogRaceId");
    if (race == json.end() || !race->is_string() || !engine::EnumParse<QuogRaceID>(race->get<std::string>())) {
        U::LogError("Data asset " + asset + " names no creature type in 'quogRaceId'; it is left out of the catalogue");
        return std::nullopt;
    }
    QuogLoadingInfo info;
    info.quogRaceId = *engine::EnumParse<QuogRaceID>(race->get<std::string>());
    info.analyticsName = AssetJson::ReadString(json, "analyticsName", "", asset);
    info.title = AssetJson::ReadString(json, "title", "", asset);
    info.description = AssetJson::ReadString(json, "description", "", asset);
    info.rarity = AssetJson::ReadEnum(json, "rarity", QuogRarity::Common, asset);
    info.battleTemplate = AssetJson::ReadTemplate(json, "battleTemplate", asset);
    info.uiTemplate = AssetJson::ReadTemplate(json, "uiTemplate", asset);
    if (const Json* visual = AssetJson::ReadObject(json, "visualInfo", asset))
        info.visualInfo.bodyMaterial = AssetJson::ReadMaterial(*visual, "bodyMaterial", asset + ".visualInfo");
    // The log name of each preset is the asset's name plus the name that the list reader hands to
    // the callback, as in ReadManaCosts and ReadLevels.
    info.colors = AssetJson::ReadRecordList<QuogColorPreset>(json, "colors", asset, [&](const Json& item, const std::string& name) {
                      return ReadPreset(item, asset + "." + name);
                  }).value_or(std::vector<QuogColorPreset>{});
    // The count passed is that of the presets actually read, which is why this comes after the
    // list has been filled; the same holds for the levels below.
    AssetJson::RequireEntries(json, "colors", info.colors.size(), asset, "the type is drawn in the default colours");
    info.startsUnlocked = AssetJson::ReadBool(json, "startsUnlocked", false, asset);
    info.levelUpgradeEntries = ReadLevels(json, asset).value_or(std::vector<LevelUpgradeEntry>{});
    AssetJson::RequireEntries(json, "levelUpgradeEntries", info.levelUpgradeEntries.size(), asset, "the type has no level");
    info.manaCosts = ReadManaCosts(json, asset).value_or(std::vector<SpellManaCost>{});
    if (const Json* overrides = AssetJson::ReadObject(json, "nightmareOverrides", asset)) {
        const std::string overridesAsset = asset + ".nightmareOverrides";
        // The two override lists are independent: either can be none while the other is present,
        // and ApplyToLocalSettings tests each one separately.
        info.nightmareOverrides = QuogSpellOverrideInfo{ReadLevels(*overrides, overridesAsset),
                                                        ReadManaCosts(*overrides, overridesAsset)};
    }
    info.spellCastedOnMaxHP = AssetJson::ReadEnum(json, "spellCastedOnMaxHP", SpellID::Offspring, asset);
    info.aiSkill = AssetJson::ReadFloat(json, "aiSkill", 0, asset);
    info.upgradeRatingBase = AssetJson::ReadFloat(json, "upgradeRatingBase", 0, asset);
    info.upgradeRatingGrowth = AssetJson::ReadFloat(json, "upgradeRatingGrowth", 0, asset);
    return info;
}

// The nightmare levels must stay the last step, because the function returns early when there are
// none; anything added after them would be skipped for such a type.
void QuogLoadingInfo::ApplyToLocalSettings() const {
    const QuogRaceID race = quogRaceId;
    const std::string name = engine::EnumName(race);
    LocalSettings::Add(GetAnalyticsKey(race), analyticsName);
    LocalSettings::Add(GetTitleKey(race), title);
    // Enums go into the store as their names, so the matching keys are of type String and the
    // queries parse the names back.
    LocalSettings::Add(GetRarityKey(race), engine::EnumName(rarity));
    LocalSettings::Add(GetDescriptionKey(race), description);
    LocalSettings::Add(GetStartsUnlockedKey(race), startsUnlocked);
    LocalSettings::Add(GetBattleTemplateKey(race), battleTemplate);
    LocalSettings::Add(GetUITemplateKey(race), uiTemplate);
    LocalSettings::Add(GetBodyMaterialKey(race), visualInfo.bodyMaterial);
    LocalSettings::Add(GetSpellCastedOnMaxHPKey(race), engine::EnumName(spellCastedOnMaxHP));

    for (size_t i = 0; i < colors.size(); ++i) {
        const int index = static_cast<int>(i);
        LocalSettings::Add(GetColorBodyKey(race, index), colors[i].bodyColor);
        LocalSettings::Add(GetColorEyeKey(race, index), colors[i].eyeColor);
        LocalSettings::Add(GetColorIrisKey(race, index), colors[i].irisColor);
    }

    // The flag picks the normal table; the overrides are written further down with true.
    ApplyManaCosts(race, manaCosts, false);

    LocalSettings::Add(GetAISkillKey(race), aiSkill);
    LocalSettings::Add(GetUpgradeRatingBaseKey(race), upgradeRatingBase);
    LocalSettings::Add(GetUpgradeRatingGrowthKey(race), upgradeRatingGrowth);

    ApplyLevels(race, levelUpgradeEntries, false);

    // A type without nightmare costs is logged but still goes on to its nightmare levels. No
    // normal values are copied into the nightmare table, so a nightmare query for a missing part
    // finds no entries there and does not fall back.
    if (nightmareOverrides && nightmareOverrides->manaCosts)
        ApplyManaCosts(race, *nightmareOverrides->manaCosts, true);
    else
        U::LogError("quog " + name + " doesnt have mana overrides");

    if (!nightmareOverrides || !nightmareOverrides->levelUpgradeEntries) {
        U::LogError("quog " + name + " doesnt have skills overrides");
        return;
    }
    // Dereferencing both optionals is valid here because the test above has returned if either was
    // none.
    ApplyLevels(race, *nightmareOverrides->levelUpgradeEntries, true);
}

// [Keys]

KeyInfo QuogLoadingInfo::GetAnalyticsKey(QuogRaceID race) { return {Type::String, Root(race) + ".analytics"}; }
KeyInfo QuogLoadingInfo::GetTitleKey(QuogRaceID race) { return {Type::String, Root(race) + ".title"}; }
// The type in a key has to agree with the value that ApplyToLocalSettings adds under it and with
// the getter that reads it: the rarity is a String here, is added as an enum name and is read with
// GetString.
KeyInfo QuogLoadingInfo::GetRarityKey(QuogRaceID race) { return {Type::String, Root(race) + ".rarity"}; }
KeyInfo QuogLoadingInfo::GetDescriptionKey(QuogRaceID race) { return {Type::String, Root(race) + ".description"}; }
KeyInfo QuogLoadingInfo::GetStartsUnlockedKey(QuogRaceID race) { return {Type::Bool, Root(race) + ".startsUnlocked"}; }
KeyInfo QuogLoadingInfo::GetBattleTemplateKey(QuogRaceID race) { return {Type::ObjectTemplate, Root(race) + ".battleTemplate"}; }
KeyInfo QuogLoadingInfo::GetUITemplateKey(QuogRaceID race) { return {Type::ObjectTemplate, Root(race) + ".uiTemplate"}; }
// Entry keys stand for inner nodes of the tree. Nothing here adds a value under one; they serve to
// reach a node and list its children, as NumberedChildren does.
KeyInfo QuogLoadingInfo::GetVisualKey(QuogRaceID race) { return {Type::Entry, Visual(race)}; }
KeyInfo QuogLoadingInfo::GetBodyMaterialKey(QuogRaceID race) { return {Type::Material, Visual(race) + ".bodyMaterial"}; }
KeyInfo QuogLoadingInfo::GetSpellCastedOnMaxHPKey(QuogRaceID race) { return {Type::String, Root(race) + ".spellCastedOnMaxHP"}; }
KeyInfo QuogLoadingInfo::GetColorsKey(QuogRaceID race) { return {Type::Entry, Visual(race) + ".colors"}; }
KeyInfo QuogLoadingInfo::GetColorPresetKey(QuogRaceID race, int index) { return {Type::Entry, Preset(race, index)}; }
KeyInfo QuogLoadingInfo::GetColorBodyKey(QuogRaceID race, int index) { return {Type::Color, Preset(race, index) + ".body"}; }
KeyInfo QuogLoadingInfo::GetColorEyeKey(QuogRaceID race, int index) { return {Type::Color, Preset(race, index) + ".eye"}; }
KeyInfo QuogLoadingInfo::GetColorIrisKey(QuogRaceID race, int index) { return {Type::Color, Preset(race, index) + ".iris"}; }
KeyInfo QuogLoadingInfo::GetManaCostsKey(QuogRaceID race, bool nightmare) {
    return {Type::Entry, Table(race, nightmare) + ".manaCost"};
}
KeyInfo QuogLoadingInfo::GetManaCostSpellIdKey(QuogRaceID race, int index, bool nightmare) {
    return {Type::String, ManaCost(race, index, nightmare) + ".spellId"};
}
KeyInfo QuogLoadingInfo::GetManaCostCostKey(QuogRaceID race, int index, bool nightmare) {
    return {Type::Int, ManaCost(race, index, nightmare) + ".cost"};
}
KeyInfo QuogLoadingInfo::GetAISkillKey(QuogRaceID race) { return {Type::Float, Root(race) + ".aiSkill"}; }
KeyInfo QuogLoadingInfo::GetUpgradeRatingBaseKey(QuogRaceID race) { return {Type::Float, Root(race) + ".upgradeRatingBase"}; }
KeyInfo QuogLoadingInfo::GetUpgradeRatingGrowthKey(QuogRaceID race) { return {Type::Float, Root(race) + ".upgradeRatingGrowth"}; }
KeyInfo QuogLoadingInfo::GetLevelsKey(QuogRaceID race, bool nightmare) { return {Type::Entry, Table(race, nightmare) + ".levels"}; }
KeyInfo QuogLoadingInfo::GetLevelKey(QuogRaceID race, int level, bool nightmare) { return {Type::Entry, Level(race, level, nightmare)}; }
// Takes no nightmare flag and passes false to Level, so a nightmare level's price is found under
// the normal path.
KeyInfo QuogLoadingInfo::GetLevelPriceKey(QuogRaceID race, int level) { return {Type::Int, Level(race, level, false) + ".price"}; }
KeyInfo QuogLoadingInfo::GetLevelUpgradesKey(QuogRaceID race, int level, bool nightmare) {
    // The nightmare suffix appears twice: after the type and after "upgrades".
    return {Type::Entry, Level(race, level, nightmare) + ".upgrades" + (nightmare ? std::string(kNightmare) : "")};
}
// Extends the id of the upgrades node that GetLevelUpgrades lists, so both keep the same prefix.
// The first nightmare upgrade of Origin's level 3 is
// "quog.Origin.nightmare.levels.3.upgrades.nightmare.0.upgradeId".
KeyInfo QuogLoadingInfo::GetUpgradeKey(QuogRaceID race, int level, int index, bool nightmare) {
    return {Type::String, GetLevelUpgradesKey(race, level, nightmare).id + "." + std::to_string(index) + ".upgradeId"};
}
KeyInfo QuogLoadingInfo::GetLevelKeyParam(QuogRaceID race, int level, bool nightmare, std::string_view name) {
    return {Type::Int, Level(race, level, nightmare) + "." + std::string(name)};
}
KeyInfo QuogLoadingInfo::GetUpgradeAttackKey(QuogRaceID race, int level, bool nightmare) {
    return GetLevelKeyParam(race, level, nightmare, "attack");
}
KeyInfo QuogLoadingInfo::GetUpgradeDefenceKey(QuogRaceID race, int level, bool nightmare) {
    return GetLevelKeyParam(race, level, nightmare, "defence");
}
KeyInfo QuogLoadingInfo::GetUpgradePowerKey(QuogRaceID race, int level, bool nightmare) {
    return GetLevelKeyParam(race, level, nightmare, "power");
}

// [Queries]

std::vector<QuogRaceID> QuogLoadingInfo::GetQuogsIDs() {
    // The direct children of the root are the type names, so the list of types needs no key of its
    // own. It is read anew on each call and is empty while nothing has been stored.
    const auto root = LocalSettings::GetEntry({Type::Entry, std::string(s_rootSettingsId)});
    if (!root) return {};
    return Settings::Helper::EnumsFromArray<QuogRaceID>(root->ChildKeys());
}

int QuogLoadingInfo::GetQuogsCount() { return static_cast<int>(GetQuogsIDs().size()); }

// With five types, 0 to 4 are valid, while -1 and 5 take the error path. Origin is also a real
// type, so a caller cannot recognise a failure from the result alone.
QuogRaceID QuogLoadingInfo::GetQuogRaceIDByIndex(int index) {
    // One copy of the list serves both the range check and the access, so they agree on its size.
    const auto ids = GetQuogsIDs();
    if (index < 0 || index >= static_cast<int>(ids.size())) {
        U::LogError("There is no creature type at catalogue position " + std::to_string(index) + " of " +
                    std::to_string(ids.size()));
        return QuogRaceID::Origin;
    }
    return ids[static_cast<size_t>(index)];
}

// Keeps the catalogue order of the unfiltered list and reads one rarity from the store for each
// type.
std::vector<QuogRaceID> QuogLoadingInfo::GetQuogsIDs(QuogRarity rarity) {
    std::vector<QuogRaceID> out;
    for (QuogRaceID race : GetQuogsIDs())
        if (GetQuogRarity(race) == rarity) out.push_back(race);
    return out;
}

QuogRarity QuogLoadingInfo::GetQuogRarity(QuogRaceID race) {
    return Settings::Helper::EnumFromValue<QuogRarity>(LocalSettings::GetString(GetRarityKey(race)));
}

int QuogLoadingInfo::GetMaxLevel(QuogRaceID race) {
    const auto levels = NumberedChildren(GetLevelsKey(race, false));
    // Takes the largest number and not the count: levels 1, 2 and 5 give 5. The empty case has to
    // be caught first, because max_element would then return the end iterator, which must not be
    // dereferenced.
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}

// Adds the type's AI skill and its rating base, so 100 and 25 give 125. The rating growth is not
// part of it.
float QuogLoadingInfo::GetAIBaseMMR(QuogRaceID race) {
    return LocalSettings::GetFloat(GetAISkillKey(race)) + LocalSettings::GetFloat(GetUpgradeRatingBaseKey(race));
}

QuogColorPreset QuogLoadingInfo::GetHumanColorPreset(QuogRaceID race) {
    return {LocalSettings::GetColor(GetColorBodyKey(race, 0)), LocalSettings::GetColor(GetColorEyeKey(race, 0)),
            LocalSettings::GetColor(GetColorIrisKey(race, 0))};
}

// Walks the positions that exist in the store, in child-key order; the result is not sorted,
// unlike that of GetLevelUpgrades.
std::vector<QuogColorPreset> QuogLoadingInfo::GetColorPresets(QuogRaceID race) {
    std::vector<QuogColorPreset> out;
    for (int i : NumberedChildren(GetColorsKey(race)))
        out.push_back({LocalSettings::GetColor(GetColorBodyKey(race, i)), LocalSettings::GetColor(GetColorEyeKey(race, i)),
                       LocalSettings::GetColor(GetColorIrisKey(race, i))});
    return out;
}

QuogVisualInfo QuogLoadingInfo::GetVisualInfo(QuogRaceID race) { return {LocalSettings::GetMaterial(GetBodyMaterialKey(race))}; }

// A spell that appears only in the nightmare costs is not part of the result.
std::vector<SpellID> QuogLoadingInfo::GetAllSpellIDs(QuogRaceID race) {
    std::vector<std::string> names;
    for (int i : NumberedChildren(GetManaCostsKey(race, false)))
        names.push_back(LocalSettings::GetString(GetManaCostSpellIdKey(race, i, false)));
    return Settings::Helper::EnumsFromArray<SpellID>(names);
}

// The inverse of ApplyLevels: level numbers come from the child keys, then each level's values are
// read one by one. The other level queries below build on it, so each of their calls rebuilds the
// whole list.
std::vector<LevelUpgradeEntry> QuogLoadingInfo::GetLevelUpgrades(QuogRaceID race, bool nightmare) {
    std::vector<LevelUpgradeEntry> entries;
    for (int level : NumberedChildren(GetLevelsKey(race, nightmare))) {
        LevelUpgradeEntry entry;
        entry.level = level;
        entry.upgradeCost = LocalSettings::GetInt(GetLevelPriceKey(race, level));
        // Set for each entry, even where the asset had no stats, since ApplyLevels stored zeros
        // for those.
        entry.battleSettings = QuogBattleSettings{LocalSettings::GetInt(GetUpgradeAttackKey(race, level, nightmare)),
                                                  LocalSettings::GetInt(GetUpgradeDefenceKey(race, level, nightmare)),
                                                  LocalSettings::GetInt(GetUpgradePowerKey(race, level, nightmare))};
        std::vector<std::string> names;
        for (int j : NumberedChildren(GetLevelUpgradesKey(race, level, nightmare)))
            names.push_back(LocalSettings::GetString(GetUpgradeKey(race, level, j, nightmare)));
        entry.upgradesIds = Settings::Helper::EnumsFromArray<UpgradeID>(names);
        entries.push_back(std::move(entry));
    }
    // Child keys need not come in numeric order. GetNextLevelUpgrade takes the first match and
    // CalcPlayerConfiguration applies upgrades in sequence, so both rely on this ascending order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LevelUpgradeEntry& a, const LevelUpgradeEntry& b) { return a.level < b.level; });
    return entries;
}

// The first entry above currentLevel is the nearest one because the list is ascending. Gaps are
// skipped: with levels 1, 2 and 5, a current level of 2 answers the entry for 5. The entry can be
// moved out because the list is a temporary that lives until the loop ends.
std::optional<LevelUpgradeEntry> QuogLoadingInfo::GetNextLevelUpgrade(QuogRaceID race, int currentLevel) {
    for (LevelUpgradeEntry& entry : GetLevelUpgrades(race, false))
        if (entry.level > currentLevel) return std::move(entry);
    return std::nullopt;
}

// A type without levels also answers 0, as does a next level that is stored with price 0; use
// GetNextLevelUpgrade to tell these cases apart.
int QuogLoadingInfo::GetNextLevelUpgradePrice(QuogRaceID race, int currentLevel) {
    const auto next = GetNextLevelUpgrade(race, currentLevel);
    return next ? next->upgradeCost : 0;
}

// The stored stats are gains, not totals. With attack gains of 5, 2 and 3 on levels 1 to 3, level
// 2 gives 7. A level below the first gives zeros, and one above the highest gives the full sum.
QuogBattleSettings QuogLoadingInfo::GetQuogBattleSettings(QuogRaceID race, int level, bool nightmare) {
    QuogBattleSettings sum;
    for (const LevelUpgradeEntry& entry : GetLevelUpgrades(race, nightmare))
        if (entry.level <= level && entry.battleSettings) sum += *entry.battleSettings;
    return sum;
}

// Compares stored names with the spell's enum name, so no stored text has to be parsed. The search
// stays within the chosen table: a spell priced only in the normal one counts as missing when
// nightmare is true.
int QuogLoadingInfo::GetManaCost(QuogRaceID race, SpellID spell, bool nightmare) {
    const std::string name = engine::EnumName(spell);
    for (int i : NumberedChildren(GetManaCostsKey(race, nightmare)))
        if (LocalSettings::GetString(GetManaCostSpellIdKey(race, i, nightmare)) == name)
            return LocalSettings::GetInt(GetManaCostCostKey(race, i, nightmare));
    U::LogError("An attempt to get a mana cost for the spell " + name + " for the " + engine::EnumName(race) +
                ", when this spell is not presented.");
    return 0;
}

// Starts from a default configuration and lets the installed rules change it, one upgrade at a
// time. The unlock callback is set before the first upgrade, so that spells unlocked along the way
// receive their values.
std::unique_ptr<PlayerConfiguration> QuogLoadingInfo::CalcPlayerConfiguration(QuogRaceID race, int level, bool nightmare) {
    auto configuration = std::make_unique<PlayerConfiguration>();
    PlayerConfiguration* target = configuration.get();
    // The callback is stored in the very object it points to, so the raw pointer stays valid as
    // long as that object does, also when the unique_ptr is handed on. A copy of the configuration
    // would carry a callback that still writes to the first object.
    target->onSpellUnlocked = [target, race, nightmare](SpellID spell) {
        target->SetSpellManaCost(spell, GetManaCost(race, spell, nightmare));
        // The spell catalogue's area-of-effect factor is the spell's cast radius.
        const KeyInfo radius{Type::Float, "spell." + engine::EnumName(spell) + ".aoeModifier"};
        // The radius comes from the spell's own entry and so is the same for each creature type
        // and for both tables, unlike the cost above.
        target->SetSpellCastRadius(spell, LocalSettings::GetFloat(radius));
    };
    const auto& applyUpgrade = CatalogueHooks::Installed().ApplyUpgrade;
    for (const LevelUpgradeEntry& entry : GetLevelUpgrades(race, nightmare)) {
        // Skipping comes before the test for installed rules, so missing rules are logged only if
        // there is an upgrade to apply, and the break keeps it to one message. The configuration
        // is still returned in that case.
        if (entry.level > level || entry.upgradesIds.empty()) continue;
        if (!applyUpgrade) {
            U::LogError("No upgrade rules are installed: the " + engine::EnumName(race) +
                        " configuration is built without its upgrades");
            break;
        }
        for (UpgradeID id : entry.upgradesIds) applyUpgrade(*target, id);
    }
    return configuration;
}

} // namespace Tarvik

/*
 * Carries a world's data from its asset into the settings store and reads it back from there. Load
 * and FromJson build a WorldSettings object, ApplyToLocalSettings spreads it over separate keys,
 * and the static queries rebuild values and lists from those keys. Both directions take their keys
 * from the same functions, so a changed path reaches writer and reader together. The queries
 * depend on the store alone, so worlds have to be applied before they are asked for.
 */
#include "core/catalogues/WorldSettings.h"

#include <algorithm>

#include "core/catalogues/AssetLists.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsHelper.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/core/Random.h"

namespace Tarvik {
namespace {

using AssetJson::Json;
using Keys::Type;

// The keys of a world start with the root id, a dot and the member name, so renaming a WorldID
// member moves its whole subtree.
std::string Root(WorldID world) { return std::string(WorldSettings::rootSettingsId) + "." + engine::EnumName(world); }
// Path of one list element, to which the caller adds a field name: LevelOne, "earnings" and 2 give
// a path ending in ".LevelOne.earnings.2".
std::string Numbered(WorldID world, std::string_view list, int index) {
    return Root(world) + "." + std::string(list) + "." + std::to_string(index);
}

// Finds the indexes present under a list node by reading its child keys as integers. An absent
// node or a failed conversion gives an empty list.
std::vector<int32_t> NumberedChildren(const KeyInfo& node) {
    const auto entry = LocalSettings::GetEntry(node);
    if (!entry) return {};
    return Settings::Helper::IntsFromStrings(entry->ChildKeys()).value_or(std::vector<int32_t>{});
}

// The result has as many elements as the JSON list. Null, empty and wrongly typed items all become
// null pointers, but only the wrongly typed ones are logged.
std::vector<std::shared_ptr<const engine::ObjectTemplateAsset>> ReadArenas(const Json& json, const std::string& asset) {
    std::vector<std::shared_ptr<const engine::ObjectTemplateAsset>> out;
    const Json* list = AssetJson::ReadArray(json, "arenas", asset);
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (item.is_string() && !item.get<std::string>().empty()) {
            out.push_back(std::make_shared<const engine::ObjectTemplateAsset>(engine::ObjectTemplateAsset{item.get<std::string>()}));
        } else {
            if (!item.is_string() && !item.is_null()) AssetJson::LogBadField(asset, AssetJson::ElementName("arenas", i), "a resource path");
            out.push_back(nullptr); // keeps the later arenas at their positions
        }
    }
    return out;
}

} // namespace

// [Asset]

std::optional<WorldSettings> WorldSettings::Load(std::string_view path) {
    const Json* json = AssetJson::LoadAsset(path);
    if (!json) return std::nullopt;
    return FromJson(*json, path);
}

std::optional<WorldSettings> WorldSettings::FromJson(const Json& json, std::string_view assetName) {
    const std::string asset(assetName);
    // The default is Undefined, so an absent name ends in the same refusal as one that spells out
    // Undefined.
    const WorldID id = AssetJson::ReadEnum(json, "worldID", WorldID::Undefined, asset);
    if (id == WorldID::Undefined) {
        U::LogError("Data asset " + asset + " names no world in 'worldID'; it is left out of the catalogue");
        return std::nullopt;
    }
    WorldSettings world;
    world.worldID = id;
    world.analyticsName = AssetJson::ReadString(json, "analyticsName", "", asset);
    world.arenas = ReadArenas(json, asset);
    // Stays optional, unlike the earnings below, so an absent list can be told from an empty one.
    world.trophyRoadMilestones = AssetJson::ReadRecordList<TrophyRoadMilestone>(
        json, "trophyRoadMilestones", asset, [&](const Json& item, const std::string& name) {
            const std::string itemAsset = asset + "." + name;
            return std::optional<TrophyRoadMilestone>{TrophyRoadMilestone{
                AssetJson::ReadInt(item, "trophiesToUnlock", 0, itemAsset),
                AssetJson::ReadEnum(item, "currencyType", CurrencyType::Soft, itemAsset),
                AssetJson::ReadInt(item, "amount", 0, itemAsset)}};
        });
    world.trophiesToComplete = AssetJson::ReadInt(json, "trophiesToComplete", 0, asset);
    world.stageIcon = AssetJson::ReadTemplate(json, "stageIcon", asset);
    world.chunkColor = AssetJson::ReadColor(json, "chunkColor", engine::Color{}, asset);
    world.stageName = AssetJson::ReadString(json, "stageName", "", asset);
    world.earnings = AssetJson::ReadRecordList<EarningsPerRank>(json, "earnings", asset, [&](const Json& item, const std::string& name) {
                         const std::string itemAsset = asset + "." + name;
                         return std::optional<EarningsPerRank>{EarningsPerRank{
                             AssetJson::ReadInt(item, "trophies", 0, itemAsset),
                             AssetJson::ReadInt(item, "softCurrency", 0, itemAsset)}};
                     }).value_or(std::vector<EarningsPerRank>{});
    world.enemiesPool = AssetJson::ReadEnumList<QuogRaceID>(json, "enemiesPool", asset).value_or(std::vector<QuogRaceID>{});
    // Placeholders do not count: a list of three arenas with one null gives 2.
    const auto arenas = std::count_if(world.arenas.begin(), world.arenas.end(), [](const auto& arena) { return arena != nullptr; });
    // An empty list does not reject the world, which is returned whatever these three checks find.
    AssetJson::RequireEntries(json, "arenas", static_cast<size_t>(arenas), asset, "no match can be played in this world");
    AssetJson::RequireEntries(json, "earnings", world.earnings.size(), asset, "a match here earns nothing");
    AssetJson::RequireEntries(json, "enemiesPool", world.enemiesPool.size(), asset,
                              "enemies come from the nearest-rated creature types");
    return world;
}

// Writes the single values under their own keys and numbers list elements from 0, which is the
// numbering the queries expect.
void WorldSettings::ApplyToLocalSettings() const {
    const WorldID world = worldID;
    LocalSettings::Add(GetAnalyticsKey(world), analyticsName);
    // The position in the asset becomes the index, null entries counted, so a gap does not
    // renumber the arenas after it.
    for (size_t i = 0; i < arenas.size(); ++i) LocalSettings::Add(GetArenasArenaKey(world, static_cast<int>(i)), arenas[i]);
    if (trophyRoadMilestones) {
        for (size_t i = 0; i < trophyRoadMilestones->size(); ++i) {
            const TrophyRoadMilestone& milestone = (*trophyRoadMilestones)[i];
            const int index = static_cast<int>(i);
            LocalSettings::Add(GetTrophyRoadTrophiesKey(world, index), milestone.trophiesToUnlock);
            // Stored as the member name; GetTrophyRoadMilestones turns it back into the enum.
            LocalSettings::Add(GetTrophyRoadCurrencyKey(world, index), engine::EnumName(milestone.currencyType));
            LocalSettings::Add(GetTrophyRoadAmountKey(world, index), milestone.amount);
        }
    }
    LocalSettings::Add(GetCompleteTrophiesKey(world), trophiesToComplete);
    LocalSettings::Add(GetStageIconKey(world), stageIcon);
    LocalSettings::Add(GetChunkColorKey(world), chunkColor);
    LocalSettings::Add(GetStageNameKey(world), stageName);
    for (size_t i = 0; i < earnings.size(); ++i) {
        // The position in the list is the rank, starting at 0, and GetTrophiesReward must be given
        // the same number.
        LocalSettings::Add(GetEarningsTrophiesKey(world, static_cast<int>(i)), earnings[i].trophies);
        LocalSettings::Add(GetEarningsSoftCurrencyKey(world, static_cast<int>(i)), earnings[i].softCurrency);
    }
    for (size_t i = 0; i < enemiesPool.size(); ++i)
        LocalSettings::Add(GetEnemiesPoolEnemyKey(world, static_cast<int>(i)), engine::EnumName(enemiesPool[i]));
}

// [Keys]

KeyInfo WorldSettings::GetWorldsKey() { return {Type::Entry, std::string(rootSettingsId)}; }
// The type in each key fits the value that ApplyToLocalSettings adds under it. Currencies and
// creature types use String because they are stored by member name.
KeyInfo WorldSettings::GetAnalyticsKey(WorldID world) { return {Type::String, Root(world) + ".analytics"}; }
// An Entry key names a node with children and not a value; NumberedChildren reads the indexes
// below it.
KeyInfo WorldSettings::GetArenasKey(WorldID world) { return {Type::Entry, Root(world) + ".arenas"}; }
KeyInfo WorldSettings::GetArenasArenaKey(WorldID world, int index) {
    return {Type::ObjectTemplate, Numbered(world, "arenas", index) + ".arena"};
}
KeyInfo WorldSettings::GetTrophyRoadMilestonesKey(WorldID world) { return {Type::Entry, Root(world) + ".trophyRoadMilestones"}; }
KeyInfo WorldSettings::GetTrophyRoadTrophiesKey(WorldID world, int index) {
    return {Type::Int, Numbered(world, "trophyRoadMilestones", index) + ".trophies"};
}
KeyInfo WorldSettings::GetTrophyRoadCurrencyKey(WorldID world, int index) {
    return {Type::String, Numbered(world, "trophyRoadMilestones", index) + ".currency"};
}
KeyInfo WorldSettings::GetTrophyRoadAmountKey(WorldID world, int index) {
    return {Type::Int, Numbered(world, "trophyRoadMilestones", index) + ".amount"};
}
// The key does not repeat the field's name: trophiesToComplete is stored as "completeTrophies".
KeyInfo WorldSettings::GetCompleteTrophiesKey(WorldID world) { return {Type::Int, Root(world) + ".completeTrophies"}; }
KeyInfo WorldSettings::GetStageIconKey(WorldID world) { return {Type::ObjectTemplate, Root(world) + ".stageIcon"}; }
KeyInfo WorldSettings::GetChunkColorKey(WorldID world) { return {Type::Color, Root(world) + ".chunkColor"}; }
KeyInfo WorldSettings::GetStageNameKey(WorldID world) { return {Type::String, Root(world) + ".stageName"}; }
KeyInfo WorldSettings::GetEarningsKey(WorldID world) { return {Type::Entry, Root(world) + ".earnings"}; }
// For LevelOne and rank 0 the path ends in ".LevelOne.earnings.0.trophies".
KeyInfo WorldSettings::GetEarningsTrophiesKey(WorldID world, int rank) {
    return {Type::Int, Numbered(world, "earnings", rank) + ".trophies"};
}
KeyInfo WorldSettings::GetEarningsSoftCurrencyKey(WorldID world, int rank) {
    return {Type::Int, Numbered(world, "earnings", rank) + ".softCurrency"};
}
KeyInfo WorldSettings::GetEnemiesPoolKey(WorldID world) { return {Type::Entry, Root(world) + ".enemiesPool"}; }
KeyInfo WorldSettings::GetEnemiesPoolEnemyKey(WorldID world, int index) {
    return {Type::String, Numbered(world, "enemiesPool", index) + ".quogId"};
}

// [Queries]

std::vector<WorldID> WorldSettings::GetWorldsIds() {
    // Root puts the member name directly below the root id, so the children of this node are the
    // names of the worlds that have keys in the store.
    const auto root = LocalSettings::GetEntry(GetWorldsKey());
    if (!root) return {};
    return Settings::Helper::EnumsFromArray<WorldID>(root->ChildKeys());
}

int WorldSettings::GetWorldsCount() { return static_cast<int>(GetWorldsIds().size()); }

// An index outside the list, a negative one included, gives Undefined; with three worlds 0 to 2
// are valid.
WorldID WorldSettings::GetWorldIdByIndex(int index) {
    const auto ids = GetWorldsIds();
    if (index < 0 || index >= static_cast<int>(ids.size())) return WorldID::Undefined;
    return ids[static_cast<size_t>(index)];
}

// Follows the order of GetWorldsIds and not the enum's numbers. If that list is LevelOne,
// LevelTwo, then LevelOne gives LevelTwo and LevelTwo gives Undefined. A world not in the list
// gives Undefined as well, so the caller cannot tell it from the last one.
WorldID WorldSettings::GetNextWorldId(WorldID world) {
    const auto ids = GetWorldsIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == world) return i + 1 < ids.size() ? ids[i + 1] : WorldID::Undefined;
    return WorldID::Undefined;
}

std::vector<QuogRaceID> WorldSettings::GetEnemiesPool(WorldID world) {
    std::vector<std::string> names;
    // Reads the indexes that are present, so a hole in the numbering is passed over: children 0
    // and 2 give two names.
    for (int i : NumberedChildren(GetEnemiesPoolKey(world))) names.push_back(LocalSettings::GetString(GetEnemiesPoolEnemyKey(world, i)));
    return Settings::Helper::EnumsFromArray<QuogRaceID>(names);
}

std::vector<TrophyRoadMilestone> WorldSettings::GetTrophyRoadMilestones(WorldID world) {
    std::vector<TrophyRoadMilestone> out;
    // Takes only the number of children and then reads 0 to count - 1, which relies on numbering
    // without holes, as ApplyToLocalSettings writes it.
    const int count = static_cast<int>(NumberedChildren(GetTrophyRoadMilestonesKey(world)).size());
    for (int i = 0; i < count; ++i)
        out.push_back({LocalSettings::GetInt(GetTrophyRoadTrophiesKey(world, i)),
                       Settings::Helper::EnumFromValue<CurrencyType>(LocalSettings::GetString(GetTrophyRoadCurrencyKey(world, i))),
                       LocalSettings::GetInt(GetTrophyRoadAmountKey(world, i))});
    return out;
}

// Counts the arena indexes that have a key in the store; a world with none gives 0.
int WorldSettings::GetArenasCount(WorldID world) { return static_cast<int>(NumberedChildren(GetArenasKey(world)).size()); }

// Adds a random offset to the trophies stored for the rank. The seed comes from the number of
// matches played, so asking again with the same arguments and the same stored value gives the same
// reward.
int WorldSettings::GetTrophiesReward(WorldID world, int rank, int matchesPlayed) {
    const int trophies = LocalSettings::GetInt(GetEarningsTrophiesKey(world, rank));
    // Must come right before the draw, as another draw in between would move the sequence on.
    // Widening to a signed 64-bit value first gives a negative count a well-defined seed.
    engine::Random::Seed(static_cast<uint64_t>(static_cast<int64_t>(matchesPlayed)));
    // The offset can be negative, so a small base can end below zero: 3 trophies with an offset of
    // -4 give -1.
    return Helper::Math::AddSaturated(trophies, engine::Random::Range(-5, 6));
}

} // namespace Tarvik

#pragma once
// One world (stage) of the catalogue. The asset is flattened into the settings store under
// "world." + the world's member name; the static queries read the worlds back from there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/EarningsPerRank.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/TrophyRoadMilestone.h"
#include "core/catalogues/WorldID.h"
#include "core/settings/AssetJson.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Color.h"

namespace Tarvik {

class WorldSettings {
public:
    static constexpr std::string_view rootSettingsId = "world";  // NOLINT(readability-identifier-naming): an established name

    // Asset fields, in authoring order.
    WorldID worldID = WorldID::Undefined;
    std::string analyticsName;
    // An empty arena reference keeps its position and is refused by the store.
    std::vector<std::shared_ptr<const engine::ObjectTemplateAsset>> arenas;
    std::optional<std::vector<TrophyRoadMilestone>> trophyRoadMilestones;
    int32_t trophiesToComplete = 0;
    std::shared_ptr<const engine::ObjectTemplateAsset> stageIcon;
    engine::Color chunkColor;
    std::string stageName;
    // Indexed by finishing rank, 0 being first place.
    std::vector<EarningsPerRank> earnings;
    std::vector<QuogRaceID> enemiesPool;

    // None (logged) when the asset is missing or names no world, since the world names every id.
    static std::optional<WorldSettings> Load(std::string_view path);
    static std::optional<WorldSettings> FromJson(const AssetJson::Json& json, std::string_view asset);

    void ApplyToLocalSettings() const;

    static KeyInfo GetWorldsKey();
    static KeyInfo GetAnalyticsKey(WorldID world);
    static KeyInfo GetArenasKey(WorldID world);
    static KeyInfo GetArenasArenaKey(WorldID world, int index);
    static KeyInfo GetTrophyRoadMilestonesKey(WorldID world);
    static KeyInfo GetTrophyRoadTrophiesKey(WorldID world, int index);
    static KeyInfo GetTrophyRoadCurrencyKey(WorldID world, int index);
    static KeyInfo GetTrophyRoadAmountKey(WorldID world, int index);
    static KeyInfo GetCompleteTrophiesKey(WorldID world);
    static KeyInfo GetStageIconKey(WorldID world);
    static KeyInfo GetChunkColorKey(WorldID world);
    static KeyInfo GetStageNameKey(WorldID world);
    static KeyInfo GetEarningsKey(WorldID world);
    static KeyInfo GetEarningsTrophiesKey(WorldID world, int rank);
    static KeyInfo GetEarningsSoftCurrencyKey(WorldID world, int rank);
    static KeyInfo GetEnemiesPoolKey(WorldID world);
    static KeyInfo GetEnemiesPoolEnemyKey(WorldID world, int index);

    // Every world in catalogue order.
    static std::vector<WorldID> GetWorldsIds();
    static int GetWorldsCount();
    // Undefined when the position is out of range.
    static WorldID GetWorldIdByIndex(int index);
    // Undefined after the last world and for a world that is not catalogued.
    static WorldID GetNextWorldId(WorldID world);
    // Empty when the world has no pool.
    static std::vector<QuogRaceID> GetEnemiesPool(WorldID world);
    // Empty when the world has no trophy road.
    static std::vector<TrophyRoadMilestone> GetTrophyRoadMilestones(WorldID world);
    static int GetArenasCount(WorldID world);
    // The rank's trophies plus a jitter in [-5, 5]. Reseeds the shared random generator with
    // `matchesPlayed`, so the credit and the result screen draw the same number; every later
    // draw from the generator follows from that seed.
    static int GetTrophiesReward(WorldID world, int rank, int matchesPlayed);
};

} // namespace Tarvik

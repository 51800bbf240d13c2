#pragma once
// Kinds of daily mission and their goal sizes. Saved progress keys kinds by member name;
// DailyMissionsSettings exposes both as DailyMissionsSettings::DailyMissionId and ::GoalType
// (the multiply-mission video's multipliers are keyed by goal size too).
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class DailyMissionId : int {
    Undefined = 0,
    EatQuogs = 1,
    PlayMatches = 2,
    WinMatches = 3,
    BuyQuogsUpgrades = 4,
    UnlockQuog = 5,
    EatTreesBushes = 6,
    WinMatchesMaxQuogs = 7,
    WinMatchesAteAllEnemies = 8,
    EatDistinctEnemies = 9,
    WatchAds = 10,
};

enum class GoalType : int {
    Undefined = 0,
    Small = 1,
    Medium = 2,
    Large = 3,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::DailyMissionId, {Undefined, "Undefined"}, {EatQuogs, "EatQuogs"},
                  {PlayMatches, "PlayMatches"}, {WinMatches, "WinMatches"},
                  {BuyQuogsUpgrades, "BuyQuogsUpgrades"}, {UnlockQuog, "UnlockQuog"},
                  {EatTreesBushes, "EatTreesBushes"}, {WinMatchesMaxQuogs, "WinMatchesMaxQuogs"},
                  {WinMatchesAteAllEnemies, "WinMatchesAteAllEnemies"},
                  {EatDistinctEnemies, "EatDistinctEnemies"}, {WatchAds, "WatchAds"})

ENGINE_ENUM_NAMES(Tarvik::GoalType, {Undefined, "Undefined"}, {Small, "Small"}, {Medium, "Medium"}, {Large, "Large"})

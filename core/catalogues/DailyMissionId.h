#pragma once
// Kinds of daily mission. Saved progress keys them by member name;
// DailyMissionsSettings exposes it as DailyMissionsSettings::DailyMissionId.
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

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::DailyMissionId, {Undefined, "Undefined"}, {EatQuogs, "EatQuogs"},
                  {PlayMatches, "PlayMatches"}, {WinMatches, "WinMatches"},
                  {BuyQuogsUpgrades, "BuyQuogsUpgrades"}, {UnlockQuog, "UnlockQuog"},
                  {EatTreesBushes, "EatTreesBushes"}, {WinMatchesMaxQuogs, "WinMatchesMaxQuogs"},
                  {WinMatchesAteAllEnemies, "WinMatchesAteAllEnemies"},
                  {EatDistinctEnemies, "EatDistinctEnemies"}, {WatchAds, "WatchAds"})

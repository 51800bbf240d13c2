#pragma once
// The game's event payloads. Raisers make a fresh payload per raise and fill its fields;
// every field starts at its type's zero value.
#include <string>
#include <vector>

#include "core/catalogues/SpellID.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/WorldID.h"
#include "core/events/GameEvent.h"
#include "core/timers/TimerId.h"
#include "core/catalogues/DailyMissionId.h"
#include "core/catalogues/ShopTabId.h"
#include "core/catalogues/AdsPlacement.h"

namespace Tarvik::GameEvents {

using KEventManager::GameEvent;

// ---- rewarded video ----

struct RewardedVideoAvailabilityChanged : GameEvent {
    bool available = false;
};

struct RewardedVideoStarted : GameEvent {
    AdsPlacement placement = {};
};

// errorCode -1 with an empty description when the show was refused before reaching the SDK.
struct RewardedVideoFailed : GameEvent {
    AdsPlacement placement = {};
    int errorCode = 0;
    std::string errorDescription;
};

struct RewardedVideoFinished : GameEvent {
    AdsPlacement placement = {};
};

struct RewardedVideoRewarded : GameEvent {
    AdsPlacement placement = {};
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// ---- countdowns ----

// secondsLeft is unrounded.
struct TimerSecondsChanged : GameEvent {
    TimerId timerId = {};
    float secondsLeft = 0;
};

struct TimerFired : GameEvent {
    TimerId timerId = {};
};

// ---- battle ----

struct QuogEaten : GameEvent {};

struct MatchPlayed : GameEvent {
    bool victory = false;                // the human won
    bool isTutorial = false;
    int quogsAmount = 0;                 // the human's units at the end
    std::vector<int> enemiesQuogsAmount; // each opponent's units, in player-table order
    int playersDamaged = 0;              // players the human damaged
};

struct TreeOrBushEaten : GameEvent {};

struct SpellCasted : GameEvent {
    SpellID spellID = {};
    int playerIndex = 0;
};

// ---- progress ----

struct QuogUpgraded : GameEvent {
    QuogRaceID quogRaceId = {};
};

struct QuogUnlocked : GameEvent {
    QuogRaceID quogRaceId = {};
};

struct WorldUnlocked : GameEvent {
    WorldID worldId = {};
};

struct EnergyChanged : GameEvent {
    int oldValue = 0;
    int newValue = 0;
};

// ---- daily missions ----

struct DailyMissionCollected : GameEvent {
    DailyMissionId missionId = {};
};

struct DailyMissionCompleted : GameEvent {
    DailyMissionId missionId = {};
};

struct DailyMissionRefreshed : GameEvent {
    DailyMissionId missionId = {};
};

struct DailyMissionPopupShown : GameEvent {};

// ---- offers, shop and piggy bank ----

struct TimedOfferBought : GameEvent {};
struct WorldOfferBought : GameEvent {};
struct TimedOfferCleared : GameEvent {};
struct WorldOfferCleared : GameEvent {};
struct WorldOfferRefreshed : GameEvent {};
struct WorldOfferPopupShown : GameEvent {};
struct TimedOfferPopupShown : GameEvent {};

struct ShopBlockRemoved : GameEvent {
    ShopTabId tab = {};
};

struct PiggyReset : GameEvent {};

// ---- navigation and tutorial cues ----

struct GoToQuogSelection : GameEvent {};
struct GoToPlay : GameEvent {};
struct GoToGacha : GameEvent {};
struct QuogGachaBuyButtonPressed : GameEvent {};
struct GoToLevelSelection : GameEvent {};
struct QuogSelected : GameEvent {};
struct QuogUnlockPopupClosed : GameEvent {};

} // namespace Tarvik::GameEvents

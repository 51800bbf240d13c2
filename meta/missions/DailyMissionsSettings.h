#pragma once
// The daily missions' tuning asset, "Settings/DailyMissionsSettings", written under
// "dailyMissions": the cycle, the notification offset, the missions per unlocked worlds, the
// weights of goal sizes and reward currencies, the rewards, the mission kinds with their goals,
// and the refresh terms. The readers below read the settings store, so remote values count.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogues/DailyMissionId.h"
#include "core/economy/CurrencyType.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

struct DailyMissionsSettings {
    using DailyMissionId = Tarvik::DailyMissionId;
    using GoalType = Tarvik::GoalType;

    static inline const std::string s_rootSettingsId = "dailyMissions"; // NOLINT(readability-identifier-naming): an established name
    // What replaces a cycle length that is not positive.
    static constexpr int kDefaultCycleDuration = 86400;

    struct CurrencyWeight {
        CurrencyType type = CurrencyType::Soft;
        int weight = 0;
    };
    struct GoalWeight {
        GoalType type = GoalType::Undefined;
        int weight = 0;
    };
    struct Reward {
        CurrencyType currencyType = CurrencyType::Soft;
        int baseValue = 0;
        float goalMultiplier = 0;
        float worldProgressMultiplier = 0;
    };
    struct Goal {
        GoalType type = GoalType::Undefined;
        int value = 0;
    };
    struct Mission {
        DailyMissionId dailyMissionId = DailyMissionId::Undefined;
        std::string description;
        int baseWeight = 0;
        int triggerWeight = 0;
        std::vector<Goal> goals;
    };

    int cycleDuration = 0;
    int prematurityNotificationOffset = 0;
    std::string missionsByWorlds;
    std::vector<CurrencyWeight> currencyWeights;
    std::vector<GoalWeight> goalWeights;
    std::vector<Reward> rewards;
    std::vector<Mission> missions;
    bool refreshable = false;
    CurrencyType refreshCurrencyType = CurrencyType::Soft;
    int refreshPrice = 0;

    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;

    // Start-up: a cycle of 0 s or less and a missions-per-worlds text that is not a JSON object
    // of counts are logged and replaced by the defaults (a day; the empty text).
    static void ReplaceInvalidValues();

    // The count stored for that many unlocked worlds; the number of worlds itself when the text
    // is empty, not valid, or has no such member.
    static int GetMissionsNumber(int unlockedWorlds);
    // The default in place of a length that is not positive.
    static int GetCycleDuration();
    static int GetPrematurityNotificationOffset();
    // The kinds under "dailyMissions.missions", in stored order.
    static std::vector<DailyMissionId> GetDailyMissionIds();
    static std::vector<std::pair<GoalType, int>> GetGoalsWeights();
    static std::vector<std::pair<CurrencyType, int>> GetCurrenciesWeights();
    // The goal sizes the kind offers, in stored order, with their values.
    static std::vector<std::pair<GoalType, int>> GetDailyMissionGoals(DailyMissionId id);
    // 0 when the kind has no such size.
    static int GetDailyMissionGoal(DailyMissionId id, GoalType goalType);
    static int GetDailyMissionBaseWeight(DailyMissionId id);
    static std::string GetDailyMissionDescription(DailyMissionId id);
    // round(goalMultiplier^(goal - 1) x base x worldProgressMultiplier^(worlds - 1)), halves to even.
    static int GetReward(CurrencyType currency, GoalType goalType, int unlockedWorlds);
    static bool IsRefreshable();
    static std::pair<CurrencyType, int> GetRefreshPrice();

    // One builder per key (the description's keeps its established spelling).
    static KeyInfo GetCycleDurationKey();
    static KeyInfo GetPrematurityNotificationOffsetKey();
    static KeyInfo GetMissionsByWorldsKey();
    static KeyInfo GetGoalWeightsKey();
    static KeyInfo GetGoalWeightKey(GoalType goalType);
    static KeyInfo GetCurrencyWeightsKey();
    static KeyInfo GetCurrencyWeightKey(CurrencyType currency);
    static KeyInfo GetDailyMissionsKey();
    static KeyInfo GetDailyMissionKey(DailyMissionId id);
    static KeyInfo GetDailyMissionDesciptionKey(DailyMissionId id);
    static KeyInfo GetDailyMissionBaseWeightKey(DailyMissionId id);
    static KeyInfo GetDailyMissionTriggerWeightKey(DailyMissionId id);
    static KeyInfo GetDailyMissionGoalsKey(DailyMissionId id);
    static KeyInfo GetDailyMissionGoalKey(DailyMissionId id, GoalType goalType);
    static KeyInfo GetRewardBaseKey(CurrencyType currency);
    static KeyInfo GetRewardGoalMultiplierKey(CurrencyType currency);
    static KeyInfo GetRewardWorldProgressMultiplierKey(CurrencyType currency);
    static KeyInfo GetRefreshableKey();
    static KeyInfo GetRefreshCurrencyTypeKey();
    static KeyInfo GetRefreshPriceKey();

    // The counts of a missions-per-worlds text; none when it is not valid. Empty text: no counts.
    static std::optional<std::map<int, int>> ParseMissionsByWorlds(std::string_view text);
};

// Registers the typed load of the daily missions' asset.
void RegisterDailyMissionsCatalogues();

} // namespace Tarvik

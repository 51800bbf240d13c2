#pragma once
// The daily missions: drawn at each reset (a countdown on a grid of cycle length anchored at
// local midnight), advanced by what the player does (DailyMissionListener), completed when
// they reach their goal, collected for their reward, refreshed once collected. The missions
// live in "dailyMissionsProgress", the lifetime counters in "dailyMissionsCompleted" and
// "dailyMissionsCollected".
//
// Saving: changes gather in memory and reach the store together, at most once a frame (a
// match eats hundreds of units); a collection is written at once, in one store transaction
// with its reward, so a reward is paid exactly once. What memory holds is dropped as soon as
// the saved missions change under it (the saved data was cleared).
//
// [SECTION] records
// [SECTION] queries
// [SECTION] changes
// [SECTION] saving
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/util/Singleton.h"
#include "engine/core/Subscription.h"
#include "engine/core/WallClock.h"
#include "meta/missions/DailyMissionListener.h"
#include "meta/missions/DailyMissionsSettings.h"

namespace Tarvik {

class DailyMissionsManager : public Singleton<DailyMissionsManager> {
public:
    using DailyMissionId = Tarvik::DailyMissionId;
    using GoalType = Tarvik::GoalType;

    // NOLINTBEGIN(readability-identifier-naming): stored keys and texts
    static constexpr std::string_view s_dailyMissionsProgressKey = "dailyMissionsProgress";
    static constexpr std::string_view s_dailyMissionsIntroducedKey = "dailyMissionsIntroduced";
    static constexpr std::string_view s_dailyMissionsCompletedKey = "dailyMissionsCompleted";
    static constexpr std::string_view s_dailyMissionsCollectedKey = "dailyMissionsCollected";
    static inline const std::string MissionCollectReason = "mission_collect";
    static inline const std::string FreeType = "free";
    // NOLINTEND(readability-identifier-naming)

    // [SECTION] records
    enum class DailyMissionState : int { InProgress = 0, Completed = 1, Collected = 2 };

    struct MissionProgress {
        GoalType goalType = GoalType::Undefined;
        CurrencyType rewardCurrency = CurrencyType::Soft;
        int progress = 0; // may pass the goal
        DailyMissionState state = DailyMissionState::InProgress;
        int matchesSeen = 0; // matches played while in progress
    };

    struct Progress {
        engine::SystemTime resetTime{};
        // In stored order.
        std::vector<std::pair<DailyMissionId, MissionProgress>> missionsProgresses;

        MissionProgress* Find(DailyMissionId id);
        const MissionProgress* Find(DailyMissionId id) const;

        // {"resetTime":"<local ISO 8601 with its offset>","missionsProgresses":{"<Id>":{...}}}
        static std::string ToJson(const Progress& progress);
        // None for text that is not such a record.
        static std::optional<Progress> FromJson(std::string_view text);
    };

    // The reset notification belongs to the notifications manager, which plugs in here; a
    // missing function skips that call.
    using CancelNotification = std::function<void()>;
    using ScheduleNotification = std::function<void(int secondsFromNow)>;
    static void SetNotificationScheduler(CancelNotification cancel, ScheduleNotification schedule);

    // The first reset after `now` on the grid of `cycleSeconds` anchored at local midnight
    // (UTC offset `utcOffsetMinutes`); a cycle that is not positive counts as a day.
    static engine::SystemTime NextResetTime(engine::SystemTime now, int cycleSeconds, int utcOffsetMinutes);

    // [SECTION] queries
    // The missions of `progress` (the saved ones when none is given); sorted: Completed, then
    // InProgress, then Collected, each in stored order.
    std::vector<DailyMissionId> GetActiveMissions(bool sorted, const Progress* progress = nullptr);
    // The reward at the number of worlds unlocked now.
    std::pair<CurrencyType, int> GetDailyMissionReward(DailyMissionId id);
    // (progress, goal value).
    std::pair<int, int> GetDailyMissionProgress(DailyMissionId id);
    std::optional<DailyMissionState> GetDailyMissionState(DailyMissionId id);
    GoalType GetDailyMissionGoalType(DailyMissionId id);
    CurrencyType GetDailyMissionRewardCurrency(DailyMissionId id);
    int GetDailyMissionMatchesSeen(DailyMissionId id);
    // Whole seconds to the reset, negative once passed; 0 with no missions.
    int GetResetSeconds();
    int CompletedDailyMissionsCount();
    bool IsEverythingCollected();
    bool AreDailyMissionsIntroduced() const;
    void DailyMissionsAreIntroduced();
    int GetTotalCompletedMissions();
    int GetTotalCollectedMissions();
    int GetTotalAvailableMissions();
    // The saved missions as they are now; none before the first generation.
    std::optional<Progress> CurrentProgress();

    // [SECTION] changes
    void GenerateDailyMissions();
    // Advances a current InProgress mission; completes it at its goal.
    void ApplyProgressIfNeeded(DailyMissionId id, int delta);
    // The one way a reward is paid: a current Completed mission gets its reward times
    // `multiplier` (rounded, halves to even) credited and becomes Collected, in one store
    // transaction; DailyMissionCollected is raised after. Anything else pays nothing: false.
    bool CollectReward(DailyMissionId id, float multiplier = 1);
    void ScheduleLocalNotifications();

    // [SECTION] saving
    // Writes this frame's changes unless the missions were written this frame already (then
    // the next frame's pass does).
    void SaveIfChanged();
    // How often the missions document reached the store (tests count writes with it).
    long documentWrites() const { return m_documentWrites; }

protected:
    void Awake() override;
    // New missions when the saved ones are gone; then this frame's changes are written.
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Write(); }
    void OnDestroy() override;

private:
    // The saved missions with this frame's changes; null before the first generation.
    Progress* Current();
    void Changed();
    void Write();
    void StartCountdown(const Progress& progress);
    // A mission drawn among the kinds with goals that are not excluded; none when no kind is left.
    std::optional<std::pair<DailyMissionId, MissionProgress>> DrawMission(const std::vector<DailyMissionId>& excluded,
                                                                          GoalType askedGoal);
    static std::vector<DailyMissionId> DrawableKinds();
    void MarkCollected(DailyMissionId id);
    int UnlockedWorlds() const;

    void OnTimerFired(const GameEvents::TimerFired& e);
    void OnDailyMissionCollected(const GameEvents::DailyMissionCollected& e);
    void OnDailyMissionRefreshed(const GameEvents::DailyMissionRefreshed& e);
    void OnWorldUnlocked(const GameEvents::WorldUnlocked& e);
    void OnMatchPlayed(const GameEvents::MatchPlayed& e);

    static inline CancelNotification s_cancelNotification;
    static inline ScheduleNotification s_scheduleNotification;

    // The key names, held per instance.
    std::string m_progressKey{s_dailyMissionsProgressKey};
    std::string m_introducedKey{s_dailyMissionsIntroducedKey};
    std::string m_completedKey{s_dailyMissionsCompletedKey};
    std::string m_collectedKey{s_dailyMissionsCollectedKey};

    // The store's text the memory copy stands on (none: the key was absent), the copy itself
    // (none: nothing saved or a record that does not parse), and what is still to write.
    std::optional<std::optional<std::string>> m_seenText;
    std::optional<Progress> m_progress;
    bool m_dirty = false;
    int m_pendingCompleted = 0;
    int m_pendingCollected = 0;
    long m_lastWriteFrame = -1;
    long m_documentWrites = 0;

    std::optional<DailyMissionListener> m_listener;
    engine::Subscription m_timerFired;
    engine::Subscription m_missionCollected;
    engine::Subscription m_missionRefreshed;
    engine::Subscription m_worldUnlocked;
    engine::Subscription m_matchPlayed;
};

} // namespace Tarvik

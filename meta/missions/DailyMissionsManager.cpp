/*
 * Keeps the player's set of daily missions: draws it at random, advances it from game events, pays
 * its rewards and replaces it when the reset timer fires. Current() compares the stored text with
 * the text last seen and reloads when they differ, so the preference store outranks memory. Edits
 * go into m_progress, are marked by Changed() and reach the store through Write(), either at once
 * or from LateUpdate. Lifetime counts wait in two pending counters and are saved in the same
 * transaction as the missions. Awake must run first, because it repairs the settings and
 * subscribes the handlers.
 */
#include "meta/missions/DailyMissionsManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/economy/CurrencyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PlayerProgressManager.h"
#include "core/timers/TimersManager.h"
#include "core/util/Helper.h"
#include "core/util/U.h"
#include "engine/core/EnumNames.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {
namespace {

using KEventManager::EventManager;
using Json = nlohmann::ordered_json;
using State = DailyMissionsManager::DailyMissionState;

AnalyticsMission Reported(DailyMissionId id, const DailyMissionsManager::MissionProgress& mission) {
    return {id, mission.rewardCurrency, engine::EnumName(mission.goalType), mission.matchesSeen};
}

// Truncates toward zero: 90.9 seconds ahead gives 90, and a moment already passed gives zero or a
// negative number.
int WholeSecondsTo(engine::SystemTime when) {
    return static_cast<int>(std::trunc(engine::WallClock::SecondsBetween(engine::WallClock::Now(), when)));
}

// Accepts only a whole number that fits an int, so a damaged save is refused rather than narrowed:
// 3.5, "3" and 3000000000 all give none.
std::optional<int> Int(const Json& object, const char* field) {
    const auto it = object.find(field);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    const long long value = it->get<long long>();
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// An enum saved as its integer; none for a value that names no member.
template <engine::NamedEnum E>
std::optional<E> IntEnum(const Json& object, const char* field) {
    const auto value = Int(object, field);
    if (!value) return std::nullopt;
    for (E member : engine::EnumValues<E>())
        if (static_cast<int>(member) == *value) return member;
    return std::nullopt;
}

// The cast is guarded by a range check, so a new state numbered outside InProgress to Collected
// would make saves that hold it unreadable.
std::optional<State> StateOf(const Json& object) {
    const auto value = Int(object, "state");
    if (!value || *value < static_cast<int>(State::InProgress) || *value > static_cast<int>(State::Collected)) return std::nullopt;
    return static_cast<State>(*value);
}

} // namespace

// [SECTION] records

DailyMissionsManager::MissionProgress* DailyMissionsManager::Progress::Find(DailyMissionId id) {
    // The returned pointer leads into the vector, so it must not be used after a mission is
    // inserted or erased or the set is replaced.
    for (auto& [missionId, mission] : missionsProgresses)
        if (missionId == id) return &mission;
    return nullptr;
}

const DailyMissionsManager::MissionProgress* DailyMissionsManager::Progress::Find(DailyMissionId id) const {
    // The search changes nothing, so the cast only shares the loop, and the result is const again.
    return const_cast<Progress*>(this)->Find(id);
}

// Missions are keyed by enum name, while goal type, currency and state are stored as integers.
// Renaming a mission id therefore makes old saves unreadable, and renumbering one of the other
// enums changes what they mean. The ordered JSON type keeps the missions in their list order.
std::string DailyMissionsManager::Progress::ToJson(const Progress& progress) {
    Json missions = Json::object();
    for (const auto& [id, mission] : progress.missionsProgresses)
        missions[engine::EnumName(id)] = Json{{"goalType", static_cast<int>(mission.goalType)},
                                              {"rewardCurrency", static_cast<int>(mission.rewardCurrency)},
                                              {"progress", mission.progress},
                                              {"state", static_cast<int>(mission.state)},
                                              {"matchesSeen", mission.matchesSeen}};
    Json json = Json::object();
    json["resetTime"] = engine::WallClock::FormatIso8601Local(progress.resetTime);
    json["missionsProgresses"] = std::move(missions);
    return json.dump();
}

// All or nothing: one unknown mission name or one missing or invalid field rejects the whole save,
// so no half-read set gets into use. Extra fields are ignored, and an empty missions object is
// valid.
std::optional<DailyMissionsManager::Progress> DailyMissionsManager::Progress::FromJson(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line tests.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto reset = json.find("resetTime");
    const auto missions = json.find("missionsProgresses");
    if (reset == json.end() || !reset->is_string() || missions == json.end() || !missions->is_object()) return std::nullopt;
    const auto resetTime = engine::WallClock::ParseIso8601(reset->get<std::string>());
    if (!resetTime) return std::nullopt;
    Progress progress;
    progress.resetTime = *resetTime;
    for (const auto& [name, item] : missions->items()) {
        const auto id = engine::EnumParse<DailyMissionId>(name);
        if (!id || !item.is_object()) return std::nullopt;
        const auto goal = IntEnum<GoalType>(item, "goalType");
        const auto currency = IntEnum<CurrencyType>(item, "rewardCurrency");
        const auto state = StateOf(item);
        const auto done = Int(item, "progress");
        const auto seen = Int(item, "matchesSeen");
        if (!goal || !currency || !state || !done || !seen) return std::nullopt;
        progress.missionsProgresses.emplace_back(*id, MissionProgress{*goal, *currency, *done, *state, *seen});
    }
    return progress;
}

// Either callback may be empty, since ScheduleLocalNotifications tests each before calling it.
// Setting them schedules nothing by itself.
void DailyMissionsManager::SetNotificationScheduler(CancelNotification cancel, ScheduleNotification schedule) {
    s_cancelNotification = std::move(cancel);
    s_scheduleNotification = std::move(schedule);
}

// With a 6 hour cycle at 10:00 local time, t steps through 24:00, 18:00, 12:00 and 06:00, and the
// answer is 12:00. At exactly 12:00 the loop stops there and the answer is 18:00, so the result is
// always later than now.
engine::SystemTime DailyMissionsManager::NextResetTime(engine::SystemTime now, int cycleSeconds, int utcOffsetMinutes) {
    using namespace std::chrono;
    const auto offset = minutes(utcOffsetMinutes);
    // Adding the offset makes floor cut at the local day instead of the UTC day, and the next line
    // subtracts it again. With an offset of 120 minutes, 23:00 UTC is 01:00 local, and the coming
    // local midnight is 22:00 UTC on the next day.
    const auto localMidnight = floor<days>(now + offset);
    auto t = time_point_cast<system_clock::duration>(localMidnight + days(1) - offset);
    // A zero or negative cycle must be replaced here, because stepping back by it would never
    // bring t down to now.
    const seconds cycle(cycleSeconds > 0 ? cycleSeconds : DailyMissionsSettings::kDefaultCycleDuration);
    // Steps of a cycle back from tomorrow's midnight to the last one not after now.
    while (t > now) t -= cycle;
    return t + cycle;
}

// ---- creation ----

void DailyMissionsManager::Awake() {
    // Comes before everything else because drawing missions and computing the reset time both read
    // these settings.
    DailyMissionsSettings::ReplaceInvalidValues();
    m_listener.emplace([this](DailyMissionId id, int delta) { ApplyProgressIfNeeded(id, delta); });
    if (const Progress* progress = Current())
        StartCountdown(*progress); // a reset already passed fires at the countdown's next update
    else
        GenerateDailyMissions();
    EventManager& bus = EventManager::Instance();
    m_timerFired = bus.AddListener<GameEvents::TimerFired>(this, &DailyMissionsManager::OnTimerFired);
    m_missionCollected = bus.AddListener<GameEvents::DailyMissionCollected>(this, &DailyMissionsManager::OnDailyMissionCollected);
    m_missionRefreshed = bus.AddListener<GameEvents::DailyMissionRefreshed>(this, &DailyMissionsManager::OnDailyMissionRefreshed);
    m_worldUnlocked = bus.AddListener<GameEvents::WorldUnlocked>(this, &DailyMissionsManager::OnWorldUnlocked);
    m_matchPlayed = bus.AddListener<GameEvents::MatchPlayed>(this, &DailyMissionsManager::OnMatchPlayed);
    // Every analytics event carries the mission counters.
    AnalyticsController::s_metaReaders.missions = [] {
        // The manager is looked up on each call and not captured, so the reader holds no pointer
        // that could go stale.
        DailyMissionsManager* missions = DailyMissionsManager::Existing();
        if (!missions) return AnalyticsMetaReaders::Missions{};
        return AnalyticsMetaReaders::Missions{missions->GetTotalAvailableMissions(), missions->GetTotalCollectedMissions(),
                                              missions->GetTotalCompletedMissions()};
    };
}

void DailyMissionsManager::OnApplicationPause(bool paused) {
    // A paused app may be ended by the system without another frame, so changes waiting for
    // LateUpdate are saved now.
    if (paused) Write();
}

void DailyMissionsManager::OnDestroy() {
    // Saves first, while the missions are still in place. The listener's callback and the other
    // subscriptions all lead back to this object, so they are released before it goes away.
    Write();
    AnalyticsController::s_metaReaders.missions = nullptr;
    m_listener.reset();
    m_timerFired.Reset();
    m_missionCollected.Reset();
    m_missionRefreshed.Reset();
    m_worldUnlocked.Reset();
    m_matchPlayed.Reset();
}

int DailyMissionsManager::UnlockedWorlds() const { return MetagameInfo::Instance()->PlayerProgress().NumUnlockedWorlds(); }

void DailyMissionsManager::StartCountdown(const Progress& progress) {
    TimersManager::Instance()->SetupTimer(TimerId::DailyMissionsReset,
                                          static_cast<float>(engine::WallClock::SecondsBetween(engine::WallClock::Now(), progress.resetTime)));
}

// [SECTION] queries

std::optional<DailyMissionsManager::Progress> DailyMissionsManager::CurrentProgress() {
    if (const Progress* progress = Current()) return *progress;
    return std::nullopt;
}

// A null progress means the current set. Sorting runs one pass per state, which keeps the stored
// order within each state: A in progress, B collected, C completed, D in progress gives C, A, D,
// B.
std::vector<DailyMissionId> DailyMissionsManager::GetActiveMissions(bool sorted, const Progress* progress) {
    if (!progress) progress = Current();
    std::vector<DailyMissionId> out;
    if (!progress) return out;
    const auto add = [&](std::optional<State> only) {
        for (const auto& [id, mission] : progress->missionsProgresses)
            if (!only || mission.state == *only) out.push_back(id);
    };
    if (!sorted) {
        add(std::nullopt);
        return out;
    }
    add(State::Completed);
    add(State::InProgress);
    add(State::Collected);
    return out;
}

std::pair<CurrencyType, int> DailyMissionsManager::GetDailyMissionReward(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    if (!mission) return {CurrencyType::Soft, 0};
    // Only the currency is fixed when the mission is drawn. The amount is looked up from the
    // number of worlds unlocked now, so it can change while the mission is active.
    return {mission->rewardCurrency, DailyMissionsSettings::GetReward(mission->rewardCurrency, mission->goalType, UnlockedWorlds())};
}

std::pair<int, int> DailyMissionsManager::GetDailyMissionProgress(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    if (!mission) return {0, 0};
    // The first number can be larger than the second, because progress is not cut off at the goal.
    return {mission->progress, DailyMissionsSettings::GetDailyMissionGoal(id, mission->goalType)};
}

std::optional<DailyMissionsManager::DailyMissionState> DailyMissionsManager::GetDailyMissionState(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    if (!mission) return std::nullopt;
    return mission->state;
}

GoalType DailyMissionsManager::GetDailyMissionGoalType(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    return mission ? mission->goalType : GoalType::Undefined;
}

CurrencyType DailyMissionsManager::GetDailyMissionRewardCurrency(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    return mission ? mission->rewardCurrency : CurrencyType::Soft;
}

int DailyMissionsManager::GetDailyMissionMatchesSeen(DailyMissionId id) {
    const Progress* progress = Current();
    const MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    return mission ? mission->matchesSeen : 0;
}

int DailyMissionsManager::GetResetSeconds() {
    const Progress* progress = Current();
    return progress ? WholeSecondsTo(progress->resetTime) : 0;
}

// Counts missions in the current set that wait for collection. Collected ones are left out, unlike
// in GetTotalCompletedMissions, which is a lifetime count.
int DailyMissionsManager::CompletedDailyMissionsCount() {
    const Progress* progress = Current();
    if (!progress) return 0;
    return static_cast<int>(std::count_if(progress->missionsProgresses.begin(), progress->missionsProgresses.end(),
                                          [](const auto& entry) { return entry.second.state == State::Completed; }));
}

bool DailyMissionsManager::IsEverythingCollected() {
    const Progress* progress = Current();
    // With no readable set there is nothing left to collect, so the answer is true, the same as
    // all_of gives for an empty set.
    if (!progress) return true;
    return std::all_of(progress->missionsProgresses.begin(), progress->missionsProgresses.end(),
                       [](const auto& entry) { return entry.second.state == State::Collected; });
}

// The flag has its own key outside the missions' JSON, so a daily reset does not clear it.
bool DailyMissionsManager::AreDailyMissionsIntroduced() const { return engine::Prefs::GetInt(m_introducedKey) > 0; }
void DailyMissionsManager::DailyMissionsAreIntroduced() { engine::Prefs::SetInt(m_introducedKey, 1); }

int DailyMissionsManager::GetTotalCompletedMissions() {
    Current(); // drops counts kept for a cleared save
    // The stored total plus what is not yet written: 7 stored and 1 pending gives 8, and Write
    // then stores 8 and clears the pending 1, so callers see no jump.
    return engine::Prefs::GetInt(m_completedKey) + m_pendingCompleted;
}

int DailyMissionsManager::GetTotalCollectedMissions() {
    Current();
    return engine::Prefs::GetInt(m_collectedKey) + m_pendingCollected;
}

int DailyMissionsManager::GetTotalAvailableMissions() {
    const Progress* progress = Current();
    return progress ? static_cast<int>(progress->missionsProgresses.size()) : 0;
}

// [SECTION] changes

std::vector<DailyMissionId> DailyMissionsManager::DrawableKinds() {
    std::vector<DailyMissionId> out;
    // A kind without goals is left out because DrawMission would have no goal type to choose from.
    for (DailyMissionId id : DailyMissionsSettings::GetDailyMissionIds())
        if (id != DailyMissionId::Undefined && !DailyMissionsSettings::GetDailyMissionGoals(id).empty()) out.push_back(id);
    return out;
}

// Draws the kind first, by weight among those not excluded, then the reward currency, then the
// goal type. None means that every drawable kind is excluded. The caller adds the mission to the
// set and reports it.
std::optional<std::pair<DailyMissionId, DailyMissionsManager::MissionProgress>>
DailyMissionsManager::DrawMission(const std::vector<DailyMissionId>& excluded, GoalType askedGoal) {
    std::vector<std::pair<DailyMissionId, int>> kinds;
    for (DailyMissionId id : DrawableKinds())
        if (std::find(excluded.begin(), excluded.end(), id) == excluded.end())
            kinds.emplace_back(id, DailyMissionsSettings::GetDailyMissionBaseWeight(id));
    if (kinds.empty()) return std::nullopt;
    const DailyMissionId id = Helper::Distribution::GetRandomButWeight(kinds);
    MissionProgress mission;
    mission.rewardCurrency = Helper::Distribution::GetRandomButWeight(DailyMissionsSettings::GetCurrenciesWeights());
    const auto goals = DailyMissionsSettings::GetDailyMissionGoals(id);
    const bool offersAsked = std::any_of(goals.begin(), goals.end(), [&](const auto& goal) { return goal.first == askedGoal; });
    // The asked goal type is a wish: it is used only if the drawn kind offers it. Otherwise the
    // type is drawn by weight among the kind's own goals.
    if (askedGoal != GoalType::Undefined && offersAsked) {
        mission.goalType = askedGoal;
    } else {
        const auto weights = DailyMissionsSettings::GetGoalsWeights();
        std::vector<std::pair<GoalType, int>> sizes;
        for (const auto& goal : goals) {
            const auto weight = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == goal.first; });
            // A goal type missing from the weights stays in the list with weight 0, so sizes has
            // one entry for each goal of the kind.
            sizes.emplace_back(goal.first, weight == weights.end() ? 0 : weight->second);
        }
        mission.goalType = Helper::Distribution::GetRandomButWeight(sizes);
    }
    return std::pair{id, mission};
}

// Replaces the whole set, including missions completed but not collected, whose rewards can then
// no longer be claimed. Pending lifetime counts are kept and saved by the Write below.
void DailyMissionsManager::GenerateDailyMissions() {
    // Brings the baseline up to date before the new set is built. Without it, Changed() could find
    // an unseen store text and throw the fresh missions away.
    Current();
    Progress progress;
    progress.resetTime = NextResetTime(engine::WallClock::Now(), DailyMissionsSettings::GetCycleDuration(),
                                       engine::WallClock::UtcOffsetMinutes());
    const int wanted = DailyMissionsSettings::GetMissionsNumber(UnlockedWorlds());
    const int drawable = static_cast<int>(DrawableKinds().size());
    if (wanted > drawable)
        U::LogWarning(std::to_string(wanted) + " daily missions are asked for but only " + std::to_string(drawable) +
                      " kinds can be drawn");
    std::vector<DailyMissionId> drawn;
    bool largeDrawn = false;
    // The smaller number wins: 5 wanted with 3 drawable kinds gives 3 missions, since a kind
    // appears at most once in a set.
    for (int i = 0; i < std::min(wanted, drawable); ++i) {
        // Large is asked for until one mission has it. If the first kind drawn offers no Large
        // goal, the second is asked for it too; after a Large one the goal types are drawn by
        // weight alone.
        auto mission = DrawMission(drawn, largeDrawn ? GoalType::Undefined : GoalType::Large);
        if (!mission) break;
        largeDrawn = largeDrawn || mission->second.goalType == GoalType::Large;
        drawn.push_back(mission->first);
        progress.missionsProgresses.push_back(*mission);
        AnalyticsController::Instance().OnMissionAdded(Reported(mission->first, mission->second));
    }
    m_progress = std::move(progress);
    // New missions are written at once, so a first start always leaves them saved.
    Changed();
    Write();
    StartCountdown(*m_progress);
    ScheduleLocalNotifications();
}

// An advance for a mission that is not in the set, or is already completed or collected, is
// ignored, so each mission completes once. With a goal of 5, progress 4 and a delta of 3, the
// saved progress is 7.
void DailyMissionsManager::ApplyProgressIfNeeded(DailyMissionId id, int delta) {
    Progress* progress = Current();
    MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    if (!mission || mission->state != State::InProgress) return;
    mission->progress += delta;
    if (mission->progress >= DailyMissionsSettings::GetDailyMissionGoal(id, mission->goalType)) {
        mission->state = State::Completed;
        ++m_pendingCompleted;
        AnalyticsController::Instance().OnMissionCompleted(Reported(id, *mission));
        Changed();
        // Raised last, after the state is changed and marked for saving, so handlers see the
        // mission as completed. The mission pointer is not used after this, since a handler may
        // alter the set.
        GameEvents::DailyMissionCompleted completed;
        completed.missionId = id;
        EventManager::Instance().Raise(completed);
        return;
    }
    Changed();
}

// Pays only for a completed mission, so a second call for the same mission returns false and pays
// nothing.
bool DailyMissionsManager::CollectReward(DailyMissionId id, float multiplier) {
    const auto state = GetDailyMissionState(id);
    if (state != State::Completed) {
        U::LogWarning("The daily mission " + engine::EnumName(id) + " is not waiting for collection: nothing is paid");
        return false;
    }
    const auto [currency, amount] = GetDailyMissionReward(id);
    // A multiplier of 1 skips the float arithmetic and keeps the amount exact. Otherwise halves go
    // to the even neighbour: 1.5 times 15 is 22.5 and pays 22, while 1.5 times 25 is 37.5 and pays
    // 38.
    const int paid = multiplier == 1 ? amount : engine::NumberText::RoundHalfToEvenInt(multiplier * static_cast<float>(amount));
    {
        // The reward and the Collected mark reach the store together.
        engine::Prefs::Transaction transaction;
        MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(currency, paid, MissionCollectReason, FreeType);
        MarkCollected(id);
        // Writes inside the transaction instead of waiting for LateUpdate; otherwise the reward
        // could be stored while the mission still counted as completed.
        Write();
    }
    GameEvents::DailyMissionCollected collected;
    collected.missionId = id;
    // This also reaches OnDailyMissionCollected, where MarkCollected finds the mission already
    // collected and returns, so it is counted once.
    EventManager::Instance().Raise(collected);
    return true;
}

void DailyMissionsManager::MarkCollected(DailyMissionId id) {
    Progress* progress = Current();
    MissionProgress* mission = progress ? progress->Find(id) : nullptr;
    // Only the step from Completed to Collected counts, which makes repeated calls harmless to the
    // lifetime total.
    if (!mission || mission->state != State::Completed) return;
    mission->state = State::Collected;
    ++m_pendingCollected;
    Changed();
    AnalyticsController::Instance().OnMissionCollected(Reported(id, *mission));
}

void DailyMissionsManager::ScheduleLocalNotifications() {
    // The earlier notification is cancelled even when no new one follows. With a reset in 3600
    // seconds and an offset of 600, the new one is due in 3000; with a reset in 300 seconds, none
    // is scheduled.
    if (s_cancelNotification) s_cancelNotification();
    const int seconds = GetResetSeconds() - DailyMissionsSettings::GetPrematurityNotificationOffset();
    if (seconds > 0 && s_scheduleNotification) s_scheduleNotification(seconds);
}

void DailyMissionsManager::OnTimerFired(const GameEvents::TimerFired& e) {
    // The event is shared by all timers, so the id must be checked before the set is replaced.
    if (e.timerId == TimerId::DailyMissionsReset) GenerateDailyMissions();
}

// Covers events raised by code other than CollectReward as well. It marks the mission but pays
// nothing.
void DailyMissionsManager::OnDailyMissionCollected(const GameEvents::DailyMissionCollected& e) { MarkCollected(e.missionId); }

void DailyMissionsManager::OnDailyMissionRefreshed(const GameEvents::DailyMissionRefreshed& e) {
    Progress* progress = Current();
    if (!progress) return;
    auto& missions = progress->missionsProgresses;
    const auto it = std::find_if(missions.begin(), missions.end(), [&](const auto& entry) { return entry.first == e.missionId; });
    if (it == missions.end()) return;
    // Erasing invalidates the iterator, so the position is kept as an index and the replacement
    // takes the same place in the list.
    const size_t place = static_cast<size_t>(it - missions.begin());
    missions.erase(it);
    // Built after the erase, so the removed kind is not excluded and can be drawn again. If
    // nothing can be drawn, the set stays one mission shorter.
    std::vector<DailyMissionId> current;
    for (const auto& entry : missions) current.push_back(entry.first);
    if (auto mission = DrawMission(current, GoalType::Undefined)) {
        missions.insert(missions.begin() + static_cast<std::ptrdiff_t>(place), *mission);
        AnalyticsController::Instance().OnMissionAdded(Reported(mission->first, mission->second));
    }
    Changed();
}

void DailyMissionsManager::OnWorldUnlocked(const GameEvents::WorldUnlocked&) {
    Progress* progress = Current();
    if (!progress) return;
    auto& missions = progress->missionsProgresses;
    // Adds at most one mission per event, and only while the set is smaller than the number set
    // for the worlds now unlocked.
    if (static_cast<int>(missions.size()) >= DailyMissionsSettings::GetMissionsNumber(UnlockedWorlds())) return;
    std::vector<DailyMissionId> current;
    for (const auto& entry : missions) current.push_back(entry.first);
    auto mission = DrawMission(current, GoalType::Undefined);
    if (!mission) return; // every drawable kind is current
    missions.push_back(*mission);
    AnalyticsController::Instance().OnMissionAdded(Reported(mission->first, mission->second));
    Changed();
}

void DailyMissionsManager::OnMatchPlayed(const GameEvents::MatchPlayed&) {
    Progress* progress = Current();
    if (!progress) return;
    // The count stops once a mission is completed, so it tells how many matches were played while
    // the mission was in progress.
    for (auto& [id, mission] : progress->missionsProgresses)
        if (mission.state == State::InProgress) ++mission.matchesSeen;
    Changed();
}

// [SECTION] saving

DailyMissionsManager::Progress* DailyMissionsManager::Current() {
    std::optional<std::string> stored;
    if (engine::Prefs::HasKey(m_progressKey)) stored = engine::Prefs::GetString(m_progressKey);
    // The usual case: the store still holds the text last read or written, so the set in memory,
    // with its unsaved edits, stays valid.
    if (m_seenText && *m_seenText == stored) return m_progress ? &*m_progress : nullptr;
    if (m_seenText && (m_dirty || m_pendingCompleted || m_pendingCollected))
        U::LogWarning("The saved daily missions changed under their manager: its unsaved changes are dropped");
    // From here the store wins. The pending counts are dropped along with the old set, because
    // they belong to a save that is no longer there.
    m_seenText = stored;
    m_dirty = false;
    m_pendingCompleted = 0;
    m_pendingCollected = 0;
    m_progress.reset();
    if (!stored) return nullptr;
    m_progress = Progress::FromJson(*stored);
    // The unreadable text is already remembered as seen, so later calls return null without
    // logging the error again, and LateUpdate draws a new set.
    if (!m_progress) U::LogError("The saved daily missions are not readable: new ones are drawn");
    return m_progress ? &*m_progress : nullptr;
}

// Called after an edit to m_progress. It only marks the set; the write comes from LateUpdate or an
// explicit Write().
void DailyMissionsManager::Changed() {
    Current(); // the baseline must still be the store's
    m_dirty = true;
}

void DailyMissionsManager::LateUpdate() {
    // A cleared or unreadable save gets new missions at once.
    if (!Current()) GenerateDailyMissions();
    SaveIfChanged();
}

void DailyMissionsManager::SaveIfChanged() {
    // Skips a frame that already had a write, for example from CollectReward. Later edits stay
    // marked as dirty and go out in a following frame.
    if (!m_dirty || engine::Time::frameCount() == m_lastWriteFrame) return;
    Write();
}

void DailyMissionsManager::Write() {
    Current(); // a save cleared meanwhile drops what is pending
    // Pending counts alone do not cause a write, so code that raises one must also call Changed().
    if (!m_dirty || !m_progress) return;
    const std::string text = Progress::ToJson(*m_progress);
    {
        // Groups the missions and both lifetime totals, so a completion is not stored without its
        // count.
        engine::Prefs::Transaction transaction;
        engine::Prefs::SetString(m_progressKey, text);
        if (m_pendingCompleted) engine::Prefs::SetInt(m_completedKey, engine::Prefs::GetInt(m_completedKey) + m_pendingCompleted);
        if (m_pendingCollected) engine::Prefs::SetInt(m_collectedKey, engine::Prefs::GetInt(m_collectedKey) + m_pendingCollected);
    }
    // Remembers the manager's own text; otherwise the next Current() would take this write for an
    // outside change and reload.
    m_seenText = text;
    m_dirty = false;
    m_pendingCompleted = 0;
    m_pendingCollected = 0;
    m_lastWriteFrame = engine::Time::frameCount();
    ++m_documentWrites;
}

} // namespace Tarvik

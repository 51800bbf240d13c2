/*
 * Holds an energy count that grows by one point per period while below the maximum, driven by the
 * Energy timer and caught up from the wall clock after an absence. The saved record pairs the
 * energy with the time the next point is due; RestoreFromSavedState turns that pair into points
 * and a countdown, and SaveState derives it again from the timer, so the timer must be set or
 * stopped before saving. SpendEnergy and Gain change the count, announce it, adjust the timer,
 * reschedule the notification, save and add to a lifetime total, in that order.
 */
#include "core/economy/EnergyManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/catalogues/EnergySettings.h"
#include "core/timers/TimersManager.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

using engine::SystemTime;
using GameEvents::EnergyChanged;
using GameEvents::MatchPlayed;
using GameEvents::TimerFired;
using KEventManager::EventManager;

// Timestamps are kept within these years: the clock's nanosecond ticks overflow outside them.
constexpr int kEarliestYear = 1700;
constexpr int kLatestYear = 2200;

// Shared by the whole process and empty until installed; the scheduling code tests both before
// calling, so energy works without notifications.
EnergyManager::CancelNotification g_cancelNotification;
EnergyManager::ScheduleNotification g_scheduleNotification;

SystemTime StartOfYear(int year) {
    using namespace std::chrono;
    return time_point_cast<SystemTime::duration>(sys_days{std::chrono::year{year} / January / 1});
}

// to - from in seconds, computed in doubles so that far-apart times cannot overflow.
double SecondsBetween(SystemTime from, SystemTime to) {
    using Seconds = std::chrono::duration<double>;
    return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A record text short enough for a log line.
std::string Excerpt(const std::string& text) {
    constexpr size_t kMax = 80;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// Answers nothing for malformed text, which makes the whole record unreadable, and otherwise a
// time, with years outside the range moved to one of the extremes.
std::optional<SystemTime> ReadTimestamp(const std::string& text) {
    if (text == EnergyManager::State::s_minimumTimestampText) return EnergyManager::State::kNoTimestamp;
    int year = 0;
    int consumed = 0;
    // %n stores how many characters were read and is not counted in the result, hence the 1.
    // Requiring 5 demands a four-character year and its dash: "2000-" passes, "200-" stops at 4.
    if (text.size() < 5 || std::sscanf(text.c_str(), "%4d-%n", &year, &consumed) != 1 || consumed != 5)
        return std::nullopt;
    if (year >= kEarliestYear && year <= kLatestYear) return engine::WallClock::ParseIso8601(text);
    // Outside the representable years: check the rest of the format on a harmless year.
    if (!engine::WallClock::ParseIso8601("2000" + text.substr(4))) return std::nullopt;
    // Year 1600 becomes long overdue, which the restore treats as refilled; year 2300 becomes far
    // ahead, which it cuts to one period.
    return year < kEarliestYear ? EnergyManager::State::kNoTimestamp : SystemTime::max();
}

} // namespace

// ---- the saved record ----

std::string EnergyManager::State::ToJson(const State& state) {
    // The upper end is the start of the following year, exclusive, so the whole latest year still
    // counts. Times outside are written as the minimum text, which reads back as kNoTimestamp.
    const bool representable = state.replenishTimestamp >= StartOfYear(kEarliestYear) &&
                               state.replenishTimestamp < StartOfYear(kLatestYear + 1);
    nlohmann::ordered_json json;
    json["energy"] = state.energy;
    json["replenishTimestamp"] = representable ? engine::WallClock::FormatIso8601Local(state.replenishTimestamp)
                                               : std::string(s_minimumTimestampText);
    return json.dump();
}

std::optional<EnergyManager::State> EnergyManager::State::FromJson(std::string_view text) {
    // The final false turns exceptions off, so bad text comes back as a discarded value.
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto energy = json.find("energy");
    const auto timestamp = json.find("replenishTimestamp");
    if (energy == json.end() || timestamp == json.end() || !energy->is_number_integer() || !timestamp->is_string())
        return std::nullopt;
    const auto when = ReadTimestamp(timestamp->get<std::string>());
    if (!when) return std::nullopt;
    State state;
    // Unsigned values are read as such because one above the signed 64-bit range could turn
    // negative. 3000000000 becomes 2147483647, which the restore then limits to the maximum.
    state.energy = energy->is_number_unsigned()
                       ? static_cast<int>(std::min<uint64_t>(energy->get<uint64_t>(), std::numeric_limits<int>::max()))
                       : ClampToInt(energy->get<int64_t>());
    state.replenishTimestamp = *when;
    return state;
}

// ---- settings and totals ----

void EnergyManager::SetNotificationScheduler(CancelNotification cancel, ScheduleNotification schedule) {
    g_cancelNotification = std::move(cancel);
    g_scheduleNotification = std::move(schedule);
}

int EnergyManager::maxEnergy() const {
    const int maximum = EnergySettings::GetMaxEnergy();
    if (maximum >= 0) return maximum;
    if (!m_reportedBadMaximum) {
        U::LogError("EnergyManager: \"" + EnergySettings::GetMaxEnergyKey().id + "\" is " +
                           std::to_string(maximum) + "; using 0");
        m_reportedBadMaximum = true;
    }
    return 0;
}

// A result of 0 means regeneration is off; callers test for it before they divide by the period or
// arm the timer.
int EnergyManager::ReplenishPeriod() const {
    const int period = EnergySettings::GetEnergyReplenishTime();
    if (period > 0) return period;
    if (!m_reportedBadReplenish) {
        U::LogError("EnergyManager: \"" + EnergySettings::GetEnergyReplenishKey().id + "\" is " +
                           std::to_string(period) + " s; energy regeneration is off until it is above 0");
        m_reportedBadReplenish = true;
    }
    return 0;
}

int EnergyManager::ReplenishSeconds() const { return TimersManager::Instance()->SecondsLeft(TimerId::Energy); }

int EnergyManager::energySpentOverall() const { return engine::Prefs::GetInt(s_playPrefsSpentEnergyKey, 0); }
int EnergyManager::energyGainedOverall() const { return engine::Prefs::GetInt(s_playPrefsGainedEnergyKey, 0); }

// The 64-bit amount widens the sum before it is clamped.
void EnergyManager::AddToTotal(std::string_view key, int64_t amount) {
    if (amount == 0) return;
    engine::Prefs::SetInt(key, ClampToInt(engine::Prefs::GetInt(key, 0) + amount));
}

void EnergyManager::Announce(int oldValue, int newValue) {
    EnergyChanged e;
    e.oldValue = oldValue;
    e.newValue = newValue;
    EventManager::Instance().Raise(e);
}

// ---- life ----

void EnergyManager::Awake() {
    m_timerFired = EventManager::Instance().AddListener<TimerFired>(this, &EnergyManager::OnTimerFired);
    // Match returns are heard for the whole run and go to whichever manager is alive, so a
    // manager made again later neither misses them nor hears them twice.
    static engine::Subscription matchPlayed;
    if (!matchPlayed.Active()) {
        matchPlayed = EventManager::Instance().AddListener<MatchPlayed>([](const MatchPlayed& e) {
            if (EnergyManager* manager = Existing()) manager->OnMatchPlayed(e);
        });
    }
    // Silent at start-up: the restored value is neither announced nor used to schedule a
    // notification.
    RestoreFromSavedState(false);
}

// Only the timer listener is bound to this object; the match listener looks the manager up at each
// event and stays.
void EnergyManager::OnDestroy() { m_timerFired.Reset(); }

// Pausing stores the due time and resuming works out from the wall clock what was earned, so the
// result does not depend on the timer running meanwhile.
void EnergyManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveState();
    else
        RestoreFromSavedState(true);
}

void EnergyManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveState();
        m_focusLostAt = engine::WallClock::Now();
        return;
    }
    if (!m_focusLostAt) return;
    const double away = SecondsBetween(*m_focusLostAt, engine::WallClock::Now());
    m_focusLostAt.reset();
    // A shorter absence leaves the timer and the count alone. So does a clock set back meanwhile,
    // which makes the absence negative.
    if (away >= s_longAbsenceSeconds) RestoreFromSavedState(true);
}

void EnergyManager::RestoreFromSavedState(bool announce) {
    const int oldEnergy = m_currentEnergy;
    const int maximum = maxEnergy();
    // start is what the record held and energy what it has grown to; only their difference counts
    // as gained. Both begin at the maximum, so a missing or unreadable record gives full energy
    // and counts nothing.
    int start = maximum;
    int energy = maximum;
    std::optional<double> countdown;

    if (engine::Prefs::HasKey(s_playPrefsEnergyKey)) {
        const std::string text = engine::Prefs::GetString(s_playPrefsEnergyKey);
        const std::optional<State> state = State::FromJson(text);
        if (!state) {
            U::LogError("EnergyManager: the saved \"energy\" record is unreadable ('" + Excerpt(text) +
                               "'); starting with full energy");
        } else if (state->energy < 0) {
            U::LogError("EnergyManager: the saved \"energy\" record holds " + std::to_string(state->energy) +
                               " energy; starting with full energy");
        } else {
            start = std::min(state->energy, maximum);
            energy = start;
            const int period = ReplenishPeriod();
            // When full, or with regeneration off, the energy stays as it is and no countdown is
            // set, so the timer is stopped below.
            if (start < maximum && period > 0) {
                const SystemTime due = state->replenishTimestamp;
                if (due == State::kNoTimestamp) {
                    energy = maximum; // due an eternity ago
                } else {
                    const double elapsed = SecondsBetween(due, engine::WallClock::Now());
                    if (elapsed < 0) {
                        double left = -elapsed;
                        // A clock set back since the save can put the due time far ahead. With a
                        // period of 600, a wait of 5000 s is cut to 600.
                        if (left > period) {
                            // The min keeps the double within the range of long long, outside
                            // which the conversion is undefined.
                            U::LogWarning("EnergyManager: the next energy point was due " +
                                                 std::to_string(static_cast<long long>(std::min(left, 9.0e18))) +
                                                 " s ahead, more than one period; waiting one period");
                            left = period;
                        }
                        countdown = left;
                    } else {
                        // One point for the due time itself and one for every whole period since.
                        const double k = std::floor(elapsed / period);
                        // With period 600, start 2, maximum 5 and 1300 s past due, k is 2 and 2 +
                        // 1 + 2 fills up. The sum stays in doubles, so a huge k never reaches the
                        // int cast below.
                        if (start + 1.0 + k >= maximum) {
                            energy = maximum;
                        } else {
                            energy = start + 1 + static_cast<int>(k);
                            // In the same example 700 s past due gives k = 1, energy 4 and 2 * 600
                            // - 700 = 500 s to wait. Dropping the fraction of elapsed keeps the
                            // wait at whole seconds, at least 1.
                            countdown = (k + 1) * period - std::trunc(elapsed);
                        }
                    }
                }
            }
        }
    }

    TimersManager* timers = TimersManager::Instance();
    if (countdown)
        timers->SetupTimer(TimerId::Energy, static_cast<float>(*countdown));
    else
        timers->StopTimer(TimerId::Energy);
    m_currentEnergy = energy;
    AddToTotal(s_playPrefsGainedEnergyKey, int64_t{energy} - start);
    // Saved at once with the new due time, so that a second restore does not credit the same
    // points again.
    SaveState();
    if (announce) {
        if (energy != oldEnergy) Announce(oldEnergy, energy);
        ScheduleLocalNotifications();
    }
}

// ---- changes ----

bool EnergyManager::IsFull() const { return m_currentEnergy >= maxEnergy(); }

// A refused spend changes nothing and is only logged; the caller gets no result.
void EnergyManager::SpendEnergy(int energy) {
    if (energy < 0) {
        U::LogError("EnergyManager: an attempt to spend a negative amount of energy (" +
                           std::to_string(energy) + ")");
        return;
    }
    if (m_currentEnergy < energy) {
        U::LogError("An attempt to spend unavailable energy");
        return;
    }
    if (energy == 0) return;
    const int old = m_currentEnergy;
    m_currentEnergy = old - energy;
    Announce(old, m_currentEnergy);
    // Only a spend from full starts a period. Below the maximum the countdown is left to run,
    // since restarting it would lose the time already waited.
    if (old >= maxEnergy()) {
        if (const int period = ReplenishPeriod(); period > 0)
            TimersManager::Instance()->SetupTimer(TimerId::Energy, static_cast<float>(period));
    }
    ScheduleLocalNotifications();
    SaveState();
    AddToTotal(s_playPrefsSpentEnergyKey, energy);
}

void EnergyManager::AddEnergy(int energy) { Gain(energy, false); }

// rearm marks the point earned by the timer, which was just stopped and needs a new period. Energy
// from elsewhere leaves the running countdown alone.
void EnergyManager::Gain(int energy, bool rearm) {
    if (energy < 0) {
        U::LogError("EnergyManager: an attempt to add a negative amount of energy (" +
                           std::to_string(energy) + ")");
        return;
    }
    const int maximum = maxEnergy();
    if (m_currentEnergy >= maximum) {
        U::LogWarning("An attempt to add energy while full");
        return;
    }
    if (energy == 0) return;
    const int old = m_currentEnergy;
    // What exceeds the maximum is dropped: 4 + 3 with a maximum of 5 gives 5, and the total below
    // counts 1.
    m_currentEnergy = static_cast<int>(std::min<int64_t>(int64_t{old} + energy, maximum));
    Announce(old, m_currentEnergy);
    TimersManager* timers = TimersManager::Instance();
    if (m_currentEnergy >= maximum) {
        timers->StopTimer(TimerId::Energy);
    } else if (rearm) {
        if (const int period = ReplenishPeriod(); period > 0)
            timers->SetupTimer(TimerId::Energy, static_cast<float>(period));
    }
    ScheduleLocalNotifications();
    SaveState();
    AddToTotal(s_playPrefsGainedEnergyKey, int64_t{m_currentEnergy} - old);
}

void EnergyManager::OnTimerFired(const TimerFired& e) {
    if (e.timerId != TimerId::Energy) return;
    // Stopped before the gain because Gain returns early when the energy is already full and would
    // not touch the timer.
    TimersManager::Instance()->StopTimer(TimerId::Energy);
    Gain(1, true);
}

// A tutorial match returns its cost whatever the result, a victory only when the settings say so.
void EnergyManager::OnMatchPlayed(const MatchPlayed& e) {
    // The cost was spent when the match was started.
    if ((e.victory && EnergySettings::IsVictoryReturn()) || e.isTutorial) AddEnergy(EnergySettings::GetMatchEnergyCost());
}

// ---- notification and record ----

void EnergyManager::ScheduleLocalNotifications() {
    // Cancelled first because a change moves the time of full energy; the early returns below then
    // leave nothing newly scheduled.
    if (g_cancelNotification) g_cancelNotification();
    const int maximum = maxEnergy();
    if (m_currentEnergy >= maximum) return;
    const int period = ReplenishPeriod();
    if (period <= 0) return; // never full by itself
    // The timer covers the next point and full periods the rest: with energy 2 of 5, 100 s left
    // and a period of 600, full energy is 100 + 2 * 600 = 1300 s away.
    const int64_t seconds = int64_t{ReplenishSeconds()} + int64_t{maximum - m_currentEnergy - 1} * period;
    if (seconds > 0 && g_scheduleNotification) g_scheduleNotification(ClampToInt(seconds));
}

void EnergyManager::SaveState() const {
    const int left = ReplenishSeconds();
    State state;
    state.energy = m_currentEnergy;
    // With no time left on the timer there is no due time to store; the restore does not look at
    // it when the energy is full.
    state.replenishTimestamp = left > 0 ? engine::WallClock::Now() + std::chrono::seconds(left) : State::kNoTimestamp;
    engine::Prefs::SetString(s_playPrefsEnergyKey, State::ToJson(state));
}

} // namespace Tarvik

#pragma once
// The player's energy: a meter from 0 to the configured maximum that matches cost, that
// regains one point per configured period while below the maximum (also while the game is
// closed or suspended), and that refills, ad rewards and match returns top up.
//
// The countdown to the next point is the countdown service's TimerId::Energy; it runs
// exactly while the meter is below the maximum. Every change is announced as EnergyChanged
// and saved at once under "energy" as {"energy":<int>,"replenishTimestamp":"<local ISO 8601>"},
// the timestamp being when the next point is due ("0001-01-01T00:00:00" when none is).
//
// Bad settings and records:
// - A replenish time of 0 s or less switches regeneration off (logged once per manager):
//   no countdown runs, nothing regenerates offline and no full-energy notification is
//   scheduled; spending, refills, returns and ad rewards still work. Reading it as "instant"
//   would hand out free energy on a configuration slip.
// - A corrupt or negative "energy" record is logged and replaced by a full meter; the
//   lifetime totals are kept.
// - A next-point time more than one period ahead (a clock set back, or a bad record) is cut
//   to one period; one before the year 1700 counts as long past.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/util/Singleton.h"
#include "engine/core/WallClock.h"

namespace Tarvik {

class EnergyManager : public Singleton<EnergyManager> {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr std::string_view s_playPrefsEnergyKey = "energy";
    static constexpr std::string_view s_playPrefsSpentEnergyKey = "energy_spent_overall";
    static constexpr std::string_view s_playPrefsGainedEnergyKey = "energy_gained_overall";
    // NOLINTEND(readability-identifier-naming)

    // Focus returning after at least this long away recomputes regeneration like a resume.
    static constexpr double s_longAbsenceSeconds = 60.0;  // NOLINT(readability-identifier-naming): an established name

    // The saved record.
    struct State {
        // Stands for "no point due"; written as s_minimumTimestampText.
        static constexpr engine::SystemTime kNoTimestamp = engine::SystemTime::min();
        static constexpr std::string_view s_minimumTimestampText = "0001-01-01T00:00:00";  // NOLINT(readability-identifier-naming): an established name

        int energy = 0;
        engine::SystemTime replenishTimestamp = kNoTimestamp;

        // Compact JSON, the timestamp in local time with its offset; kNoTimestamp, and any time
        // outside the years 1700-2200, as s_minimumTimestampText.
        static std::string ToJson(const State& state);
        // None for text that is not such a record (nothing is logged here). Timestamps
        // before the year 1700 read as kNoTimestamp, after 2200 as SystemTime::max().
        static std::optional<State> FromJson(std::string_view text);
    };

    // The full-energy local notification belongs to the notifications manager, which plugs
    // in here; a missing function skips that call.
    using CancelNotification = std::function<void()>;
    using ScheduleNotification = std::function<void(int secondsFromNow)>;
    static void SetNotificationScheduler(CancelNotification cancel, ScheduleNotification schedule);

    int currentEnergy() const { return m_currentEnergy; }
    // The configured maximum (a negative setting counts as 0).
    int maxEnergy() const;
    // At the maximum, or above it after the maximum was lowered.
    bool IsFull() const;

    // Spending more than is available logs an error and changes nothing. Starts the
    // countdown when the meter was full; a running countdown is left as it is.
    void SpendEnergy(int energy);
    // Capped at the maximum; while full it logs a warning and the points are lost.
    void AddEnergy(int energy);
    void Refill() { AddEnergy(maxEnergy()); }

    // Rounded seconds left to the next point; 0 when no countdown runs.
    int ReplenishSeconds() const;

    int energySpentOverall() const;
    int energyGainedOverall() const;

    // Cancels the full-energy notification and, when below the maximum, schedules it for
    // the moment the meter will be full.
    void ScheduleLocalNotifications();
    void SaveState() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // Suspension stops frames and so the countdown: the record is saved on the way out and
    // regeneration recomputed from it on the way back.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Sets the meter and countdown from the saved record and the wall clock, adds the
    // regenerated points to the gained total and saves. `announce` raises EnergyChanged and
    // reschedules the notification, for a manager that was already running.
    void RestoreFromSavedState(bool announce);
    // AddEnergy; `rearm` sets the countdown up again when still below the maximum.
    void Gain(int energy, bool rearm);
    void OnTimerFired(const GameEvents::TimerFired& e);
    void OnMatchPlayed(const GameEvents::MatchPlayed& e);

    // Seconds per point, or 0 when regeneration is off (logging the bad setting once).
    int ReplenishPeriod() const;
    static void Announce(int oldValue, int newValue);
    static void AddToTotal(std::string_view key, int64_t amount);

    int m_currentEnergy = 0;
    mutable bool m_reportedBadReplenish = false;
    mutable bool m_reportedBadMaximum = false;
    std::optional<engine::SystemTime> m_focusLostAt;
    engine::Subscription m_timerFired;
};

} // namespace Tarvik

/*
 * Drives the energy meter from outside and compares what comes out. Settings and a saved record go
 * into the global stores, the first EnergyManager::Instance() call creates a manager that restores
 * itself from them, and then spends, raised events, timer ticks and pause or focus changes act on
 * it. The results show up in four places: the meter with its countdown, the lifetime totals, the
 * record in Prefs, and the events and notification calls collected by the fixture. Two clocks are
 * at work: Tick() runs the live countdown, while WallClock decides how much was regenerated during
 * an absence.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/EnergySettings.h"
#include "core/economy/EnergyManager.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/settings/LocalSettings.h"
#include "core/timers/TimersManager.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {

using namespace std::chrono_literals;
using engine::WallClock;
using GameEvents::EnergyChanged;
using GameEvents::MatchPlayed;
using GameEvents::TimerFired;
using KEventManager::EventManager;

// Timestamp text of a record with no countdown running. It has no zone offset, unlike the times
// In() produces, and State::FromJson reads it as kNoTimestamp.
constexpr const char* kMinimum = "0001-01-01T00:00:00";

// 2026-03-14 09:00:00 UTC, shown in a zone one hour east: 10:00 local.
const engine::SystemTime kNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 9h;

// Tests fill this by position, as in Configure({5, 600, false, 2}), so the field order is part of
// how they read. With the defaults an empty meter needs 5 * 600 = 3000 s to fill.
struct Settings {
    int maxEnergy = 5;
    int replenish = 600;
    bool victoryReturn = true;
    int matchCost = 1;
};

// A notification call as the energy manager made it: a cancel, or a schedule with its delay.
struct NotificationCall {
    // A cancel is stored with 0 seconds, so a check such as notifications.back().seconds == 600
    // can only match a schedule.
    bool cancel;
    int seconds;
};

// Gives each test the same clean global state. Configure() is not part of SetUp(), because tests
// differ in their settings; a test has to call it before its first Instance() call, which is when
// the restore needs the maximum and the period.
class EnergyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        engine::Prefs::DeleteAll();
        // Freezes the wall clock at kNow. The 60 is the zone offset in minutes, which is why the
        // records written here end in +01:00.
        WallClock::SetForTests(kNow, 60);
        // Both callbacks append to the same vector, so its order also proves that a cancel comes
        // before the schedule that replaces it.
        EnergyManager::SetNotificationScheduler([this] { notifications.push_back({true, 0}); },
                                                [this](int s) { notifications.push_back({false, s}); });
        // The token has to live in a member. If it were dropped here the listener would go with
        // it, and every check that nothing changed would pass without testing anything.
        m_changed = EventManager::Instance().AddListener<EnergyChanged>(
            [this](const EnergyChanged& e) { changes.push_back({e.oldValue, e.newValue}); });
    }

    void TearDown() override {
        // The listener and the two scheduler callbacks capture this fixture object, and gtest
        // makes a new one for each test. Whatever stayed connected would write into a destroyed
        // object.
        m_changed.Reset();
        engine::World::Reset();
        EnergyManager::SetNotificationScheduler({}, {});
        engine::Prefs::DeleteAll();
        LocalSettings::ResetForTests();
        WallClock::ClearOverride();
    }

    static void Configure(const Settings& s = {}) {
        LocalSettings::Add(EnergySettings::GetMaxEnergyKey(), s.maxEnergy);
        LocalSettings::Add(EnergySettings::GetEnergyReplenishKey(), s.replenish);
        LocalSettings::Add(EnergySettings::GetVictoryReturnKey(), s.victoryReturn);
        LocalSettings::Add(EnergySettings::GetMatchEnergyCostKey(), s.matchCost);
    }

    // The record as the game writes it, built by hand so it does not lean on the code under test.
    static std::string RecordText(int energy, const std::string& timestamp) {
        // Records are compared as whole strings, so the field order and the absence of spaces
        // matter as much as the values.
        return "{\"energy\":" + std::to_string(energy) + ",\"replenishTimestamp\":\"" + timestamp + "\"}";
    }
    // Counts from the current wall clock, not from kNow, so the same argument gives a later time
    // after WallClock::Advance(). Negative values lie in the past, and fractions of a second are
    // kept.
    static std::string In(double seconds) {
        return WallClock::FormatIso8601Local(
            WallClock::Now() + std::chrono::duration_cast<engine::SystemTime::duration>(std::chrono::duration<double>(seconds)));
    }
    // The second argument says when the next point falls due, not when energy was last spent:
    // Store(3, 100) is a meter at 3 whose fourth point arrives in 100 s.
    static void Store(int energy, double dueInSeconds) {
        engine::Prefs::SetString("energy", RecordText(energy, In(dueInSeconds)));
    }
    static std::string SavedRecord() { return engine::Prefs::GetString("energy"); }
    static int Countdown() { return TimersManager::Instance()->SecondsLeft(TimerId::Energy); }
    // Leaves the wall clock where it is. After Tick(100) a 600 s countdown has 500 s left, and a
    // record saved then is due at kNow + 500 s.
    static void Tick(float seconds) { TimersManager::Instance()->Tick(seconds); }
    // The record expected for `energy` with `countdown` whole seconds to the next point (0: none).
    static std::string Expected(int energy, int countdown) {
        // Call it while the wall clock still stands where the record was written, because In() is
        // relative to now; an Advance() in between would shift the expected timestamp.
        return RecordText(energy, countdown > 0 ? In(countdown) : kMinimum);
    }

    std::vector<NotificationCall> notifications;
    std::vector<std::pair<int, int>> changes;

private:
    engine::Subscription m_changed;
};

// ---- restoring at creation ----

struct RestoreCase {
    const char* name;
    int energy;
    double dueIn;                  // seconds from now; negative: in the past
    const char* timestamp;         // used instead of dueIn when set
    int expectedEnergy;
    int expectedCountdown;         // 0: no countdown
    // Counts regenerated points only. It stays 0 when a saved value above the maximum is merely
    // cut down to it.
    int expectedGained;
};

// An overdue record earns one point for the due time itself and one more for each full period
// since. Due 30 s ago gives 2 + 1 = 3 with 600 - 30 = 570 s left. Due 1799.5 s ago counts as 1799
// s: 1 + 1799 / 600 = 3 points, and the remaining 599 s leave a countdown of 1 s. A due time more
// than one period ahead is cut to one period, so 3600 becomes 600.
TEST_F(EnergyManagerTest, CreationRestoresTheRecordWithOfflineRegeneration) {
    const RestoreCase cases[] = {
        {"one point due 30 s ago", 2, -30, nullptr, 3, 570, 1},
        {"due 1250 s ago: two more periods, capped", 2, -1250, nullptr, 5, 0, 3},
        {"due exactly now", 2, 0, nullptr, 3, 600, 1},
        {"fractional elapsed is truncated", 1, -1799.5, nullptr, 4, 1, 3},
        {"still running", 2, 100, nullptr, 2, 100, 0},
        {"above a lowered maximum", 7, 0, kMinimum, 5, 0, 0},
        {"absurdly large", INT_MAX, 0, kMinimum, 5, 0, 0},
        {"minimum timestamp below the maximum", 2, 0, kMinimum, 5, 0, 3},
        {"a week away from an empty meter", 0, -7 * 86400.0, nullptr, 5, 0, 5},
        {"already full", 5, -30, nullptr, 5, 0, 0},
        {"clock set back an hour: one period at most", 2, 3600, nullptr, 2, 600, 0},
        {"far future", 2, 0, "9999-12-31T23:59:59+00:00", 2, 600, 0},
        {"far past", 1, 0, "1200-06-01T00:00:00+00:00", 5, 0, 4},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings, Prefs and the world are global, so each case wipes them itself; SetUp() runs
        // once for the whole table.
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        Configure();
        // A total that starts above zero shows that the restore adds to the stored number and does
        // not replace it.
        engine::Prefs::SetInt("energy_gained_overall", 10);
        if (c.timestamp)
            engine::Prefs::SetString("energy", RecordText(c.energy, c.timestamp));
        else
            Store(c.energy, c.dueIn);

        EnergyManager* energy = EnergyManager::Instance();
        EXPECT_EQ(energy->currentEnergy(), c.expectedEnergy);
        EXPECT_EQ(energy->ReplenishSeconds(), c.expectedCountdown);
        EXPECT_EQ(energy->energyGainedOverall(), 10 + c.expectedGained);
        // The restored state is written back at once. The new due time is on record, so the same
        // offline points cannot be granted again by the next start.
        EXPECT_EQ(SavedRecord(), Expected(c.expectedEnergy, c.expectedCountdown));
    }
    EXPECT_TRUE(changes.empty()); // creation announces nothing
    EXPECT_TRUE(notifications.empty()); // the notifications manager asks for them itself
}

TEST_F(EnergyManagerTest, NoRecordStartsFullAndWritesTheMinimumTimestamp) {
    Configure();
    EnergyManager* energy = EnergyManager::Instance();
    EXPECT_EQ(energy->currentEnergy(), 5);
    EXPECT_TRUE(energy->IsFull());
    EXPECT_EQ(energy->ReplenishSeconds(), 0);
    EXPECT_EQ(energy->energyGainedOverall(), 0);
    EXPECT_EQ(SavedRecord(), "{\"energy\":5,\"replenishTimestamp\":\"0001-01-01T00:00:00\"}");

    // 10:00 local time plus the 600 s period gives the 10:10 in the record.
    energy->SpendEnergy(1);
    // Local time with its offset, seven fraction digits, compact.
    EXPECT_EQ(SavedRecord(), "{\"energy\":4,\"replenishTimestamp\":\"2026-03-14T10:10:00.0000000+01:00\"}");
}

// Energy and timestamp stand or fall together: one bad field discards the whole record, even if
// the energy of 2 could be read. The lifetime totals sit under their own keys and survive.
TEST_F(EnergyManagerTest, UnreadableRecordFallsBackToFullEnergyAndKeepsTheTotals) {
    // The list runs from text that is not an object, through fields that are missing or of the
    // wrong type, to times that have the right shape but do not exist. 1900 was no leap year, so
    // its February 29 is refused, and minute 60 is refused in a year as distant as 2300.
    const char* records[] = {
        "not json",
        "",
        "[2,\"0001-01-01T00:00:00\"]",
        "{\"energy\":\"2\",\"replenishTimestamp\":\"0001-01-01T00:00:00\"}",
        "{\"energy\":2.5,\"replenishTimestamp\":\"0001-01-01T00:00:00\"}",
        "{\"energy\":2}",
        "{\"energy\":2,\"replenishTimestamp\":\"yesterday\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"2026-13-40T00:00:00\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"12345-01-01T00:00:00\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"0500-01-01Tnoon\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"2026-03-14T10:10:00.0000000+99:99\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"2026-02-30T10:10:00.0000000+01:00\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"2026-03-14T24:10:00.0000000+01:00\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"1900-02-29T10:10:00\"}",
        "{\"energy\":2,\"replenishTimestamp\":\"2300-03-14T10:60:00\"}",
        "{\"energy\":-3,\"replenishTimestamp\":\"0001-01-01T00:00:00\"}",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        Configure();
        engine::Prefs::SetString("energy", record);
        engine::Prefs::SetInt("energy_spent_overall", 17);
        engine::Prefs::SetInt("energy_gained_overall", 9);
        // Has to exist before Instance() is called, since the error is logged while the manager is
        // being created.
        engine::LogCapture log;

        EnergyManager* energy = EnergyManager::Instance();
        EXPECT_EQ(energy->currentEnergy(), 5);
        EXPECT_EQ(energy->ReplenishSeconds(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"energy\" record"));
        EXPECT_EQ(energy->energySpentOverall(), 17);
        EXPECT_EQ(energy->energyGainedOverall(), 9);
        // The unreadable text is replaced by a full record, so the next start finds valid data.
        EXPECT_EQ(SavedRecord(), Expected(5, 0));
    }
}

TEST_F(EnergyManagerTest, RecordOfTheWrongKindIsTreatedAsUnreadable) {
    Configure();
    // Stores an integer under the key that normally holds the JSON string. The 2 must not be taken
    // for an energy value.
    engine::Prefs::SetInt("energy", 2);
    engine::LogCapture log;
    EXPECT_EQ(EnergyManager::Instance()->currentEnergy(), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"energy\" record"));
    EXPECT_EQ(SavedRecord(), Expected(5, 0));
}

TEST_F(EnergyManagerTest, StateReadsBackWhatItWrites) {
    EnergyManager::State state;
    state.energy = 3;
    // 1234567 ms is 20 min 34.567 s, so the round trip fails if the text drops the fraction or
    // misapplies the offset.
    state.replenishTimestamp = kNow + 1234567ms;
    const auto read = EnergyManager::State::FromJson(EnergyManager::State::ToJson(state));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->energy, 3);
    EXPECT_EQ(read->replenishTimestamp, state.replenishTimestamp);

    const auto none = EnergyManager::State::FromJson(RecordText(1, kMinimum));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->replenishTimestamp, EnergyManager::State::kNoTimestamp);
}

// ---- spending and adding ----

TEST_F(EnergyManagerTest, SpendingFromFullStartsAFullCountdownThatALaterSpendLeavesRunning) {
    Configure();
    EnergyManager* energy = EnergyManager::Instance();
    energy->SpendEnergy(1);
    EXPECT_EQ(energy->currentEnergy(), 4);
    EXPECT_EQ(energy->ReplenishSeconds(), 600);
    EXPECT_EQ(energy->energySpentOverall(), 1);
    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_TRUE(notifications[0].cancel);
    EXPECT_FALSE(notifications[1].cancel);
    EXPECT_EQ(notifications[1].seconds, 600);

    Tick(100);
    energy->SpendEnergy(2);
    EXPECT_EQ(energy->currentEnergy(), 2);
    EXPECT_EQ(energy->ReplenishSeconds(), 500);
    EXPECT_EQ(energy->energySpentOverall(), 3);
    // At 2 of 5, three points are missing. The running countdown brings the first after 500 s and
    // the other two take a period each: 500 + 1200 = 1700 s.
    EXPECT_EQ(notifications.back().seconds, 500 + 2 * 600);
    EXPECT_EQ(SavedRecord(), Expected(2, 500));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 4}, {4, 2}}));
}

// Spending is all or nothing. Asking for 3 with 2 in the meter does not take the 2, and a negative
// amount does not work as a hidden way to add energy.
TEST_F(EnergyManagerTest, SpendingWhatIsNotThereChangesNothing) {
    struct Case {
        int amount;
        const char* log;
    };
    const Case cases[] = {{3, "An attempt to spend unavailable energy"}, {-1, "negative amount"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        Configure();
        Store(2, 100);
        EnergyManager* energy = EnergyManager::Instance();
        // Taken after creation, which rewrites the record, so any later difference comes from the
        // spend.
        const std::string before = SavedRecord();
        changes.clear();
        notifications.clear();
        engine::LogCapture log;

        energy->SpendEnergy(c.amount);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log));
        EXPECT_EQ(energy->currentEnergy(), 2);
        EXPECT_EQ(energy->ReplenishSeconds(), 100);
        EXPECT_EQ(energy->energySpentOverall(), 0);
        EXPECT_EQ(SavedRecord(), before);
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(notifications.empty());
    }
}

TEST_F(EnergyManagerTest, AddingWhileFullIsLost) {
    Configure();
    EnergyManager* energy = EnergyManager::Instance();
    const std::string before = SavedRecord();
    engine::LogCapture log;
    energy->AddEnergy(2);
    energy->Refill();
    // AddEnergy() and Refill() each log once, and neither adds to the gained total.
    EXPECT_EQ(log.Count("An attempt to add energy while full"), 2);
    EXPECT_EQ(energy->currentEnergy(), 5);
    EXPECT_EQ(energy->energyGainedOverall(), 0);
    EXPECT_EQ(SavedRecord(), before);
    EXPECT_TRUE(changes.empty());
}

// The gained total grows by what fitted into the meter, not by what was offered: adding INT_MAX to
// 2 counts as 3. That case also catches an addition made before the cap, since 2 + INT_MAX does
// not fit in an int.
TEST_F(EnergyManagerTest, AddingIsCappedAndStopsTheCountdownAtTheMaximum) {
    struct Case {
        const char* name;
        int start;
        int add; // -1: Refill
        int expectedEnergy;
        int expectedCountdown;
    };
    const Case cases[] = {
        {"one point keeps the countdown", 2, 1, 3, 100},
        {"to exactly full", 2, 3, 5, 0},
        {"huge amount", 2, INT_MAX, 5, 0},
        {"refill", 1, -1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        Configure();
        Store(c.start, 100);
        EnergyManager* energy = EnergyManager::Instance();
        changes.clear();
        notifications.clear();

        if (c.add < 0)
            energy->Refill();
        else
            energy->AddEnergy(c.add);
        EXPECT_EQ(energy->currentEnergy(), c.expectedEnergy);
        EXPECT_EQ(energy->ReplenishSeconds(), c.expectedCountdown);
        EXPECT_EQ(energy->energyGainedOverall(), c.expectedEnergy - c.start);
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.start, c.expectedEnergy}}));
        EXPECT_EQ(SavedRecord(), Expected(c.expectedEnergy, c.expectedCountdown));
        ASSERT_FALSE(notifications.empty());
        EXPECT_TRUE(notifications.front().cancel);
        // Full: cancelled and not scheduled again.
        EXPECT_EQ(notifications.size(), c.expectedEnergy == 5 ? 1u : 2u);
    }
}

TEST_F(EnergyManagerTest, FullEnergyNotificationCountsTheRunningCountdownAndTheMissingPeriods) {
    Configure();
    Store(3, 100);
    EnergyManager* energy = EnergyManager::Instance();
    energy->ScheduleLocalNotifications();
    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_TRUE(notifications[0].cancel);
    // At 3 of 5 two points are missing: 100 s for the one in progress and 600 s for the last, 700
    // s together.
    EXPECT_EQ(notifications[1].seconds, 100 + 1 * 600);

    // Without a scheduler plugged in, the calls are skipped.
    EnergyManager::SetNotificationScheduler({}, {});
    // Spending reschedules too, so both routes to the scheduler run with empty callbacks. The
    // vector keeps its two entries, and the spend itself still works.
    energy->ScheduleLocalNotifications();
    energy->SpendEnergy(1);
    EXPECT_EQ(notifications.size(), 2u);
    EXPECT_EQ(energy->currentEnergy(), 2);
}

// ---- countdown and matches ----

TEST_F(EnergyManagerTest, CountdownRunningOutAddsAPointAndRearms) {
    Configure();
    Store(3, 10);
    EnergyManager* energy = EnergyManager::Instance();

    Tick(10);
    EXPECT_EQ(energy->currentEnergy(), 4);
    EXPECT_EQ(energy->ReplenishSeconds(), 600);
    EXPECT_EQ(energy->energyGainedOverall(), 1);
    // The new countdown is already in the notification and the record.
    EXPECT_EQ(notifications.back().seconds, 600);
    EXPECT_EQ(SavedRecord(), Expected(4, 600));

    // This point fills the meter, so no new countdown starts and the last notification call is a
    // cancel.
    Tick(600);
    EXPECT_EQ(energy->currentEnergy(), 5);
    EXPECT_EQ(energy->ReplenishSeconds(), 0);
    EXPECT_EQ(energy->energyGainedOverall(), 2);
    EXPECT_TRUE(notifications.back().cancel);
    EXPECT_EQ(SavedRecord(), Expected(5, 0));
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 4}, {4, 5}}));
}

TEST_F(EnergyManagerTest, OtherCountdownsAreIgnored) {
    Configure();
    Store(3, 100);
    EnergyManager* energy = EnergyManager::Instance();
    TimerFired e;
    e.timerId = TimerId::PiggyBank;
    // Raised by hand on the bus, where every timer shares the one event class; only the timer id
    // tells the energy countdown from the others.
    EventManager::Instance().Raise(e);
    EXPECT_EQ(energy->currentEnergy(), 3);
    EXPECT_EQ(energy->ReplenishSeconds(), 100);
}

// A tutorial returns the cost whatever the result and the setting, while an ordinary match needs
// both a victory and victoryReturn. The sixth case, a tutorial won with the setting off, returns 2
// and shows that the tutorial rule does not depend on the setting.
TEST_F(EnergyManagerTest, MatchReturnsTheCostAfterAReturningVictoryOrATutorial) {
    struct Case {
        bool victory;
        bool tutorial;
        bool victoryReturn;
        int returned;
    };
    const Case cases[] = {
        {true, false, true, 2},  {true, false, false, 0}, {false, false, true, 0},
        {false, true, false, 2}, {false, true, true, 2},  {true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "victory " << c.victory << " tutorial " << c.tutorial << " victoryReturn "
                                        << c.victoryReturn);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        // A cost of 2 differs from the default, so returning a fixed single point would fail.
        Configure({5, 600, c.victoryReturn, 2});
        EnergyManager* energy = EnergyManager::Instance();
        // Makes room first. In a full meter the returned energy would be lost and the cases could
        // not be told apart.
        energy->SpendEnergy(2);

        MatchPlayed e;
        e.victory = c.victory;
        e.isTutorial = c.tutorial;
        EventManager::Instance().Raise(e);
        EXPECT_EQ(energy->currentEnergy(), 3 + c.returned);
        EXPECT_EQ(energy->energyGainedOverall(), c.returned);
    }
}

TEST_F(EnergyManagerTest, DestroyedManagerHearsNothingAndANewOneGetsMatchReturnsOnce) {
    Configure();
    EnergyManager* first = EnergyManager::Instance();
    first->SpendEnergy(1);
    engine::Destroy(first->gameObject());
    // The frame lets the destruction take effect before Existing() is checked.
    engine::World::Get().Frame(0.01f);
    ASSERT_EQ(EnergyManager::Existing(), nullptr);
    const std::string saved = SavedRecord();

    Tick(600); // the countdown runs out with nobody listening
    MatchPlayed tutorial;
    tutorial.isTutorial = true;
    EventManager::Instance().Raise(tutorial);
    EXPECT_EQ(SavedRecord(), saved);
    EXPECT_EQ(engine::Prefs::GetInt("energy_gained_overall"), 0);

    EnergyManager* second = EnergyManager::Instance();
    // Still 4: Tick() did not move the wall clock, so by the record the next point remains 600 s
    // away.
    EXPECT_EQ(second->currentEnergy(), 4);
    EventManager::Instance().Raise(tutorial);
    EXPECT_EQ(second->currentEnergy(), 5);
    EXPECT_EQ(second->energyGainedOverall(), 1);
}

// ---- suspension ----

TEST_F(EnergyManagerTest, ResumingRecomputesRegenerationFromTheRecordSavedOnPause) {
    struct Case {
        const char* name;
        double away;
        int expectedEnergy;
        int expectedCountdown;
    };
    // Spent to 2 with 400 s left when paused: the next point is due 400 s after the pause.
    const Case cases[] = {
        {"1300 s: one due point and one period", 1300, 4, 300},
        {"100 s: nothing due yet", 100, 2, 300},
        {"an hour: full", 3600, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        WallClock::SetForTests(kNow, 60);
        Configure();
        EnergyManager* energy = EnergyManager::Instance();
        engine::World::Get().Frame(0); // started, so it hears application events
        energy->SpendEnergy(3);
        Tick(200);
        changes.clear();
        notifications.clear();

        engine::World::Get().NotifyPause(true);
        EXPECT_EQ(SavedRecord(), Expected(2, 400));
        // Only the wall clock moves, as during a real suspension, when no frames run and the live
        // countdown stands still. The gain must therefore come from the saved record.
        WallClock::Advance(std::chrono::duration<double>(c.away));
        engine::World::Get().NotifyPause(false);

        EXPECT_EQ(energy->currentEnergy(), c.expectedEnergy);
        EXPECT_EQ(energy->ReplenishSeconds(), c.expectedCountdown);
        EXPECT_EQ(energy->energyGainedOverall(), c.expectedEnergy - 2);
        EXPECT_EQ(SavedRecord(), Expected(c.expectedEnergy, c.expectedCountdown));
        // A recalculation that gains nothing raises no event, though the countdown has been
        // corrected.
        if (c.expectedEnergy != 2)
            EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, c.expectedEnergy}}));
        else
            EXPECT_TRUE(changes.empty());
        ASSERT_FALSE(notifications.empty());
        // At 4 the wait is just the 300 s countdown; at 2 it is 300 + 2 * 600 = 1500 s.
        if (c.expectedEnergy < 5)
            EXPECT_EQ(notifications.back().seconds, c.expectedCountdown + (5 - c.expectedEnergy - 1) * 600);
        else
            EXPECT_TRUE(notifications.back().cancel);
    }
}

TEST_F(EnergyManagerTest, FocusRecomputesOnlyAfterALongAbsence) {
    struct Case {
        double away;
        int expectedEnergy;
        int expectedCountdown;
    };
    // After 1300 s the record is 700 s overdue: two points, with 100 s of the next period gone and
    // 500 s left. After 30 s the countdown still reads 600; a recalculation would have made it
    // 570.
    const Case cases[] = {{1300, 4, 500}, {30, 2, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        WallClock::SetForTests(kNow, 60);
        Configure();
        EnergyManager* energy = EnergyManager::Instance();
        engine::World::Get().Frame(0);
        energy->SpendEnergy(3);

        engine::World::Get().NotifyFocus(false);
        WallClock::Advance(std::chrono::duration<double>(c.away));
        engine::World::Get().NotifyFocus(true);
        EXPECT_EQ(energy->currentEnergy(), c.expectedEnergy);
        EXPECT_EQ(energy->ReplenishSeconds(), c.expectedCountdown);
    }
}

// ---- bad settings ----

TEST_F(EnergyManagerTest, ReplenishTimeOfZeroOrLessSwitchesRegenerationOff) {
    for (const int replenish : {0, -5}) {
        SCOPED_TRACE(replenish);
        engine::World::Reset();
        LocalSettings::ResetForTests();
        engine::Prefs::DeleteAll();
        Configure({5, replenish, true, 1});
        // Overdue by 30 s, which would earn a point with a valid period.
        Store(2, -30);
        notifications.clear();
        engine::LogCapture log;

        EnergyManager* energy = EnergyManager::Instance();
        engine::World::Get().Frame(0);
        EXPECT_EQ(energy->currentEnergy(), 2); // nothing regenerated offline
        EXPECT_EQ(energy->ReplenishSeconds(), 0);

        energy->SpendEnergy(1);
        EXPECT_EQ(energy->currentEnergy(), 1);
        EXPECT_EQ(energy->ReplenishSeconds(), 0);
        ASSERT_EQ(notifications.size(), 1u); // cancelled, never scheduled
        EXPECT_TRUE(notifications[0].cancel);

        energy->Refill();
        energy->SpendEnergy(1); // from full: still no countdown
        EXPECT_EQ(energy->currentEnergy(), 4);
        EXPECT_EQ(energy->ReplenishSeconds(), 0);
        Tick(100000);
        EXPECT_EQ(energy->currentEnergy(), 4);

        engine::World::Get().NotifyPause(true);
        // Five hours would fill the meter at the default period, so the unchanged 4 shows that
        // resuming respects the switch as well.
        WallClock::Advance(std::chrono::hours(5));
        engine::World::Get().NotifyPause(false);
        EXPECT_EQ(energy->currentEnergy(), 4);
        // Undoes the five hours, so the next pass starts at kNow again.
        WallClock::SetForTests(kNow, 60);

        // One line for the whole life of the manager, although creation, two spends, a refill and
        // a resume have all met the bad value.
        EXPECT_EQ(log.Count("energy regeneration is off"), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"energy.energyReplenish\""));
    }
}

} // namespace
} // namespace Tarvik

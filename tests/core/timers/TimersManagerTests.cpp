/*
 * Checks the countdowns, from a single `Timer` up to the manager that ticks them, and the texts
 * made from seconds. Most tests set up countdowns, advance them with hand-fed frame times and
 * compare the events heard on the bus, including the frame they came in. A seconds event follows a
 * change of the rounded remaining time, a fired event follows from running out, and after that the
 * countdown is frozen. Listeners may change countdowns in the middle of a pass, and two tests fix
 * what that does to the rest of it. The formatting tests need no timer, and the last test runs the
 * singleton through the engine's frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/timers/TimersManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

using GameEvents::TimerFired;
using GameEvents::TimerSecondsChanged;
using KEventManager::EventManager;
using engine::Subscription;

// What the bus said during a test, in order.
struct Heard {
    bool fired;
    TimerId id;
    float secondsLeft;
    int frame;
};

// Subscribes to both timer events and logs them into one list, so that tests can check their order
// relative to each other.
class TimersManagerTest : public ::testing::Test {
protected:
    TimersManagerTest() {
        m_changed = EventManager::Instance().AddListener<TimerSecondsChanged>([this](const TimerSecondsChanged& e) {
            heard.push_back({false, e.timerId, e.secondsLeft, frame});
        });
        m_fired = EventManager::Instance().AddListener<TimerFired>([this](const TimerFired& e) {
            // The fired event carries no time, so 0 is filled in.
            heard.push_back({true, e.timerId, 0, frame});
        });
    }

    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            // Raised before the tick, so events of the first update carry frame 1.
            ++frame;
            timers.Tick(dt);
        }
    }

    TimersManager timers;
    std::vector<Heard> heard;
    int frame = 0;

private:
    // Declared last and therefore destroyed first, before the list and the counter that the
    // listeners write to.
    Subscription m_changed;
    Subscription m_fired;
};

TEST_F(TimersManagerTest, ShortCountdownFiresWithoutASecondsChange) {
    // 0.3 already rounds to 0, so no whole second changes on the way down. 0.3f is exactly twice
    // 0.15f, so the second step lands on 0, which is enough to fire.
    timers.SetupTimer(TimerId::Energy, 0.3f);
    Frames(1, 0.15f);
    EXPECT_TRUE(heard.empty());
    Frames(1, 0.15f); // accumulated time reaches 0.3 s
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].fired);
    EXPECT_EQ(heard[0].id, TimerId::Energy);
    EXPECT_EQ(heard[0].frame, 2);
    Frames(5, 0.15f);
    EXPECT_EQ(heard.size(), 1u); // frozen afterwards
}

TEST_F(TimersManagerTest, CountdownReportsEachRoundedSecondThenFiresOnce) {
    // Steps of 1/8 s are exact in binary, so the frames are known: 2.4 - 8/8 = 1.4 (2 -> 1),
    // 2.4 - 16/8 = 0.4 (1 -> 0), 2.4 - 20/8 = -0.1 (run out).
    timers.SetupTimer(TimerId::PiggyBank, 2.4f);
    // Twice as many frames as needed, to show that it fires once. The step in frame 20 goes from
    // 0.025 to -0.1, both of which round to 0, so the fire comes without a seconds event.
    Frames(40, 0.125f);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FALSE(heard[0].fired);
    EXPECT_EQ(heard[0].frame, 8);
    EXPECT_FLOAT_EQ(heard[0].secondsLeft, 2.4f - 1.0f); // unrounded
    EXPECT_FALSE(heard[1].fired);
    EXPECT_EQ(heard[1].frame, 16);
    EXPECT_FLOAT_EQ(heard[1].secondsLeft, 2.4f - 2.0f);
    EXPECT_TRUE(heard[2].fired);
    EXPECT_EQ(heard[2].frame, 20);
    for (const Heard& h : heard) EXPECT_EQ(h.id, TimerId::PiggyBank);
}

TEST_F(TimersManagerTest, HalvesRoundToTheEvenNeighbour) {
    // 2.5 (2), 2.25, 2.0, 1.75, 1.5 (2, not 1), 1.25 (1), 1.0, 0.75, 0.5 (0, not 1), 0.25, 0.
    timers.SetupTimer(TimerId::Energy, 2.5f);
    Frames(12, 0.25f);
    std::vector<int> changeFrames;
    int firedFrame = 0;
    for (const Heard& h : heard) {
        if (h.fired)
            firedFrame = h.frame;
        else
            changeFrames.push_back(h.frame);
    }
    // Frame 4 leaves 1.5, which still rounds to 2, so the first change waits for 1.25 in frame 5.
    // Frame 8 leaves 0.5 and rounds to 0.
    EXPECT_EQ(changeFrames, (std::vector<int>{5, 8}));
    EXPECT_EQ(firedFrame, 10);
}

TEST_F(TimersManagerTest, ChangeAndFireFromOneUpdateComeSecondsFirst) {
    // 0.6 rounds to 1 and the step leaves -0.4, which rounds to 0, so one update causes both
    // events.
    timers.SetupTimer(TimerId::TimedOfferExpire, 0.6f);
    Frames(1, 1.0f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].fired);
    // The reported time is not held at zero, so listeners have to cope with a negative number.
    EXPECT_FLOAT_EQ(heard[0].secondsLeft, 0.6f - 1.0f);
    EXPECT_TRUE(heard[1].fired);
}

TEST_F(TimersManagerTest, SetupOnARunningIdRestartsAndReArms) {
    timers.SetupTimer(TimerId::Energy, 0.5f);
    Frames(1, 0.5f);
    ASSERT_EQ(heard.size(), 1u);
    timers.SetupTimer(TimerId::Energy, 3.0f); // after running out
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), 3);
    Frames(1, 1.0f);
    timers.SetupTimer(TimerId::Energy, 0.25f); // while still running
    Frames(1, 0.25f);
    // The fire, the change from 3 to 2, and the second fire. Setting a countdown sends nothing by
    // itself, and going from 2 to 0.25 by a restart is not reported as a change.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].frame, 2); // 3 -> 2
    EXPECT_TRUE(heard[2].fired);
    EXPECT_EQ(heard[2].frame, 3);
}

TEST_F(TimersManagerTest, SecondsLeftOfAbsentStoppedAndFrozenCountdowns) {
    EXPECT_EQ(timers.SecondsLeft(TimerId::DailyMissionsReset), 0);
    timers.StopTimer(TimerId::DailyMissionsReset); // absent: nothing happens

    timers.SetupTimer(TimerId::DailyMissionsReset, 10.5f);
    EXPECT_EQ(timers.SecondsLeft(TimerId::DailyMissionsReset), 10); // half to even
    timers.SetupTimer(TimerId::Energy, 1.0f);
    Frames(1, 1.75f); // runs out at -0.75
    // -0.75 rounds to -1: the overshoot of the last frame stays visible, so an expired countdown
    // can read below zero, while an absent or stopped one reads 0.
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), -1);
    Frames(3, 1.0f);
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), -1); // frozen, not counting on
    EXPECT_EQ(timers.SecondsLeft(TimerId::DailyMissionsReset), 6); // 10.5 - 4.75 = 5.75

    timers.StopTimer(TimerId::Energy);
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), 0);
    EXPECT_EQ(timers.SecondsLeft(TimerId::DailyMissionsReset), 6);
    // Looks at new events alone, since Energy was heard before it was stopped.
    const size_t before = heard.size();
    Frames(1, 0.1f);
    for (size_t i = before; i < heard.size(); ++i) EXPECT_NE(heard[i].id, TimerId::Energy);
}

TEST_F(TimersManagerTest, ListenerMayStopOrRestartItsOwnCountdownDuringThePass) {
    timers.SetupTimer(TimerId::Energy, 0.5f);
    timers.SetupTimer(TimerId::PiggyBank, 0.5f);
    timers.SetupTimer(TimerId::TimedOfferExpire, 0.5f);
    // Changes the set of countdowns while `Tick` is still going through it; the pass must survive
    // both a removal and a restart.
    Subscription owner = EventManager::Instance().AddListener<TimerFired>([this](const TimerFired& e) {
        if (e.timerId == TimerId::Energy) timers.StopTimer(TimerId::Energy);
        // The new 0.5 equals the frame time, so counting it again in the same pass would fire it
        // twice in this frame.
        if (e.timerId == TimerId::PiggyBank) timers.SetupTimer(TimerId::PiggyBank, 0.5f);
    });
    Frames(1, 0.5f);
    std::vector<TimerId> fired;
    for (const Heard& h : heard)
        if (h.fired) fired.push_back(h.id);
    // The pass goes on to the countdowns after the one that was stopped.
    EXPECT_EQ(fired, (std::vector<TimerId>{TimerId::Energy, TimerId::PiggyBank, TimerId::TimedOfferExpire}));
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), 0);

    heard.clear();
    // Energy is gone and the expired offer countdown is frozen, which leaves the restarted one.
    Frames(1, 0.5f); // only the restarted one runs out again
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, TimerId::PiggyBank);
}

TEST_F(TimersManagerTest, CountdownsChangedByAListenerAheadOfThePass) {
    timers.SetupTimer(TimerId::Energy, 0.5f);
    timers.SetupTimer(TimerId::PiggyBank, 5.0f);
    timers.SetupTimer(TimerId::TimedOfferExpire, 0.5f);
    // Acts on Energy alone, whose turn comes before the countdowns it changes.
    Subscription owner = EventManager::Instance().AddListener<TimerFired>([this](const TimerFired& e) {
        if (e.timerId != TimerId::Energy) return;
        timers.StopTimer(TimerId::PiggyBank); // not reached yet: skipped
        // Stopped and set up again: a new countdown, so it also waits for the next frame.
        timers.StopTimer(TimerId::TimedOfferExpire);
        timers.SetupTimer(TimerId::TimedOfferExpire, 0.5f);
        timers.SetupTimer(TimerId::DailyMissionsReset, 0.5f); // new: counts from the next frame
    });
    Frames(1, 0.5f);
    // The one event is Energy's own. Had PiggyBank been counted, 5 would have become 4.5, which
    // rounds to 4 and would have been heard as a change.
    ASSERT_EQ(heard.size(), 1u); // none of the changed countdowns counted
    owner.Reset();
    Frames(1, 0.5f);
    std::vector<TimerId> fired;
    // Starts at 1 to pass over Energy's fire from the first frame.
    for (size_t i = 1; i < heard.size(); ++i)
        if (heard[i].fired) fired.push_back(heard[i].id);
    EXPECT_EQ(fired, (std::vector<TimerId>{TimerId::TimedOfferExpire, TimerId::DailyMissionsReset}));
}

TEST_F(TimersManagerTest, BadNumbersAreRefused) {
    engine::LogCapture capture;
    // A countdown holding NaN would not run out, since comparing NaN with zero is false. It is
    // refused and not set up, so the id reads as absent.
    timers.SetupTimer(TimerId::Energy, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(timers.SecondsLeft(TimerId::Energy), 0);
    timers.SetupTimer(TimerId::PiggyBank, 2.0f);
    timers.Tick(std::numeric_limits<float>::quiet_NaN());
    // A negative step would add time to the countdowns. Like the NaN step it is dropped for the
    // whole tick, leaving the 2 untouched.
    timers.Tick(-1.0f);
    EXPECT_EQ(timers.SecondsLeft(TimerId::PiggyBank), 2);
    EXPECT_TRUE(heard.empty());
    // One line for each refusal: the setup and the two ticks.
    EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST(TimerTest, UpdateReportsAndFreezes) {
    Timer timer;
    timer.SetSecondsLeft(1.2f);
    // Both start as true, so the checks fail if `Update` leaves its outputs unwritten when nothing
    // happens.
    bool changed = true, fired = true;
    timer.Update(0.1f, changed, fired);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(fired);
    // 1.1 - 1.5 leaves -0.4: the rounded second goes from 1 to 0 and the time runs out in the same
    // call.
    timer.Update(1.5f, changed, fired);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(timer.fired);
    const float frozenAt = timer.secondsLeft;
    timer.Update(1.0f, changed, fired);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(fired);
    EXPECT_EQ(timer.secondsLeft, frozenAt);
    // Setting a new time clears the fired mark, which is what lets an expired countdown run again.
    timer.SetSecondsLeft(0.1f);
    EXPECT_FALSE(timer.fired);
}

TEST(RoundHalfToEvenTest, Table) {
    // An exact half goes to the even neighbour, so 1.5 and 2.5 both give 2, while 2.49 rounds as
    // usual. The negative rows matter because a countdown can overshoot zero.
    const std::pair<float, float> cases[] = {
        {0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.49f, 2},
        {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {-0.75f, -1}, {0, 0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

// ---- formatting ----

constexpr float kDay = 86400, kHour = 3600, kMinute = 60;

TEST(TimersManagerFormatTest, Parts) {
    struct Case {
        float seconds;
        std::vector<std::string> parts;
    };
    // The list starts at the largest unit that is not zero and keeps each smaller one, even at
    // zero: an hour gives 1h, 0m, 0s. Fractions are cut, not rounded, so 59.7 gives 59s, and less
    // than a second or a negative time gives an empty list.
    const Case cases[] = {
        {kDay + 2 * kHour + 3 * kMinute + 4, {"1d", "2h", "3m", "4s"}},
        {kHour, {"1h", "0m", "0s"}},
        {kDay, {"1d", "0h", "0m", "0s"}},
        {59.7f, {"59s"}},
        {61, {"1m", "1s"}},
        {1, {"1s"}},
        {0.4f, {}},
        {0, {}},
        {-5, {}},
        {3 * kDay + 59, {"3d", "0h", "0m", "59s"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TimersManager::GetFormattedTimeParts(c.seconds), c.parts) << c.seconds;
}

TEST(TimersManagerFormatTest, FirstParts) {
    struct Case {
        float seconds;
        int maximumParts;
        std::string text;
    };
    // Takes parts from the front of that list, zeros included. A limit above the number of parts
    // gives them all, and a limit of 0 gives an empty text.
    const Case cases[] = {
        {kDay + 2 * kHour + 3 * kMinute + 4, 2, "1d 2h"},
        {kDay + 2 * kHour + 3 * kMinute + 4, 4, "1d 2h 3m 4s"},
        {kDay + 2 * kHour + 3 * kMinute + 4, 9, "1d 2h 3m 4s"},
        {kDay + 2 * kHour + 3 * kMinute + 4, 1, "1d"},
        {kDay + 2 * kHour + 3 * kMinute + 4, 0, ""},
        {kHour, 2, "1h 0m"},
        {kDay, 2, "1d 0h"},
        {59.7f, 2, "59s"},
        {5 * kMinute + 12, 2, "5m 12s"},
        {0.4f, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimersManager::Format(c.seconds, c.maximumParts), c.text) << c.seconds << " " << c.maximumParts;
}

TEST(TimersManagerFormatTest, Precision) {
    using P = TimersManager::Precision;
    struct Case {
        float seconds;
        P precision;
        std::string text;
    };
    const float full = kDay + 2 * kHour + 3 * kMinute + 4;
    // The precision names the smallest unit shown, and what lies below it is cut off. Unlike the
    // form with a part count, zero units disappear: 3605 seconds read "1h 5s". A time shorter than
    // the chosen unit gives an empty text, so 59.7 seconds in minutes show nothing.
    const Case cases[] = {
        {full, P::Seconds, "1d 2h 3m 4s"},
        {full, P::Minutes, "1d 2h 3m"},
        {full, P::Hours, "1d 2h"},
        {full, P::Days, "1d"},
        {kHour + 5, P::Seconds, "1h 5s"}, // zero units are left out
        {kHour + 5, P::Days, ""},
        {2 * kDay, P::Seconds, "2d"},
        {59.7f, P::Minutes, ""},
        {0.4f, P::Seconds, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimersManager::Format(c.seconds, c.precision), c.text) << c.seconds;
}

} // namespace
} // namespace Tarvik

TEST(TimersManagerComponentTest, CountsDownWithFrameTimeAsPersistentSingleton) {
    // The world is reset at both ends, so that the test neither starts from objects of an earlier
    // one nor leaves its own behind.
    engine::World::Reset();
    auto* timers = Tarvik::TimersManager::Instance();
    ASSERT_NE(timers, nullptr);
    EXPECT_EQ(timers->gameObject()->name(), "Tarvik.TimersManager");
    int fired = 0;
    auto sub = KEventManager::EventManager::Instance().AddListener<Tarvik::GameEvents::TimerFired>(
        [&](const Tarvik::GameEvents::TimerFired& e) { fired += e.timerId == Tarvik::TimerId::Energy; });
    timers->SetupTimer(Tarvik::TimerId::Energy, 1.0f);
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("Other"); // survives scene loads
    // 59 frames make up just under a second, so nothing may have fired yet.
    for (int i = 0; i < 59; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(fired, 0);
    // Two frames instead of one, because sixty float steps of 1/60 need not add up to exactly one
    // second. The extra frame also shows that it does not fire again.
    engine::World::Get().Frame(1.0f / 60.0f);
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Tarvik::TimersManager::Instance(), timers);
    engine::World::Reset();
}

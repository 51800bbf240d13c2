#pragma once
// The named countdowns of the meta-game, counted down with frame time, and duration text.
//
// Tick(dt) runs once per frame: each countdown is updated and announces on the event bus
//   TimerSecondsChanged {timerId, secondsLeft (unrounded)} when its rounded seconds change, then
//   TimerFired {timerId} when it runs out (both can come from one update, in that order).
// Listeners may set up or stop countdowns during the pass: a countdown set up during the pass
// first counts in the next frame, and one stopped before the pass reaches it is skipped.
// A countdown that ran out stays, frozen, until its owner stops it or sets it up again.
// Nothing is saved: owners keep their end times and set their countdowns up again.
#include <cstdint>
#include <string>
#include <vector>

#include "core/timers/Timer.h"
#include "core/util/Singleton.h"
#include "engine/core/Time.h"
#include "core/timers/TimerId.h"

namespace Tarvik {

// A persistent scene component (TimersManager::Instance()); tests may also use it bare.
class TimersManager : public Singleton<TimersManager> {
public:
    enum class Precision : int {
        Seconds = 0,
        Minutes = 1,
        Hours = 2,
        Days = 3,
    };

    // NOLINTBEGIN(readability-identifier-naming): established names
    static constexpr int secondsInDay = 86400;
    static constexpr int secondsInHour = 3600;
    static constexpr int secondsInMinutes = 60;
    // NOLINTEND(readability-identifier-naming)

    // Starts the countdown of `id`, or restarts and re-arms the running one.
    void SetupTimer(TimerId id, float secondsLeft);
    // Removes the countdown of `id` when there is one; raises nothing.
    void StopTimer(TimerId id);
    // Seconds left rounded to the nearest integer (halves to even); 0 without a countdown.
    int SecondsLeft(TimerId id) const;

    // The per-frame pass with the frame time dt.
    void Tick(float dt);

    // The first maximumParts parts of GetFormattedTimeParts joined with a blank ("1d 2h").
    static std::string Format(float seconds, int maximumParts);
    // Days, hours, minutes and seconds from the largest non-zero unit down ("1h", "0m", "0s");
    // empty below one second.
    static std::vector<std::string> GetFormattedTimeParts(float seconds);
    // The non-zero units no finer than `precision`, joined with a blank.
    static std::string Format(float seconds, Precision precision);

protected:
    void Update() override { Tick(engine::Time::deltaTime()); }

private:
    struct Entry {
        TimerId id;
        Timer timer;
        uint64_t serial; // tells a countdown set up during a pass from the one the pass copied
    };

    Entry* Find(TimerId id);
    const Entry* Find(TimerId id) const;

    std::vector<Entry> m_timers; // in order of set-up
    uint64_t m_nextSerial = 1;
};

} // namespace Tarvik

/*
 * Keeps a table of countdowns, moves them on by the frame time and raises events for what changed;
 * it also turns durations into short text. Tick notes ids and serials first and finds each entry
 * again before updating it, because raising an event can run code that adds or removes entries.
 * The lookup in SetupTimer keeps ids unique. The text half holds no state: Split breaks a duration
 * into units, and both Format overloads join the units they keep.
 */
#include "core/timers/TimersManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {

// Hours stay within 0..23, minutes and seconds within 0..59; only days can outgrow an int, hence
// the wider type.
struct TimeParts {
    long long days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Whole days, hours, minutes and seconds of a duration; all zero below one second.
TimeParts Split(float seconds) {
    TimeParts parts;
    if (!(seconds >= 1)) return parts; // also NaN; negative durations are never shown
    // Clamped so the conversion stays defined for absurd values.
    const long long total = static_cast<long long>(std::floor(std::min<double>(seconds, 9.0e18)));
    // For 93784 seconds: 1 day leaves 7384, 2 hours leave 184, which is 3 minutes and 4 seconds.
    parts.days = total / TimersManager::secondsInDay;
    long long rest = total % TimersManager::secondsInDay;
    parts.hours = static_cast<int>(rest / TimersManager::secondsInHour);
    rest %= TimersManager::secondsInHour;
    parts.minutes = static_cast<int>(rest / TimersManager::secondsInMinutes);
    parts.seconds = static_cast<int>(rest % TimersManager::secondsInMinutes);
    return parts;
}

std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string text;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i > 0) text += ' ';
        text += parts[i];
    }
    return text;
}

} // namespace

// The pointer leads into m_timers, so adding or erasing an entry can invalidate it; look the id up
// again after either.
TimersManager::Entry* TimersManager::Find(TimerId id) {
    const auto it = std::find_if(m_timers.begin(), m_timers.end(), [id](const Entry& e) { return e.id == id; });
    return it == m_timers.end() ? nullptr : &*it;
}

const TimersManager::Entry* TimersManager::Find(TimerId id) const {
    return const_cast<TimersManager*>(this)->Find(id);
}

void TimersManager::SetupTimer(TimerId id, float secondsLeft) {
    // Refused before the lookup, so a countdown already running under this id keeps its time.
    if (std::isnan(secondsLeft)) {
        U::LogError("TimersManager: countdown " + engine::EnumName(id) +
                           " was given no valid number of seconds; not started");
        return;
    }
    if (Entry* entry = Find(id)) {
        entry->timer.SetSecondsLeft(secondsLeft);
        return;
    }
    // A new serial marks this as a different countdown even when the id was used before. If Tick
    // noted serial 3 and a listener stops that id and sets it up again as serial 7, the pass skips
    // it.
    m_timers.push_back({id, Timer(secondsLeft), m_nextSerial++});
}

void TimersManager::StopTimer(TimerId id) {
    std::erase_if(m_timers, [id](const Entry& e) { return e.id == id; });
}

int TimersManager::SecondsLeft(TimerId id) const {
    const Entry* entry = Find(id);
    if (entry == nullptr) return 0;
    const float rounded = RoundHalfToEven(entry->timer.secondsLeft);
    // As a float INT_MAX becomes 2147483648, the first value that no longer fits an int. The next
    // smaller float, 2147483520, still converts exactly.
    if (rounded >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

void TimersManager::Tick(float dt) {
    // One bad frame time would reach all countdowns, so the whole pass is dropped before the first
    // is touched. Zero is accepted.
    if (!std::isfinite(dt) || dt < 0) {
        U::LogWarning("TimersManager: ignored a frame time that is not a non-negative number");
        return;
    }
    struct Pending {
        TimerId id;
        uint64_t serial;
    };
    // Listeners may change the table while we raise, so walk a copy and look each id up again.
    std::vector<Pending> pass;
    pass.reserve(m_timers.size());
    for (const Entry& entry : m_timers) pass.push_back({entry.id, entry.serial});

    auto& bus = KEventManager::EventManager::Instance();
    for (const Pending& pending : pass) {
        Entry* entry = Find(pending.id);
        if (entry == nullptr || entry->serial != pending.serial) continue;
        bool secondsChanged = false;
        bool fired = false;
        entry->timer.Update(dt, secondsChanged, fired);
        const float secondsLeft = entry->timer.secondsLeft; // entry may move once we raise
        if (secondsChanged) {
            GameEvents::TimerSecondsChanged e;
            e.timerId = pending.id;
            e.secondsLeft = secondsLeft;
            bus.Raise(e);
        }
        // The flag was settled by Update above, so this event follows even if a listener to the
        // first one stopped the countdown.
        if (fired) {
            GameEvents::TimerFired e;
            e.timerId = pending.id;
            bus.Raise(e);
        }
    }
}

std::vector<std::string> TimersManager::GetFormattedTimeParts(float seconds) {
    const TimeParts t = Split(seconds);
    std::vector<std::string> parts;
    if (t.days > 0) parts.push_back(std::to_string(t.days) + "d");
    // Once a larger unit is in the list, the smaller ones follow even when zero: 3600 gives "1h",
    // "0m", "0s".
    if (!parts.empty() || t.hours > 0) parts.push_back(std::to_string(t.hours) + "h");
    if (!parts.empty() || t.minutes > 0) parts.push_back(std::to_string(t.minutes) + "m");
    if (!parts.empty() || t.seconds > 0) parts.push_back(std::to_string(t.seconds) + "s");
    return parts;
}

// A negative maximumParts counts as 0 and gives empty text; cast directly to size_t it would
// become a huge count.
std::string TimersManager::Format(float seconds, int maximumParts) {
    return Join(GetFormattedTimeParts(seconds), static_cast<size_t>(std::max(maximumParts, 0)));
}

// Precision values rise from fine to coarse, so `<=` keeps a unit when the wanted precision is at
// least that fine. Zero units are dropped even in the middle: 86700 seconds gives "1d 5m". 1800
// seconds at Hours gives empty text.
std::string TimersManager::Format(float seconds, Precision precision) {
    const TimeParts t = Split(seconds);
    std::vector<std::string> parts;
    if (t.days > 0) parts.push_back(std::to_string(t.days) + "d");
    if (t.hours > 0 && precision <= Precision::Hours) parts.push_back(std::to_string(t.hours) + "h");
    if (t.minutes > 0 && precision <= Precision::Minutes) parts.push_back(std::to_string(t.minutes) + "m");
    if (t.seconds > 0 && precision == Precision::Seconds) parts.push_back(std::to_string(t.seconds) + "s");
    return Join(parts, parts.size());
}

} // namespace Tarvik

/*
 * Counts down in seconds, reporting when the rounded seconds change and, once per setting, when
 * zero is reached.
 */
#include "core/timers/Timer.h"

#include <cmath>

namespace Tarvik {

float RoundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below; // exact for floats
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

void Timer::SetSecondsLeft(float seconds) {
    secondsLeft = seconds;
    fired = false;
}

void Timer::Update(float seconds, bool& secondsChanged, bool& firedNow) {
    if (fired) {
        secondsChanged = false;
        firedNow = false;
        return;
    }
    const float old = secondsLeft;
    secondsLeft = old - seconds;
    // Going from 2.6 to 2.4 turns 3 into 2 and reports a change; 1.0 to 0.6 stays at 1 and does
    // not.
    secondsChanged = RoundHalfToEven(old) != RoundHalfToEven(secondsLeft);
    fired = secondsLeft <= 0;
    firedNow = fired;
}

} // namespace Tarvik

#pragma once

namespace Tarvik {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 1.5 -> 2, -0.5 -> 0), whatever
// the floating-point rounding mode.
float RoundHalfToEven(float value);

// One running countdown. Once it has run out it is frozen and reports nothing until set again.
class Timer {
public:
    float secondsLeft = 0; // zero or negative once run out
    bool fired = false;

    Timer() = default;
    explicit Timer(float seconds) : secondsLeft(seconds) {}

    // Restarts the countdown and re-arms it.
    void SetSecondsLeft(float seconds);

    // Counts `seconds` down. secondsChanged: the rounded number of seconds left changed.
    // firedNow: the countdown ran out in this update (reported once per arming).
    void Update(float seconds, bool& secondsChanged, bool& firedNow);
};

} // namespace Tarvik

#pragma once
// The wall clock in local time. Tests set it; saved records store its ISO 8601 text.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    static SystemTime Now();
    // Minutes east of UTC of the local zone at `when` (or of the override).
    static int UtcOffsetMinutes(SystemTime when);
    static int UtcOffsetMinutes() { return UtcOffsetMinutes(Now()); }

    // Freezes the clock at `now` with a fixed UTC offset; Advance moves it.
    static void SetForTests(SystemTime now, int utcOffsetMinutes);
    static void Advance(std::chrono::duration<double> by);
    static void ClearOverride();
    static bool IsOverridden();

    // "2026-12-26T09:30:05.1234567+01:00" in the local zone.
    static std::string FormatIso8601Local(SystemTime when);
    // Accepts the format above, with or without fraction; a missing offset means local time.
    // Impossible dates and times (month 13, February 30, 24:00, second 60) and offsets beyond
    // 14 hours are refused, and so are years the clock cannot hold.
    static std::optional<SystemTime> ParseIso8601(std::string_view text);
    static double SecondsBetween(SystemTime from, SystemTime to);
};

} // namespace engine

/*
 * Tells the time, works out the UTC offset, and writes and reads ISO 8601 text. One global
 * override, set by SetForTests or Advance, replaces both the system time and the zone offset until
 * ClearOverride. Formatting and parsing go through UtcOffsetMinutes, so they follow the override
 * too.
 */
#include "engine/core/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct Override {
    bool active = false;
    SystemTime now{};
    int offsetMinutes = 0;
};
Override g_override;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of a year. 1970-01-01 thus becomes day 306 of year 1969.
    y -= m <= 2;
    // Integer division rounds towards zero, so negative years are shifted by 399 first to round
    // down.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe is 135080: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

SystemTime WallClock::Now() { return g_override.active ? g_override.now : std::chrono::system_clock::now(); }

int WallClock::UtcOffsetMinutes(SystemTime when) {
    // The override has one offset for every moment, so `when` is ignored while it is active.
    if (g_override.active) return g_override.offsetMinutes;
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

void WallClock::SetForTests(SystemTime now, int utcOffsetMinutes) {
    g_override = {true, now, utcOffsetMinutes};
}

void WallClock::Advance(std::chrono::duration<double> by) {
    // On a running clock the first call freezes it at the present moment and local offset; from
    // then on it moves through Advance alone.
    if (!g_override.active) SetForTests(std::chrono::system_clock::now(), UtcOffsetMinutes());
    g_override.now += std::chrono::duration_cast<SystemTime::duration>(by);
}

void WallClock::ClearOverride() { g_override = {}; }
bool WallClock::IsOverridden() { return g_override.active; }

std::string WallClock::FormatIso8601Local(SystemTime when) {
    using namespace std::chrono;
    const int offset = UtcOffsetMinutes(when);
    // Shifted by the offset, so that the calendar arithmetic below, which knows no zones, yields
    // local fields.
    const auto local = when + minutes(offset);
    // floor rounds down even before 1970, which keeps since_midnight from going negative.
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const auto since_midnight = local - day;
    const auto h = duration_cast<hours>(since_midnight);
    const auto m = duration_cast<minutes>(since_midnight - h);
    const auto s = duration_cast<seconds>(since_midnight - h - m);
    // Counts units of 100 nanoseconds, which fill the seven fraction digits; anything finer is cut
    // off, not rounded.
    const long long ticks = duration_cast<nanoseconds>(since_midnight - h - m - s).count() / 100;
    char buf[64];
    // The sign is printed separately, so hours and minutes come from the absolute value: -330
    // gives "-05:30".
    const int off = offset < 0 ? -offset : offset;
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), ticks, offset < 0 ? '-' : '+', off / 60,
                  off % 60);
    return buf;
}

std::optional<SystemTime> WallClock::ParseIso8601(std::string_view text) {
    // Both helpers below read at pos and move it on only when they succeed, so a failed literal
    // can be followed by a try at another form.
    size_t pos = 0;
    // Exactly `count` digits, no sign and no spaces.
    const auto digits = [&](size_t count) -> std::optional<int> {
        if (pos + count > text.size()) return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text[pos + i];
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos += count;
        return value;
    };
    const auto literal = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };

    const auto y = digits(4);
    if (!y || !literal('-')) return std::nullopt;
    const auto mo = digits(2);
    if (!mo || !literal('-')) return std::nullopt;
    const auto d = digits(2);
    if (!d || !literal('T')) return std::nullopt;
    const auto h = digits(2);
    if (!h || !literal(':')) return std::nullopt;
    const auto mi = digits(2);
    if (!mi || !literal(':')) return std::nullopt;
    const auto s = digits(2);
    if (!s) return std::nullopt;

    using namespace std::chrono;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // ok() refuses month 13, day 32 and February 30 alike; leap seconds are not kept.
    if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

    long long nanos = 0; // digits past the ninth are dropped
    if (literal('.')) {
        const size_t first = pos;
        // The first digit is worth 100000000 nanoseconds, so ".5" gives 500000000. After nine
        // digits scale reaches 0 and further ones add nothing.
        long long scale = 100000000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            nanos += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        // A point must be followed by at least one digit.
        if (pos == first) return std::nullopt;
    }

    std::optional<int> offsetMinutes;
    if (literal('Z')) {
        offsetMinutes = 0;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        const auto oh = digits(2);
        if (!oh || !literal(':')) return std::nullopt;
        const auto om = digits(2);
        // The zones in use lie within 14 hours of UTC.
        if (!om || *om > 59 || *oh * 60 + *om > 14 * 60) return std::nullopt;
        // "-05:30" gives -(5 * 60 + 30) = -330.
        offsetMinutes = sign * (*oh * 60 + *om);
    }
    // Text left over after the offset makes the whole input invalid.
    if (pos != text.size()) return std::nullopt;

    const long long secs = DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d)) * 86400LL +
                           *h * 3600 + *mi * 60 + *s;
    // A clock tick is fine enough that far years do not fit; a day's margin covers the offset.
    const long long reach = duration_cast<seconds>(SystemTime::duration::max()).count() - 86400;
    // Tested in whole seconds, before the conversion to clock ticks below could overflow.
    if (secs > reach || secs < -reach) return std::nullopt;
    SystemTime asUtc{duration_cast<SystemTime::duration>(seconds(secs) + nanoseconds(nanos))};
    // Local wall time: take the offset in force near that moment.
    if (!offsetMinutes) offsetMinutes = UtcOffsetMinutes(asUtc);
    // An offset east of UTC is subtracted: 09:30 at +01:00 is 08:30 UTC.
    return asUtc - minutes(*offsetMinutes);
}

double WallClock::SecondsBetween(SystemTime from, SystemTime to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace engine

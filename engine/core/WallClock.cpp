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
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
} // namespace

SystemTime WallClock::Now() { return g_override.active ? g_override.now : std::chrono::system_clock::now(); }

int WallClock::UtcOffsetMinutes(SystemTime when) {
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
    if (!g_override.active) SetForTests(std::chrono::system_clock::now(), UtcOffsetMinutes());
    g_override.now += std::chrono::duration_cast<SystemTime::duration>(by);
}

void WallClock::ClearOverride() { g_override = {}; }
bool WallClock::IsOverridden() { return g_override.active; }

std::string WallClock::FormatIso8601Local(SystemTime when) {
    using namespace std::chrono;
    const int offset = UtcOffsetMinutes(when);
    const auto local = when + minutes(offset);
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const auto since_midnight = local - day;
    const auto h = duration_cast<hours>(since_midnight);
    const auto m = duration_cast<minutes>(since_midnight - h);
    const auto s = duration_cast<seconds>(since_midnight - h - m);
    const long long ticks = duration_cast<nanoseconds>(since_midnight - h - m - s).count() / 100;
    char buf[64];
    const int off = offset < 0 ? -offset : offset;
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), ticks, offset < 0 ? '-' : '+', off / 60,
                  off % 60);
    return buf;
}

std::optional<SystemTime> WallClock::ParseIso8601(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int consumed = 0;
    const std::string str(text);
    if (std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    size_t pos = static_cast<size_t>(consumed);
    long long nanos = 0; // digits past the ninth are dropped
    if (pos < str.size() && str[pos] == '.') {
        long long scale = 100000000;
        ++pos;
        while (pos < str.size() && str[pos] >= '0' && str[pos] <= '9') {
            nanos += (str[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
    }
    bool hasOffset = false;
    int offsetMinutes = 0;
    if (pos < str.size()) {
        const char c = str[pos];
        if (c == 'Z') {
            hasOffset = true;
            ++pos;
        } else if (c == '+' || c == '-') {
            int oh = 0, om = 0;
            if (std::sscanf(str.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
            offsetMinutes = (oh * 60 + om) * (c == '-' ? -1 : 1);
            hasOffset = true;
            pos += 6;
        } else {
            return std::nullopt;
        }
    }
    if (pos != str.size()) return std::nullopt;
    using namespace std::chrono;
    const long long secs = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400LL + h * 3600 + mi * 60 + s;
    SystemTime asUtc{duration_cast<SystemTime::duration>(seconds(secs) + nanoseconds(nanos))};
    if (!hasOffset) {
        // Local wall time: take the offset in force near that moment.
        offsetMinutes = UtcOffsetMinutes(asUtc);
    }
    return asUtc - minutes(offsetMinutes);
}

double WallClock::SecondsBetween(SystemTime from, SystemTime to) {
    return std::chrono::duration<double>(to - from).count();
}

} // namespace engine

/*
 * Feeds ISO 8601 texts to WallClock::ParseIso8601 and compares the results with moments built
 * independently by Utc. Accepted and refused texts go through the same parameterised test: the
 * expected value is an optional, and an empty one means the text must be refused. The clock is
 * overridden for the duration of a test, which fixes the zone used for texts without an offset. A
 * last test formats a moment and parses it back under several zone offsets.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "TableCases.h"
#include "engine/core/WallClock.h"

namespace {

using engine::SystemTime;
using engine::WallClock;
using Tarvik::Tests::CaseName;

// Counts days from the calendar date and adds the time of day, then casts to the clock's own tick,
// which may be coarser than a nanosecond. Dates are not validated, so callers must pass real ones.
SystemTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, long long nanos = 0) {
    using namespace std::chrono;
    return SystemTime{duration_cast<SystemTime::duration>(sys_days{year{y} / month{mo} / day{d}}.time_since_epoch() +
                                                          hours{h} + minutes{mi} + seconds{s} + nanoseconds{nanos})};
}

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<SystemTime> expected;  // empty: refused
};

// Local times are read in a zone one hour east of UTC.
class WallClockParseTest : public ::testing::TestWithParam<ParseCase> {
protected:
    // 60 is the zone offset in minutes, so 09:30:05 without a zone is read as 08:30:05 UTC.
    void SetUp() override { WallClock::SetForTests(Utc(2026, 6, 1, 0, 0, 0), 60); }
    void TearDown() override { WallClock::ClearOverride(); }
};

TEST_P(WallClockParseTest, ReadsOnlyRealMoments) {
    EXPECT_EQ(WallClock::ParseIso8601(GetParam().text), GetParam().expected) << GetParam().text;
}

// An offset is subtracted to reach UTC: 22:30:05+14:00 is 08:30:05 the same day, and
// 22:30:05-10:00 on the 25th is 08:30:05 on the 26th. Digits after the ninth of a fraction are
// dropped.
const ParseCase kAccepted[] = {
    {"the written form", "2026-12-26T09:30:05.2500000+01:00", Utc(2026, 12, 26, 8, 30, 5, 250000000)},
    {"utc with a short fraction", "2026-12-26T08:30:05.25Z", Utc(2026, 12, 26, 8, 30, 5, 250000000)},
    {"no fraction", "2026-12-26T08:30:05Z", Utc(2026, 12, 26, 8, 30, 5)},
    {"local time", "2026-12-26T09:30:05", Utc(2026, 12, 26, 8, 30, 5)},
    {"a western offset", "2026-12-25T22:30:05-10:00", Utc(2026, 12, 26, 8, 30, 5)},
    {"the farthest eastern offset", "2026-12-26T22:30:05+14:00", Utc(2026, 12, 26, 8, 30, 5)},
    {"the farthest western offset", "2026-12-25T18:30:05-14:00", Utc(2026, 12, 26, 8, 30, 5)},
    {"a half-hour offset", "2026-12-26T14:00:05+05:30", Utc(2026, 12, 26, 8, 30, 5)},
    {"a leap day", "2024-02-29T00:00:00Z", Utc(2024, 2, 29, 0, 0, 0)},
    {"a leap day of a fourth century", "2000-02-29T12:00:00Z", Utc(2000, 2, 29, 12, 0, 0)},
    {"the last moment of a year", "2026-12-31T23:59:59.999999999Z", Utc(2026, 12, 31, 23, 59, 59, 999999999)},
    {"digits past the ninth", "2026-12-26T08:30:05.1234567891234Z", Utc(2026, 12, 26, 8, 30, 5, 123456789)},
    {"an offset crossing the year", "2027-01-01T00:30:00+01:00", Utc(2026, 12, 31, 23, 30, 0)},
};

// Many rows sit one step past a limit, such as -14:01 beside the accepted -14:00, or 1900, which
// as a century not divisible by 400 has no 29 February.
const ParseCase kRefused[] = {
    {"empty", "", std::nullopt},
    {"words", "yesterday", std::nullopt},
    {"month 13", "2026-13-01T00:00:00Z", std::nullopt},
    {"month 0", "2026-00-10T00:00:00Z", std::nullopt},
    {"day 32", "2026-12-32T00:00:00Z", std::nullopt},
    {"day 0", "2026-12-00T00:00:00Z", std::nullopt},
    {"february 30", "2024-02-30T00:00:00Z", std::nullopt},
    {"february 29 of a common year", "2023-02-29T00:00:00Z", std::nullopt},
    {"february 29 of a common century", "1900-02-29T00:00:00Z", std::nullopt},
    {"april 31", "2026-04-31T00:00:00Z", std::nullopt},
    {"hour 24", "2026-12-26T24:00:00Z", std::nullopt},
    {"hour 99", "2026-12-26T99:00:00Z", std::nullopt},
    {"minute 60", "2026-12-26T23:60:00Z", std::nullopt},
    {"second 60", "2026-12-26T23:59:60Z", std::nullopt},
    {"a negative hour", "2026-12-26T-1:30:05Z", std::nullopt},
    {"offset 99 99", "2026-12-26T09:30:05+99:99", std::nullopt},
    {"offset of 15 hours", "2026-12-26T09:30:05+15:00", std::nullopt},
    {"offset of 14 hours 1", "2026-12-26T09:30:05-14:01", std::nullopt},
    {"offset minute 60", "2026-12-26T09:30:05+01:60", std::nullopt},
    {"offset without colon", "2026-12-26T09:30:05+0100", std::nullopt},
    {"offset of one digit", "2026-12-26T09:30:05+1:00", std::nullopt},
    {"offset cut short", "2026-12-26T09:30:05+01:0", std::nullopt},
    {"offset with a trailing digit", "2026-12-26T09:30:05+01:234", std::nullopt},
    {"text after the offset", "2026-12-26T09:30:05+01:00x", std::nullopt},
    {"text after utc", "2026-12-26T09:30:05ZZ", std::nullopt},
    {"a point without digits", "2026-12-26T09:30:05.Z", std::nullopt},
    {"a one-digit month", "2026-1-05T09:30:05Z", std::nullopt},
    {"a leading space", " 2026-12-26T09:30:05Z", std::nullopt},
    {"a space for the T", "2026-12-26 09:30:05Z", std::nullopt},
    {"a signed month", "2026-+1-05T09:30:05Z", std::nullopt},
    {"no seconds", "2026-12-26T09:30Z", std::nullopt},
    {"year 0", "0000-01-01T00:00:00Z", std::nullopt},
    {"a year the clock cannot hold", "9999-12-31T00:00:00Z", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Accepted, WallClockParseTest, ::testing::ValuesIn(kAccepted), CaseName{});
INSTANTIATE_TEST_SUITE_P(Refused, WallClockParseTest, ::testing::ValuesIn(kRefused), CaseName{});

// What the writer gives, the reader takes back, in either zone direction.
TEST(WallClockRoundTripTest, FormattedTextReadsBackTheSameMoment) {
    // Minutes east of UTC. -30 needs a minus sign in front of zero hours, 345 is +05:45 and 840 is
    // the largest offset accepted, +14:00.
    for (const int offset : {-600, -30, 0, 60, 345, 840}) {
        SCOPED_TRACE(offset);
        // The fraction has seven significant digits, as many as the written form carries, so
        // formatting loses nothing. With 60 minutes added the local date is already 1 March.
        const SystemTime t = Utc(2026, 2, 28, 23, 59, 58, 123456700);
        WallClock::SetForTests(t, offset);
        EXPECT_EQ(WallClock::ParseIso8601(WallClock::FormatIso8601Local(t)), t);
    }
    // A plain TEST has no TearDown, so the override is removed here.
    WallClock::ClearOverride();
}

} // namespace

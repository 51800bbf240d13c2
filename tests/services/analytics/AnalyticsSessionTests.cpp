/*
 * Runs the analytics controller through launches, sessions, events and attribution data, and
 * checks what reaches the client and the preferences. The first Analytics() call starts a session
 * and sends the opening events, so a test puts its clock, preferences, readers or attribution text
 * in place before it. AnalyticsController::Reset() plays the end of a run: counters and
 * attribution kept in Prefs outlive it, and the next Analytics() call starts another session from
 * them. Events are read back through the client, either by name and parameters, as the user
 * properties refreshed with an event, or as lines of a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "TableCases.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsKeys.h"

namespace Tarvik::AnalyticsTests {
namespace {

using namespace std::chrono_literals;
using Events = AnalyticsKeys::Events;
using engine::Prefs;

// [SECTION] first launch and sessions

TEST_F(AnalyticsTest, AFirstLaunchFixesTheCohortAndCountsOneSession) {
    // The return value is not needed here: the call itself starts the session and sends both
    // events checked below.
    Analytics();
    const std::vector<std::string> names = EventNames();
    // An ASSERT, because the next checks index into the list and must not run on a shorter one.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], Events::LaunchFirstTime);
    EXPECT_EQ(names[1], Events::LaunchSessionStarted);
    EXPECT_EQ(Prefs::GetString("cohort_day"), "2026-06-10");
    // The day number counts from 1 January: 151 days up to the end of May 2026 plus 10 gives 161.
    EXPECT_EQ(Prefs::GetInt("cohort_day_number"), 161);
    EXPECT_EQ(Prefs::GetInt("cohort_year_number"), 2026);
    EXPECT_EQ(Prefs::GetString("start_version"), engine::Application::version());
    EXPECT_EQ(Prefs::GetInt("session"), 1);
    EXPECT_TRUE(LastEvent(Events::LaunchSessionStarted).params.empty()) << "no opening notification, no push";

    // The next launch is a second session of the same cohort.
    AnalyticsController::Reset();
    // Clears the recorded events, so that the list below holds only what the second launch sends.
    // The preferences are left alone, which is how the session count reaches 2 while the cohort
    // day stays.
    Client().Reset();
    Advance(24h);
    Analytics();
    EXPECT_EQ(EventNames(), std::vector<std::string>{Events::LaunchSessionStarted});
    EXPECT_EQ(Prefs::GetInt("session"), 2);
    EXPECT_EQ(Prefs::GetString("cohort_day"), "2026-06-10");
}

// Leaving and re-entering within one run must not look like two sessions. The second Initialize()
// sends no new start, and the second EndSession() sends no new end, so the reported length stays
// at the 40 s reached at the first pause, not 80.
TEST_F(AnalyticsTest, PausingAndResumingKeepsOneSessionStartAndOneEnd) {
    AnalyticsController& analytics = Analytics();
    Advance(40s);
    analytics.EndSession();
    analytics.Initialize();
    Advance(40s);
    analytics.EndSession();
    int started = 0;
    int completed = 0;
    for (const std::string& name : EventNames()) {
        // Each comparison is a bool added as 0 or 1, so the two sums count matching names.
        started += name == Events::LaunchSessionStarted;
        completed += name == Events::LaunchSessionCompleted;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Prefs::GetInt("session"), 1);
    EXPECT_EQ(Get<std::int64_t>(LastEvent(Events::LaunchSessionCompleted).params, "session_time"), 40);
}

// Session length has to come from the monotonic clock, because a player can change the system time
// in the middle of a session. The stored total grows at each session end: 100 s, then 100 + 50 =
// 150 s.
TEST_F(AnalyticsTest, PlayTimeAddsUpOverSessionsOnTheMonotonicClock) {
    Analytics();
    Advance(100s);
    Analytics().EndSession();
    EXPECT_EQ(Prefs::GetInt("time_spent_in_game"), 100);

    AnalyticsController::Reset();
    Analytics();
    // The system clock is set back an hour: the session still lasts what really passed.
    engine::WallClock::SetForTests(engine::WallClock::Now() - 1h, kUtcOffsetMinutes);
    // Only the monotonic clock is moved, leaving the wall clock an hour behind the session start.
    // A length taken from wall time would come out at -3600 s instead of 50.
    monotonic += 50s;
    Analytics().EndSession();
    EXPECT_EQ(Get<std::int64_t>(LastEvent(Events::LaunchSessionCompleted).params, "session_time"), 50);
    EXPECT_EQ(Prefs::GetInt("time_spent_in_game"), 150);
}

TEST_F(AnalyticsTest, TheOpeningNotificationGoesOutAsPush) {
    // Has to be set before the first Analytics() call, since the notification data is read while
    // the session start is being sent.
    AnalyticsController::s_lastNotificationData = [] { return std::string("Day3"); };
    Analytics();
    EXPECT_EQ(Get<std::string>(LastEvent(Events::LaunchSessionStarted).params, "push"), "Day3");
}

// One session given by its local start time and length, with the number of active days expected
// once it has ended. The install day itself counts as 0.
struct ActiveDaysCase {
    const char* name;
    int startHour;
    int startMinute;
    std::chrono::seconds length;
    int daysAtEnd;
};

class ActiveDaysTest : public Tests::TableTest<AnalyticsTest, ActiveDaysCase> {};

// Follows one installation over three launches: the session of the row, one ten minutes after it,
// and one a day later. The counter must move by calendar date, neither by launches nor by full
// 24-hour spans.
TEST_P(ActiveDaysTest, AreCountedAtTheSessionEndAndAtTheNextStart) {
    const ActiveDaysCase& c = GetParam();
    // The clock is set before the controller exists, so that the install day is the row's own
    // start day.
    SetClock(LocalTime(2026, 6, 10, c.startHour, c.startMinute));
    Analytics();
    Advance(c.length);
    Analytics().EndSession();
    EXPECT_EQ(Prefs::GetInt("active_days_after_install"), c.daysAtEnd);
    // The day stored at the session end, kept for comparison with the date of the next launch.
    const std::string lastDay = Prefs::GetString("last_time_login");

    // Ten minutes later, the same day: no new day at the start.
    AnalyticsController::Reset();
    Advance(10min);
    Analytics();
    // Holds the extra days to expect: 0 while the date still equals the stored one, 1 if it has
    // changed. Every row ends with more than ten minutes left in its day, so it is 0 throughout; a
    // new row ending just before midnight would make it 1.
    const int sameDay = AnalyticsController::NowDate() == lastDay ? 0 : 1;
    EXPECT_EQ(Prefs::GetInt("active_days_after_install"), c.daysAtEnd + sameDay);
    Analytics().EndSession();

    // The next morning: one more.
    AnalyticsController::Reset();
    // Read after the second session has ended and before the clock moves, so the difference below
    // belongs to the third launch alone.
    const int before = Prefs::GetInt("active_days_after_install");
    // Exactly 24 hours crosses one local midnight whatever the hour, because the offset from UTC
    // is fixed.
    Advance(24h);
    Analytics();
    EXPECT_EQ(Prefs::GetInt("active_days_after_install"), before + 1);
}

// The expected value is the number of local midnights passed. Fifty hours from 10:00 on the 10th
// end at 12:00 on the 12th, which is 2; from 22:00 they end at 00:00 on the 13th, which is 3.
// Midnight itself already belongs to the new day.
const ActiveDaysCase kActiveDaysCases[] = {
    {"an hour in the morning", 10, 0, 1h, 0},
    {"across midnight", 23, 50, 20min, 1},
    {"fifty hours from ten", 10, 0, 50h, 2},
    {"fifty hours from ten at night", 22, 0, 50h, 3},
};
INSTANTIATE_TEST_SUITE_P(, ActiveDaysTest, ::testing::ValuesIn(kActiveDaysCases), Tests::CaseName{});

// [SECTION] properties

struct DeviceCase {
    const char* name;
    // Width and height are in pixels, so that the diagonal divided by the dpi gives inches.
    double width;
    double height;
    double dpi;
    const char* type;
};

class DeviceTypeTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceTypeTest, FollowsTheDiagonal) {
    const DeviceCase& c = GetParam();
    EXPECT_EQ(AnalyticsController::DeviceType(c.width, c.height, c.dpi), c.type);
}

// The limit is 6.5 inches and belongs to the phones. 390 by 520 has a diagonal of 650 pixels,
// which at 100 dpi is exactly 6.5; 400 by 520 gives about 656 pixels, or 6.56 inches, and is a
// tablet. A dpi of zero must not be divided by: the infinite diagonal would make a tablet of a
// device whose size is unknown.
const DeviceCase kDeviceCases[] = {
    {"a 5 inch phone", 1080, 1920, 440, "phone"},
    {"a 9.7 inch tablet", 1536, 2048, 264, "tablet"},
    {"exactly 6.5 inches", 390, 520, 100, "phone"},
    {"just above 6.5 inches", 400, 520, 100, "tablet"},
    {"an unknown dpi", 1536, 2048, 0, "phone"},
    {"a negative dpi", 1536, 2048, -264, "phone"},
};
INSTANTIATE_TEST_SUITE_P(, DeviceTypeTest, ::testing::ValuesIn(kDeviceCases), Tests::CaseName{});

// Sets every source of a property to a value of its own, sends one event and reads the properties
// that went with it. They are collected when the event is sent, so state changed after the
// controller started still shows up.
TEST_F(AnalyticsTest, EveryEventCarriesTheLiveGameState) {
    Bank().IncreaseBalance(CurrencyType::Hard, 7, "debug", "debug");
    Bank().TryToSpend(CurrencyType::Soft, 30, "upgrade_quog", "free");
    Prefs::SetInt("adsWatchedAmount", 4);
    // The readers are plain functions, so the test can supply mission, piggy bank and offer
    // numbers without building those systems. Of the three mission numbers, the first comes out as
    // available and the last as completed.
    AnalyticsController::s_metaReaders.missions = [] { return AnalyticsMetaReaders::Missions{3, 1, 2}; };
    AnalyticsController::s_metaReaders.piggy = [] { return AnalyticsMetaReaders::Piggy{0.5f, 120, 2}; };
    AnalyticsController::s_metaReaders.offersReceived = [] { return 6; };
    Analytics();
    Advance(12s);
    Analytics().OnStageScreenShown();
    const engine::AnalyticsParams& p = Client().userProperties();
    EXPECT_EQ(Get<std::string>(p, "app"), engine::Application::productName());
    EXPECT_EQ(Get<std::string>(p, "config_number"), "config-7");
    EXPECT_EQ(Get<std::string>(p, "device_type"), "phone");
    EXPECT_EQ(Get<std::int64_t>(p, "session"), 1);
    // The session has not ended yet, so the 12 s show that the running session is added to the
    // stored play time.
    EXPECT_EQ(Get<std::int64_t>(p, "time_spent_in_game"), 12);
    EXPECT_EQ(Get<std::int64_t>(p, "current_hard"), 27);
    // Only the 7 gained here count; the 20 the wallet started with appear in the balance of 27 but
    // not in this total.
    EXPECT_EQ(Get<std::int64_t>(p, "total_hard_got"), 7);
    EXPECT_EQ(Get<std::int64_t>(p, "current_soft"), 70);
    // Spending is reported as a negative sum, -30, and the balance drops from 100 to 70.
    EXPECT_EQ(Get<std::int64_t>(p, "total_soft_spent"), -30);
    EXPECT_EQ(Get<std::int64_t>(p, "worlds_unlocked"), 1);
    EXPECT_EQ(Get<std::string>(p, "quog_levels"), R"([{"quog_id":"Origin","level":"0"}])");
    EXPECT_EQ(Get<std::int64_t>(p, "missions_available"), 3);
    EXPECT_EQ(Get<std::int64_t>(p, "missions_completed"), 2);
    EXPECT_EQ(Get<std::int64_t>(p, "offers_received"), 6);
    EXPECT_EQ(Get<std::int64_t>(p, "ads_watched"), 4);
    // Comparing with == is fine here because 0.5 has an exact form both as a float and as a
    // double.
    EXPECT_EQ(Get<double>(p, "current_piggy_percentage"), 0.5);
    EXPECT_EQ(Get<std::int64_t>(p, "current_piggy_tier"), 2);
    EXPECT_EQ(Get<std::int64_t>(p, "max_energy"), 5);
    EXPECT_EQ(Get<double>(p, "money_spent"), 0.0);
    // Without attribution data the property is absent altogether, not sent as empty text.
    EXPECT_EQ(Find(p, "media_source"), nullptr);
    // The installation's id, not the machine's, and the same in every event.
    const std::string uuid = Get<std::string>(p, "uuid");
    // 32 hexadecimal digits and 4 hyphens, the usual text form of a UUID.
    EXPECT_EQ(uuid.size(), 36u);
    Analytics().OnQuogsScreenShown();
    EXPECT_EQ(Get<std::string>(Client().userProperties(), "uuid"), uuid);
}

// [SECTION] attribution

TEST_F(AnalyticsTest, AttributionArrivesOnALaterFrameAndIsTakenOnce) {
    auto& attribution = engine::AttributionClient::Instance();
    // The text only waits in the attribution client; it reaches the controller when Pump() is
    // called.
    attribution.SetConversionDataText(R"({"media_source":"ad_network","campaign":"spring","app":"from_ad"})");
    Analytics();
    EXPECT_FALSE(Prefs::HasKey("media_source")) << "never inside the session start";
    EXPECT_TRUE(attribution.Pump());
    EXPECT_FALSE(attribution.Pump()) << "delivered once";
    // No event is sent between Pump() and this check, so taking the data must itself update the
    // user properties.
    EXPECT_EQ(Get<std::string>(Client().userProperties(), "campaign"), "spring");

    Analytics().SetConversionData(R"({"media_source":"other"})");
    // Sends another event, so that the properties are collected again after the refused data.
    Analytics().OnStageScreenShown();
    const engine::AnalyticsParams& p = Client().userProperties();
    EXPECT_EQ(Get<std::string>(p, "media_source"), "ad_network") << "only the first data is kept";
    EXPECT_EQ(Get<std::string>(p, "app"), "from_ad") << "an attribution pair replaces the game's value";

    // A later run reads the stored data back and takes no new one.
    AnalyticsController::Reset();
    // The attribution client is reset as well, so that its own deliver-once rule is not what keeps
    // the third text out. The controller has to refuse it because of the data already stored.
    attribution.Reset();
    attribution.SetConversionDataText(R"({"media_source":"third"})");
    Analytics();
    attribution.Pump();
    Analytics().OnStageScreenShown();
    EXPECT_EQ(Get<std::string>(Client().userProperties(), "media_source"), "ad_network");
}

TEST_F(AnalyticsTest, AttributionComesFromTheSaveFoldersFile) {
    shopDir = std::filesystem::temp_directory_path() / "analytics-attribution-file";
    std::filesystem::create_directories(shopDir);
    // The unnamed stream is destroyed at the end of the statement, which writes the file out and
    // closes it before the client reads it.
    std::ofstream(shopDir / engine::AttributionClient::kDataFileName) << R"({"media_source":"organic_file"})";
    engine::AttributionClient::Instance().SetConversionDataFile(shopDir / engine::AttributionClient::kDataFileName);
    Analytics();
    engine::AttributionClient::Instance().Pump();
    // The same name has two meanings: the preference holds the whole JSON text as received, while
    // the user property holds the one value parsed from it.
    EXPECT_EQ(Prefs::GetString("media_source"), R"({"media_source":"organic_file"})");
    EXPECT_EQ(Get<std::string>(Client().userProperties(), "media_source"), "organic_file");
}

struct MalformedCase {
    const char* name;
    const char* data;
    // Pairs that must still reach the user properties. An empty list makes no check on them for
    // that row.
    std::vector<std::pair<std::string, std::string>> kept;
};

class MalformedAttributionTest : public Tests::TableTest<AnalyticsTest, MalformedCase> {};

TEST_P(MalformedAttributionTest, IsReadOnceLoggedOnceAndNeverThrows) {
    const MalformedCase& c = GetParam();
    Analytics();
    // Started after the controller, so that messages from the launch are not captured and counted.
    engine::LogCapture log;
    // Three events follow the bad text, each sending properties. If the stored text were parsed
    // for every event, the log count below would be more than one.
    EXPECT_NO_THROW({
        Analytics().SetConversionData(c.data);
        for (int i = 0; i < 3; ++i) Analytics().OnStageScreenShown();
    });
    EXPECT_EQ(Prefs::GetString("media_source"), c.data) << "stored as received";
    EXPECT_EQ(log.Count("attribution data"), 1);
    const engine::AnalyticsParams& p = Client().userProperties();
    for (const auto& [name, value] : c.kept) EXPECT_EQ(Get<std::string>(p, name), value);
    // Bad data must not disturb the game's own properties, so the product name is still there.
    EXPECT_EQ(Get<std::string>(p, "app"), engine::Application::productName());
}

// The first three rows fail as a whole, the array because it is valid JSON but has no named
// values. In the last row only the number is a problem: it is logged, and the two text pairs
// around it still get through.
const MalformedCase kMalformedCases[] = {
    {"not json", "media_source=ads", {}},
    {"a json array", R"(["ads"])", {}},
    {"a cut off object", R"({"media_source": "ads")", {}},
    {"numbers among the texts", R"({"media_source": "ads", "cost": 3, "af_status": "Non-organic"})",
     {{"media_source", "ads"}, {"af_status", "Non-organic"}}},
};
INSTANTIATE_TEST_SUITE_P(, MalformedAttributionTest, ::testing::ValuesIn(kMalformedCases), Tests::CaseName{});

// [SECTION] the stand-in's file

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsPropertiesAndNoKeys) {
    shopDir = std::filesystem::temp_directory_path() / "analytics-event-file";
    // Removes what an earlier run left, as old lines in the event file would upset the count of
    // three.
    std::filesystem::remove_all(shopDir);
    std::filesystem::create_directories(shopDir);
    ::setenv("QUOGS_ANALYTICS_API_KEY", "0123456789abcdef0123456789abcdef", 1);
    // File and folder must be set before the first Analytics() call, or the two launch events and
    // the id would not be written there.
    Client().SetEventFile(shopDir / engine::AnalyticsClient::kEventFileName);
    Client().SetInstallationFolder(shopDir);
    engine::LogCapture log;
    // Creates the controller and then sends the event, so three lines are written: first launch,
    // session start and this one, at index 2.
    Analytics().OnCurrencyGained(CurrencyType::Soft, 50, "battle_reward", "free");
    ::unsetenv("QUOGS_ANALYTICS_API_KEY");

    std::ifstream in(shopDir / engine::AnalyticsClient::kEventFileName);
    std::vector<nlohmann::json> lines;
    // A line that is not complete JSON makes parse() throw, which fails the test; this is what
    // holds each event to one line.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["event"], Events::CurrencyCurrencyGained);
    // The parameter is text although 50 was passed as a number, while the session property below
    // stays a number.
    EXPECT_EQ(lines[2]["params"]["value"], "50");
    EXPECT_EQ(lines[2]["properties"]["session"], 1);
    EXPECT_TRUE(lines[2]["time"].is_string());

    // The id is kept for the next run; the key is nowhere.
    std::ifstream idFile(shopDir / engine::AnalyticsClient::kInstallationIdFileName);
    std::string id;
    std::getline(idFile, id);
    EXPECT_EQ(lines[0]["properties"]["uuid"], id);
    // Looks through every file in the folder, not just the two known ones, so that a file added
    // later is covered too.
    for (const auto& entry : std::filesystem::directory_iterator(shopDir)) {
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("0123456789abcdef0123456789abcdef"), std::string::npos) << entry.path();
    }
    // Searches for the first half of the key only, so that a shortened form in a log message is
    // found as well.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("0123456789abcdef"), std::string::npos);
    // After the reset the client has to take the id from the folder again; a newly made one would
    // differ.
    Client().Reset();
    Client().SetInstallationFolder(shopDir);
    EXPECT_EQ(Client().InstallationId(), id);
}

} // namespace
} // namespace Tarvik::AnalyticsTests

/*
 * Follows remote values from a JSON file into the local settings store. The fixture writes the
 * file, points the config client at it, creates the settings instance and pumps until the fetch
 * completes; the tests then compare stored values, captured log lines and analytics reports. The
 * instance, client, store and preferences are shared by the whole process, so they are reset
 * between tests, and some tests reset part of them midway to act out a second run. The source is
 * set before the instance is created, because creating it starts the fetch.
 */
#include "core/settings/RemoteSettings.h"

#include "core/settings/LocalSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

// Rules built from this enum know only these three names, which is why "Legendary" and "Mythic"
// can serve as refused texts below.
enum class TestRarity { Common, Rare, Epic };
ENGINE_ENUM_NAMES(TestRarity, {Common, "Common"}, {Rare, "Rare"}, {Epic, "Epic"})

namespace Tarvik {
namespace {

namespace fs = std::filesystem;
using engine::ConfigOrigin;
using engine::ConfigRequestStatus;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::RemoteConfigClient;
using Keys::Type;
using Settings::Value;

// Followed by an id it finds that id's update line; counted alone it gives the total number of
// updates in a log.
constexpr const char* kUpdated = "The value has been updated: ";

// What the data assets wrote, for these tests.
void FillLocal(LocalSettings&) {
    // The kind given here decides how a remote value is read: a remote 2 becomes 2.0f for a Float
    // id, and a remote true becomes 1 for an Int id. Ids absent from the store are skipped, so a
    // test of a further id has to add it before the fetch.
    LocalSettings::Add({Type::Int, "game.quogsVictoryAmount"}, int32_t{300});
    LocalSettings::Add({Type::Float, "game.startMana"}, 1.5f);
    LocalSettings::Add({Type::Bool, "game.suddenDeath"}, false);
    LocalSettings::Add({Type::Int, "game.lives"}, int32_t{5});
    LocalSettings::Add({Type::Float, "game.speed"}, 2.0f);
    LocalSettings::Add({Type::Int, "game.rounds"}, int32_t{3});
    LocalSettings::Add({Type::Bool, "game.music"}, true);
    LocalSettings::Add({Type::Int, "game.equal"}, int32_t{7});
    LocalSettings::Add({Type::String, "popup.rateMe.title"}, std::string("Rate us"));
    LocalSettings::Add({Type::Int, "popup.rateMe.showGap"}, int32_t{3});
    LocalSettings::Add({Type::String, "popup.rateMe.body"}, std::string("Thanks"));
    LocalSettings::Add({Type::Color, "ui.tint"}, engine::Color{1, 0, 0, 1});
    // One wildcard rule covers both ids; Tank is then sent a valid name and Origin an invalid one,
    // from the same starting text.
    LocalSettings::Add({Type::String, "rarityTest.Origin.rarity"}, std::string("Common"));
    LocalSettings::Add({Type::String, "rarityTest.Tank.rarity"}, std::string("Common"));
}

// One call of the analytics callback. logLinesBefore is the number of lines captured at that
// moment, which is also the index the next logged line will get, so it can be compared with
// results of IndexOf.
struct Report {
    std::string result, origin;
    size_t logLinesBefore;
};

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        // A dice roll saved by an earlier test would otherwise be found as an existing one, and
        // the tests that expect a new draw would fail.
        Prefs::DeleteAll();
        Fresh();
        LocalSettings::SetLoader(FillLocal);
        // The process id separates test processes running at the same time and the counter
        // separates tests within one process: the second test of process 4321 gets a name ending
        // in "-4321-2".
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("quogs-remote-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
        // The flag is global and one test flips it, so it is kept here for TearDown to put back.
        m_debugBuild = engine::Application::isDebugBuild();
    }
    void TearDown() override {
        Fresh();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        Prefs::DeleteAll();
        engine::Application::SetDebugBuild(m_debugBuild);
        fs::remove_all(m_dir);
    }
    // A new process, as far as these objects go; the preference store stays.
    static void Fresh() {
        // LocalSettings is not reset here, so values applied by an earlier run can remain in it; a
        // test that needs the starting values again calls LocalSettings::ResetForTests itself.
        RemoteSettings::ResetForTests();
        RemoteConfigClient::ResetForTests();
        engine::World::Reset();
    }

    void ReportInto(const LogCapture& log) {
        // The callback holds the fixture and a reference to the log, so no report may arrive after
        // that log has gone out of scope. A test that opens a new log has to call this again with
        // it.
        RemoteSettings::SetAnalyticsReporter([this, &log](const std::string& result, const std::string& origin) {
            m_reports.push_back({result, origin, log.Lines().size()});
        });
    }

    // Points the client at a file holding `settings` and the given ids.
    void Serve(const std::string& settings, const std::string& extra = R"("environmentId": "env-1", "assignmentId": "as-9", )") {
        const fs::path path = m_dir / "remote.json";
        // The text in extra goes in front of "settings" unchanged, so it must be empty or end with
        // a comma to keep the JSON valid. Serve("") still writes an empty settings object. The
        // stream is a temporary, so the file is flushed and closed before the client receives its
        // path.
        std::ofstream(path) << "{" << extra << "\"settings\": {" << settings << "}}";
        RemoteConfigClient::Instance().SetSource(path.string());
    }

    // Creates the instance and pumps until its fetch has completed.
    static RemoteSettings& StartAndWait() {
        RemoteSettings& remote = RemoteSettings::instance();
        // The deadline turns a fetch that never completes into a failed expectation instead of a
        // hang. A steady clock keeps it unaffected by changes to the system time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!remote.loaded() && std::chrono::steady_clock::now() < giveUp) {
            // Completion is delivered through Pump, so sleeping alone would not make loaded()
            // true. The short sleep is taken only when Pump returns false, to avoid spinning.
            if (!RemoteConfigClient::Instance().Pump()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(remote.loaded());
        return remote;
    }

    static size_t IndexOf(const LogCapture& log, const std::string& text) {
        for (size_t i = 0; i < log.Lines().size(); ++i)
            if (log.Lines()[i].text.find(text) != std::string::npos) return i;
        // A miss records a failure but does not stop the test, and the returned line count is one
        // past the last valid index. Callers that index Lines() with the result must check it
        // first.
        ADD_FAILURE() << "no log line with: " << text;
        return log.Lines().size();
    }

    fs::path m_dir;
    bool m_debugBuild = false;
    std::vector<Report> m_reports;
};

TEST_F(RemoteSettingsTest, RemoteValuesReplaceOnlyWhatReadsAsTheLocalKind) {
    struct Case {
        const char* id;
        const char* remote; // JSON
        // What the store must hold after the fetch: the converted remote value for Updated, the
        // untouched local value for Refused, and an empty Value for an id the store does not know.
        Value after;
        enum Outcome { Updated, Refused, Skipped } outcome;
    };
    // Has to precede the fetch, since names are checked while the values are applied; without the
    // rule "Legendary" would be taken as plain text.
    RemoteSettings::RegisterEnumIds<TestRarity>("rarityTest.*.rarity");
    // Row order matters, because the document is built in this order and the update lines must
    // follow it. The rows are deliberately unsorted: popup.rateMe.title stands before
    // popup.rateMe.showGap, so applying keys alphabetically would fail. Conversion is strict in
    // places: 2.5 is not rounded for an Int, 0 is not a Bool and 12 is not a String.
    const std::vector<Case> cases = {
        {"game.quogsVictoryAmount", "250", int32_t{250}, Case::Updated},
        {"game.startMana", "2", 2.0f, Case::Updated},
        {"game.suddenDeath", "true", true, Case::Updated},
        {"popup.rateMe.title", R"("Rate now")", std::string("Rate now"), Case::Updated},
        {"popup.rateMe.showGap", "true", int32_t{1}, Case::Updated},         // the local kind decides
        {"game.equal", "7", int32_t{7}, Case::Updated},                      // logged even when equal
        {"rarityTest.Tank.rarity", R"("Epic")", std::string("Epic"), Case::Updated},
        {"game.lives", R"("abc")", int32_t{5}, Case::Refused},
        {"game.speed", R"({"x": 1})", 2.0f, Case::Refused},
        {"game.rounds", "2.5", int32_t{3}, Case::Refused},
        {"game.music", "0", true, Case::Refused},
        {"popup.rateMe.body", "12", std::string("Thanks"), Case::Refused},
        {"rarityTest.Origin.rarity", R"("Legendary")", std::string("Common"), Case::Refused},
        {"ui.tint", R"("red")", engine::Color{1, 0, 0, 1}, Case::Skipped},
        {"game", "5", Value(), Case::Skipped},
        {"game.unknownKey", "1", Value(), Case::Skipped},
    };
    std::string settings;
    // The remote text is inserted as it stands, so string rows carry their own quotes. Only
    // entries after the first get a leading comma.
    for (const Case& c : cases) settings += (settings.empty() ? "\"" : ", \"") + std::string(c.id) + "\": " + c.remote;
    Serve(settings);
    LogCapture log;
    StartAndWait();

    int updated = 0;
    // Zero works as a start because the line about the settings' origin is logged before the first
    // update, which puts that update at index 1 or later.
    size_t lastUpdate = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // This id names a group, which holds an Entry pointer and not a plain value, so it is
        // checked by its kind after the loop.
        if (std::string(c.id) != "game") {
            EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, c.id}), c.after);
        }
        // The trailing space closes the id, so a longer id with the same beginning cannot match.
        const std::string refusal = "Remote config: the remote value of " + std::string(c.id) + " ";
        EXPECT_EQ(log.Contains(LogLevel::Error, refusal), c.outcome == Case::Refused);
        const int updates = log.Count(kUpdated + std::string(c.id) + "/tvalue: ");
        EXPECT_EQ(updates, c.outcome == Case::Updated ? 1 : 0);
        if (c.outcome == Case::Updated) {
            ++updated;
            const size_t at = IndexOf(log, kUpdated + std::string(c.id));
            EXPECT_GT(at, lastUpdate) << "updates follow the client's key order";
            lastUpdate = at;
        }
    }
    // Catches updates logged for ids outside the table, which the checks per row would miss.
    EXPECT_EQ(log.Count(kUpdated), updated);
    EXPECT_TRUE(log.Contains("Remote config: the remote value of game.lives cannot be read as Int; the local value is kept"));
    EXPECT_TRUE(log.Contains(
        "Remote config: the remote value of rarityTest.Origin.rarity is \"Legendary\", which names no allowed member"));
    EXPECT_EQ(log.Count("An attempt to"), 0) << "skipped keys log nothing";
    // Comparing the index shows that the group still holds an Entry pointer and was not
    // overwritten by the number 5.
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game"}).index(), Value(std::shared_ptr<Settings::Entry>()).index());
}

TEST_F(RemoteSettingsTest, RemoteValuesTheSimulationCannotTakeAreClampedOrRefused) {
    LocalSettings::Add({Type::Float, "game.quog.upgradeSizeStep"}, 0.5f);
    LocalSettings::Add({Type::Float, "game.quog.maximumHealthPoints"}, 50.0f);
    LocalSettings::Add({Type::Int, "game.minQuogsBeforeShrink"}, int32_t{3});
    // 1e30 fits a float and is lowered to 4, while 1e39 exceeds the float maximum of about 3.4e38
    // and is refused. 2147483647 is the largest int32_t, so it is read correctly and then lowered
    // to 10000; -4 is raised to 1.
    Serve(R"("game.quog.upgradeSizeStep": 1e30, "game.quog.maximumHealthPoints": 1e39, )"
          R"("game.quogsVictoryAmount": 2147483647, "game.minQuogsBeforeShrink": -4, "game.speed": 1e30)");
    LogCapture log;
    StartAndWait();
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game.quog.upgradeSizeStep"}), Value(4.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "game.quog.upgradeSizeStep is out of its bounds (1e+30, from an override); using 4"));
    // Beyond the float range: not a number the store can hold, so the local value stays.
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game.quog.maximumHealthPoints"}), Value(50.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the remote value of game.quog.maximumHealthPoints cannot be read as Float"));
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game.quogsVictoryAmount"}), Value(int32_t{10000}));
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game.minQuogsBeforeShrink"}), Value(int32_t{1}));
    // An id the table does not guard takes any finite value, as before.
    EXPECT_EQ(LocalSettings::GetRawValue({Type::Entry, "game.speed"}), Value(1e30f));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "game.speed"));
}

TEST_F(RemoteSettingsTest, SuccessLogsInOrderAndReportsBeforeTheSummary) {
    Serve(R"("game.quogsVictoryAmount": 250)");
    LogCapture log;
    ReportInto(log);
    StartAndWait();

    const size_t origin = IndexOf(log, "New settings loaded this session; update values accordingly.");
    const size_t update = IndexOf(log, kUpdated + std::string("game.quogsVictoryAmount/tvalue: 250"));
    const size_t raw = IndexOf(log, R"("settings": {"game.quogsVictoryAmount": 250})");
    // The roll is random here, so its line is built from the preference saved during the run.
    const std::vector<std::string> summary = {
        "REMOTE SETTINGS: dice roll = " + std::to_string(Prefs::GetInt(RemoteSettings::userDiceRollKey)),
        "REMOTE SETTINGS: configResponse.requestOrigin = Remote",
        "REMOTE SETTINGS: configResponse.status = Success",
        "REMOTE SETTINGS: environmentID = env-1",
        "REMOTE SETTINGS: assignmentID = as-9",
    };
    EXPECT_LT(origin, update);
    EXPECT_LT(update, raw);
    size_t previous = raw;
    for (const std::string& line : summary) {
        const size_t at = IndexOf(log, line);
        // Stops the test before Lines() is indexed out of range when the line was not found.
        ASSERT_LT(at, log.Lines().size());
        EXPECT_EQ(log.Lines()[at].text, line);
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].result, "success");
    EXPECT_EQ(m_reports[0].origin, "Remote");
    // A count is compared with indexes here. With the raw text at index 5, a report right after it
    // sees 6 lines, so the count must exceed 5; if the summary then starts at index 6, the count
    // may equal it, hence the looser check below.
    EXPECT_GT(m_reports[0].logLinesBefore, raw) << "reported after the raw text";
    EXPECT_LE(m_reports[0].logLinesBefore, IndexOf(log, summary[0])) << "and before the summary";
}

TEST_F(RemoteSettingsTest, LoadedOnlyOnceTheCompletionIsDelivered) {
    Serve(R"("game.quogsVictoryAmount": 250)");
    RemoteSettings& remote = RemoteSettings::instance();
    EXPECT_FALSE(remote.loaded());
    // A second call returns the same object, so StartAndWait below goes on pumping the fetch
    // already begun.
    EXPECT_EQ(&RemoteSettings::instance(), &remote);
    StartAndWait();
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 250);
}

TEST_F(RemoteSettingsTest, TheDiceIsDrawnOnceAndKeptAcrossRuns) {
    Serve("");
    engine::Random::Seed(42);
    // Draws the value the run should get, then seeds again to rewind the generator. This holds
    // only if nothing else draws from it before the dice is rolled.
    const int expected = engine::Random::Range(0, 99);
    engine::Random::Seed(42);
    {
        LogCapture log;
        StartAndWait();
        EXPECT_TRUE(log.Contains("Remote config: a new dice roll happened " + std::to_string(expected)));
        EXPECT_FALSE(log.Contains("there is an existing dice roll"));
    }
    ASSERT_TRUE(Prefs::HasKey(RemoteSettings::userDiceRollKey));
    EXPECT_EQ(Prefs::GetInt(RemoteSettings::userDiceRollKey), expected);

    // Fresh drops the instance and client but leaves the preferences, so the saved roll is the
    // only thing carried over and the source must be served again.
    for (int run = 0; run < 2; ++run) {
        Fresh();
        Serve("");
        engine::Random::Seed(7 + run); // a different draw, were one made
        LogCapture log;
        StartAndWait();
        EXPECT_TRUE(log.Contains("Remote config: there is an existing dice roll " + std::to_string(expected)));
        EXPECT_FALSE(log.Contains("a new dice roll happened"));
        EXPECT_TRUE(log.Contains("REMOTE SETTINGS: dice roll = " + std::to_string(expected)));
        EXPECT_EQ(Prefs::GetInt(RemoteSettings::userDiceRollKey), expected);
    }
}

TEST_F(RemoteSettingsTest, ADamagedDiceRollIsDrawnAgain) {
    // Covers two kinds of damage: a value of the wrong type, and the number 99, one above the
    // highest roll of 98. The second pass overwrites the valid roll that the first pass saved.
    for (const bool asText : {true, false}) {
        Fresh();
        if (asText)
            Prefs::SetString(RemoteSettings::userDiceRollKey, "lucky");
        else
            Prefs::SetInt(RemoteSettings::userDiceRollKey, 99);
        Serve("");
        LogCapture log;
        StartAndWait();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "the saved dice roll remote_settings_user_dice_roll"));
        EXPECT_TRUE(log.Contains("Remote config: a new dice roll happened "));
        // The fallback of -1 lies outside the valid range, so a missing key fails the next check
        // instead of passing as a roll of 0.
        const int32_t dice = Prefs::GetInt(RemoteSettings::userDiceRollKey, -1);
        EXPECT_GE(dice, 0);
        EXPECT_LE(dice, 98);
    }
}

TEST_F(RemoteSettingsTest, AnIdReadBeforeTheOverrideSeesTheRemoteValueAfter) {
    const KeyInfo key{Type::Int, "game.quogsVictoryAmount"};
    EXPECT_EQ(LocalSettings::GetInt(key), 300);
    int32_t cached = 0;
    // The read above has filled the cache, so this succeeds with 300.
    EXPECT_TRUE(LocalSettings::GetCached(key, cached, 0));
    EXPECT_EQ(cached, 300);
    Serve(R"("game.quogsVictoryAmount": 250)");
    StartAndWait();
    // Must come before the GetInt below, because reading the value would fill the cache again and
    // hide whether the override had cleared it.
    EXPECT_FALSE(LocalSettings::GetCached(key, cached, 0)) << "the override drops the cache entry";
    EXPECT_EQ(LocalSettings::GetInt(key), 250);
}

TEST_F(RemoteSettingsTest, AFailedFetchKeepsTheLocalValues) {
    // Nothing writes this file, and no cache directory is set, so there are neither remote nor
    // cached values to fall back on.
    RemoteConfigClient::Instance().SetSource((m_dir / "nowhere.json").string());
    LogCapture log;
    ReportInto(log);
    StartAndWait();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Remote config: A fetching error with status Failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Remote config: Request origin Remote"));
    EXPECT_LT(IndexOf(log, "A fetching error with status"), IndexOf(log, "Remote config: Request origin"));
    EXPECT_FALSE(log.Contains(kUpdated));
    EXPECT_FALSE(log.Contains("REMOTE SETTINGS:"));
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].result, "fail");
    // The log names the origin as Remote, yet a failed fetch is reported with an empty origin.
    EXPECT_EQ(m_reports[0].origin, "");
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 300);
}

TEST_F(RemoteSettingsTest, OriginDefaultStillWalksTheKeys) {
    // No source at all: nothing to walk, yet a success.
    RemoteConfigClient::Instance().SetSource("");
    {
        LogCapture log;
        ReportInto(log);
        StartAndWait();
        EXPECT_TRUE(log.Contains("No settings loaded this session; using default values."));
        EXPECT_TRUE(log.Contains("REMOTE SETTINGS: configResponse.requestOrigin = Default"));
        EXPECT_FALSE(log.Contains(kUpdated));
        ASSERT_EQ(m_reports.size(), 1u);
        EXPECT_EQ(m_reports[0].result, "success");
        EXPECT_EQ(m_reports[0].origin, "Default");
    }
    // A client whose values come with origin Default: they are applied all the same.
    Fresh();
    // The report from the first half is removed, so the size check at the end counts only what
    // follows.
    m_reports.clear();
    Serve(R"("game.quogsVictoryAmount": 260)");
    RemoteSettings& remote = StartAndWait();
    // The fetch has already stored 260. Setting 300 again makes the final check prove that the
    // direct call below applied the value.
    LocalSettings::Update({Type::Int, "game.quogsVictoryAmount"}, int32_t{300}, LocalSettings::UpdateMode::OnlyUpdate);
    // Opened after the fetch, so the single update line counted below can come only from the
    // direct call.
    LogCapture log;
    ReportInto(log);
    // The response is made by hand to pair origin Default with a client that still holds the
    // fetched settings, a mix the first half does not produce.
    remote.ApplyRemoteSettings({ConfigOrigin::Default, ConfigRequestStatus::Success});
    EXPECT_TRUE(log.Contains("No settings loaded this session; using default values."));
    EXPECT_EQ(log.Count(kUpdated + std::string("game.quogsVictoryAmount/tvalue: 260")), 1);
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 260);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].origin, "Default");
}

TEST_F(RemoteSettingsTest, CachedValuesFromAnEarlierRunApplyWhenTheFetchFails) {
    const fs::path save = m_dir / "save";
    // The successful first run leaves its settings in this directory. Fresh resets the client, so
    // the second run has to be given the same directory again.
    RemoteConfigClient::Instance().SetCacheDir(save);
    Serve(R"("game.quogsVictoryAmount": 270)");
    StartAndWait();

    Fresh();
    // Otherwise 270 could simply be left over in the store from the first run, and the last value
    // check would prove nothing about the cache.
    LocalSettings::ResetForTests(); // the next run starts from the data assets again
    RemoteConfigClient::Instance().SetCacheDir(save);
    RemoteConfigClient::Instance().SetSource((m_dir / "nowhere.json").string());
    LogCapture log;
    ReportInto(log);
    StartAndWait();
    EXPECT_TRUE(log.Contains("No settings loaded this session; using cached values from a previous session."));
    EXPECT_TRUE(log.Contains("REMOTE SETTINGS: configResponse.requestOrigin = Cached"));
    EXPECT_EQ(LocalSettings::GetInt({Type::Int, "game.quogsVictoryAmount"}), 270);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].origin, "Cached");
}

TEST_F(RemoteSettingsTest, DebugBuildsAskForTheDebugEnvironment) {
    EXPECT_EQ(RemoteSettings::DebugEnvironmentId().size(), 36u);
    for (const bool debug : {true, false}) {
        Fresh();
        // Set after the reset and before the instance is created, because the environment is
        // chosen for the fetch that creation starts.
        engine::Application::SetDebugBuild(debug);
        // With the default second argument the document would name env-1 and hide which
        // environment was asked for.
        Serve("", ""); // a document naming no environment reports the requested one
        LogCapture log;
        StartAndWait();
        const std::string expected = debug ? RemoteSettings::DebugEnvironmentId() : "";
        EXPECT_EQ(RemoteConfigClient::Instance().environmentId(), expected) << debug;
        EXPECT_TRUE(log.Contains("REMOTE SETTINGS: environmentID = " + expected)) << debug;
    }
}

TEST_F(RemoteSettingsTest, NameRulesMatchByIdPartsAndAllMustAllow) {
    RemoteSettings::RegisterEnumIds<TestRarity>("ruleTest.*.rarity");
    struct Case {
        const char* id;
        const char* text;
        bool allowed;
    };
    // The * stands for exactly one part between dots. An id with one part more or one part fewer
    // does not match, has no rule, and so accepts any text.
    const std::vector<Case> before = {
        {"ruleTest.Origin.rarity", "Rare", true},
        {"ruleTest.Origin.rarity", "rare", false},
        {"ruleTest.Origin.rarity", "", false},
        {"ruleTest.Origin.rarity.x", "Whatever", true},
        {"ruleTest.rarity", "Whatever", true},
        {"ruleTest.Origin.level", "Whatever", true},
    };
    for (const Case& c : before) EXPECT_EQ(RemoteSettings::IsAllowedText(c.id, c.text), c.allowed) << c.id << " " << c.text;

    // Two rules now match Origin, and a text must be in both lists: Common, Rare, Epic against
    // Rare, Mythic leaves only Rare. Tank matches just the wildcard, so Epic still passes there.
    RemoteSettings::RegisterAllowedNames("ruleTest.Origin.rarity", {"Rare", "Mythic"});
    EXPECT_TRUE(RemoteSettings::IsAllowedText("ruleTest.Origin.rarity", "Rare"));
    EXPECT_FALSE(RemoteSettings::IsAllowedText("ruleTest.Origin.rarity", "Mythic")) << "the * rule refuses it";
    EXPECT_FALSE(RemoteSettings::IsAllowedText("ruleTest.Origin.rarity", "Epic")) << "the exact rule refuses it";
    EXPECT_TRUE(RemoteSettings::IsAllowedText("ruleTest.Tank.rarity", "Epic"));

    // Registering a pattern again discards its old names. Origin now needs a name found in both
    // Mythic and Rare, Mythic, which leaves Mythic, while Tank loses Epic.
    RemoteSettings::RegisterAllowedNames("ruleTest.*.rarity", {"Mythic"}); // replaces the enum's names
    EXPECT_TRUE(RemoteSettings::IsAllowedText("ruleTest.Origin.rarity", "Mythic"));
    EXPECT_FALSE(RemoteSettings::IsAllowedText("ruleTest.Tank.rarity", "Epic"));
}

} // namespace
} // namespace Tarvik

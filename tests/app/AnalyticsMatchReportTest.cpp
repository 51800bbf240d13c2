/*
 * Plays a short headless match through RunGame inside the test process, then reads back the
 * analytics file that the run left in its save folder, one JSON event per line. It finds the
 * match's start and completion events, compares the completion report with a fixed list of
 * parameters, and checks values that any finished match must have. The analytics controller and
 * client outlive a run, so they are reset before it and again afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameMain.h"
#include "engine/core/Application.h"
#include "engine/sdk/AnalyticsClient.h"
#include "services/analytics/AnalyticsController.h"

namespace {

using Json = nlohmann::ordered_json;

// What the report sends, in order, and whether each is a text.
struct Expected {
    const char* name;
    // True when the value must be a JSON string. False only says that it is not one; the kind of
    // number is not checked here.
    bool text;
};
// Order matters, because the report is compared with this table position by position. That works
// because Json is ordered_json, which keeps keys as they were written, where the plain nlohmann
// type sorts them. A parameter added to the report needs a row at the same place.
const Expected kCompletedParams[] = {
    {"result", true},         {"result_reason", true},      {"rank", false},          {"points", false},
    {"spells_usage", true},   {"unique_spells_used", false}, {"spells_used", false},   {"match_time", true},
    {"quogs_spawned", false}, {"quogs_destroyed", false},    {"opponents_defeated", false},
    {"opponents_engaged", false}, {"grass_consumed", true},  {"quog_id", true},        {"map_id", true},
    {"respawn_id", true},     {"quog_level", false},         {"player_mmr", false},    {"spells_available", false},
    {"avg_AI_mmr", false},    {"opponents_info", true},      {"world_id", true},       {"avg_fps", false},
    {"fps", true},            {"total_quogs", true},         {"min_fps", false},       {"spent_energy", false},
};

TEST(AnalyticsMatchReportTest, AHeadlessMatchWritesItsWholeReportToTheAnalyticsFile) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("quogs_analytics_match-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The folder must exist first, since an ofstream creates files but not folders. The stream
    // below is a temporary, so the tuning file is closed at the end of its statement, before
    // RunGame reads it.
    std::filesystem::create_directories(dir);
    // A short match: the report is the point, not the length.
    std::ofstream(dir / "tuning.json")
        << R"({"environmentId": "tests", "assignmentId": "report", "settings": {"game.quogsVictoryAmount": 40}})";
    Tarvik::AnalyticsController::Reset();
    engine::AnalyticsClient::Instance().Reset();

    Tarvik::CommandLine options;
    options.headless = true;
    options.match = true;
    options.aiAll = true;
    options.seed = 7;
    options.saveDir = (dir / "save").string();
    options.remoteConfig = (dir / "tuning.json").string();
    const int status = Tarvik::RunGame(options);
    // The match run asks to quit at its end; the next run in this process must not.
    engine::Application::ClearQuit();
    ASSERT_EQ(status, 0);

    std::ifstream in(dir / "save" / engine::AnalyticsClient::kEventFileName);
    ASSERT_TRUE(in) << "no analytics file in the save folder";
    std::vector<Json> events;
    // A line that is not valid JSON makes parse throw, which fails the test, so a half-written
    // event cannot slip by.
    for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()["event"], "LAUNCH_FIRST_TIME");
    EXPECT_EQ(events.back()["event"], "LAUNCH_SESSION_COMPLETED") << "the run's end closes its session";

    // Position of each match event, or -1 if it was not found. A missing completion leaves -1,
    // which can never be greater than a valid start, so the two checks after the loop cover both
    // absence and wrong order.
    int started = -1;
    int completed = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i]["event"] == "GAME_MATCH_STARTED") started = static_cast<int>(i);
        if (events[i]["event"] == "GAME_MATCH_COMPLETED") completed = static_cast<int>(i);
    }
    ASSERT_GE(started, 0);
    ASSERT_GT(completed, started);

    const Json& start = events[static_cast<size_t>(started)]["params"];
    EXPECT_FALSE(start["quog_id"].get<std::string>().empty());
    EXPECT_FALSE(start["map_id"].get<std::string>().empty());
    EXPECT_FALSE(start["respawn_id"].get<std::string>().empty());
    EXPECT_TRUE(start["player_mmr"].is_number_integer());

    const Json& report = events[static_cast<size_t>(completed)]["params"];
    // Fatal, because the loop below uses the same index for the table: with equal sizes it cannot
    // run past the end.
    ASSERT_EQ(report.size(), std::size(kCompletedParams));
    size_t i = 0;
    for (auto it = report.begin(); it != report.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), kCompletedParams[i].name) << "parameter " << i;
        EXPECT_EQ(it.value().is_string(), kCompletedParams[i].text) << it.key();
    }
    EXPECT_TRUE(report["result"] == "win" || report["result"] == "lose");
    EXPECT_TRUE(report["result_reason"] == "battle" || report["result_reason"] == "points");
    EXPECT_EQ(report["map_id"], start["map_id"]);
    EXPECT_EQ(report["respawn_id"], start["respawn_id"]);
    EXPECT_GT(report["quogs_spawned"].get<int>(), 0);
    // Tracked by the match: samples every 3 s of play, none of them empty.
    EXPECT_FALSE(report["fps"].get<std::string>().empty());
    EXPECT_FALSE(report["total_quogs"].get<std::string>().empty());
    EXPECT_GT(report["avg_fps"].get<double>(), 0);
    EXPECT_GT(report["min_fps"].get<double>(), 0);
    // The opponents travel as JSON text inside a string parameter, so they need a second parse.
    const Json opponents = Json::parse(report["opponents_info"].get<std::string>());
    ASSERT_TRUE(opponents.is_array());
    ASSERT_FALSE(opponents.empty());
    // Inside that text each field is a string, even mmr and score, unlike player_mmr in the start
    // event, which is a whole number.
    for (const Json& opponent : opponents)
        for (const char* field : {"quog_id", "mmr", "AI_type", "score"}) EXPECT_TRUE(opponent[field].is_string()) << field;
    // The match's reports carry the properties rebuilt for them.
    EXPECT_TRUE(events[static_cast<size_t>(completed)]["properties"].contains("current_energy"));

    Tarvik::AnalyticsController::Reset();
    engine::AnalyticsClient::Instance().Reset();
    std::filesystem::remove_all(dir);
}

} // namespace

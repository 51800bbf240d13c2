#include "engine/sdk/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/HttpGet.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::LoopbackServer;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

const std::string kGood = R"({"environmentId": "env-7", "assignmentId": "as-1",
  "settings": {"game.quogsVictoryAmount": 250, "popup.rateMe.showGap": 4, "game.startMana": 1.5,
               "ui.title": "Quogs!", "game.flag": true}})";

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfigClient::ResetForTests();
        World::Reset();
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("quogs-remote-config-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
    }
    void TearDown() override {
        m_subscription.Reset();
        RemoteConfigClient::ResetForTests();
        World::Reset();
        fs::remove_all(m_dir);
    }

    static RemoteConfigClient& Client() { return RemoteConfigClient::Instance(); }

    fs::path WriteSource(const std::string& text, const std::string& name = "config.json") {
        const fs::path path = m_dir / name;
        WriteText(path, text);
        return path;
    }

    // Fetches and pumps until the one completion arrives.
    ConfigResponse FetchAndWait(const nlohmann::json& user = nlohmann::json::object()) {
        const size_t before = m_responses.size();
        Client().Fetch(user, nlohmann::json::object());
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (m_responses.size() == before && Clock::now() < giveUp) {
            if (!Client().Pump()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(m_responses.size(), before + 1) << "exactly one completion per fetch";
        return m_responses.empty() ? ConfigResponse{} : m_responses.back();
    }

    fs::path m_dir;
    std::vector<ConfigResponse> m_responses;
    Subscription m_subscription;
};

TEST_F(RemoteConfigTest, EnumTextForms) {
    EXPECT_EQ(EnumName(ConfigOrigin::Default), "Default");
    EXPECT_EQ(EnumName(ConfigOrigin::Cached), "Cached");
    EXPECT_EQ(EnumName(ConfigOrigin::Remote), "Remote");
    EXPECT_EQ(EnumName(ConfigRequestStatus::Success), "Success");
    EXPECT_EQ(EnumName(ConfigRequestStatus::Failed), "Failed");
    EXPECT_EQ(static_cast<int>(ConfigRequestStatus::Pending), 3);
    EXPECT_EQ(static_cast<int>(ConfigOrigin::Remote), 2);
}

TEST_F(RemoteConfigTest, NoSourceIsDefaultSuccessWithNoKeysDeliveredOnlyByPump) {
    Client().SetSource("");
    Client().SetEnvironmentId("env-debug");
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    EXPECT_TRUE(m_responses.empty()) << "completions wait for the pump";
    EXPECT_TRUE(Client().Pump());
    ASSERT_EQ(m_responses.size(), 1u);
    EXPECT_EQ(m_responses[0].status, ConfigRequestStatus::Success);
    EXPECT_EQ(m_responses[0].requestOrigin, ConfigOrigin::Default);
    EXPECT_TRUE(Client().GetKeys().empty());
    EXPECT_EQ(Client().GetJson(), "{}");
    EXPECT_EQ(Client().environmentId(), "env-debug");
    EXPECT_EQ(Client().assignmentId(), "");
    EXPECT_FALSE(Client().Pump()) << "nothing left to deliver";
}

TEST_F(RemoteConfigTest, FileSourceKeepsKeyOrderAndWritesTheCache) {
    Client().SetSource(WriteSource(kGood).string());
    Client().SetCacheDir(m_dir / "save");
    const ConfigResponse response = FetchAndWait();
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(Client().GetKeys(), (std::vector<std::string>{"game.quogsVictoryAmount", "popup.rateMe.showGap",
                                                            "game.startMana", "ui.title", "game.flag"}));
    EXPECT_EQ(Client().GetInt("game.quogsVictoryAmount"), 250);
    EXPECT_EQ(Client().GetFloat("game.startMana"), 1.5f);
    EXPECT_EQ(Client().GetString("ui.title"), "Quogs!");
    EXPECT_TRUE(Client().GetBool("game.flag"));
    EXPECT_EQ(Client().environmentId(), "env-7");
    EXPECT_EQ(Client().assignmentId(), "as-1");
    EXPECT_EQ(Client().GetJson(), kGood);
    EXPECT_EQ(ReadText(m_dir / "save" / RemoteConfigClient::kCacheFileName), kGood);
}

TEST_F(RemoteConfigTest, TypedReadsTakeOnlyWhatFitsTheKind) {
    struct Case {
        const char* json;
        std::optional<std::string> text;
        std::optional<float> number;
        std::optional<int32_t> integer;
        std::optional<bool> flag;
    };
    const std::vector<Case> cases = {
        {R"("abc")", "abc", {}, {}, {}},
        {R"("42")", "42", {}, {}, {}},
        {"250", {}, 250.f, 250, {}},
        {"250.0", {}, 250.f, 250, {}},
        {"2.5", {}, 2.5f, {}, {}},
        {"-7", {}, -7.f, -7, {}},
        {"true", {}, 1.f, 1, true},
        {"false", {}, 0.f, 0, false},
        {"-2147483648", {}, -2147483648.f, INT32_MIN, {}},
        {"3000000000", {}, 3e9f, {}, {}},
        {"1e300", {}, {}, {}, {}},
        {"{}", {}, {}, {}, {}},
        {"[1]", {}, {}, {}, {}},
        {"null", {}, {}, {}, {}},
    };
    const auto keyOf = [](size_t i) { return std::string("k").append(std::to_string(i)); };
    std::string settings;
    for (size_t i = 0; i < cases.size(); ++i)
        settings.append(i ? ", \"" : "\"").append(keyOf(i)).append("\": ").append(cases[i].json);
    Client().SetSource(WriteSource("{\"settings\": {" + settings + "}}").string());
    ASSERT_EQ(FetchAndWait().status, ConfigRequestStatus::Success);

    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string key = keyOf(i);
        const Case& c = cases[i];
        EXPECT_EQ(Client().TryGetString(key), c.text) << c.json;
        EXPECT_EQ(Client().TryGetFloat(key), c.number) << c.json;
        EXPECT_EQ(Client().TryGetInt(key), c.integer) << c.json;
        EXPECT_EQ(Client().TryGetBool(key), c.flag) << c.json;
        // The defaulted reads give the default exactly where the try-read gives none.
        EXPECT_EQ(Client().GetInt(key, -99), c.integer.value_or(-99)) << c.json;
        EXPECT_EQ(Client().GetString(key, "dflt"), c.text.value_or("dflt")) << c.json;
    }
    EXPECT_FALSE(Client().HasKey("absent"));
    EXPECT_EQ(Client().GetFloat("absent", 3.f), 3.f);
    EXPECT_TRUE(Client().GetBool("absent", true));
}

TEST_F(RemoteConfigTest, BadSourcesFailWithALogNaming) {
    struct Case {
        const char* name;
        std::string document; // empty: the file is not written
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing", "", "cannot open"},
        {"truncated", R"({"settings": {"a": 1)", "is malformed"},
        {"array", "[1, 2]", "the top level is not an object"},
        {"settingsText", R"({"settings": "a=1"})", "\"settings\" is not an object"},
        {"numericId", R"({"environmentId": 5, "settings": {}})", "\"environmentId\" is not a text"},
        {"notJson", "game.quogsVictoryAmount=5", "is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigClient::ResetForTests();
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
        const fs::path path = m_dir / (std::string(c.name) + ".json");
        if (!c.document.empty()) WriteText(path, c.document);
        Client().SetSource(path.string());
        Client().SetCacheDir(m_dir / c.name);
        LogCapture log;
        const ConfigResponse response = FetchAndWait();
        EXPECT_EQ(response.status, ConfigRequestStatus::Failed);
        EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        EXPECT_TRUE(Client().GetKeys().empty());
        EXPECT_FALSE(fs::exists(m_dir / c.name / RemoteConfigClient::kCacheFileName)) << "no cache of a bad document";
    }
}

TEST_F(RemoteConfigTest, FailureFallsBackToTheCacheOfAnEarlierRun) {
    const fs::path save = m_dir / "save";
    Client().SetSource(WriteSource(kGood).string());
    Client().SetCacheDir(save);
    ASSERT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);

    for (const std::string& source : {(m_dir / "gone.json").string(), WriteSource("{oops", "bad.json").string(),
                                     std::string("https://example.invalid/config.json")}) {
        SCOPED_TRACE(source);
        RemoteConfigClient::ResetForTests(); // a later run of the game
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
        Client().SetSource(source);
        Client().SetCacheDir(save);
        LogCapture log;
        const ConfigResponse response = FetchAndWait();
        EXPECT_EQ(response.status, ConfigRequestStatus::Success);
        EXPECT_EQ(response.requestOrigin, ConfigOrigin::Cached);
        EXPECT_EQ(Client().GetInt("game.quogsVictoryAmount"), 250);
        EXPECT_EQ(Client().assignmentId(), "as-1");
        EXPECT_EQ(Client().GetJson(), kGood);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Using the cached configuration"));
        EXPECT_EQ(ReadText(save / RemoteConfigClient::kCacheFileName), kGood) << "a failure never overwrites the cache";
    }
}

TEST_F(RemoteConfigTest, MalformedCacheIsIgnoredWithALog) {
    const fs::path save = m_dir / "save";
    fs::create_directories(save);
    WriteText(save / RemoteConfigClient::kCacheFileName, "{\"settings\": [");
    Client().SetSource((m_dir / "gone.json").string());
    Client().SetCacheDir(save);
    LogCapture log;
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The cached configuration"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is malformed and was ignored"));
}

TEST_F(RemoteConfigTest, HttpsIsRefusedWithALogAndFails) {
    Client().SetSource("https://example.invalid/config.json");
    LogCapture log;
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "https is not supported"));
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheEarlierValues) {
    Client().SetSource(WriteSource(kGood).string());
    ASSERT_EQ(FetchAndWait().status, ConfigRequestStatus::Success);
    Client().SetSource((m_dir / "gone.json").string());
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    EXPECT_EQ(Client().GetInt("game.quogsVictoryAmount"), 250);
    EXPECT_EQ(Client().GetKeys().size(), 5u);
}

TEST_F(RemoteConfigTest, EnvironmentVariableNamesTheSourceUnlessSetSourceWas) {
    const char* previous = std::getenv(RemoteConfigClient::kSourceVariable);
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    const fs::path path = WriteSource(kGood);
    ::setenv(RemoteConfigClient::kSourceVariable, path.c_str(), 1);
    EXPECT_EQ(Client().Source(), path.string());
    EXPECT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);
    Client().SetSource("");
    EXPECT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Default);
    if (saved)
        ::setenv(RemoteConfigClient::kSourceVariable, saved->c_str(), 1);
    else
        ::unsetenv(RemoteConfigClient::kSourceVariable);
}

TEST_F(RemoteConfigTest, AFetchWhileOneRunsIsAnsweredByTheRunningOne) {
    Client().SetSource(WriteSource(kGood).string());
    LogCapture log;
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    FetchAndWait(); // expects exactly one more completion
    EXPECT_EQ(m_responses.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already running"));
}

TEST_F(RemoteConfigTest, TheWorldFrameDeliversAndAnEndedSubscriptionIsNotCalled) {
    int kept = 0, ended = 0;
    auto keep = Client().SubscribeFetchCompleted([&](const ConfigResponse&) { ++kept; });
    {
        auto gone = Client().SubscribeFetchCompleted([&](const ConfigResponse&) { ++ended; });
    }
    Client().SetSource(WriteSource(kGood).string());
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (kept == 0 && Clock::now() < giveUp) {
        World::Get().Frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_NE(World::Get().Find("RemoteConfigPump"), nullptr);
}

// ---------------------------------------------------------------------------
// http

TEST_F(RemoteConfigTest, HttpFetchSendsTheAttributesAndCaches) {
    LoopbackServer server(LoopbackServer::Ok(kGood));
    Client().SetSource(server.Url("/config.json?build=1"));
    Client().SetEnvironmentId("env-debug");
    Client().SetCacheDir(m_dir / "save");
    const ConfigResponse response = FetchAndWait({{"dice", 7}});
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(Client().GetInt("popup.rateMe.showGap"), 4);
    EXPECT_EQ(ReadText(m_dir / "save" / RemoteConfigClient::kCacheFileName), kGood);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /config.json?build=1 HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("X-User-Attributes: {\"dice\":7}\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("X-App-Attributes: {}\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("X-Environment-Id: env-debug\r\n"), std::string::npos);
}

TEST_F(RemoteConfigTest, HttpRepliesThatAreNotAGoodDocument) {
    struct Case {
        const char* name;
        std::string reply;
        ConfigRequestStatus status;
        const char* logged;
    };
    const std::string chunkedBody = R"({"settings": {"a": 1}, "assignmentId": "chunks of more than nine bytes"})";
    const auto hex = [](size_t n) {
        char text[16];
        std::snprintf(text, sizeof text, "%zx", n);
        return std::string(text);
    };
    const std::vector<Case> cases = {
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" + chunkedBody.substr(0, 5) + "\r\n" +
                        hex(chunkedBody.size() - 5) + ";ext=1\r\n" + chunkedBody.substr(5) + "\r\n0\r\n\r\n",
         ConfigRequestStatus::Success, "Loaded 1 keys"},
        {"untilClose", "HTTP/1.0 200 OK\r\n\r\n" + chunkedBody, ConfigRequestStatus::Success, "Loaded 1 keys"},
        {"notFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", ConfigRequestStatus::Failed, "HTTP status 404"},
        {"malformed", LoopbackServer::Ok("{\"settings\": {\"a\": }"), ConfigRequestStatus::Failed, "is malformed"},
        {"shortBody", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}", ConfigRequestStatus::Failed,
         "closed before the body was complete"},
        {"notHttp", "SSH-2.0-OpenSSH\r\n\r\n", ConfigRequestStatus::Failed, "not an HTTP response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.reply);
        Client().SetSource(server.Url());
        LogCapture log;
        EXPECT_EQ(FetchAndWait().status, c.status);
        EXPECT_TRUE(log.Contains(c.logged));
        if (c.status == ConfigRequestStatus::Success) {
            EXPECT_EQ(Client().GetInt("a"), 1);
        }
    }
}

TEST_F(RemoteConfigTest, ASilentServerTimesOutAndTheCacheAnswers) {
    const fs::path save = m_dir / "save";
    Client().SetSource(WriteSource(kGood).string());
    Client().SetCacheDir(save);
    ASSERT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);

    LoopbackServer server(""); // reads the request, never answers
    Client().SetSource(server.Url());
    Client().SetTimeout(std::chrono::milliseconds(300));
    LogCapture log;
    const auto start = Clock::now();
    const ConfigResponse response = FetchAndWait();
    const auto took = Clock::now() - start;
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Cached);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timed out while waiting for the response"));
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(RemoteConfigTest, ARefusedConnectionFailsAtOnce) {
    int port = 0;
    {
        LoopbackServer closed(LoopbackServer::Ok("{}"));
        port = closed.port();
    }
    Client().SetSource("http://127.0.0.1:" + std::to_string(port) + "/");
    LogCapture log;
    const auto start = Clock::now();
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot connect"));
}

TEST_F(RemoteConfigTest, DestroyingTheClientStopsAHangingFetchQuickly) {
    LoopbackServer server("");
    Client().SetSource(server.Url());
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (server.Requests().empty() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto start = Clock::now();
    RemoteConfigClient::ResetForTests();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "the default 3 s limit is not waited out";
    EXPECT_TRUE(m_responses.empty());
}

TEST_F(RemoteConfigTest, AWorkerStuckPastItsTimeLimitIsAbandonedAndTheCompletionStillArrives) {
    // Opening a pipe with no writer blocks, out of reach of any time limit of the reader.
    const fs::path fifo = m_dir / "stuck.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Client().SetSource(fifo.string());
    Client().SetTimeout(std::chrono::milliseconds(100));
    LogCapture log;
    const auto start = Clock::now();
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no answer within the time limit"));

    // Lets the abandoned worker finish; a later fetch is unaffected by it.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(writer, 0);
    if (writer >= 0) ::close(writer);
    Client().SetSource(WriteSource(kGood).string());
    EXPECT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);
}

TEST(HttpGet, BadUrlsAreRefusedWithoutAConnection) {
    const std::atomic<bool> cancel{false};
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    for (const char* url : {"ftp://host/x", "http://", "http://:80/", "http://host:0/", "http://host:99999/",
                            "http://host:8o/", "http://user@host/", "http://[::1/"}) {
        const HttpGetResult result = HttpGet(url, {}, deadline, cancel);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
    const HttpGetResult injected = HttpGet("http://127.0.0.1:1/", {{"X-A", "a\r\nEvil: 1"}}, deadline, cancel);
    EXPECT_FALSE(injected.ok);
    EXPECT_NE(injected.error.find("line break"), std::string::npos);
}

} // namespace
} // namespace engine

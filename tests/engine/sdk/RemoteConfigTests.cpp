/*
 * Drives the shared configuration client through fetches from files, from local test servers and
 * from no source, and checks the status, origin, values, log text and cache file that result. A
 * typical test sets a source, starts a fetch and pumps the client until the completion is
 * delivered on the test's own thread. The fixture gives each test a reset client and world, its
 * own temporary directory and a subscription that collects the responses. Tests outside the
 * fixture call the HTTP functions directly, with a deadline and a cancel flag of their own.
 */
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
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing::LoopbackServer;

// Binary mode keeps the bytes as they are, so a cache file can be compared exactly with its
// source. A file that cannot be opened reads as an empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. The stream closes on return, so a fetch started afterwards finds the
// whole text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The keys are deliberately not in alphabetical order: "popup" stands between two "game" keys, so
// a client that sorted them would fail the order check. The values cover a whole number, a
// fraction, a text and a flag.
const std::string kGood = R"({"environmentId": "env-7", "assignmentId": "as-1",
  "settings": {"game.quogsVictoryAmount": 250, "popup.rateMe.showGap": 4, "game.startMana": 1.5,
               "ui.title": "Quogs!", "game.flag": true}})";

class RemoteConfigTest : public ::testing::Test {
protected:
    // The client is one shared instance, so the reset comes first: the subscription below has to
    // be made on the client that the test will use.
    void SetUp() override {
        RemoteConfigClient::ResetForTests();
        World::Reset();
        static int counter = 0;
        // The process id keeps parallel test processes apart, and the counter keeps the tests
        // within one process apart.
        m_dir = fs::temp_directory_path() /
                ("quogs-remote-config-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
    }
    void TearDown() override {
        // Ended first, because its callback writes into this fixture. The directory goes last,
        // after the client that may still be reading or writing in it.
        m_subscription.Reset();
        RemoteConfigClient::ResetForTests();
        World::Reset();
        fs::remove_all(m_dir);
    }

    // Looked up on each call rather than kept, because several tests reset the client halfway
    // through.
    static RemoteConfigClient& Client() { return RemoteConfigClient::Instance(); }

    fs::path WriteSource(const std::string& text, const std::string& name = "config.json") {
        const fs::path path = m_dir / name;
        WriteText(path, text);
        return path;
    }

    // Fetches and pumps until the one completion arrives.
    ConfigResponse FetchAndWait(const nlohmann::json& user = nlohmann::json::object()) {
        // Counted rather than tested for empty, since a test may fetch more than once: a second
        // fetch starts at 1 and waits for 2.
        const size_t before = m_responses.size();
        Client().Fetch(user, nlohmann::json::object());
        // A completion that never comes fails the test after ten seconds instead of hanging it.
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (m_responses.size() == before && Clock::now() < giveUp) {
            // Pump tells whether it delivered something; the thread sleeps only when it did not,
            // which leaves the worker time to finish.
            if (!Client().Pump()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // After a timeout the result is therefore an earlier response, or a default one if there
        // is none.
        EXPECT_EQ(m_responses.size(), before + 1) << "exactly one completion per fetch";
        return m_responses.empty() ? ConfigResponse{} : m_responses.back();
    }

    fs::path m_dir;
    std::vector<ConfigResponse> m_responses;
    // Declared after the list its callback fills, so it is destroyed before that list.
    Subscription m_subscription;
};

// Both the names and some of the numbers are pinned, so reordering or renaming an enumerator shows
// up here.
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
    // Fetch must not call subscribers from within itself, even when the answer needs no reading.
    // The completion waits until Pump hands it over.
    EXPECT_TRUE(m_responses.empty()) << "completions wait for the pump";
    EXPECT_TRUE(Client().Pump());
    ASSERT_EQ(m_responses.size(), 1u);
    EXPECT_EQ(m_responses[0].status, ConfigRequestStatus::Success);
    EXPECT_EQ(m_responses[0].requestOrigin, ConfigOrigin::Default);
    EXPECT_TRUE(Client().GetKeys().empty());
    EXPECT_EQ(Client().GetJson(), "{}");
    // No document supplied an id, so the one set by the caller stands.
    EXPECT_EQ(Client().environmentId(), "env-debug");
    EXPECT_EQ(Client().assignmentId(), "");
    EXPECT_FALSE(Client().Pump()) << "nothing left to deliver";
}

TEST_F(RemoteConfigTest, FileSourceKeepsKeyOrderAndWritesTheCache) {
    Client().SetSource(WriteSource(kGood).string());
    // The directory does not exist yet; the client has to create it before it can write the cache.
    Client().SetCacheDir(m_dir / "save");
    const ConfigResponse response = FetchAndWait();
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
    // The comparison covers the order too: keys are listed as the document has them.
    EXPECT_EQ(Client().GetKeys(), (std::vector<std::string>{"game.quogsVictoryAmount", "popup.rateMe.showGap",
                                                            "game.startMana", "ui.title", "game.flag"}));
    EXPECT_EQ(Client().GetInt("game.quogsVictoryAmount"), 250);
    EXPECT_EQ(Client().GetFloat("game.startMana"), 1.5f);
    EXPECT_EQ(Client().GetString("ui.title"), "Quogs!");
    EXPECT_TRUE(Client().GetBool("game.flag"));
    EXPECT_EQ(Client().environmentId(), "env-7");
    EXPECT_EQ(Client().assignmentId(), "as-1");
    // The text is kept as received and not written out anew from parsed values, so spaces and the
    // line breaks inside the document must match as well. The same holds for the cache file.
    EXPECT_EQ(Client().GetJson(), kGood);
    EXPECT_EQ(ReadText(m_dir / "save" / RemoteConfigClient::kCacheFileName), kGood);
}

TEST_F(RemoteConfigTest, TypedReadsTakeOnlyWhatFitsTheKind) {
    // One JSON value and what each typed read must make of it; an empty column means that the read
    // gives no value.
    struct Case {
        const char* json;
        std::optional<std::string> text;
        std::optional<float> number;
        std::optional<int32_t> integer;
        std::optional<bool> flag;
    };
    // Quoted numbers stay texts. A whole number reads as an integer even when written 250.0, while
    // 2.5 reads only as a float. Flags also read as 1 or 0, but numbers never read as flags. The
    // range decides the rest: -2147483648 just fits 32 bits, 3000000000 is above 2147483647 and so
    // is only a float, and 1e300 is too large even for that.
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
    // Shared by the loop that builds the document and the loop that reads it, so case 0 is "k0" in
    // both.
    const auto keyOf = [](size_t i) { return std::string("k").append(std::to_string(i)); };
    std::string settings;
    // Each entry but the first brings its own comma, giving "k0": "abc", "k1": "42" and so on.
    for (size_t i = 0; i < cases.size(); ++i)
        settings.append(i ? ", \"" : "\"").append(keyOf(i)).append("\": ").append(cases[i].json);
    Client().SetSource(WriteSource("{\"settings\": {" + settings + "}}").string());
    // ASSERT, because without a loaded document each check below would fail for the same reason.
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
    // A key that is not there behaves like a value of the wrong kind: the caller's default comes
    // back.
    EXPECT_FALSE(Client().HasKey("absent"));
    EXPECT_EQ(Client().GetFloat("absent", 3.f), 3.f);
    EXPECT_TRUE(Client().GetBool("absent", true));
}

TEST_F(RemoteConfigTest, BadSourcesFailWithALogNaming) {
    // A source that must fail, and a part of the message that must be logged for it.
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
        // Each case starts with a client that holds no values from the case before. The
        // subscription has to be made again on the client in use after the reset.
        RemoteConfigClient::ResetForTests();
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
        const fs::path path = m_dir / (std::string(c.name) + ".json");
        if (!c.document.empty()) WriteText(path, c.document);
        Client().SetSource(path.string());
        // A directory per case, so that no case can be answered from a cache and each failure
        // stays visible.
        Client().SetCacheDir(m_dir / c.name);
        // Made before the fetch whose messages it has to catch.
        LogCapture log;
        const ConfigResponse response = FetchAndWait();
        EXPECT_EQ(response.status, ConfigRequestStatus::Failed);
        // A failed fetch reports the origin it tried, so the origin alone does not prove that
        // values arrived.
        EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        // The message must also name the file, so that whoever reads the log knows which source to
        // mend.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
        EXPECT_TRUE(Client().GetKeys().empty());
        EXPECT_FALSE(fs::exists(m_dir / c.name / RemoteConfigClient::kCacheFileName)) << "no cache of a bad document";
    }
}

TEST_F(RemoteConfigTest, FailureFallsBackToTheCacheOfAnEarlierRun) {
    const fs::path save = m_dir / "save";
    Client().SetSource(WriteSource(kGood).string());
    Client().SetCacheDir(save);
    // This first fetch fills the cache that the loop relies on, so there is no point in going on
    // if it did not load the file.
    ASSERT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);

    // Three different failures: a file that is not there, a file that does not parse, and a URL
    // scheme that is refused. All must lead to the same fallback.
    for (const std::string& source : {(m_dir / "gone.json").string(), WriteSource("{oops", "bad.json").string(),
                                     std::string("https://example.invalid/config.json")}) {
        SCOPED_TRACE(source);
        RemoteConfigClient::ResetForTests(); // a later run of the game
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
        Client().SetSource(source);
        Client().SetCacheDir(save);
        LogCapture log;
        const ConfigResponse response = FetchAndWait();
        // A fallback counts as a success. Only the origin and the logged warning tell the caller
        // that the values may be old.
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
    // The cache is cut short inside an array, so neither the source nor the cache can give a
    // document.
    WriteText(save / RemoteConfigClient::kCacheFileName, "{\"settings\": [");
    Client().SetSource((m_dir / "gone.json").string());
    Client().SetCacheDir(save);
    LogCapture log;
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    // The two parts of the text are checked apart, which leaves open what stands between them.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The cached configuration"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is malformed and was ignored"));
}

TEST_F(RemoteConfigTest, HttpsIsRefusedWithALogAndFails) {
    // No cache directory is set here, so the refusal shows as Failed; with a filled cache the same
    // URL ends in Success, as the fallback test expects.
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
    // No cache directory is set, so these values can only be the ones still in memory from the
    // first fetch. A new document must therefore be accepted before the old values are dropped.
    EXPECT_EQ(Client().GetInt("game.quogsVictoryAmount"), 250);
    EXPECT_EQ(Client().GetKeys().size(), 5u);
}

TEST_F(RemoteConfigTest, EnvironmentVariableNamesTheSourceUnlessSetSourceWas) {
    const char* previous = std::getenv(RemoteConfigClient::kSourceVariable);
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    const fs::path path = WriteSource(kGood);
    ::setenv(RemoteConfigClient::kSourceVariable, path.c_str(), 1);
    // SetSource has not been called on this client yet, so the variable decides.
    EXPECT_EQ(Client().Source(), path.string());
    EXPECT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);
    // The variable is still set at this point, yet the explicit call outranks it.
    Client().SetSource("");
    EXPECT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Default);
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which do not leave the function, so a failed one still reaches this step.
    if (saved)
        ::setenv(RemoteConfigClient::kSourceVariable, saved->c_str(), 1);
    else
        ::unsetenv(RemoteConfigClient::kSourceVariable);
}

TEST_F(RemoteConfigTest, AFetchWhileOneRunsIsAnsweredByTheRunningOne) {
    Client().SetSource(WriteSource(kGood).string());
    LogCapture log;
    // Nothing pumps between this call and the one inside FetchAndWait, so the first fetch still
    // counts as running when the second arrives, even if its worker has already read the file.
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    FetchAndWait(); // expects exactly one more completion
    // One completion answers both calls, and the second call leaves only a warning behind.
    EXPECT_EQ(m_responses.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already running"));
}

TEST_F(RemoteConfigTest, TheWorldFrameDeliversAndAnEndedSubscriptionIsNotCalled) {
    int kept = 0, ended = 0;
    auto keep = Client().SubscribeFetchCompleted([&](const ConfigResponse&) { ++kept; });
    {
        // This subscription ends with the block, before the fetch starts, so its counter must stay
        // at 0.
        auto gone = Client().SubscribeFetchCompleted([&](const ConfigResponse&) { ++ended; });
    }
    Client().SetSource(WriteSource(kGood).string());
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    // The loop never calls Pump itself; running world frames has to be enough to deliver the
    // completion.
    while (kept == 0 && Clock::now() < giveUp) {
        World::Get().Frame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(ended, 0);
    // The delivery is done by an object in the world, found here under its name. It is looked up
    // after the frames have run.
    EXPECT_NE(World::Get().Find("RemoteConfigPump"), nullptr);
}

// ---------------------------------------------------------------------------
// http

TEST_F(RemoteConfigTest, HttpFetchSendsTheAttributesAndCaches) {
    LoopbackServer server(LoopbackServer::Ok(kGood));
    // The query part must reach the server unchanged, which the request line below confirms.
    Client().SetSource(server.Url("/config.json?build=1"));
    Client().SetEnvironmentId("env-debug");
    Client().SetCacheDir(m_dir / "save");
    // The nested braces build the JSON object {"dice":7}, which is sent as a header in this
    // compact form.
    const ConfigResponse response = FetchAndWait({{"dice", 7}});
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(Client().GetInt("popup.rateMe.showGap"), 4);
    EXPECT_EQ(ReadText(m_dir / "save" / RemoteConfigClient::kCacheFileName), kGood);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // request begins with this line.
    EXPECT_EQ(requests[0].rfind("GET /config.json?build=1 HTTP/1.1\r\n", 0), 0u) << requests[0];
    // The port is part of the Host header because it is not the default one for http.
    EXPECT_NE(requests[0].find("Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("X-User-Attributes: {\"dice\":7}\r\n"), std::string::npos);
    // Empty attributes are still sent, as an empty object.
    EXPECT_NE(requests[0].find("X-App-Attributes: {}\r\n"), std::string::npos);
    EXPECT_NE(requests[0].find("X-Environment-Id: env-debug\r\n"), std::string::npos);
}

TEST_F(RemoteConfigTest, HttpRepliesThatAreNotAGoodDocument) {
    // One raw reply, the status it must lead to and a part of the text that must be logged.
    struct Case {
        const char* name;
        std::string reply;
        ConfigRequestStatus status;
        const char* logged;
    };
    // The body has 72 bytes. After a first chunk of 5 the remaining 67 are announced as
    // hexadecimal 43, so a reader that took the size as decimal would stop 24 bytes short.
    const std::string chunkedBody = R"({"settings": {"a": 1}, "assignmentId": "chunks of more than nine bytes"})";
    const auto hex = [](size_t n) {
        char text[16];
        std::snprintf(text, sizeof text, "%zx", n);
        return std::string(text);
    };
    // The chunked case also carries an extension after the second size, which must be skipped, and
    // ends with a chunk of size 0. In "untilClose" no length is given, so the end of the
    // connection ends the body. In "shortBody" 100 bytes are promised and 2 arrive, which must not
    // pass for a complete document.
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
        // A new server, and so a new URL, for each case; it is stopped and joined at the end of
        // the pass.
        LoopbackServer server(c.reply);
        Client().SetSource(server.Url());
        LogCapture log;
        EXPECT_EQ(FetchAndWait().status, c.status);
        // Searched without a level, because the column holds success messages as well as errors.
        EXPECT_TRUE(log.Contains(c.logged));
        // The client is not reset between cases and keeps its values after a failure, so reading
        // "a" after a failed case would prove nothing.
        if (c.status == ConfigRequestStatus::Success) {
            EXPECT_EQ(Client().GetInt("a"), 1);
        }
    }
}

TEST_F(RemoteConfigTest, ASilentServerTimesOutAndTheCacheAnswers) {
    const fs::path save = m_dir / "save";
    Client().SetSource(WriteSource(kGood).string());
    Client().SetCacheDir(save);
    // The cache has to be filled before the source is switched to the silent server.
    ASSERT_EQ(FetchAndWait().requestOrigin, ConfigOrigin::Remote);

    LoopbackServer server(""); // reads the request, never answers
    Client().SetSource(server.Url());
    // Kept short so that the test is quick; the bounds below are set around this value.
    Client().SetTimeout(std::chrono::milliseconds(300));
    LogCapture log;
    const auto start = Clock::now();
    const ConfigResponse response = FetchAndWait();
    const auto took = Clock::now() - start;
    EXPECT_EQ(response.status, ConfigRequestStatus::Success);
    EXPECT_EQ(response.requestOrigin, ConfigOrigin::Cached);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timed out while waiting for the response"));
    // The lower bound shows that the client really waited, with some slack below the 300 ms limit.
    // The upper bound shows that the limit set here was used and that nothing waited much longer.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
    // The request did arrive, so the time ran out on the reply and not on the connection.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(RemoteConfigTest, ARefusedConnectionFailsAtOnce) {
    int port = 0;
    {
        // Opened only to learn a port that was free a moment ago. The block closes it again, so
        // nothing is expected to listen there when the client connects.
        LoopbackServer closed(LoopbackServer::Ok("{}"));
        port = closed.port();
    }
    Client().SetSource("http://127.0.0.1:" + std::to_string(port) + "/");
    LogCapture log;
    const auto start = Clock::now();
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    // Less than the default limit of 3 s, so a refusal that was simply waited out would fail here.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot connect"));
}

TEST_F(RemoteConfigTest, DestroyingTheClientStopsAHangingFetchQuickly) {
    LoopbackServer server("");
    Client().SetSource(server.Url());
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    // Waits until the server has recorded the request, so that the worker is known to be past
    // connecting and hanging on the reply when the reset comes.
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (server.Requests().empty() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Taken only now, so that the wait for the request is not counted.
    const auto start = Clock::now();
    RemoteConfigClient::ResetForTests();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "the default 3 s limit is not waited out";
    // The fetch is dropped with its client: no completion is delivered, not even a failed one.
    EXPECT_TRUE(m_responses.empty());
}

TEST_F(RemoteConfigTest, OnlyARegularFileOfAtMostTheCapIsRead) {
    struct Case {
        const char* name;
        // Creates the source inside the given directory and returns its path. It runs just before
        // its own fetch, not when the table is built.
        std::function<fs::path(const fs::path& dir)> make;
        const char* logged; // empty: the file is read
    };
    const std::vector<Case> cases = {
        {"directory",
         [](const fs::path& dir) {
             fs::create_directories(dir / "config.d");
             return dir / "config.d";
         },
         "not a regular file"},
        // A pipe with no writer: a blocking open would never return.
        {"pipe",
         [](const fs::path& dir) {
             // The check sits in a lambda that returns a value, so it has to be an EXPECT.
             EXPECT_EQ(::mkfifo((dir / "config.fifo").c_str(), 0600), 0);
             return dir / "config.fifo";
         },
         "not a regular file"},
        {"endless", [](const fs::path&) { return fs::path("/dev/zero"); }, "not a regular file"},
        {"tooLarge",
         [](const fs::path& dir) {
             // One byte more than the limit, the smallest size that must be refused.
             WriteText(dir / "large.json", std::string(kHttpMaxBodyBytes + 1, ' '));
             return dir / "large.json";
         },
         "larger than"},
        {"atTheCap",
         [](const fs::path& dir) {
             std::string text = R"({"settings": {"a": 1}})";
             // Blanks after the closing brace are valid JSON, so this document has exactly the
             // largest size allowed and still parses. Together with the case above it pins the
             // limit as inclusive.
             text.resize(kHttpMaxBodyBytes, ' ');
             WriteText(dir / "cap.json", text);
             return dir / "cap.json";
         },
         ""},
        {"regular",
         [](const fs::path& dir) {
             WriteText(dir / "plain.json", R"({"settings": {"a": 1}})");
             return dir / "plain.json";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigClient::ResetForTests();
        // Made again after the reset, as the earlier subscription was made before it.
        m_subscription = Client().SubscribeFetchCompleted([this](const ConfigResponse& r) { m_responses.push_back(r); });
        const fs::path path = c.make(m_dir);
        Client().SetSource(path.string());
        // Twice the 4 s allowed below, so a source that ends only by running into the time limit
        // is told apart from one that is refused at once. It also stays under the ten seconds that
        // FetchAndWait allows.
        Client().SetTimeout(std::chrono::seconds(8));
        LogCapture log;
        const auto start = Clock::now();
        const ConfigResponse response = FetchAndWait();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(4)) << "done at once, not at the time limit";
        if (*c.logged == '\0') {
            EXPECT_EQ(response.status, ConfigRequestStatus::Success);
            EXPECT_EQ(Client().GetInt("a"), 1);
        } else {
            EXPECT_EQ(response.status, ConfigRequestStatus::Failed);
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
            EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
            // The client was reset in this pass, so any key here would have come from the refused
            // source.
            EXPECT_TRUE(Client().GetKeys().empty());
        }
    }
}

TEST_F(RemoteConfigTest, DestroyingTheClientDuringAFileFetchReturnsAtOnce) {
    // Whatever the source, exit never waits out the worker's time limit.
    Client().SetSource("/dev/zero");
    // No pump and no wait in between, so the reset can come while the worker is still busy with
    // the source.
    Client().Fetch(nlohmann::json::object(), nlohmann::json::object());
    const auto start = Clock::now();
    RemoteConfigClient::ResetForTests();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

TEST(HttpGet, BadUrlsAreRefusedWithoutAConnection) {
    // Never set in this test, so a failure cannot come from a cancelled call.
    const std::atomic<bool> cancel{false};
    // One deadline serves all the calls, including the good request near the end, so the refusals
    // together have to take well under a second.
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    LoopbackServer server(LoopbackServer::Ok("{}"));
    const std::string base = server.Url("/");
    // The first group has a wrong scheme, no host, port 0, a port above 65535, a letter in the
    // port, a user part and an unclosed bracket. The second group adds line breaks, a space or a
    // tab to a URL that would otherwise work.
    for (const std::string& url :
         {std::string("ftp://host/x"), std::string("http://"), std::string("http://:80/"), std::string("http://host:0/"),
          std::string("http://host:99999/"), std::string("http://host:8o/"), std::string("http://user@host/"),
          std::string("http://[::1/"),
          // A line break would forge request lines; each of these points at a live server.
          base + "x\r\nEvil: 1", base + "x\nEvil: 1", base + "x\rEvil: 1", base + "x HTTP/1.0", base + "x\ty",
          std::string("http://127.0.0.1:") + std::to_string(server.port()) + "\r\n/"}) {
        const HttpGetResult result = HttpGet(url, {}, deadline, cancel);
        EXPECT_FALSE(result.ok) << url;
        // A refusal must come with a text that says why.
        EXPECT_FALSE(result.error.empty()) << url;
    }
    // Checked before the good request below, which adds an entry to the list. That request then
    // shows that the empty list was not due to a dead server.
    EXPECT_TRUE(server.Requests().empty()) << "no refused URL reached the server";
    EXPECT_TRUE(HttpGet(base, {}, deadline, cancel).ok) << "the server itself answers";
    // Header values get the same care as URLs. The error must speak of the line break and not of
    // the connection, which shows that the value is checked first.
    const HttpGetResult injected = HttpGet("http://127.0.0.1:1/", {{"X-A", "a\r\nEvil: 1"}}, deadline, cancel);
    EXPECT_FALSE(injected.ok);
    EXPECT_NE(injected.error.find("line break"), std::string::npos);
}

TEST(HttpGet, StatusLinesAreParsedStrictly) {
    // A status line and the code it must give; no value means that the line is refused as a whole.
    struct Case {
        const char* line;
        std::optional<int> status;
    };
    // The code has to be exactly three digits with a space on each side, even if no reason
    // follows; 099 and 600 are out of range. The version is matched by case and has one digit
    // after the dot. A tab may stand in the reason, but a control character such as 0x01 may not.
    const std::vector<Case> cases = {
        {"HTTP/1.1 200 OK", 200},
        {"HTTP/1.0 200 OK", 200},
        {"HTTP/1.1 200 ", 200}, // an empty reason
        {"HTTP/1.1 404 Not Found", 404},
        {"HTTP/1.1 503 Service\tUnavailable", 503},
        {"HTTP/1.1 2000000", std::nullopt},
        {"HTTP/1.1 2000000 OK", std::nullopt},
        {"HTTP/1.1 200", std::nullopt}, // no space before the reason
        {"HTTP/1.1 20 OK", std::nullopt},
        {"HTTP/1.1 20x OK", std::nullopt},
        {"HTTP/1.1 +20 OK", std::nullopt},
        {"HTTP/1.1  200 OK", std::nullopt},
        {"HTTP/1.1 600 OK", std::nullopt},
        {"HTTP/1.1 099 OK", std::nullopt},
        {"HTTP/2 200 OK", std::nullopt},
        {"HTTP/1.x 200 OK", std::nullopt},
        {"HTTP/1.11 200 OK", std::nullopt},
        {"http/1.1 200 OK", std::nullopt},
        {"HTTP/1.1 200 O\x01K", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStatusLine(c.line), c.status) << c.line;
}

TEST(HttpGet, AMalformedStatusLineIsNotASuccess) {
    const std::atomic<bool> cancel{false};
    for (const char* line : {"HTTP/1.1 2000000", "HTTP/1.1 200OK", "HTTP/1.1 20 OK"}) {
        // The length and the body are correct, so only the status line can make the request fail.
        LoopbackServer server(std::string(line) + "\r\nContent-Length: 2\r\n\r\n{}");
        const HttpGetResult result = HttpGet(server.Url(), {}, Clock::now() + std::chrono::seconds(2), cancel);
        EXPECT_FALSE(result.ok) << line;
        // No part of a refused line may leak into the result: "20 OK" must not be reported as
        // status 20.
        EXPECT_EQ(result.statusCode, 0) << line;
        EXPECT_NE(result.error.find("a bad status line"), std::string::npos) << line;
    }
}

// Sends its reply one byte at a time, a pause between bytes.
class TricklingServer {
public:
    // Sets up its socket and thread as LoopbackServer does, but serves a single client and starts
    // sending without reading the request.
    TricklingServer(std::string reply, std::chrono::milliseconds pause) : m_reply(std::move(reply)), m_pause(pause) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TricklingServer() {
        // Seen between two polls or two bytes, so the join takes about one pause at most and does
        // not wait for the rest of the reply.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    TricklingServer(const TricklingServer&) = delete;
    TricklingServer& operator=(const TricklingServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/config.json"; }

private:
    void Serve() {
        pollfd p{m_listen, POLLIN, 0};
        while (!m_stop && ::poll(&p, 1, 20) <= 0) {
        }
        // The loop above ends on a stop as well as on a client; after a stop there may be nobody
        // to accept.
        if (m_stop) return;
        const int client = ::accept(m_listen, nullptr, nullptr);
        // A failed accept gives a negative descriptor, which skips the loop and the close below.
        for (size_t i = 0; client >= 0 && i < m_reply.size() && !m_stop; ++i) {
            // When the client has given up, MSG_NOSIGNAL makes the send fail instead of raising
            // SIGPIPE, which would end the whole test process.
            if (::send(client, &m_reply[i], 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(m_pause);
        }
        if (client >= 0) ::close(client);
    }
    std::string m_reply;
    std::chrono::milliseconds m_pause;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

TEST_F(RemoteConfigTest, AServerThatSendsSlowlyTimesOut) {
    // Every byte comes in time for a per-read limit; only a limit on the whole fetch ends it.
    TricklingServer server(LoopbackServer::Ok(R"({"settings": {"a": 1}})"), std::chrono::milliseconds(40));
    Client().SetSource(server.Url());
    // The whole reply is 112 bytes, which takes about 4.5 s at 40 ms each. In 400 ms only about
    // ten of them arrive, not even the full status line.
    Client().SetTimeout(std::chrono::milliseconds(400));
    LogCapture log;
    const auto start = Clock::now();
    EXPECT_EQ(FetchAndWait().status, ConfigRequestStatus::Failed);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(350));
    // Well below the 4.5 s of the full reply, so a client that read on to the end would fail here.
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "timed out"));
}

} // namespace
} // namespace engine

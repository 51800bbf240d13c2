#pragma once
// Remote configuration client: a flat set of keyed values fetched once from a
// JSON file or an http:// URL, with the last good copy cached on disk.
//
// Source document: {"environmentId": "...", "assignmentId": "...",
// "settings": {"some.key": 250, ...}}; the keys keep their file order.
//
// Fetch never blocks: the transport runs on a worker thread with a time limit,
// and its completion is queued and delivered on the main thread by Pump().
// Fetch creates a persistent "RemoteConfigPump" scene object whose Update calls
// Pump(), so in the game nobody else needs to; tests may call Pump() directly.
// Every Fetch gets exactly one completion, within the time limit.
//
// Outcomes: no source configured -> Success from Default with no keys; a good
// document -> Success from Remote (and written to the cache); a failed or
// malformed fetch -> Success from Cached with the cached document when there
// is a good one, else Failed (the values of the previous fetch, if any, stay).
#include "engine/core/EnumNames.h"
#include "engine/core/Subscription.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ConfigOrigin : int32_t { Default = 0, Cached = 1, Remote = 2 };
enum class ConfigRequestStatus : int32_t { None = 0, Failed = 1, Success = 2, Pending = 3 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::None;
};

class RemoteConfigClient {
public:
    using FetchCompleted = std::function<void(const ConfigResponse&)>;

    // The environment variable read at Fetch when SetSource was never called.
    static constexpr const char* kSourceVariable = "QUOGS_REMOTE_CONFIG";
    static constexpr const char* kCacheFileName = "remote_config.json";
    static constexpr std::chrono::milliseconds kDefaultTimeout{3000};

    static RemoteConfigClient& Instance();
    // TEST ONLY: stops any fetch and destroys the client; the next Instance() is a fresh one.
    static void ResetForTests();

    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Subscribers are called on the main thread, in subscription order. The token may
    // outlive the client; it reads active while the client lives.
    [[nodiscard]] Subscription SubscribeFetchCompleted(FetchCompleted callback);

    // A JSON file path or an http:// URL; the empty text means no source. Wins
    // over the environment variable. Only a regular file of at most
    // kHttpMaxBodyBytes is read; anything else fails the fetch.
    void SetSource(std::string source);
    // The source the next Fetch uses.
    std::string Source() const;
    // Where the last good document is kept; none is kept while this is empty.
    void SetCacheDir(std::filesystem::path dir);
    // Sent with http requests; reported by environmentId() when the document names none.
    void SetEnvironmentId(std::string environmentId);
    // Connect plus read, for http sources.
    void SetTimeout(std::chrono::milliseconds timeout);

    // Starts a fetch. The attributes go to http servers as the headers
    // X-User-Attributes and X-App-Attributes (JSON text). A Fetch while one is
    // running is dropped with a warning: the running one's completion answers it.
    void Fetch(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

    // Main thread: delivers a finished fetch to the subscribers. Answers
    // whether one was delivered.
    bool Pump();

    // The configuration's keys, in its order.
    std::vector<std::string> GetKeys() const;
    bool HasKey(std::string_view key) const;

    // A value readable as the kind, or none. Text reads only texts; booleans
    // read only booleans; integers read integral numbers that fit in 32 bits and
    // booleans (1, 0); floats read finite numbers and booleans (1, 0).
    std::optional<std::string> TryGetString(std::string_view key) const;
    std::optional<float> TryGetFloat(std::string_view key) const;
    std::optional<int32_t> TryGetInt(std::string_view key) const;
    std::optional<bool> TryGetBool(std::string_view key) const;

    // The same, with the default for an absent or unreadable value.
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    // The configuration's text as fetched or cached; "{}" for the default one.
    std::string GetJson() const;
    std::string environmentId() const;
    std::string assignmentId() const;

private:
    RemoteConfigClient();
    struct Registry;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ConfigOrigin, {Default, "Default"}, {Cached, "Cached"}, {Remote, "Remote"})
ENGINE_ENUM_NAMES(engine::ConfigRequestStatus, {None, "None"}, {Failed, "Failed"}, {Success, "Success"},
                  {Pending, "Pending"})

#pragma once
// Fetches the remote configuration once per process and lets it replace local
// settings values. Remote keys are settings ids; only values the data assets
// already wrote, of kind text, float, integer or boolean, are replaced, and
// only by a remote value that reads as that kind (and, for ids holding enum
// member names, names a member). Anything else keeps the local value.
#include "engine/core/EnumNames.h"
#include "engine/sdk/RemoteConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class RemoteSettings {
public:
    // Sent with the fetch, so the remote side can split players into groups.
    struct UserAttributes {
        int32_t dice = 0;
    };
    struct AppAttributes {};

    using AnalyticsReporter = std::function<void(const std::string& result, const std::string& origin)>;

    // Preference-store integer: the player's dice roll, 0 to 98, drawn once and kept.
    static inline const std::string userDiceRollKey = "remote_settings_user_dice_roll";  // NOLINT(readability-identifier-naming): an established name

    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;
    ~RemoteSettings();

    // The first call creates the object and runs Initialize, which subscribes to
    // the client's completion, sets the debug environment id in debug builds and fetches.
    static RemoteSettings& instance();
    // True once the fetch has completed, whether it succeeded or not.
    bool loaded() const { return m_loaded; }
    // True while the instance exists and its fetch has not completed; never creates it.
    static bool FetchPending() { return s_instance && !s_instance->m_loaded; }

    // Draws the dice roll on the first start, then asks the client for the configuration.
    void Fetch();
    // The client's completion handler.
    void ApplyRemoteSettings(const engine::ConfigResponse& response);
    // Copies the client's values into the settings store, in the client's key order.
    void ApplyToLocalSettings();

    // Called with ("success", origin name) or ("fail", "") for each completion;
    // nothing is reported while none is set.
    static void SetAnalyticsReporter(AnalyticsReporter reporter);

    // Remote texts for ids matching `idPattern` must be one of `allowedNames`.
    // Pattern parts are matched one to one; a "*" part matches any one id part
    // ("quog.*.rarity"). Registering a pattern again replaces its names; when
    // several patterns match an id, the text must be allowed by each.
    static void RegisterAllowedNames(std::string idPattern, std::vector<std::string> allowedNames);
    // The member names of E as the allowed names.
    template <engine::NamedEnum E>
    static void RegisterEnumIds(std::string idPattern) {
        std::vector<std::string> names;
        for (const auto& [value, name] : engine::EnumTraits<E>::entries) names.emplace_back(name);
        RegisterAllowedNames(std::move(idPattern), std::move(names));
    }
    // True when no pattern matches `id` or every matching one allows `text`.
    static bool IsAllowedText(std::string_view id, std::string_view text);

    // The environment id set on the client in debug builds; a build setting
    // (QUOGS_REMOTE_CONFIG_DEBUG_ENVIRONMENT_ID) with a default of our own.
    static std::string DebugEnvironmentId();

    // TEST ONLY: destroys the instance (ending its subscription) and drops the
    // analytics reporter. Registered name patterns stay: their owners register
    // them once. The game never calls it.
    static void ResetForTests();

private:
    RemoteSettings() = default;
    void Initialize();

    static std::unique_ptr<RemoteSettings> s_instance;

    bool m_loaded = false;
    engine::Subscription m_subscription;
};

} // namespace Tarvik

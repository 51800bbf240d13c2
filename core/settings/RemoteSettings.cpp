/*
 * Asks the remote-config client for values and writes the accepted ones over the local settings.
 * The first instance() call subscribes and fetches; the client's completion then enters
 * ApplyRemoteSettings, which on success runs ApplyToLocalSettings, reports the outcome and marks
 * the load as finished. The analytics reporter and the name rules are static and live outside the
 * instance, so both can be set before it exists, and must be set before a completion arrives if
 * that completion is to use them.
 */
#include "core/settings/RemoteSettings.h"

#include "core/settings/LocalSettings.h"
#include "core/settings/ValueGuards.h"
#include "core/util/U.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

// The environment of our own debug configurations; override it when configuring the build.
#ifndef QUOGS_REMOTE_CONFIG_DEBUG_ENVIRONMENT_ID
#define QUOGS_REMOTE_CONFIG_DEBUG_ENVIRONMENT_ID "3f6b2c1e-8a4d-4e7f-9b05-d2c81a6e4f93"
#endif

namespace Tarvik {
namespace {


// Also the upper bound of the saved-roll check in Fetch. Lowered to 50, a saved 70 would count as
// damaged and be drawn again; the error text there names 98 by hand.
constexpr int32_t kDiceSides = 99; // rolls 0 to 98

RemoteSettings::AnalyticsReporter& Reporter() {
    static RemoteSettings::AnalyticsReporter reporter;
    return reporter;
}

struct NameRule {
    std::string pattern; // id parts, "*" for any one part
    std::vector<std::string> allowed;
};

std::vector<NameRule>& NameRules() {
    static std::vector<NameRule> rules;
    return rules;
}

void Report(const std::string& result, const std::string& origin) {
    if (Reporter()) Reporter()(result, origin);
}

void LogUnreadable(const std::string& key, Keys::Type kind) {
    U::LogError("Remote config: the remote value of " + key + " cannot be read as " + engine::EnumName(kind) +
               "; the local value is kept");
}

} // namespace

std::unique_ptr<RemoteSettings> RemoteSettings::s_instance;

RemoteSettings::~RemoteSettings() = default;

RemoteSettings& RemoteSettings::instance() {
    if (!s_instance) {
        // Set before Initialize: a completion delivered during it finds the instance.
        s_instance.reset(new RemoteSettings());
        s_instance->Initialize();
    }
    return *s_instance;
}

void RemoteSettings::Initialize() {
    auto& client = engine::RemoteConfigClient::Instance();
    // Subscribing comes before Fetch so that a completion delivered inside it is not missed. The
    // handler holds this, so the subscription is a member and ends with the object.
    m_subscription =
        client.SubscribeFetchCompleted([this](const engine::ConfigResponse& response) { ApplyRemoteSettings(response); });
    // Has to precede Fetch, or the request would go out before the debug environment is set.
    if (engine::Application::isDebugBuild()) client.SetEnvironmentId(DebugEnvironmentId());
    Fetch();
}

void RemoteSettings::Fetch() {
    bool draw = !engine::Prefs::HasKey(userDiceRollKey);
    if (!draw) {
        // The fallback -1 lies outside 0 to 98, so if GetInt answers with it the range test fails
        // and a new roll is drawn.
        const int32_t stored = engine::Prefs::GetInt(userDiceRollKey, -1);
        if (stored >= 0 && stored < kDiceSides) {
            U::Log("Remote config: there is an existing dice roll " + std::to_string(stored));
        } else {
            // Only a damaged save gets here; the roll is drawn again rather than sending nonsense.
            U::LogError("Remote config: the saved dice roll " + userDiceRollKey +
                       " is not a number from 0 to 98; drawing a new one");
            draw = true;
        }
    }
    if (draw) {
        engine::Prefs::SetInt(userDiceRollKey, engine::Random::Range(0, kDiceSides));
        U::Log("Remote config: a new dice roll happened " + std::to_string(engine::Prefs::GetInt(userDiceRollKey)));
    }

    // Read back from the preference store, so the number sent is the one saved for later starts.
    const UserAttributes user{engine::Prefs::GetInt(userDiceRollKey)};
    const nlohmann::json userAttributes = {{"dice", user.dice}};
    const nlohmann::json appAttributes = nlohmann::json::object();
    engine::RemoteConfigClient::Instance().Fetch(userAttributes, appAttributes);
}

void RemoteSettings::ApplyRemoteSettings(const engine::ConfigResponse& response) {
    auto& client = engine::RemoteConfigClient::Instance();
    const std::string origin = engine::EnumName(response.requestOrigin);
    const std::string status = engine::EnumName(response.status);
    if (response.status == engine::ConfigRequestStatus::Success) {
        // The origin changes just the log line here: cached and default values are applied below
        // in the same way as fresh ones.
        switch (response.requestOrigin) {
        case engine::ConfigOrigin::Remote: U::Log("New settings loaded this session; update values accordingly."); break;
        case engine::ConfigOrigin::Cached:
            U::Log("No settings loaded this session; using cached values from a previous session.");
            break;
        case engine::ConfigOrigin::Default: U::Log("No settings loaded this session; using default values."); break;
        }
        ApplyToLocalSettings();
        U::Log(client.GetJson());
        Report("success", origin);
        U::Log("REMOTE SETTINGS: dice roll = " + std::to_string(engine::Prefs::GetInt(userDiceRollKey)));
        U::Log("REMOTE SETTINGS: configResponse.requestOrigin = " + origin);
        U::Log("REMOTE SETTINGS: configResponse.status = " + status);
        U::Log("REMOTE SETTINGS: environmentID = " + client.environmentId());
        U::Log("REMOTE SETTINGS: assignmentID = " + client.assignmentId());
    } else {
        U::LogError("Remote config: A fetching error with status " + status);
        U::LogError("Remote config: Request origin " + origin);
        Report("fail", "");
    }
    // Set last, so that once FetchPending turns false the overrides have already been handed to
    // the store. A failure sets it too, or code waiting on FetchPending could wait forever. A
    // later Fetch does not clear it.
    m_loaded = true;
}

// Lets the local value decide how each remote key is read. GetRawValue creates and loads the local
// store if need be, so there are values to compare with. For a local Float of 1.5, TryGetFloat is
// asked: a 2.0 goes on to Update, which may still refuse it through GuardValue, while no answer is
// logged and leaves 1.5 in place.
void RemoteSettings::ApplyToLocalSettings() {
    const auto& client = engine::RemoteConfigClient::Instance();
    for (const std::string& key : client.GetKeys()) {
        // The raw read ignores the key's kind: the local value decides it.
        const Settings::Value local = LocalSettings::GetRawValue({Keys::Type::Entry, key});
        // Absent ids, nodes and asset kinds are not the remote side's to change.
        if (!Settings::Entry::TypeIsRemoteEditable(local)) continue;
        const Keys::Type kind = Settings::Entry::GetType(local);
        const KeyInfo target{kind, key};
        switch (kind) {
        case Keys::Type::String: {
            const auto text = client.TryGetString(key);
            if (!text) {
                LogUnreadable(key, kind);
            } else if (!IsAllowedText(key, *text)) {
                U::LogError("Remote config: the remote value of " + key + " is \"" + *text +
                           "\", which names no allowed member; the local value is kept");
            } else {
                LocalSettings::Update(target, *text, LocalSettings::UpdateMode::OnlyUpdate);
            }
            break;
        }
        case Keys::Type::Float:
            if (const auto number = client.TryGetFloat(key))
                LocalSettings::Update(target, *number, LocalSettings::UpdateMode::OnlyUpdate);
            else
                LogUnreadable(key, kind);
            break;
        case Keys::Type::Int:
            if (const auto number = client.TryGetInt(key))
                LocalSettings::Update(target, *number, LocalSettings::UpdateMode::OnlyUpdate);
            else
                LogUnreadable(key, kind);
            break;
        case Keys::Type::Bool:
            if (const auto flag = client.TryGetBool(key))
                LocalSettings::Update(target, *flag, LocalSettings::UpdateMode::OnlyUpdate);
            else
                LogUnreadable(key, kind);
            break;
        default: break;
        }
    }
}

void RemoteSettings::SetAnalyticsReporter(AnalyticsReporter reporter) { Reporter() = std::move(reporter); }

void RemoteSettings::RegisterAllowedNames(std::string idPattern, std::vector<std::string> allowedNames) {
    auto& rules = NameRules();
    // Patterns are compared as plain text, so quog.*.rarity and quog.a.rarity stay two rules
    // although both match quog.a.rarity.
    const auto same = std::find_if(rules.begin(), rules.end(), [&](const NameRule& rule) { return rule.pattern == idPattern; });
    if (same != rules.end())
        same->allowed = std::move(allowedNames);
    else
        rules.push_back({std::move(idPattern), std::move(allowedNames)});
}

// Stops at the first matching rule that lacks the text. With quog.*.rarity allowing Common and
// Rare, the id quog.a.rarity accepts Rare but refuses rare, since case counts; quog.a.name matches
// no such rule and passes. A matching rule with an empty list refuses every text.
bool RemoteSettings::IsAllowedText(std::string_view id, std::string_view text) {
    for (const NameRule& rule : NameRules()) {
        if (!Settings::MatchesIdPattern(rule.pattern, id)) continue;
        if (std::find(rule.allowed.begin(), rule.allowed.end(), text) == rule.allowed.end()) return false;
    }
    return true;
}

std::string RemoteSettings::DebugEnvironmentId() { return QUOGS_REMOTE_CONFIG_DEBUG_ENVIRONMENT_ID; }

// The saved roll is not touched, so the next instance() call fetches again with the same dice.
void RemoteSettings::ResetForTests() {
    s_instance.reset();
    Reporter() = nullptr;
}

} // namespace Tarvik

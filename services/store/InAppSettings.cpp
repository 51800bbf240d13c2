/*
 * Takes the list of excluded in-app packs from a settings asset, keeps it as text in
 * LocalSettings, and answers name queries from that stored text, so loading and asking share
 * nothing but the setting.
 */
#include "services/store/InAppSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "core/settings/AssetJson.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsLoader.h"
#include "core/util/U.h"

namespace Tarvik {
namespace {
std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

KeyInfo InAppSettings::GetInAppsExclusionJSONKey() {
    return {Keys::Type::String, std::string(rootSettingsId) + ".exclusionJSON"};
}

void InAppSettings::Load(std::string_view path) {
    const auto* json = AssetJson::LoadAsset(path);
    // Without the asset nothing is added to LocalSettings.
    if (!json) return;
    InAppSettings settings;
    settings.exclusionJSON = AssetJson::ReadString(*json, "exclusionJSON", settings.exclusionJSON, path);
    settings.ApplyToLocalSettings();
}

void InAppSettings::ApplyToLocalSettings() const { LocalSettings::Add(GetInAppsExclusionJSONKey(), exclusionJSON); }

bool InAppSettings::IsInAppExcluded(const std::string& name) {
    const std::string text = LocalSettings::GetString(GetInAppsExclusionJSONKey());
    if (text.empty()) return false;
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array()) {
        // Once per bad text, not at every pack the shop asks about.
        static std::string logged;
        if (logged != text) {
            logged = text;
            U::LogWarning("inApps.exclusionJSON is not a JSON array of names; no pack is excluded: " + text);
        }
        return false;
    }
    const std::string wanted = Lower(name);
    // Entries that are not strings are passed over: with [5, "Gold"], asking about "gold" skips
    // the 5 and answers true.
    return std::any_of(list.begin(), list.end(),
                       [&wanted](const auto& entry) { return entry.is_string() && Lower(entry.template get<std::string>()) == wanted; });
}

void RegisterServiceCatalogues() { RegisterSettingsLoader("Settings/InAppSettings", &InAppSettings::Load); }

} // namespace Tarvik

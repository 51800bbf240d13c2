/*
 * Reads the rate prompt's thresholds and texts from JSON and writes them to LocalSettings under
 * the RateMe keys. Load runs both steps on a temporary object, so later readers depend on the
 * stored entries.
 */
#include "core/catalogues/PopupSettings.h"

#include "core/settings/AssetJson.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

PopupSettings PopupSettings::FromJson(const nlohmann::json& json, std::string_view asset) {
    using namespace AssetJson;
    PopupSettings s;
    // The JSON names carry the "m_" prefix just as the members do. An asset field written without
    // it is not found, and the default, here 4, stays in force.
    s.m_victoryMatchesThreshold = ReadInt(json, "m_victoryMatchesThreshold", s.m_victoryMatchesThreshold, asset);
    s.m_anyMatchesThreshold = ReadInt(json, "m_anyMatchesThreshold", s.m_anyMatchesThreshold, asset);
    s.m_showLimit = ReadInt(json, "m_showLimit", s.m_showLimit, asset);
    s.m_showGap = ReadInt(json, "m_showGap", s.m_showGap, asset);
    s.m_popupText = ReadString(json, "m_popupText", s.m_popupText, asset);
    s.m_buttonText = ReadString(json, "m_buttonText", s.m_buttonText, asset);
    return s;
}

void PopupSettings::Load(std::string_view path) {
    if (const auto* json = AssetJson::LoadAsset(path)) FromJson(*json, path).ApplyToLocalSettings();
}

void PopupSettings::ApplyToLocalSettings() const {
    namespace R = Keys::Popup::RateMe;
    // Thresholds, texts and display limits are written by key, independently of the order FromJson
    // reads them in.
    LocalSettings::Add(R::victoryMatchesThreshold, m_victoryMatchesThreshold);
    LocalSettings::Add(R::anyMatchesThreshold, m_anyMatchesThreshold);
    LocalSettings::Add(R::popupText, m_popupText);
    LocalSettings::Add(R::buttonText, m_buttonText);
    LocalSettings::Add(R::showLimit, m_showLimit);
    LocalSettings::Add(R::showGap, m_showGap);
}

} // namespace Tarvik

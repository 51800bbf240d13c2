#pragma once
// The rate prompt's thresholds and texts, flattened under "popup.rateMe".
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Tarvik {

class PopupSettings {
public:
    int32_t m_victoryMatchesThreshold = 4;
    int32_t m_anyMatchesThreshold = 7;
    int32_t m_showLimit = 3;
    int32_t m_showGap = 3;
    std::string m_popupText = "Please take a moment and rate the game if you like it!";
    std::string m_buttonText = "Rate";

    // Absent fields keep their defaults; mistyped ones are logged and keep them too.
    static PopupSettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
};

} // namespace Tarvik

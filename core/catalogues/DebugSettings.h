#pragma once
// Developer switches, flattened under "debug".
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Tarvik {

class DebugSettings {
public:
    bool rubberbandingActive = false;
    bool verticalScroll = false;
    bool forceNightmareQuogs = false;
    // A QuogRaceID member name, or empty for no forcing.
    std::string forcedPlayerRace;
    std::string forcedEnemy1Race;
    std::string forcedEnemy2Race;
    std::string forcedEnemy3Race;

    // A forced race that names no creature type is logged and read as empty.
    static DebugSettings FromJson(const nlohmann::json& json, std::string_view asset);
    // Loads the asset at `path` and flattens it. A missing asset is logged and adds nothing.
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
};

} // namespace Tarvik

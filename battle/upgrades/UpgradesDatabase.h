#pragma once
// The list asset naming every upgrade asset; loading it writes each into the settings.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

class UpgradesDatabase {
public:
    static constexpr std::string_view kResourcePath = "Settings/Upgrades/UpgradesDatabase";

    std::vector<std::shared_ptr<const Upgrade>> upgrades;

    // The listed assets ("upgrades": resource paths) in list order; an asset that cannot be
    // read is logged and left out.
    static UpgradesDatabase FromJson(const AssetJson::Json& json, std::string_view asset);
    // Loads the database and applies every upgrade to the settings in list order. A second
    // asset for an id already written is logged and skipped; an asset whose class is not the
    // kind its id applies as is logged, since its values would read as defaults.
    static void Load(std::string_view path);
};

} // namespace Tarvik

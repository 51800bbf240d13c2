#pragma once
// One level of a creature type: its price, the upgrades it grants and its stat gains.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/UpgradeID.h"
#include "core/catalogues/QuogBattleSettings.h"

namespace Tarvik {

struct LevelUpgradeEntry {
    int32_t level = 0;
    // Soft currency to reach this level from the one below.
    int32_t upgradeCost = 0;
    std::vector<UpgradeID> upgradesIds;
    // An authored level may leave its stats out; it then counts as 0, 0, 0.
    std::optional<QuogBattleSettings> battleSettings;

    // The label designers see for the entry.
    std::string smartName() const { return "level " + std::to_string(level); }
};

} // namespace Tarvik

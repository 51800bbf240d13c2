#pragma once
// Applies creature-level upgrades to a side's configuration. Each upgrade's parameters
// are read from the settings under "upgrade." + its member name.
#include <string_view>

#include "battle/upgrades/UpgradeID.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

class PlayerConfiguration;

class Upgrade {
public:
    static constexpr std::string_view rootSettingsId = "upgrade";

    // upgrade.U.spellId (String), upgrade.U.decreasing (Int), upgrade.U.sizes (Int).
    static KeyInfo GetSpellIdKey(UpgradeID id);
    static KeyInfo GetDecreasingKey(UpgradeID id);
    static KeyInfo GetSizesKey(UpgradeID id);

    // True exactly for the upgrades that add a spell.
    static bool IsUnlockUpgrade(UpgradeID id);

    // Applies one upgrade. Order matters: a cost upgrade acts only on a spell already held.
    // The spell multiplier and cast-radius upgrades are not applied yet (logged and skipped).
    static void UpgradeMe(PlayerConfiguration& configuration, UpgradeID id);
};

} // namespace Tarvik

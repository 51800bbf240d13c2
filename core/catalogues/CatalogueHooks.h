#pragma once
// Where the creature catalogue reaches the upgrade rules, which come with the battle and are
// installed at start-up. Unset, a configuration is built without its upgrades (logged).
#include <functional>

#include "core/catalogues/UpgradeID.h"

namespace Tarvik {

class PlayerConfiguration;

struct CatalogueHooks {
    // Applies one upgrade to a side's configuration (QuogLoadingInfo::CalcPlayerConfiguration
    // calls it level by level, in each level's order).
    std::function<void(PlayerConfiguration&, UpgradeID)> ApplyUpgrade;

    // The one set of hooks, main thread only.
    static CatalogueHooks& Installed() {
        static CatalogueHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik

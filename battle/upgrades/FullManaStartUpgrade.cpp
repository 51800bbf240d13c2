/*
 * Passes the upgrade straight to the configuration; the id is not needed.
 */
#include "battle/upgrades/FullManaStartUpgrade.h"

#include "core/catalogues/PlayerConfiguration.h"

namespace Tarvik {

void FullManaStartUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID) { configuration.FullManaStart(); }

} // namespace Tarvik

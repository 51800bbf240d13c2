#include "battle/upgrades/FullManaStartUpgrade.h"

#include "battle/match/PlayerConfiguration.h"

namespace Tarvik {

void FullManaStartUpgrade::ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID) { configuration.FullManaStart(); }

} // namespace Tarvik

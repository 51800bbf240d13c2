#pragma once
// The side starts the match with full mana. No parameters of its own.
#include "battle/upgrades/Upgrade.h"

namespace Tarvik {

class FullManaStartUpgrade : public Upgrade {
public:
    std::string_view ClassName() const override { return "FullManaStartUpgrade"; }
    static void ApplyUpgrade(PlayerConfiguration& configuration, UpgradeID id);
};

} // namespace Tarvik

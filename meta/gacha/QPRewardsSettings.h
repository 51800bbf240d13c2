#pragma once
// The creature points an upgrade grants, per rarity and level: the data asset
// "Settings/QPRewardsSettings" ({"rewards": [{"rarity": "Rare", "rewards": [10, 20]}]}, element L
// for upgrading from level L) written into the store as the Int settings "qprewards.<Rarity>.<L>".
#include <string_view>

#include "core/catalogues/QuogRarity.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

class QPRewardsSettings {
public:
    static constexpr std::string_view rootSettingsId = "qprewards";  // NOLINT(readability-identifier-naming): an established name

    static void Load(std::string_view path);
    static KeyInfo GetKeyForReward(QuogRarity rarity, int level);
    // The points for upgrading a type of that rarity from `level`; 0 when not configured.
    static int GetReward(QuogRarity rarity, int level);
};

} // namespace Tarvik

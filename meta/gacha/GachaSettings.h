#pragma once
// The gacha's roll prices and draw weights per rarity ("gacha.<Rarity>.rollPrice",
// "gacha.<Rarity>.weights.<QuogRaceID>"), the creature points an upgrade grants
// ("qprewards.<Rarity>.<level>"), and the roll itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

class PlayerProgressManager;
class CurrencyManager;

struct GachaSettings {
    static inline const std::string s_rootSettingsId = "gacha"; // NOLINT(readability-identifier-naming): an established name

    struct QuogDistributionWeight {
        QuogRaceID quogRaceId = QuogRaceID::Origin;
        int32_t weight = 0;
    };
    struct RarityInfo {
        QuogRarity rarity = QuogRarity::Common;
        int32_t rollPrice = 0;
        std::vector<QuogDistributionWeight> quogDistributionWeights;
    };
    std::vector<RarityInfo> rarities;

    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;

    // The rarities under "gacha", in stored order.
    static std::vector<QuogRarity> GetRarities();
    // None when the price is not configured: a data error, never a free roll.
    static std::optional<int32_t> GetRollPrice(QuogRarity rarity);
    static std::vector<std::pair<QuogRaceID, int>> GetDistributionWeights(QuogRarity rarity);

    static KeyInfo GetRarityKey(QuogRarity rarity);
    static KeyInfo GetRarityRollPriceKey(QuogRarity rarity);
    static KeyInfo GetRarityWeightsKey(QuogRarity rarity);
    static KeyInfo GetRarityWeightKey(QuogRarity rarity, QuogRaceID race);
};

struct QPRewardsSettings {
    static inline const std::string rootSettingsId = "qprewards"; // NOLINT(readability-identifier-naming): an established name

    struct QPRarityRewards {
        QuogRarity rarity = QuogRarity::Common;
        std::vector<int32_t> rewards;
    };
    std::vector<QPRarityRewards> rewards;

    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;
    static KeyInfo GetKeyForReward(QuogRarity rarity, int level);
    // The points for upgrading a type of that rarity from `level`; 0 when not configured.
    static int GetReward(QuogRarity rarity, int level);
};

// What a roll did.
enum class GachaRollResult { Unlocked, NotEnoughPoints, EmptyPool, NoPrice };

struct GachaRoll {
    GachaRollResult result = GachaRollResult::EmptyPool;
    std::optional<QuogRaceID> unlocked;
};

// The still-locked types of the rarity's weights, with their weights.
std::vector<std::pair<QuogRaceID, int>> GachaPool(QuogRarity rarity, const PlayerProgressManager& progress);
// Builds the pool first: an empty pool or a missing price spends nothing; otherwise spends
// the price ("quog_gacha", "free") and unlocks one type drawn by weight.
GachaRoll RollGacha(QuogRarity rarity, PlayerProgressManager& progress, CurrencyManager& bank);
// Creature points for upgrading a creature of that rarity from `levelBefore`, credited
// ("upgrade_qp_gain", "free"); 0 when not configured. Answers the points.
int GrantUpgradeQuogPoints(QuogRarity rarity, int levelBefore, CurrencyManager& bank);

// Registers the typed loads of the gacha and creature-point assets.
void RegisterGachaCatalogues();

} // namespace Tarvik

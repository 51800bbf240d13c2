#pragma once
// The offers' tuning: the timed offer's lifetime, reminder and show counts and its terms per
// rarity, the world offers per world, and the creature draw weights. Loaded into the settings
// store under "offers" (the ids keep the data's spelling: "worldsOffers", "matchesBeforeFisrtShow").
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyType.h"
#include "core/settings/KeyInfo.h"

namespace Tarvik {

struct OfferSettings {
    static inline const std::string s_rootSettingsId = "offers"; // NOLINT(readability-identifier-naming): an established name

    // NOLINTBEGIN(readability-identifier-naming): fields named by the data
    struct TimedOfferRarity {
        QuogRarity quogRarity = QuogRarity::Common;
        float discount = 0;
        std::string gameItemId;
        CurrencyType currencyType = CurrencyType::Soft;
        int32_t currencyAmount = 0;
    };
    struct WorldOffer {
        WorldID worldId = WorldID::Undefined;
        float milestonePercentage = 0;
        QuogRarity quogRarity = QuogRarity::Common;
        std::string gameItemId;
        CurrencyType currencyType = CurrencyType::Soft;
        int32_t currencyAmount = 0;
    };
    struct QuogDistributionWeight {
        QuogRaceID quogRaceId = QuogRaceID::Origin;
        int32_t weight = 0;
    };

    int32_t duration = 0;
    int32_t prematurityNotificationOffset = 0;
    int32_t matchesPlayedBeforeFirtsAppearance = 0;
    int32_t matchesPlayedBeforeEachNextAppearance = 0;
    std::vector<TimedOfferRarity> rarities;
    std::vector<WorldOffer> worldOffers;
    std::vector<QuogDistributionWeight> distributionWeights;
    // NOLINTEND(readability-identifier-naming)

    static void Load(std::string_view path);
    // Weights, then each world offer, then the four timed values, then each timed rarity.
    void ApplyToLocalSettings() const;

    // Each reads its id; absent gives 0, 0.0 or an empty text.
    static int32_t GetTimedOfferDuration();
    static int32_t GetTimedOfferPrematurityNotificationOffset();
    static int32_t GetTimedOfferMatchesBeforeFirstShow();
    static int32_t GetTimedOfferMatchesBeforeNextShow();
    static float GetTimedOfferDiscount(QuogRarity rarity);
    static std::string GetTimedOfferGameItemId(QuogRarity rarity);
    static CurrencyType GetTimedOfferCurrencyType(QuogRarity rarity);
    static int32_t GetTimedOfferCurrencyAmount(QuogRarity rarity);
    static bool HasWorldOffer(WorldID world);
    static std::string GetWorldOfferGameItemId(WorldID world);
    static float GetWorldMilestonePercentage(WorldID world);
    static QuogRarity GetWorldOfferRarity(WorldID world);
    static CurrencyType GetWorldCurrencyType(WorldID world);
    static int32_t GetWorldCurrencyAmount(WorldID world);
    // The weighted types whose catalogue rarity is `rarity`, in stored order.
    static std::vector<std::pair<QuogRaceID, int>> GetQuogsDistributionWeight(QuogRarity rarity);

    static KeyInfo GetWeightsKey();
    static KeyInfo GetWeightKey(QuogRaceID race);
    static KeyInfo GetWorldsOffersKey();
    static KeyInfo GetWorldOfferKey(WorldID world);
    static KeyInfo GetWorldOfferGameItemIdKey(WorldID world);
    static KeyInfo GetWorldOfferMilestonePercentageKey(WorldID world);
    static KeyInfo GetWorldOfferQuogRarityKey(WorldID world);
    static KeyInfo GetWorldOfferCurrencyTypeKey(WorldID world);
    static KeyInfo GetWorldOfferCurrencyKey(WorldID world);
    static KeyInfo GetTimedOffersKey();
    static KeyInfo GetTimedOfferDurationKey();
    static KeyInfo GetTimedOfferPrematurityNotificationOffsetKey();
    static KeyInfo GetTimedOfferMatchesBeforeFirstShowKey();
    static KeyInfo GetTimedOfferMatchesBeforeNextShowKey();
    static KeyInfo GetTimedOfferRaritiesKey();
    static KeyInfo GetTimedOfferRarityKey(QuogRarity rarity);
    static KeyInfo GetTimedOfferDiscountKey(QuogRarity rarity);
    static KeyInfo GetTimedOfferGameItemIdKey(QuogRarity rarity);
    static KeyInfo GetTimedOfferCurrencyTypeKey(QuogRarity rarity);
    static KeyInfo GetTimedOfferCurrencyKey(QuogRarity rarity);
};

// Registers the offers' settings load and the enum rules of their remote values.
void RegisterOffersCatalogues();

} // namespace Tarvik

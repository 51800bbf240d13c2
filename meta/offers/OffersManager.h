#pragma once
// The timed offer (a creature type just above the best rarity owned, for a limited time) and
// the world offer (a locked type of a world's rarity, once its trophy milestone is reached):
// when each starts and ends, both kept in one saved JSON document ("offersProgress"), the
// timed offer's countdown and reminder, the offer events the screens follow, and the offer's
// own credit (creature and currency) paid inside its product's purchase payout.
//
// [SECTION] records
// [SECTION] instance
// [SECTION] queries
// [SECTION] changes
// [SECTION] purchase
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/QuogRarity.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyType.h"
#include "core/services/ServiceHooks.h"
#include "engine/core/Subscription.h"
#include "engine/core/WallClock.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {

namespace GameEvents {
struct MatchPlayed;
struct QuogUnlocked;
struct WorldUnlocked;
struct TimerFired;
} // namespace GameEvents

class OffersManager {
public:
    // NOLINTBEGIN(readability-identifier-naming): established keys and texts
    static inline const std::string m_preferenceKey = "offersProgress";
    static inline const std::string m_totalOffersReceivedKey = "totalOffersReceived";
    static inline const std::string OfferPopupOrigin = "offer_popup";
    static inline const std::string OfferShopItemOrigin = "offer_shop_item";
    static inline const std::string OfferPopupPurchaseReason = "offer_popup";
    static inline const std::string ShopPurchaseReason = "shop_purchase";
    // NOLINTEND(readability-identifier-naming)
    // The offer being bought, beside the purchase module's pending game item id.
    static inline const std::string kPendingPurchaseKey = "offers_pending_purchase";
    // The timed offer's reminder among the local notifications.
    static constexpr int kTimedOfferResetNotification = 4;

    // [SECTION] records
    // NOLINTBEGIN(readability-identifier-naming): saved fields keep the data's names
    struct TimedOffer {
        std::string gameItemId;
        engine::SystemTime resetTime{};
        int32_t matchesPlayed = 0;
        QuogRaceID quogRaceId = QuogRaceID::Origin;
        bool popupShown = false;
        CurrencyType currencyType = CurrencyType::Soft;
        int32_t currencyAmount = 0;

        bool IsActive() const { return !gameItemId.empty(); }
    };
    struct WorldOffer {
        std::string gameItemId;
        WorldID worldId = WorldID::Undefined;
        QuogRarity quogRarity = QuogRarity::Common;
        bool popupShown = false;
        CurrencyType currencyType = CurrencyType::Soft;
        int32_t currencyAmount = 0;

        bool IsActive() const { return !gameItemId.empty(); }
        // A fresh weighted draw among the still-locked types of the rarity; none (logged)
        // when every one is owned or none is weighted.
        std::optional<QuogRaceID> GetQuogRaceID() const;
    };
    struct OffersProgress {
        TimedOffer timedOffer;
        WorldOffer worldOffer;
        std::vector<WorldID> worldOffersShown;
    };
    // NOLINTEND(readability-identifier-naming)

    // An offer being bought and where from ("offer_popup", "offer_shop_item"): exactly one
    // of the records is set.
    struct OfferPurchase {
        std::optional<TimedOffer> timedOffer;
        std::optional<WorldOffer> worldOffer;
        std::string from;

        const std::string& gameItemId() const;
        // The creature type's or the rarity's member name.
        std::string offerContent() const;
    };

    // [SECTION] instance
    // Created on first use (start-up): starts the run, then follows its events for the run.
    static OffersManager& Instance();
    static bool HasInstance() { return static_cast<bool>(s_instance); }
    // Drops the manager and its listeners (tests, and the debug menu's clearing of all data).
    static void ResetForTests();
    ~OffersManager();
    OffersManager(const OffersManager&) = delete;
    OffersManager& operator=(const OffersManager&) = delete;

    // [SECTION] queries
    // Read afresh from the saved document each time; a copy.
    static OffersProgress GetOffersProgress();
    static TimedOffer GetTimedOffer() { return GetOffersProgress().timedOffer; }
    static WorldOffer GetWorldOffer() { return GetOffersProgress().worldOffer; }
    static bool IsTimedOfferActive() { return GetTimedOffer().IsActive(); }
    static bool IsWorldOfferActive() { return GetWorldOffer().IsActive(); }
    static bool AnyOffersActive() { return IsTimedOfferActive() || IsWorldOfferActive(); }
    static bool IsQuogOfferActive(QuogRaceID race);
    // Origin when no timed offer runs.
    static QuogRaceID GetCurrentOfferQuog();
    static int GetTotalOffersReceived();
    // Whole seconds from now to the timed offer's end; 0 when none runs.
    static int64_t TimedOfferSecondsLeft();
    // Either record as the analytics report an offer.
    static AnalyticsOffer ForAnalytics(const TimedOffer& offer);
    static AnalyticsOffer ForAnalytics(const WorldOffer& offer);

    // [SECTION] changes
    void ClearTimedOffer();
    void ClearWorldOffer();
    void CreateTimedOffer();
    void RefreshWorldOffer(WorldID worldId);
    void ScheduleLocalNotifications() const;

    // [SECTION] purchase
    // Kept when the offer's purchase starts (none: forgotten); the payout of that product
    // reads it, wherever and whenever the store delivers.
    static void KeepPendingPurchase(const std::optional<OfferPurchase>& purchase);
    static std::optional<OfferPurchase> PendingPurchase();
    // Inside the payout's commit: when the pending offer is for `gameItemId`, ends the offer,
    // unlocks (or levels up) its creature, credits its currency and forgets it.
    static void AwardPendingOffer(const std::string& gameItemId);

private:
    OffersManager() = default;
    void Initialize();
    static void Save(const OffersProgress& progress);
    void OnMatchPlayed(const GameEvents::MatchPlayed& e);
    void OnQuogUnlocked(const GameEvents::QuogUnlocked& e);
    void OnWorldUnlocked(const GameEvents::WorldUnlocked& e);
    void OnTimerFired(const GameEvents::TimerFired& e);
    static void CountOfferReceived();

    static inline std::unique_ptr<OffersManager> s_instance;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Tarvik

#pragma once
// The game's one door to product analytics and attribution. It counts sessions, play time and
// active days in the preference store, fixes the player's cohort at first launch, rebuilds
// the whole set of user properties before every event, and takes the attribution data once.
// One operation per event builds that event's parameters in their fixed order.
//
// Values: integers and floats go as numbers, texts as texts, enums as member names; booleans
// are never sent.
//
// [SECTION] records the meta side fills  [SECTION] facade  [SECTION] events
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/match/MatchReport.h"
#include "core/catalogues/AdsPlacement.h"
#include "core/catalogues/DailyMissionId.h"
#include "core/catalogues/QuogRaceID.h"
#include "core/catalogues/ShopTabId.h"
#include "core/catalogues/WorldID.h"
#include "core/economy/CurrencyType.h"
#include "engine/core/Subscription.h"
#include "engine/core/WallClock.h"
#include "engine/sdk/AnalyticsClient.h"

namespace Tarvik {

// [SECTION] records the meta side fills

// A timed or world offer.
struct AnalyticsOffer {
    bool timed = false;       // a timed offer; false: a world offer
    std::string contentId;    // the timed offer's creature type, or the world offer's rarity (member name)
    std::string offerId;      // the offer's game item id
};

// A daily mission and its progress.
struct AnalyticsMission {
    DailyMissionId missionType = DailyMissionId::Undefined;
    CurrencyType rewardCurrency = CurrencyType::Soft;
    std::string scale;        // the goal type's member name
    int gamesPlayed = 0;      // the matches the progress has seen
};

// The shop's price-anchoring record: the pack that covers the lack, the best-value pack and
// the anchor.
struct AnalyticsAnchor {
    int leftCurrency = 0;
    float leftPrice = 0;
    int middleCurrency = 0;
    float middlePrice = 0;
    int rightCurrency = 0;
    float rightPrice = 0;
};

// The piggy bank at its purchase.
struct AnalyticsPiggyPurchase {
    int tier = 0;
    int qp = 0;          // its capacity
    int missedQp = 0;
    int timerValue = 0;  // seconds left
};

// What the meta-game managers add to every event's properties; each reader is installed by
// the manager's owner (none: 0).
struct AnalyticsMetaReaders {
    struct Missions {
        int available = 0;
        int collected = 0;
        int completed = 0;
    };
    struct Piggy {
        float percentage = 0;
        int qp = 0;
        int tier = 0;
    };
    std::function<Missions()> missions;
    std::function<int()> offersReceived;
    std::function<Piggy()> piggy;
};

class AnalyticsController {
public:
    using Value = engine::AnalyticsValue;
    using Params = engine::AnalyticsParams;
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    // The data of the notification that opened the game; the notifications install it.
    static inline std::function<std::string()> s_lastNotificationData;
    static inline AnalyticsMetaReaders s_metaReaders;

    // [SECTION] facade
    // Created and initialised on first use; published before the session start runs, so a
    // report made during it reaches this same controller.
    static AnalyticsController& Instance();
    static bool HasInstance();
    // The next Instance() is a fresh controller, which starts a new session.
    static void Reset();

    // The session start and end; each runs once per controller.
    void Initialize();
    void EndSession();
    bool isInitialized() const { return m_isInitialized; }

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const Params& parameters);
    const Params& GetGlobalProperties();
    // The attribution data, taken once per installation.
    void SetConversionData(const std::string& conversionData);

    // Local date "yyyy-MM-dd".
    static std::string NowDate();
    // Whole seconds since the session start, on a monotonic clock.
    int SecondsOnline() const;
    static void IncrementPrefsInt(const std::string& key, int value);
    static void IncrementPrefsFloat(const std::string& key, float value);
    static void SetPrefsInt(const std::string& key, int value);
    // "tablet" above 6.5 inches of diagonal; "phone" otherwise and when the dpi is unknown.
    static std::string DeviceType(double width, double height, double dpi);

    // Tests drive the session clock (the wall clock is engine::WallClock's).
    static void SetMonotonicClockForTests(MonotonicClock clock);
    // Tests give the screen (pixels and dots per inch); none: the display's.
    static inline std::function<void(double& width, double& height, double& dpi)> s_screenForTests;

    // [SECTION] events
    void OnTutorialStepStarted(const std::string& stepId);
    void OnTutorialStepFinished(const std::string& stepId);
    void OnMatchStarted(QuogRaceID quogRaceId, const std::string& mapId, const std::string& respawnId,
                        int playerQuogLevel, int playerMMR);
    void OnMatchPlayed(bool isTutorial);
    void OnMatchFinished(const MatchReport& report);
    void OnWorldCompleted(WorldID worldId);
    void OnWorldSelected(WorldID worldId);
    void OnQuogUnlocked(QuogRaceID quogRaceId);
    void OnQuogSelected(QuogRaceID quogRaceId);
    void OnQuogUpgraded(QuogRaceID quogRaceId);
    void OnCurrencyGained(CurrencyType currencyType, int value, const std::string& reason, const std::string& purchaseType);
    void OnCurrencyPurchaseSucceded(CurrencyType currencyType, const std::string& reason, int value, const std::string& type);
    void OnCurrencyPurchaseLacked(CurrencyType currencyType, const std::string& reason);
    void OnQuogsScreenShown();
    void OnQuogsInfoPopupShown(QuogRaceID quogRaceId);
    void OnStageScreenShown();
    void OnRateMePopupShown();
    void OnRateMePopupPressed(bool rateSelected);
    void OnOfferAvailable(const AnalyticsOffer& offer);
    void OnOfferPopupShown(const AnalyticsOffer& offer);
    void OnOfferPopupPressed(const AnalyticsOffer& offer, bool purchased);
    void OnShopOpened(const std::string& openedFrom, ShopTabId tabId);
    void OnPurchaseStarted(const std::string& gameItemId, const std::string& from, const std::string& offerContent);
    // A processed purchase: `from` and `offerContent` are the shop's last purchase origin and
    // offer content. Nothing at all when no verified product has that store id.
    void OnPurchaseAdded(const std::string& storeItemId, const std::string& receipt, const std::string& from,
                         const std::string& offerContent);
    void OnRestoredPurchase();
    void OnDailyMissionPopupShown();
    void OnMissionAdded(const AnalyticsMission& mission);
    void OnMissionCompleted(const AnalyticsMission& mission);
    void OnMissionCollected(const AnalyticsMission& mission);
    // ("success", origin member name) or ("fail", "").
    void OnRemoteConfigReceived(const std::string& result, const std::string& origin);
    void OnInstantBuyPopupShown(const AnalyticsAnchor& anchor, int lackingCurrency);
    // `which`: "left", "middle", "right" or "close".
    void OnInstantBuyPopupPressed(const AnalyticsAnchor& anchor, int lackingCurrency, const std::string& which);
    void OnAdsWatched(AdsPlacement placement);
    void OnAdsStarted(AdsPlacement placement);
    void OnAdsFailed(AdsPlacement placement, const std::string& reason);
    void OnAdsOffered(AdsPlacement placement);
    void OnPiggyShown(int tier, const std::string& from);
    void OnPiggyAvailable(int tier);
    void OnPiggyPurchased(const AnalyticsPiggyPurchase& piggy, const std::string& from);
    void OnEnergyPopupShown();
    // `result`: "close", "ads" or "refill".
    void OnEnergyPopupPressed(const std::string& result);

    // The parameter groups, as sent.
    static Params OfferGroup(const AnalyticsOffer& offer);
    static Params MissionGroup(const AnalyticsMission& mission);
    static Params InstantBuyGroup(const AnalyticsAnchor& anchor, int lackingCurrency);
    static Params EnergyGroup();

private:
    AnalyticsController() = default;
    void SetProperty(const std::string& name, Value value);
    void ReadMediaSource();
    void OnPurchaseEvent(const std::string& eventName, const std::string& gameItemId, const std::string& from,
                         const std::string& offerContent);
    std::chrono::steady_clock::time_point MonotonicNow() const;

    Params m_globalProperties;
    engine::SystemTime m_startSessionTime{};
    std::chrono::steady_clock::time_point m_startSessionMonotonic{};
    int m_timeSpentInGameBeforeThisSession = 0;
    bool m_hadTimeSpentInGame = false;
    bool m_isInitialized = false;
    bool m_alreadyDestroyed = false;
    // The stored attribution data as pairs, read once; none: not read yet.
    std::optional<std::vector<std::pair<std::string, std::string>>> m_mediaSourceParameters;
    engine::Subscription m_quogUnlocked;
};

} // namespace Tarvik

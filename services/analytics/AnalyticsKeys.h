/*
 * Fixes at compile time the texts that analytics properties, events and currency or purchase
 * parameters are made of, grouped in nested structs that hold no data of their own. Callers name a
 * constant, which converts to the std::string that the controller's operations take, so a mistyped
 * name fails to compile where a mistyped literal would go out unnoticed. The texts, not the C++
 * names, are what leaves the program: renaming a constant is harmless, while editing its text
 * starts a new series. Each constant is a plain char pointer, so compare through std::string or
 * string_view, because == between two pointers compares addresses. One array lists the event names
 * for code that must walk them.
 */
#pragma once
// The analytics vocabulary: user-property names (also the preference keys of the analytics
// counters), event names, and the reason and type texts the currency and purchase flows pass.
#include <array>
#include <string_view>

namespace Tarvik {

// NOLINTBEGIN(readability-identifier-naming): named after the texts they hold
struct AnalyticsKeys {
    // A counter's text does two jobs, property name and preference key. Editing it therefore also
    // makes the code read a new key, and the value already stored on a device under the old text
    // is no longer found unless it is carried over.
    struct User {
        static constexpr const char* Uuid = "uuid";
        static constexpr const char* App = "app";
        static constexpr const char* AppVersion = "app_version";
        // The C++ names and texts are shifted here: CohortDate holds "cohort_day", while CohortDay
        // on the next line holds "cohort_day_number". Picking by text instead of by name swaps the
        // two values.
        static constexpr const char* CohortDate = "cohort_day";
        static constexpr const char* CohortDay = "cohort_day_number";
        static constexpr const char* CohortYear = "cohort_year_number";
        static constexpr const char* StartVersion = "start_version";
        static constexpr const char* MediaSource = "media_source";
        static constexpr const char* ConfigNumber = "config_number";
        static constexpr const char* Session = "session";
        static constexpr const char* ActiveDaysAfterInstall = "active_days_after_install";
        // Takes "tablet" or "phone" from the diagonal in inches. A screen of 600 by 800 pixels has
        // a diagonal of 1000 pixels: at 160 dpi that is 6.25 inches, a phone, and at 150 dpi about
        // 6.67 inches, a tablet.
        static constexpr const char* DeviceType = "device_type";
        static constexpr const char* LastTimeLogin = "last_time_login";
        static constexpr const char* TimeSpentInGame = "time_spent_in_game";
        // These three soft texts are declared again below as CurrencySoftSpent, CurrencySoftEarnt
        // and CurrencySoftCurrent. Both names of a pair reach the same property and the same
        // preference key, so adding 50 through each would raise one counter by 100. A change to
        // one text must be made to its twin as well.
        static constexpr const char* TotalSoftSpent = "total_soft_spent";
        static constexpr const char* TotalSoftGot = "total_soft_got";
        static constexpr const char* CurrentSoft = "current_soft";
        static constexpr const char* MoneySpent = "money_spent";
        static constexpr const char* NumberOfPurchases = "number_of_purchases";
        static constexpr const char* MatchesPlayed = "matches_played";
        static constexpr const char* MatchesWon = "matches_won";
        static constexpr const char* QuogsUnlocked = "quogs_unlocked";
        static constexpr const char* QuogLevels = "quog_levels";
        static constexpr const char* WorldsUnlocked = "worlds_unlocked";
        // Declared, never sent.
        static constexpr const char* LastUnlockedWorldNumber = "last_unlocked_world_number";
        static constexpr const char* CurrentTrophiesNumber = "current_trophies_number";
        // From here each of the three currencies has a spent, an earnt and a current text in the
        // same pattern, where "Earnt" in the name is "got" in the text. Hard and QP have only this
        // one set of names.
        static constexpr const char* CurrencyHardSpent = "total_hard_spent";
        static constexpr const char* CurrencyHardEarnt = "total_hard_got";
        static constexpr const char* CurrencyHardCurrent = "current_hard";
        static constexpr const char* CurrencySoftSpent = "total_soft_spent";
        static constexpr const char* CurrencySoftEarnt = "total_soft_got";
        static constexpr const char* CurrencySoftCurrent = "current_soft";
        static constexpr const char* CurrencyQPSpent = "total_qp_spent";
        static constexpr const char* CurrencyQPEarnt = "total_qp_got";
        static constexpr const char* CurrencyQPCurrent = "current_qp";
        // The three mission counts match the fields of AnalyticsMetaReaders::Missions, which a
        // reader supplies when the properties are rebuilt. With no reader installed they are 0, so
        // a zero does not prove that the player has no missions.
        static constexpr const char* MissionsCompleted = "missions_completed";
        static constexpr const char* MissionsCollected = "missions_collected";
        static constexpr const char* MissionsAvailable = "missions_available";
        static constexpr const char* OffersReceived = "offers_received";
        static constexpr const char* OffersPurchased = "offers_purchased";
        static constexpr const char* AdsWatched = "ads_watched";
        // The percentage is a float in AnalyticsMetaReaders::Piggy, while the QP and the tier
        // beside it are integers; all three come from one call of the same reader.
        static constexpr const char* PiggyPercentage = "current_piggy_percentage";
        static constexpr const char* PiggyQP = "current_piggy_qp";
        static constexpr const char* PiggyTier = "current_piggy_tier";
        static constexpr const char* CurrentEnergy = "current_energy";
        // The energy totals end in "overall" instead of starting with "total", so a text built
        // from the currency pattern would miss them.
        static constexpr const char* SpentEnergyOverall = "spent_energy_overall";
        static constexpr const char* GainedEnergyOverall = "gained_energy_overall";
        static constexpr const char* MaxEnergy = "max_energy";
    };

    // A new event needs three edits: its constant, its entry in All and the array's size. With 46
    // entries and the size left at 45 the build fails, but with the size raised to 46 and the
    // entry forgotten the last element is a null pointer. The constants must stay above All, since
    // a static member's initialiser can use only names already declared in the class.
    struct Events {
        static constexpr const char* LaunchFirstTime = "LAUNCH_FIRST_TIME";
        static constexpr const char* LaunchSessionStarted = "LAUNCH_SESSION_STARTED";
        static constexpr const char* LaunchSessionCompleted = "LAUNCH_SESSION_COMPLETED";
        static constexpr const char* TutorialStepStarted = "TUTORIAL_STEP_STARTED";
        static constexpr const char* TutorialStepCompleted = "TUTORIAL_STEP_COMPLETED";
        static constexpr const char* GameMatchStarted = "GAME_MATCH_STARTED";
        static constexpr const char* GameMatchCompleted = "GAME_MATCH_COMPLETED";
        static constexpr const char* GameWorldUnlocked = "GAME_WORLD_UNLOCKED";
        static constexpr const char* GameWorldSelected = "GAME_WORLD_SELECTED";
        static constexpr const char* QuogsQuogUnlocked = "QUOGS_QUOG_UNLOCKED";
        static constexpr const char* QuogsQuogSelected = "QUOGS_QUOG_SELECTED";
        static constexpr const char* QuogsQuogUpgraded = "QUOGS_QUOG_UPGRADED";
        static constexpr const char* CurrencyCurrencyGained = "CURRENCY_CURRENCY_GAINED";
        static constexpr const char* CurrencyCurrencySpent = "CURRENCY_CURRENCY_SPENT";
        // The controller's operation for a lacking currency takes the currency and the reason but
        // no amount, unlike the ones for gaining and spending.
        static constexpr const char* CurrencyCurrencyLack = "CURRENCY_CURRENCY_LACK";
        static constexpr const char* QuogsScreenShown = "QUOGS_SCREEN_SHOWN";
        // "QUOGINFO" is one word in the text, as "RATEME" is below, so the text cannot be derived
        // from the C++ name by splitting it at capitals.
        static constexpr const char* QuogInfoScreenShown = "QUOGINFO_SCREEN_SHOWN";
        static constexpr const char* StageScreenShown = "STAGE_SCREEN_SHOWN";
        // Declared, never sent.
        static constexpr const char* ContinuePopupShown = "CONTINUE_POPUP_SHOWN";
        // The controller declares no operation of its own for the continue popup, yet both of its
        // events stand in All, so code that walks the array meets them too.
        static constexpr const char* ContinuePopupPressed = "CONTINUE_POPUP_PRESSED";
        static constexpr const char* RateMePopupShown = "RATEME_POPUP_SHOWN";
        static constexpr const char* RateMePopupPressed = "RATEME_POPUP_PRESSED";
        static constexpr const char* OffersOfferAvailable = "OFFERS_OFFER_AVAILABLE";
        static constexpr const char* OfferPopupShown = "OFFER_POPUP_SHOWN";
        static constexpr const char* OfferPopupPressed = "OFFER_POPUP_PRESSED";
        static constexpr const char* ShopScreenShown = "SHOP_SCREEN_SHOWN";
        static constexpr const char* ShopPurchaseStarted = "SHOP_PURCHASE_STARTED";
        static constexpr const char* ShopPurchaseAdded = "SHOP_PURCHASE_ADDED";
        static constexpr const char* ShopPurchaseRestored = "SHOP_PURCHASE_RESTORED";
        static constexpr const char* MissionsScreenShown = "MISSIONS_SCREEN_SHOWN";
        static constexpr const char* MissionsMissionAdded = "MISSIONS_MISSION_ADDED";
        static constexpr const char* MissionsMissionCompleted = "MISSIONS_MISSION_COMPLETED";
        static constexpr const char* MissionsMissionCollected = "MISSIONS_MISSION_COLLECTED";
        // Reported for failures as well: the result parameter is "success" with an origin, or
        // "fail" with an empty one. Counting this event alone does not count the configs that
        // arrived.
        static constexpr const char* RemoteConfigReceived = "REMOTE_CONFIG_RECEIVED";
        static constexpr const char* InstantBuyPopupShown = "INSTANT_BUY_POPUP_SHOWN";
        // The button goes in a parameter, "left", "middle", "right" or "close", so closing the
        // popup is also a press.
        static constexpr const char* InstantBuyPopupPressed = "INSTANT_BUY_POPUP_PRESSED";
        static constexpr const char* AdsAdWatched = "ADS_AD_WATCHED";
        static constexpr const char* AdsAdStarted = "ADS_AD_STARTED";
        static constexpr const char* AdsAdFailed = "ADS_AD_FAILED";
        static constexpr const char* AdsAdOffered = "ADS_AD_OFFERED";
        static constexpr const char* PiggyScreenShown = "PIGGY_SCREEN_SHOWN";
        static constexpr const char* PiggyPiggyAvailable = "PIGGY_PIGGY_AVAILABLE";
        static constexpr const char* PiggyPiggyPurchased = "PIGGY_PIGGY_PURCHASED";
        static constexpr const char* EnergyPopupShown = "ENERGY_POPUP_SHOWN";
        // The result parameter tells "close", "ads" and "refill" apart; this event alone does not
        // mean that energy was gained.
        static constexpr const char* EnergyPopupPressed = "ENERGY_POPUP_PRESSED";

        // Every event, in table order.
        static constexpr std::array<const char*, 45> All = {
            LaunchFirstTime, LaunchSessionStarted, LaunchSessionCompleted, TutorialStepStarted,
            TutorialStepCompleted, GameMatchStarted, GameMatchCompleted, GameWorldUnlocked,
            GameWorldSelected, QuogsQuogUnlocked, QuogsQuogSelected, QuogsQuogUpgraded,
            CurrencyCurrencyGained, CurrencyCurrencySpent, CurrencyCurrencyLack, QuogsScreenShown,
            QuogInfoScreenShown, StageScreenShown, ContinuePopupShown, ContinuePopupPressed,
            RateMePopupShown, RateMePopupPressed, OffersOfferAvailable, OfferPopupShown,
            OfferPopupPressed, ShopScreenShown, ShopPurchaseStarted, ShopPurchaseAdded,
            ShopPurchaseRestored, MissionsScreenShown, MissionsMissionAdded, MissionsMissionCompleted,
            MissionsMissionCollected, RemoteConfigReceived, InstantBuyPopupShown, InstantBuyPopupPressed,
            AdsAdWatched, AdsAdStarted, AdsAdFailed, AdsAdOffered,
            PiggyScreenShown, PiggyPiggyAvailable, PiggyPiggyPurchased, EnergyPopupShown,
            EnergyPopupPressed};

        // Where the shop was opened from.
        static constexpr const char* ShopOpenedFromCurrencyPlate = "CURRENCY_PLATE";
        // The upper-case origins describe how the shop was opened, and PurchaseOrigins below
        // describes where a purchase began. "NO_MONEY_POPUP" here and "no_money_popup" there are
        // different texts for different parameters and must not be interchanged.
        static constexpr const char* ShopOpenedFromNoMoneyPopup = "NO_MONEY_POPUP";
        static constexpr const char* ShopOpenedFromMainMenuShop = "MAIN_MENU_SHOP";
        static constexpr const char* ShopOpenedFromMainMenuGacha = "MAIN_MENU_GACHA";
        // The text says only "QUOG_SELECT_GACHA"; that the chosen quog was unavailable is told by
        // the C++ name alone.
        static constexpr const char* ShopOpenedFromQuogSelectScreenUnavailableQuog = "QUOG_SELECT_GACHA";
        // The shop's own tab bar.
        static constexpr const char* ShopOpenedFromShopItself = "SHOP_ITSELF";
    };

    // The "from" of real-money purchases.
    struct PurchaseOrigins {
        // The trailing underscore belongs to the C++ name only and is absent from the text.
        static constexpr const char* ShopItem_ = "shop_item";
        static constexpr const char* OfferShopItem = "offer_shop_item";
        static constexpr const char* OfferPopup_ = "offer_popup";
        static constexpr const char* NoMoneyPopup_ = "no_money_popup";
        static constexpr const char* PiggyBankPopup_ = "pb_popup";
    };

    // Why a currency was gained.
    struct PurchaseReasons {
        static constexpr const char* HardCurrencyBuyStreak = "buy_streak";
        static constexpr const char* Debug = "debug";
        static constexpr const char* MissionCollect = "mission_collect";
        static constexpr const char* BattleRewards = "battle_reward";
        static constexpr const char* MilestoneUnlocked = "milestone_unlocked";
        static constexpr const char* UpgradeQPGain = "upgrade_qp_gain";
        static constexpr const char* ShopPurchase = "shop_purchase";
        // The same text as PurchaseOrigins::OfferPopup_, but passed as a reason for a gain, not as
        // the origin of a purchase. Keep the two constants apart so that either can change alone.
        static constexpr const char* OfferPopupPurchase = "offer_popup";
        static constexpr const char* RewardedAds = "rewarded_ads";
        static constexpr const char* PiggyBank = "piggybank";
    };

    // Goes beside a reason when a currency is gained, as the purchaseType argument of
    // OnCurrencyGained. Reason and type are separate: "debug" exists in both groups, and a debug
    // gain can name it in each.
    struct PurchaseTypes {
        static constexpr const char* Debug = "debug";
        static constexpr const char* Free = "free";
        static constexpr const char* Paid = "paid";
    };

    // Why a currency was spent.
    struct SpendReasons {
        static constexpr const char* UpgradeQuog = "upgrade_quog";
        // A gacha roll is reported as "quog_gacha", which differs from both gacha texts among the
        // shop origins.
        static constexpr const char* GachaRoll = "quog_gacha";
        static constexpr const char* EnergyRefill = "energy_refill";
        static constexpr const char* DailyMissionRefresh = "daily_mission_refresh";
    };

    // The spending counterpart of PurchaseTypes, with the same three texts today. Nothing ties the
    // two structs together, so a text changed in one stays as it was in the other.
    struct SpendTypes {
        static constexpr const char* Debug = "debug";
        static constexpr const char* Free = "free";
        static constexpr const char* Paid = "paid";
    };
};
// NOLINTEND(readability-identifier-naming)

} // namespace Tarvik

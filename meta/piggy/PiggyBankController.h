#pragma once
// The piggy bank: every first place adds the tier's gain (creature points the player cannot
// spend) until the bank is full; a full bank can be bought with real money for its content
// and starts over on the next tier, or expires after the tier's time and falls back to the
// first tier. It becomes active after a number of non-tutorial matches.
//
// The bank is saved under "piggy_progress" at every change. Its expiry is countdown
// TimerId::PiggyBank, rebuilt from the saved date at creation; the reminder before the
// expiry goes through ServiceHooks (absent: skipped). The purchase itself pays through the
// shop's transaction: the payout credits the tier's capacity and resets the bank there.
//
// [SECTION] saved bank
// [SECTION] instance
// [SECTION] filling and reset
// [SECTION] reminder
// [SECTION] purchase
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Subscription.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "services/store/ShopItemData.h"

namespace Tarvik {

class PiggyBankController {
public:
    // NOLINTBEGIN(readability-identifier-naming): established names
    static inline const std::string prefsPiggyDataKey = "piggy_progress";
    // NOLINTEND(readability-identifier-naming)
    static constexpr const char* kPopupTemplate = "Popups/PopupShopPiggyBank";
    // The local notification's fixed id (PiggyBankExpire).
    static constexpr int kExpireNotificationId = 5;
    static constexpr const char* kShownEvent = "PIGGY_SCREEN_SHOWN";
    static constexpr const char* kAvailableEvent = "PIGGY_PIGGY_AVAILABLE";
    static constexpr const char* kPurchasedEvent = "PIGGY_PIGGY_PURCHASED";

    // [SECTION] saved bank
    struct CurrentPiggyData {
        bool started = false;
        // None until the bank first became full.
        std::optional<engine::SystemTime> expireDate;
        int32_t missedQp = 0;
        int32_t currencyProgress = 0;

        int tier() const { return m_tier; }
        // Clamped to the configured tiers; 0 when there are none.
        void SetTier(int tier);
        // Whole seconds from now to the expiry (fraction dropped); 0 without one.
        int64_t secondsLeft() const;
        int gainsPerBattle() const;
        // 0 for a tier without configured values: such a bank is full at 0.
        int capacity() const;
        bool isFull() const { return currencyProgress >= capacity(); }
        // 1 for a bank without capacity, never NaN.
        float progressPercentage() const;
        // Between 0 and the capacity.
        void AddProgress(int points);
        // The tier's product as "<currency code> 0.00"; empty when it is not in the store.
        std::string GetPrice() const;

        std::string ToJson() const;
        // None for text that is not such a record.
        static std::optional<CurrentPiggyData> FromJson(std::string_view text);

    private:
        int32_t m_tier = 0;
    };

    // [SECTION] instance
    // Created on first use: reads (or starts) the bank, rebuilds its countdown, schedules the reminder.
    static PiggyBankController& instance();
    static bool HasInstance() { return static_cast<bool>(s_instance); }
    // Drops the controller and its listeners (tests, and the debug menu's clearing of all data).
    static void ResetForTests();
    // The first place of the progress credit and the reset after a paid purchase reach the
    // bank through these hooks; each creates the controller when needed.
    static void InstallHooks();

    // Tiers are configured and enough non-tutorial matches were played: the piggy views show.
    static bool IsActive();
    bool IsPiggyFull() const { return m_data.isFull(); }
    const CurrentPiggyData& currentPiggyData() const { return m_data; }
    const std::string& timerText() const { return m_timerText; }
    bool justFilled() const { return m_justFilled; }

    // Reports the popup shown, then opens it under the scene's "GameCanvas".
    static engine::GameObject* SpawnPiggyPopup(const std::string& from);

    // [SECTION] filling and reset
    void OnMatchEnded(bool debugFillPiggy);
    // Empties the bank on the next tier (the last one repeats) or on the first; raises PiggyReset.
    void ResetPiggy(bool advanceTier);
    void SavePiggyData() const;

    // [SECTION] reminder
    // While full: the reminder fires secondsToExpireNotification before the expiry, unless
    // that moment has passed.
    void ScheduleLocalNotifications() const;
    void CancelNotifications() const;

    // [SECTION] purchase
    // The product that buys the current tier; null when the store does not sell it.
    std::shared_ptr<const IShopItemData> CurrentProduct() const;
    // Buys the full bank through the shop. A success is reported with the bank as it was
    // when the purchase started (the payout has reset it by then); a failure schedules the
    // reminder again. `onPurchaseCallback` gets the result, unless `owner` is gone by then.
    void PurchasePiggy(std::function<void(bool)> onPurchaseCallback, const std::string& origin,
                       const engine::Component* owner = nullptr);

private:
    PiggyBankController();
    void Initialize();
    void StartCountdown(float seconds);
    void OnTimerFired(const GameEvents::TimerFired& e);
    void OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e);

    static inline std::unique_ptr<PiggyBankController> s_instance;
    CurrentPiggyData m_data;
    std::string m_timerText;
    bool m_justFilled = false;
    engine::Subscription m_timerFired;
    engine::Subscription m_timerSecondsChanged;
};

} // namespace Tarvik

#pragma once
// The game's purchase handler: starts purchases for the screens, pays out the reward pack of
// each processed purchase, shows the success and failure popups, opens and leaves the shop,
// looks up verified products and computes the anchoring the not-enough-currency popup offers.
//
// [SECTION] instance
// [SECTION] purchases
// [SECTION] payout
// [SECTION] shop scene
// [SECTION] lookups and anchoring
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogues/RewardInventory.h"
#include "core/catalogues/ShopTabId.h"
#include "core/economy/CurrencyType.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "meta/offers/OffersManager.h"
#include "services/store/ShopModule.h"

namespace Tarvik {

class ShopManager final : public APurchaseHandler {
public:
    // NOLINTBEGIN(readability-identifier-naming): established texts and keys
    static inline const std::string tabToShowPrefsKey = "show_tab_id_for_showing";
    static inline const std::string ShopPurchaseReason = "shop_purchase";
    static inline const std::string PiggyBankReason = "piggybank";
    static inline const std::string PaidType = "paid";
    // NOLINTEND(readability-identifier-naming)
    static constexpr const char* kVirusGameItemId = "quogvirus";

    struct CurrencyPack {
        std::shared_ptr<const IShopItemData> shopItemData;
        RewardItem rewardItem;
        std::shared_ptr<const RewardPack> rewardPack;
    };
    // Either pack may be absent: a lack beyond the largest pack has no covering one, the
    // largest covering pack has no better value after it.
    struct PriceAnchoringItem {
        std::optional<CurrencyPack> enoughToCover;
        std::optional<CurrencyPack> bestValue;
        float anchorPrice = 0;
        int32_t anchorReward = 0;
    };

    // [SECTION] instance
    // Created on first use (start-up): subscribes to the purchase module, then initialises it.
    static ShopManager& Instance();
    static bool HasInstance() { return static_cast<bool>(s_instance); }
    // TEST ONLY: drops the manager (and the module).
    static void ResetForTests();
    ~ShopManager() override;

    // Where the success and failure popups go (the game's popup, installed by the menus);
    // none: no popup, callbacks still run.
    static inline std::function<void(const std::string& title, const std::string& description)> s_spawnPopup;
    // The piggy bank starts over on its next tier after its purchase; installed by the bank.
    static inline std::function<void()> s_resetPiggyAfterPurchase;

    // [SECTION] purchases
    // The callback is called once, with the outcome of this purchase only, and never after
    // `owner` (when given) is destroyed. A purchase that cannot start (no product, the store
    // not ready, another purchase under way) gets false at once and leaves the waiting
    // purchase's callback alone. An offer's creature and currency (`offer`) are paid with the
    // product's pack, in the payout's commit, whenever the store delivers it.
    void Purchase(std::shared_ptr<const IShopItemData> itemData, std::function<void(bool)> onPurchaseFinishedAction,
                  const std::string& from, const std::string& offerContent = "",
                  const engine::Component* owner = nullptr,
                  const std::optional<OffersManager::OfferPurchase>& offer = std::nullopt);
    void RestorePurchases();
    const std::string& lastPurchaseFrom() const { return m_lastPurchaseFrom; }
    const std::string& lastPurchaseOfferContent() const { return m_lastPurchaseOfferContent; }
    bool HasWaitingPurchase() const { return m_waiting.has_value(); }
    static std::string FailureText(engine::PurchaseFailureReason reason);

    // [SECTION] payout
    static void Apply(const RewardItem& rewardItem);

    // [SECTION] shop scene
    void OpenShop(const std::string& openedFrom, ShopTabId tabId);
    void OnShopClosed();

    // [SECTION] lookups and anchoring
    static const RewardInventory& rewardInventory();
    static std::shared_ptr<const RewardPack> GetRewardPack(const std::string& gameItemId);
    static const VerifiedProducts& VerifiedProductList() { return ShopModule::verifiedProductList(); }
    static std::shared_ptr<const IShopItemData> GetShopItemDataFromGameItemID(const std::string& gameItemId);
    static std::shared_ptr<const IShopItemData> GetShopItemDataFromStoreItemID(const std::string& storeItemID);
    static std::vector<CurrencyPack> GetSortedCurrencyPacks(CurrencyType ct);
    static PriceAnchoringItem ComputePriceAnchoringForLack(CurrencyType ct, int32_t amount);
    // 80 % of the amount in whole hundreds (a half to even): 1250 gives 1000, 60 gives 0.
    static int32_t AnchorReward(int32_t amount);

protected:
    void AwardPurchasePayout(const std::string& gameItemId, std::function<void(bool)> onAwardingComplete) override;
    void ReportPurchaseAdded(const engine::StoreProduct& product) override;

private:
    ShopManager();
    void Initialize();
    void OnPurchaseSucceed(const std::string& productId, const std::string& gameItemId, bool isRestoredPurchase);
    void OnPurchaseFailed(const std::string& productId, const std::string& gameItemId, engine::PurchaseFailureReason reason);
    static void SpawnPopup(const std::string& title, const std::string& description);
    static void SpawnErrorPopup(const std::string& description) { SpawnPopup("Purchase failed", description); }
    // The waiting callback when the result is for its purchase (and its owner lives), cleared.
    std::function<void(bool)> TakeWaiting(const std::string& productId, const std::string& gameItemId);

    struct Waiting {
        std::string gameItemId;
        std::string storeItemId;
        std::function<void(bool)> callback;
        bool hasOwner = false;
        engine::Ref<engine::Component> owner;
    };

    static inline std::unique_ptr<ShopManager> s_instance;
    std::string m_previousSceneName;
    std::optional<Waiting> m_waiting;
    std::string m_lastPurchaseFrom;
    std::string m_lastPurchaseOfferContent;
    std::vector<engine::Subscription> m_subscriptions;
};

} // namespace Tarvik

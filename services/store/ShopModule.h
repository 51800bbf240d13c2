#pragma once
// The purchase core: owns the one purchase that may run at a time, remembers across restarts
// which game item it is for, hands each purchase the store reports processed to the game's
// handler for payout, confirms paid-out purchases to the store and announces the outcome.
//
// Exactly once: the handler's payout, the paid transaction's id and the cleared pending id
// reach the save in one preference-store commit, and a delivered transaction whose id is
// already paid is confirmed with no second payout, so a kill at any point pays each
// transaction once.
//
// [SECTION] events
// [SECTION] game side
// [SECTION] purchaser side
// [SECTION] exactly once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/sdk/StoreClient.h"
#include "engine/ui/UiEvent.h"
#include "services/store/Purchaser.h"
#include "services/store/ShopInventory.h"

namespace Tarvik {

class APurchaseHandler;

struct ShopModuleDelegates {
    using OnShopModuleInitalizedDelegate = engine::ui::UiEvent<const VerifiedProducts&>;
    using OnShopModuleInitFailedDelegate = engine::ui::UiEvent<engine::InitializationFailureReason>;
    // Product id, game item id, whether it is a restore.
    using OnPurchaseCompletedDelegate = engine::ui::UiEvent<const std::string&, const std::string&, bool>;
    using OnPurchaseFailedDelegate = engine::ui::UiEvent<const std::string&, const std::string&, engine::PurchaseFailureReason>;
    using OnShopModuleRestore = engine::ui::UiEvent<>;
    using OnShopModuleBusy = engine::ui::UiEvent<bool>;
};

class ShopModule : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "__ShopModule__";
    static inline const std::string m_pendingPurchaseProductIdPrefsKey = "shop_module_pending_purchase"; // NOLINT(readability-identifier-naming): an established name
    // The latest paid transaction ids, one a line.
    static inline const std::string kPaidTransactionsPrefsKey = "shop_module_paid_transactions";
    // Redeliveries only come for unconfirmed purchases, so a short memory is enough.
    static constexpr size_t kPaidTransactionsKept = 64;

    // [SECTION] events
    // NOLINTBEGIN(readability-identifier-naming): established names
    static ShopModuleDelegates::OnShopModuleInitalizedDelegate OnInitialized;
    static ShopModuleDelegates::OnShopModuleInitFailedDelegate OnInitializationFailed;
    static ShopModuleDelegates::OnPurchaseCompletedDelegate OnPurchaseComplete;
    static ShopModuleDelegates::OnPurchaseFailedDelegate OnPurchaseFailed;
    static ShopModuleDelegates::OnShopModuleRestore OnRestorePurchaseStarted;
    static ShopModuleDelegates::OnShopModuleRestore OnRestorePurchaseComplete;
    static ShopModuleDelegates::OnShopModuleBusy OnShopModuleBusy;
    // NOLINTEND(readability-identifier-naming)

    // [SECTION] game side
    // Where the game runs (default Android: the store branch, also on the desktop) and the
    // store it talks to; set before Initialize.
    static void SetPlatform(RuntimePlatform platform);
    static RuntimePlatform platform();
    static void SetStore(engine::StoreClient* store);
    // Creates the persistent "__ShopModule__" object and starts the store's initialisation
    // with the settings asset, or the settings given here (tests).
    static void Initialize(APurchaseHandler* purchaseHandler);
    static void SetSettings(std::optional<ShopSettings> settings);
    static ShopModule* instance() { return s_instance.Get(); }
    static bool IsInitialized();
    static bool IsBusy() { return s_isBusy; }
    // Empty before the store has verified the products.
    static const VerifiedProducts& verifiedProductList();
    const ShopSettings& shopSettings() const { return m_shopSettings; }
    // False when refused: busy, no store, or the store cannot start it (the pending item is
    // then cleared and the module is not left busy).
    static bool PurchaseProduct(const IShopItemData& item);
    static void RestorePurchases();
    static const std::string& pendingPurchaseGameItemId() { return s_pendingPurchaseGameItemId; }
    static bool isRestorePurchase() { return s_isRestorePurchase; }
    // TEST ONLY: drops the module and every listener; the statics start over.
    static void ResetForTests();

    // [SECTION] purchaser side
    void OnPurchaserInitialized(const VerifiedProducts& verifiedList);
    void OnPurchaserInitializeFailed(engine::InitializationFailureReason reason);
    void OnProcessPurchase(const engine::StoreProduct& product);
    // Paid out: confirm and announce.
    void CompletePurchase(const engine::StoreProduct& product, const std::string& gameItemId, bool isRestore);
    // The store failed it.
    void CompletePurchase(const engine::StoreProduct& product, engine::PurchaseFailureReason reason);
    // The handler could not pay it: left unconfirmed, the queue goes on, not busy.
    void PayoutFailed(const engine::StoreProduct& product);
    void StartRestoringPurchases();
    void FinishRestoringPurchases();

    // [SECTION] exactly once
    static bool IsPaid(std::string_view transactionId);
    // Inside the payout's transaction: remembers the transaction as paid and clears the
    // pending id when it was this purchase's.
    void RecordPaid(const engine::StoreProduct& product, const std::string& gameItemId);

protected:
    void OnDestroy() override;

private:
    static void SetBusy(bool value);
    // Busy while a purchase started here is open, a restore runs or purchases are queued.
    void UpdateBusy();
    // The delivery being paid was the started purchase's: that purchase is no longer open.
    void EndDelivery();
    static void SetCurrentPurchaseItem(const IShopItemData* item);
    // The verified item of that game item id whose store id is the product's.
    const IShopItemData* PendingItemFor(const engine::StoreProduct& product) const;
    const IShopItemData* TryGetNonConsumableByStoreItemId(const std::string& storeItemId) const;
    const IShopItemData* TryGetSingleByStoreItemId(const std::string& storeItemId, ProductType type) const;
    void InternalInitialize(APurchaseHandler* purchaseHandler, const ShopSettings& settings);

    static inline engine::Ref<ShopModule> s_instance;
    static inline bool s_isBusy = false;
    static inline bool s_isRestorePurchase = false;
    static inline bool s_startedPurchaseOpen = false;
    static inline std::string s_pendingPurchaseGameItemId;
    static inline RuntimePlatform s_platform = RuntimePlatform::Android;
    static inline engine::StoreClient* s_store = nullptr;
    static inline std::optional<ShopSettings> s_settings;

    ShopSettings m_shopSettings;
    std::unique_ptr<IPurchaser> m_purchaser;
    APurchaseHandler* m_purchaseHandler = nullptr;
    VerifiedProducts m_verifiedProductList;
    bool m_deliveringPending = false;
};

// The game's payout handler.
class APurchaseHandler {
public:
    virtual ~APurchaseHandler() = default;
    void Initialize(ShopModule* shopModule) { m_shopModule = engine::Ref<ShopModule>(shopModule); }
    bool IsRestore() const { return m_isRestore; }
    // Called by the module for each processed purchase.
    void ProcessPurchase(const engine::StoreProduct& product, const std::string& gameItemId, bool isRestore);

protected:
    // Pays the game item out and calls `onAwardingComplete` with success, at once or later.
    // Run at once, every preference it writes joins the commit that marks the transaction paid.
    virtual void AwardPurchasePayout(const std::string& gameItemId, std::function<void(bool)> onAwardingComplete) = 0;
    // Before every payout, restores included.
    virtual void ReportPurchaseAdded(const engine::StoreProduct& /*product*/) {}

private:
    // What one payout waits with; a store failure meanwhile cannot touch it.
    struct Wait {
        engine::StoreProduct product;
        std::string gameItemId;
        bool isRestore = false;
    };
    engine::Routine DelayThenPay(Wait wait);
    void Pay(const Wait& wait);
    void OnAwardingComplete(const Wait& wait, bool success);

    bool m_isRestore = false;
    engine::Ref<ShopModule> m_shopModule;
};

} // namespace Tarvik

#pragma once
// The store-facing half of the purchase module: declares the configured products to the
// store, verifies them against what the store knows, and hands the purchases the store
// reports processed to the module one at a time.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/StoreClient.h"
#include "services/store/ShopInventory.h"
#include "services/store/ShopItemData.h"

namespace Tarvik {

class ShopModule;
using VerifiedProducts = std::vector<std::shared_ptr<const IShopItemData>>;

class IPurchaser {
public:
    virtual ~IPurchaser() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::vector<ShopItemRuntimeData> products, ShopModule* shopModule) = 0;
    // False when the store cannot start it (not initialised, unknown or unavailable product).
    virtual bool PurchaseProduct(const std::string& productId) = 0;
    virtual void RestorePurchases() = 0;
    virtual void SetIsRestorePurchase() = 0;
    virtual void ConfirmPendingPurchase(const engine::StoreProduct& product) = 0;
    // The product stays unconfirmed (the store delivers it again at the next start); the next
    // queued purchase is handed over.
    virtual void SkipPendingPurchase(const engine::StoreProduct& product) = 0;
    virtual bool HasPendingPurchase() const = 0;
};

class Purchaser final : public IPurchaser, public engine::StoreListener {
public:
    Purchaser(engine::StoreClient& store, RuntimePlatform platform);
    ~Purchaser() override;

    bool IsInitialized() const override { return m_initialized; }
    void Initialize(std::vector<ShopItemRuntimeData> products, ShopModule* shopModule) override;
    bool PurchaseProduct(const std::string& productId) override;
    void RestorePurchases() override;
    void SetIsRestorePurchase() override;
    void ConfirmPendingPurchase(const engine::StoreProduct& product) override;
    void SkipPendingPurchase(const engine::StoreProduct& product) override;
    bool HasPendingPurchase() const override { return !m_pendingPurchase.empty(); }

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(engine::InitializationFailureReason reason) override;
    void ProcessPurchase(const engine::StoreProduct& product) override;
    void OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) override;

private:
    bool ValidateProductList();
    template <class Record>
    bool BuildVerifiedProductList(const std::map<std::string, std::string>* details);
    void TryProcessNextPendingPurchase();
    void StartProcessingStep();
    void EndRestoreLater();

    engine::StoreClient& m_store;
    RuntimePlatform m_platform;
    bool m_initialized = false;
    ShopModule* m_shopModule = nullptr;
    VerifiedProducts m_verifiedProductList;
    std::vector<ShopItemRuntimeData> m_inputProductList;
    std::deque<engine::StoreProduct> m_pendingPurchase;
    std::map<std::string, std::string> m_productIdsAddedToStore;
    bool m_startedRestoreProcess = false;
    bool m_isProcessPurchaseStepRunning = false;
};

} // namespace Tarvik

/*
 * Declares the configured products to the store, keeps those the store knows as verified records,
 * and passes reported purchases to the shop module one by one. A reported purchase joins a queue;
 * a frame later the front is handed to the module, and the module's confirm or skip removes it and
 * hands over the next. One flag tells that this step is running, another that a restore is open,
 * and the restore ends once the queue is found empty. Initialize has to come first, since it sets
 * the module that receives the answers.
 */
#include "services/store/Purchaser.h"

#include "core/util/U.h"
#include "services/store/ShopModule.h"

namespace Tarvik {
namespace {
constexpr const char* kPrefix = "[Purchaser] ";

// The callback is taken by value, so it lives in the coroutine's own frame and outlasts the
// caller's temporary.
engine::Routine AfterOneFrame(std::function<void()> then) {
    co_await engine::NextFrame();
    then();
}
} // namespace

Purchaser::Purchaser(engine::StoreClient& store, RuntimePlatform platform) : m_store(store), m_platform(platform) {}

// The store holds this object as its listener from Initialize on, so it has to let go before the
// object is gone.
Purchaser::~Purchaser() { m_store.Detach(this); }

// Once the store has answered, a further call ignores the new products and reports the list
// already verified to the given module.
void Purchaser::Initialize(std::vector<ShopItemRuntimeData> products, ShopModule* shopModule) {
    m_shopModule = shopModule;
    if (m_initialized) {
        m_shopModule->OnPurchaserInitialized(m_verifiedProductList);
        return;
    }
    U::Log(std::string(kPrefix) + "Initialize");
    m_inputProductList = std::move(products);
    m_verifiedProductList.clear();
    m_verifiedProductList.reserve(m_inputProductList.size());
    std::vector<std::pair<std::string, ProductType>> declared;
    // emplace fails on a repeated store id, so each id is declared once. Two items sharing one id
    // give one declaration, yet both stay in the input list and both can be verified.
    for (const auto& product : m_inputProductList)
        if (m_productIdsAddedToStore.emplace(product.storeItemId(), "").second)
            declared.emplace_back(product.storeItemId(), product.productType());
    m_store.Initialize(std::move(declared), this);
}

void Purchaser::OnInitialized() {
    // Set before the check and whatever its result: it says that the store answered, not that a
    // product was verified.
    m_initialized = true;
    const bool success = ValidateProductList();
    U::Log(std::string(kPrefix) + "OnInitialized :: success = " + (success ? "True" : "False") +
           " :: Verified Product count: " + std::to_string(m_verifiedProductList.size()) +
           " :: in store: " + std::to_string(m_store.ProductCount()) +
           " :: original list: " + std::to_string(m_inputProductList.size()));
    if (!m_shopModule) return;
    if (success)
        m_shopModule->OnPurchaserInitialized(m_verifiedProductList);
    else
        m_shopModule->OnPurchaserInitializeFailed(engine::InitializationFailureReason::NoProductsAvailable);
}

bool Purchaser::ValidateProductList() {
    // Each platform supplies its own map from store id to detail text, and the record type chosen
    // with it knows how to read that text.
    switch (m_platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxEditor: {
        // Every configured product counts as known.
        std::map<std::string, std::string> known(m_productIdsAddedToStore);
        return BuildVerifiedProductList<ShopItemRuntimeDataNotSupported>(&known);
    }
    case RuntimePlatform::IPhonePlayer: {
        const auto details = m_store.AppleProductDetails();
        return BuildVerifiedProductList<ShopItemRuntimeDataIOS>(&details);
    }
    case RuntimePlatform::Android: {
        const auto details = m_store.GooglePlayProductJson();
        return BuildVerifiedProductList<ShopItemRuntimeDataAndroid>(&details);
    }
    default: U::LogError("Unsupported platform! :: " + engine::EnumName(m_platform)); return false;
    }
}

// Keeps the configured order and drops, with an error, the products the store does not know. One
// match is enough for success: of three configured products with two known, the list holds two and
// the result is true.
template <class Record>
bool Purchaser::BuildVerifiedProductList(const std::map<std::string, std::string>* details) {
    if (!details) {
        U::LogWarning(std::string(kPrefix) + "Product dictionary is null!");
        return false;
    }
    for (const auto& product : m_inputProductList) {
        const auto it = details->find(product.storeItemId());
        if (it == details->end()) {
            U::LogError(product.gameItemId() + " doesn't have a valid storeId! :: " + product.storeItemId());
            continue;
        }
        auto record = std::make_shared<Record>();
        record->SetData(product, it->second);
        m_verifiedProductList.push_back(std::move(record));
    }
    return !m_verifiedProductList.empty();
}

// True means only that the request went to the store. The outcome arrives later through
// ProcessPurchase or OnPurchaseFailed.
bool Purchaser::PurchaseProduct(const std::string& productId) {
    if (!m_initialized) {
        U::LogWarning(std::string(kPrefix) + "BuyProductID FAIL. Not initialized.");
        return false;
    }
    const engine::StoreProduct* product = m_store.FindProduct(productId);
    if (!product) {
        U::LogWarning(std::string(kPrefix) + "BuyProductID: FAIL. Not purchasing product, not found");
        return false;
    }
    if (!product->availableToPurchase) {
        U::LogWarning(std::string(kPrefix) + "BuyProductID: FAIL. Not purchasing product, not available for purchase");
        return false;
    }
    U::Log(std::string(kPrefix) + "Purchasing product asychronously: '" + productId + "'");
    m_store.InitiatePurchase(productId);
    return true;
}

void Purchaser::ProcessPurchase(const engine::StoreProduct& product) {
    U::Log(std::string(kPrefix) + "ProcessPurchase :: \n id: " + product.definitionId +
           "\n type: " + engine::EnumName(product.type) + "\n enabled: " + (product.enabled ? "True" : "False") +
           "\n storeSpecificId: " + product.storeSpecificId +
           "\n availableToPurchase: " + (product.availableToPurchase ? "True" : "False") +
           "\n hasReceipt: " + (product.hasReceipt() ? "True" : "False") + "\n transactionID: " + product.transactionId +
           "\n isoCurrencyCode: " + product.metadata.currencyCode + "\n localizedDescription: " + product.metadata.description +
           "\n localizedPriceString: " + product.metadata.priceText + "\n localizedTitle: " + product.metadata.title);
    m_pendingPurchase.push_back(product);
    // While a step is running the purchase just waits in the queue; the answer to the one before
    // it brings its turn.
    if (!m_isProcessPurchaseStepRunning) StartProcessingStep();
}

void Purchaser::StartProcessingStep() {
    // Set before the frame's wait, so further purchases reported meanwhile join the queue without
    // starting a second step.
    m_isProcessPurchaseStepRunning = true;
    if (!m_shopModule) return;
    m_shopModule->StartRoutine(AfterOneFrame([this] { TryProcessNextPendingPurchase(); }));
}

// Hands over the front without removing it. The module must answer with ConfirmPendingPurchase or
// SkipPendingPurchase, which both come back here; until then the queue stands still.
void Purchaser::TryProcessNextPendingPurchase() {
    if (!m_pendingPurchase.empty()) {
        // A copy, because the module may confirm during the call, and that pops the front.
        const engine::StoreProduct product = m_pendingPurchase.front();
        U::Log(std::string(kPrefix) + "ProcessPurchase Reporting :: " + product.definitionId);
        if (m_shopModule) m_shopModule->OnProcessPurchase(product);
        return;
    }
    // The queue has run dry: the next reported purchase starts a new step, and an open restore can
    // end.
    m_isProcessPurchaseStepRunning = false;
    if (m_startedRestoreProcess) EndRestoreLater();
}

void Purchaser::EndRestoreLater() {
    // Cleared at once rather than after the frame, so a second caller in between does not schedule
    // another finish. The wait lets the module complete the last restored purchase before it hears
    // that the restore is over.
    m_startedRestoreProcess = false;
    if (!m_shopModule) return;
    m_shopModule->StartRoutine(AfterOneFrame([this] {
        if (m_shopModule) m_shopModule->FinishRestoringPurchases();
    }));
}

// The product handed over is the queue's front; it leaves the queue when it is confirmed,
// skipped or failed.
void Purchaser::ConfirmPendingPurchase(const engine::StoreProduct& product) {
    U::Log(std::string(kPrefix) + "ConfirmPendingPurchase :: " + product.definitionId);
    m_store.ConfirmPendingPurchase(product);
    // The front is popped only when its transaction id matches, so an answer about some other
    // purchase does not drop the one now waiting.
    if (!m_pendingPurchase.empty() && m_pendingPurchase.front().transactionId == product.transactionId)
        m_pendingPurchase.pop_front();
    TryProcessNextPendingPurchase();
}

// Differs from confirming only in that the store is not told, so the transaction stays open there.
void Purchaser::SkipPendingPurchase(const engine::StoreProduct& product) {
    if (!m_pendingPurchase.empty() && m_pendingPurchase.front().transactionId == product.transactionId)
        m_pendingPurchase.pop_front();
    TryProcessNextPendingPurchase();
}

void Purchaser::OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) {
    U::LogWarning(std::string(kPrefix) + "OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                  "', PurchaseFailureReason: " + engine::EnumName(reason));
    if (m_shopModule) m_shopModule->CompletePurchase(product, reason);
    // A failure hands over the next queued purchase only when none is being paid out now.
    if (!m_isProcessPurchaseStepRunning) TryProcessNextPendingPurchase();
}

void Purchaser::OnInitializeFailed(engine::InitializationFailureReason reason) {
    U::LogError("OnInitializeFailed InitializationFailureReason:" + engine::EnumName(reason));
    if (m_shopModule) m_shopModule->OnPurchaserInitializeFailed(reason);
}

void Purchaser::SetIsRestorePurchase() {
    // The module calls this for every purchase that comes back unasked, and the restore answer
    // calls it too; only the first call in a run announces the start.
    if (m_startedRestoreProcess) return;
    m_startedRestoreProcess = true;
    if (m_shopModule) m_shopModule->StartRestoringPurchases();
}

void Purchaser::RestorePurchases() {
    if (!m_initialized) {
        U::Log(std::string(kPrefix) + "RestorePurchases FAIL. Not initialized.");
        return;
    }
    if (m_platform != RuntimePlatform::IPhonePlayer && m_platform != RuntimePlatform::OSXPlayer) return;
    U::Log(std::string(kPrefix) + "RestorePurchases started ...");
    m_store.RestoreTransactions([this](bool result) {
        U::Log(std::string(kPrefix) + "RestorePurchases continuing: " + (result ? "True" : "False") +
               ". If no further messages, no purchases available to restore.");
        if (!result) return;
        SetIsRestorePurchase();
        // The restored purchases come right after this answer; when none comes, the run
        // still ends once the queue is found empty.
        if (m_shopModule)
            m_shopModule->StartRoutine(AfterOneFrame([this] {
                // Restored purchases that did arrive end the run through
                // TryProcessNextPendingPurchase. The flag is tested as well, since that may
                // already have happened within this frame, and the finish must not be reported
                // twice.
                if (m_startedRestoreProcess && !m_isProcessPurchaseStepRunning && m_pendingPurchase.empty())
                    EndRestoreLater();
            }));
    });
}

} // namespace Tarvik

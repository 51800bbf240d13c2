/*
 * Runs the shop for the game: it starts purchases, has the handler pay them out, and reports the
 * results through static events. A purchase goes from PurchaseProduct to the store, returns
 * through OnProcessPurchase, is paid by the handler and is confirmed in CompletePurchase. The
 * pending game item id and a ledger of paid transaction ids are kept in the preferences, so a
 * purchase interrupted by a stop can be recognised later. A payout is recorded before the store is
 * told, and a transaction found in the ledger is confirmed without paying again. The busy flag is
 * derived from whatever is still open.
 */
#include "services/store/ShopModule.h"

#include <algorithm>
#include <sstream>

#include "core/util/U.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {
namespace {
constexpr const char* kPrefix = "[ShopModule] ";

void Info(const std::string& text) { U::Log(kPrefix + text); }
void Warn(const std::string& text) { U::LogWarning(kPrefix + text); }

// Reads the ledger that RecordPaid writes, one id per line and oldest first. The format relies on
// ids holding no line break.
std::vector<std::string> PaidTransactions() {
    std::vector<std::string> ids;
    std::istringstream lines(engine::Prefs::GetString(ShopModule::kPaidTransactionsPrefsKey));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) ids.push_back(line);
    return ids;
}

std::string ListText(const VerifiedProducts& list) {
    std::string text = "Size: " + std::to_string(list.size());
    for (const auto& item : list)
        text += "\n - storeItemId: " + item->storeItemId() + " :: " + item->gameItemId() + " :: " +
                engine::EnumName(item->productType());
    return text;
}
} // namespace

// [SECTION] events

ShopModuleDelegates::OnShopModuleInitalizedDelegate ShopModule::OnInitialized;
ShopModuleDelegates::OnShopModuleInitFailedDelegate ShopModule::OnInitializationFailed;
ShopModuleDelegates::OnPurchaseCompletedDelegate ShopModule::OnPurchaseComplete;
ShopModuleDelegates::OnPurchaseFailedDelegate ShopModule::OnPurchaseFailed;
ShopModuleDelegates::OnShopModuleRestore ShopModule::OnRestorePurchaseStarted;
ShopModuleDelegates::OnShopModuleRestore ShopModule::OnRestorePurchaseComplete;
ShopModuleDelegates::OnShopModuleBusy ShopModule::OnShopModuleBusy;

// [SECTION] game side

void ShopModule::SetPlatform(RuntimePlatform platform) { s_platform = platform; }
RuntimePlatform ShopModule::platform() { return s_platform; }
// Takes effect at the next Initialize, which builds the purchaser; null selects
// StoreClient::Instance().
void ShopModule::SetStore(engine::StoreClient* store) { s_store = store; }

// Without settings given here, Initialize loads them from the asset each time it is called.
void ShopModule::SetSettings(std::optional<ShopSettings> settings) { s_settings = std::move(settings); }

// The component is created on the first call only, but each call configures it again and, if there
// is an inventory, builds a new purchaser.
void ShopModule::Initialize(APurchaseHandler* purchaseHandler) {
    if (!s_instance) {
        engine::GameObject* object = engine::GameObject::Create(std::string(kObjectName));
        s_instance = engine::Ref<ShopModule>(object->AddComponent<ShopModule>());
        engine::DontDestroyOnLoad(object);
    }
    s_instance->InternalInitialize(purchaseHandler, s_settings ? *s_settings : ShopSettings::Load());
}

void ShopModule::InternalInitialize(APurchaseHandler* purchaseHandler, const ShopSettings& settings) {
    Info("InternalInitialize");
    // Brings back the id of a purchase begun in an earlier run, so that its late delivery can be
    // matched to the item the player chose.
    s_pendingPurchaseGameItemId = engine::Prefs::GetString(m_pendingPurchaseProductIdPrefsKey, "");
    m_shopSettings = settings;
    if (!m_shopSettings.inventory) {
        m_purchaser.reset();
        OnPurchaserInitializeFailed(engine::InitializationFailureReason::NoProductsAvailable);
        U::LogError("It seems inventory is not configured, or not linked. Please click here and check");
        return;
    }
    // The assignment destroys an earlier purchaser, which detaches itself from the store; the new
    // one registers only in its Initialize below.
    m_purchaser = std::make_unique<Purchaser>(s_store ? *s_store : engine::StoreClient::Instance(), s_platform);
    // The desktop plays the Android branch, so its products are the Google Play ones.
    const AppStore store = s_platform == RuntimePlatform::IPhonePlayer || s_platform == RuntimePlatform::OSXPlayer
                               ? AppStore::AppleAppStore
                               : AppStore::GooglePlay;
    auto products = m_shopSettings.inventory->GetItemsForStore(store);
    m_purchaseHandler = purchaseHandler;
    // The handler is connected before the store is contacted, so purchases the store reports find
    // it ready.
    if (m_purchaseHandler) m_purchaseHandler->Initialize(this);
    m_purchaser->Initialize(std::move(products), this);
}

// True once the store has answered, even if no product was verified.
bool ShopModule::IsInitialized() { return s_instance && s_instance->m_purchaser && s_instance->m_purchaser->IsInitialized(); }

// The static empty list gives callers a valid reference when there is no instance. Items belong to
// the list through shared pointers, so one that is kept across a new initialisation needs its own
// copy of the pointer.
const VerifiedProducts& ShopModule::verifiedProductList() {
    static const VerifiedProducts none;
    return s_instance ? s_instance->m_verifiedProductList : none;
}

// One purchase at a time: a busy shop refuses. True means the store was asked; the result follows
// through OnPurchaseComplete or OnPurchaseFailed, or the purchase is left unconfirmed when its
// payout fails.
bool ShopModule::PurchaseProduct(const IShopItemData& item) {
    if (s_isBusy) {
        Warn("Trying to start a purchase while another purchase is taking place. :: " + s_pendingPurchaseGameItemId);
        return false;
    }
    if (!IsInitialized()) {
        Warn("Purchase refused: the store is not initialised :: " + item.gameItemId());
        return false;
    }
    Info("InternalPurchaseProduct :: storeItemid: " + item.storeItemId() + " :: gameItemId: " + item.gameItemId());
    // The id is saved before the store is asked. If the game stops in between, the next run can
    // still tell which item the purchase was for.
    SetCurrentPurchaseItem(&item);
    s_startedPurchaseOpen = true;
    SetBusy(true);
    if (!s_instance->m_purchaser->PurchaseProduct(item.storeItemId())) {
        // The store would never answer it: nothing may stay waiting.
        SetCurrentPurchaseItem(nullptr);
        s_startedPurchaseOpen = false;
        // Recomputed rather than set to false, since a restore or a queued purchase may still keep
        // the shop busy.
        s_instance->UpdateBusy();
        return false;
    }
    return true;
}

void ShopModule::RestorePurchases() {
    Info("RestorePurchases");
    switch (s_platform) {
    case RuntimePlatform::Android: Warn("On Android, Purchases are restores automatically, no need for this button."); break;
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::OSXPlayer:
        if (s_instance && s_instance->m_purchaser) s_instance->m_purchaser->RestorePurchases();
        break;
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxEditor: U::Log("Restore Purchases on Editor"); break;
    default: break;
    }
}

void ShopModule::ResetForTests() {
    if (s_instance) {
        // The purchaser goes now: the store it talks to may be reset next.
        s_instance->m_purchaser.reset();
        engine::World::Get().Destroy(s_instance->gameObject());
    }
    s_instance.Reset();
    s_isBusy = false;
    s_isRestorePurchase = false;
    s_startedPurchaseOpen = false;
    s_pendingPurchaseGameItemId.clear();
    s_platform = RuntimePlatform::Android;
    s_store = nullptr;
    s_settings.reset();
    OnInitialized.RemoveAllListeners();
    OnInitializationFailed.RemoveAllListeners();
    OnPurchaseComplete.RemoveAllListeners();
    OnPurchaseFailed.RemoveAllListeners();
    OnRestorePurchaseStarted.RemoveAllListeners();
    OnRestorePurchaseComplete.RemoveAllListeners();
    OnShopModuleBusy.RemoveAllListeners();
}

void ShopModule::OnDestroy() {
    // Only the current instance clears the reference, so destroying another component leaves it
    // intact.
    if (s_instance.Get() == this) s_instance.Reset();
}

void ShopModule::SetBusy(bool value) {
    Info(std::string("SetBusy: ") + (value ? "True" : "False"));
    // Listeners hear changes only; setting the same value again is silent.
    if (value == s_isBusy) return;
    s_isBusy = value;
    OnShopModuleBusy.Invoke(value);
}

// Busy while any of three things is open: a purchase started here, a restore, or a purchase in the
// purchaser's queue. Call it after changing one of them.
void ShopModule::UpdateBusy() {
    SetBusy(s_startedPurchaseOpen || s_isRestorePurchase || (m_purchaser && m_purchaser->HasPendingPurchase()));
}

// Closes the started purchase if the delivery that is ending was its own; a restored or late one
// leaves it open. This goes by the flag set in OnProcessPurchase, because RecordPaid has by then
// cleared the pending id that could have told.
void ShopModule::EndDelivery() {
    if (m_deliveringPending) s_startedPurchaseOpen = false;
    m_deliveringPending = false;
}

// Null clears the pending item. Memory and preferences are changed together, and the save is made
// at once so that the id survives a stop.
void ShopModule::SetCurrentPurchaseItem(const IShopItemData* item) {
    Info("SetCurrentPurchaseItem: " + (item ? item->gameItemId() : std::string()));
    s_pendingPurchaseGameItemId = item ? item->gameItemId() : std::string();
    engine::Prefs::SetString(m_pendingPurchaseProductIdPrefsKey, s_pendingPurchaseGameItemId);
    engine::Prefs::Save();
}

// [SECTION] purchaser side

void ShopModule::OnPurchaserInitialized(const VerifiedProducts& verifiedList) {
    Info("OnPurchaserInitialized: verifiedList: " + ListText(verifiedList));
    // Copies the pointers, so both lists share the same records and this one outlives the
    // purchaser.
    m_verifiedProductList = verifiedList;
    OnInitialized.Invoke(m_verifiedProductList);
}

void ShopModule::OnPurchaserInitializeFailed(engine::InitializationFailureReason reason) {
    U::LogError("Purchaser initialize error " + engine::EnumName(reason));
    OnInitializationFailed.Invoke(reason);
}

// Both ids must match. Several game items may share a store id, and the saved game id then tells
// which of them was bought; a delivery of another product gives null.
const IShopItemData* ShopModule::PendingItemFor(const engine::StoreProduct& product) const {
    if (s_pendingPurchaseGameItemId.empty()) return nullptr;
    for (const auto& item : m_verifiedProductList)
        if (item->gameItemId() == s_pendingPurchaseGameItemId && item->storeItemId() == product.definitionId) return item.get();
    return nullptr;
}

// Insists on exactly one match: with two items behind the same store id, nothing tells which of
// them to grant, so neither is returned.
const IShopItemData* ShopModule::TryGetNonConsumableByStoreItemId(const std::string& storeItemId) const {
    const IShopItemData* found = nullptr;
    int count = 0;
    for (const auto& item : m_verifiedProductList)
        if (item->productType() != ProductType::Consumable && item->storeItemId() == storeItemId) {
            found = item.get();
            ++count;
        }
    if (count == 1) return found;
    if (count == 0)
        U::LogError("Fatal Error! No NonConsumable item with storeId! :: " + storeItemId);
    else
        U::LogError("Fatal Error! Found more than 1 NonConsumable item with the same storeId! :: " + storeItemId);
    return nullptr;
}

// The same rule for a given type, but silent; the caller logs the failure.
const IShopItemData* ShopModule::TryGetSingleByStoreItemId(const std::string& storeItemId, ProductType type) const {
    const IShopItemData* found = nullptr;
    int count = 0;
    for (const auto& item : m_verifiedProductList)
        if (item->productType() == type && item->storeItemId() == storeItemId) {
            found = item.get();
            ++count;
        }
    return count == 1 ? found : nullptr;
}

// Decides what a delivered purchase is, in order: already paid, the pending one, a returning
// non-consumable, or a consumable completed late. Each path must end in a confirm or a skip, or
// the purchaser's queue stops at this purchase.
void ShopModule::OnProcessPurchase(const engine::StoreProduct& product) {
    Info("OnProcessPurchase :: storeItemid: " + product.definitionId + " :: gameItemId: " + s_pendingPurchaseGameItemId +
         " :: transactionID: " + product.transactionId);
    if (!m_purchaser) return;
    if (IsPaid(product.transactionId)) {
        // Paid before the game stopped, not confirmed yet: confirm only.
        Info("Already paid, confirming :: transactionID: " + product.transactionId);
        // A purchase started in this run cannot own a paid id (the store reused one, as after
        // a lost ledger): it ends as a duplicate instead of leaving its caller waiting.
        if (s_startedPurchaseOpen && PendingItemFor(product)) CompletePurchase(product, engine::PurchaseFailureReason::DuplicateTransaction);
        m_purchaser->ConfirmPendingPurchase(product);
        UpdateBusy();
        return;
    }
    std::string gameItemId;
    bool isRestore = false;
    // Noted now, while the pending id is still there; the payout clears it before EndDelivery
    // needs the answer.
    m_deliveringPending = PendingItemFor(product) != nullptr;
    if (m_deliveringPending) {
        gameItemId = s_pendingPurchaseGameItemId;
        isRestore = false;
    } else if (product.type != ProductType::Consumable) {
        // Nobody asked for it here: an earlier purchase coming back.
        const IShopItemData* item = TryGetNonConsumableByStoreItemId(product.definitionId);
        if (!item) {
            PayoutFailed(product);
            return;
        }
        gameItemId = item->gameItemId();
        isRestore = true;
        // Opens a restore run on the first such purchase; the purchaser ends the run when its
        // queue is empty.
        m_purchaser->SetIsRestorePurchase();
    } else if (const IShopItemData* item = TryGetSingleByStoreItemId(product.definitionId, ProductType::Consumable)) {
        // Bought earlier and completed by the store only now.
        gameItemId = item->gameItemId();
        isRestore = false;
    } else {
        U::LogError("Fatal Error! Processing a Purchase for: " + product.definitionId + " but we don't know what is the gameId");
        PayoutFailed(product);
        return;
    }
    // Late and returning purchases did not pass through PurchaseProduct, so busy may not be set
    // yet.
    SetBusy(true);
    if (m_purchaseHandler)
        m_purchaseHandler->ProcessPurchase(product, gameItemId, isRestore);
    else
        PayoutFailed(product);
}

// Called once the payout is committed. If the purchaser is gone, the ledger still holds the
// transaction, and a later delivery is only confirmed.
void ShopModule::CompletePurchase(const engine::StoreProduct& product, const std::string& gameItemId, bool isRestore) {
    Info("CompletePurchase :: storeItemid: " + product.definitionId + " :: gameItemId: " + gameItemId);
    if (!m_purchaser) return;
    // Must come before the confirm, which may deliver the next purchase within the call and set
    // the delivery flag anew; clearing it afterwards would lose that purchase's mark.
    EndDelivery();
    // Confirming hands over the next queued purchase at once; busy follows what is left.
    m_purchaser->ConfirmPendingPurchase(product);
    UpdateBusy();
    // If the next purchase is also paid within the confirm, its completion event fires before this
    // one.
    OnPurchaseComplete.Invoke(product.definitionId, gameItemId, isRestore);
}

void ShopModule::CompletePurchase(const engine::StoreProduct& product, engine::PurchaseFailureReason reason) {
    Warn("OnPurchaseFailed :: storeItemid: " + product.definitionId + " :: gameItemId: " + s_pendingPurchaseGameItemId +
         " :: reason: " + engine::EnumName(reason));
    // The failure belongs to the pending purchase only when it is that product's.
    std::string gameItemId;
    const bool ownsPending = PendingItemFor(product) != nullptr;
    if (ownsPending) {
        gameItemId = s_pendingPurchaseGameItemId;
        // Clears the saved id too, so a later delivery of the same product is not taken for this
        // failed purchase.
        SetCurrentPurchaseItem(nullptr);
        s_startedPurchaseOpen = false;
    } else {
        // For a purchase that is not the pending one, the first verified item with the store id
        // supplies the game id; it stays empty when there is none.
        for (const auto& item : m_verifiedProductList)
            if (item->storeItemId() == product.definitionId) {
                gameItemId = item->gameItemId();
                break;
            }
    }
    UpdateBusy();
    OnPurchaseFailed.Invoke(product.definitionId, gameItemId, reason);
}

// Leaves the purchase unconfirmed and moves on to the next. RecordPaid may have cleared the
// pending id in memory, which a rollback of the preferences does not undo, so the id is read back
// from them.
void ShopModule::PayoutFailed(const engine::StoreProduct& product) {
    Warn("Payout failed, left unconfirmed :: storeItemid: " + product.definitionId + " :: transactionID: " + product.transactionId);
    // A payout that threw was rolled back, the pending id with it.
    s_pendingPurchaseGameItemId = engine::Prefs::GetString(m_pendingPurchaseProductIdPrefsKey, "");
    if (!m_purchaser) return;
    EndDelivery();
    m_purchaser->SkipPendingPurchase(product);
    UpdateBusy();
}

void ShopModule::StartRestoringPurchases() {
    Info("StartRestoringPurchases");
    s_isRestorePurchase = true;
    SetBusy(true);
    OnRestorePurchaseStarted.Invoke();
}

void ShopModule::FinishRestoringPurchases() {
    Info("FinishRestoringPurchases");
    // The purchaser calls this after its queue has emptied, but busy stays on if a purchase
    // started here is still open.
    s_isRestorePurchase = false;
    UpdateBusy();
    OnRestorePurchaseComplete.Invoke();
}

// [SECTION] exactly once

bool ShopModule::IsPaid(std::string_view transactionId) {
    // An empty id identifies no transaction, so it counts as unpaid; RecordPaid does not store one
    // either.
    if (transactionId.empty()) return false;
    const auto ids = PaidTransactions();
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

// Does not save by itself: both callers in Pay hold a Prefs::Transaction, so the ledger entry and
// the cleared pending id land together.
void ShopModule::RecordPaid(const engine::StoreProduct& product, const std::string& gameItemId) {
    if (!product.transactionId.empty()) {
        auto ids = PaidTransactions();
        ids.push_back(product.transactionId);
        // Drops the oldest ids beyond the limit. With a limit of 3, adding D to A, B, C erases A
        // and keeps B, C, D.
        if (ids.size() > kPaidTransactionsKept) ids.erase(ids.begin(), ids.end() - kPaidTransactionsKept);
        std::string text;
        for (const auto& id : ids) text += id + "\n";
        engine::Prefs::SetString(kPaidTransactionsPrefsKey, text);
    }
    // Only the purchase the player is waiting for clears the pending id; paying a restored or late
    // one leaves it for its own delivery.
    if (gameItemId == s_pendingPurchaseGameItemId && PendingItemFor(product)) {
        s_pendingPurchaseGameItemId.clear();
        engine::Prefs::SetString(m_pendingPurchaseProductIdPrefsKey, "");
    }
}

// [SECTION] handler

void APurchaseHandler::ProcessPurchase(const engine::StoreProduct& product, const std::string& gameItemId, bool isRestore) {
    m_isRestore = isRestore;
    // Holds its own copy of the product and the id, because the payout may finish long after this
    // call has returned.
    Wait wait{product, gameItemId, isRestore};
    if (m_shopModule && m_shopModule->shopSettings().addRandomDelayOnPurchase)
        m_shopModule->StartRoutine(DelayThenPay(std::move(wait)));
    else
        Pay(wait);
}

engine::Routine APurchaseHandler::DelayThenPay(Wait wait) {
    co_await engine::RealtimeSeconds(engine::Random::Range(5.0f, 10.0f));
    Pay(wait);
}

// Pays the award and records it in one transaction, then reports the outcome. The award may answer
// within the call or later, and the outcome is shared with the callback because that can outlive
// this function. The callback also points to the handler, which must still exist when a late
// answer comes.
void APurchaseHandler::Pay(const Wait& wait) {
    ReportPurchaseAdded(wait.product);
    struct Outcome {
        bool inCommit = true;
        std::optional<bool> success;
    };
    auto outcome = std::make_shared<Outcome>();
    auto done = [this, outcome, wait](bool success) {
        if (outcome->success) return; // a payout answers once
        outcome->success = success;
        // While the commit is open, success is only recorded; reporting it waits until the
        // transaction has closed.
        if (outcome->inCommit) {
            if (success && m_shopModule) m_shopModule->RecordPaid(wait.product, wait.gameItemId);
            return;
        }
        // A payout that answers later commits the paid marks on their own.
        if (success && m_shopModule) {
            // The inner block closes this transaction before OnAwardingComplete, so the paid mark
            // is in place before the store gets its confirmation.
            engine::Prefs::Transaction commit;
            m_shopModule->RecordPaid(wait.product, wait.gameItemId);
        }
        OnAwardingComplete(wait, success);
    };
    try {
        // The payout, the paid transaction and the cleared pending id: one commit.
        engine::Prefs::Transaction commit;
        AwardPurchasePayout(wait.gameItemId, done);
    } catch (const std::exception& e) {
        U::LogError(std::string(kPrefix) + "The payout of " + wait.gameItemId + " failed: " + e.what());
        // Overrides a success the payout gave before it threw, since its record was rolled back
        // too. It also makes any later answer count as a repeat.
        outcome->success = false;
    }
    outcome->inCommit = false;
    // No value yet means that the payout will answer later, and the callback then does the
    // reporting. Reporting only after the commit means that a stop in between leaves a paid
    // transaction which the next delivery just confirms.
    if (outcome->success) OnAwardingComplete(wait, *outcome->success);
}

// Either way the module answers the purchaser, which moves the queue on: success confirms the
// purchase, failure skips it.
void APurchaseHandler::OnAwardingComplete(const Wait& wait, bool success) {
    if (!m_shopModule) return;
    if (success)
        m_shopModule->CompletePurchase(wait.product, wait.gameItemId, wait.isRestore);
    else
        m_shopModule->PayoutFailed(wait.product);
}

} // namespace Tarvik

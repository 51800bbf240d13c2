/*
 * Runs purchases between the game's screens and ShopModule, pays out what was bought, and answers
 * price and product lookups. Purchase keeps one waiting entry, and the module's success or failure
 * event later picks it up through TakeWaiting and runs its callback. The payout is a separate
 * path: AwardPurchasePayout applies the reward pack of a game item id without looking at the
 * waiting entry, so it does not depend on a caller still being there.
 */
#include "meta/shop/ShopManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/timers/TimersManager.h"
#include "core/util/U.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/analytics/AnalyticsController.h"

namespace Tarvik {

// [SECTION] instance

ShopManager& ShopManager::Instance() {
    if (!s_instance) {
        // Stored before Initialize, so that code reached from there can call Instance() without
        // creating a second manager.
        s_instance.reset(new ShopManager());
        s_instance->Initialize();
    }
    return *s_instance;
}

void ShopManager::ResetForTests() {
    s_instance.reset();
    ShopModule::ResetForTests();
}

ShopManager::ShopManager() = default;
ShopManager::~ShopManager() = default;

void ShopManager::Initialize() {
    m_subscriptions.push_back(ShopModule::OnInitialized.AddListener([](const VerifiedProducts&) { U::Log("Shop module initialized!"); }));
    m_subscriptions.push_back(ShopModule::OnInitializationFailed.AddListener([](engine::InitializationFailureReason) {}));
    m_subscriptions.push_back(ShopModule::OnPurchaseFailed.AddListener(
        [this](const std::string& productId, const std::string& gameItemId, engine::PurchaseFailureReason reason) {
            OnPurchaseFailed(productId, gameItemId, reason);
        }));
    m_subscriptions.push_back(ShopModule::OnPurchaseComplete.AddListener(
        [this](const std::string& productId, const std::string& gameItemId, bool isRestore) {
            OnPurchaseSucceed(productId, gameItemId, isRestore);
        }));
    m_subscriptions.push_back(ShopModule::OnShopModuleBusy.AddListener([](bool) {}));
    // Comes after the listeners are added, so events raised during the module's own start are
    // already received.
    ShopModule::Initialize(this);
}

// [SECTION] purchases

void ShopManager::Purchase(std::shared_ptr<const IShopItemData> itemData, std::function<void(bool)> onPurchaseFinishedAction,
                           const std::string& from, const std::string& offerContent, const engine::Component* owner,
                           const std::optional<OffersManager::OfferPurchase>& offer) {
    // A refusal happens before m_waiting is touched, so the purchase under way keeps its callback.
    // The refused caller gets false before Purchase returns, and no purchase start is reported to
    // analytics.
    auto refuse = [&](const std::string& why, const std::string& popup) {
        U::LogWarning("The purchase cannot start: " + why);
        if (!popup.empty()) SpawnErrorPopup(popup);
        if (onPurchaseFinishedAction) onPurchaseFinishedAction(false);
    };
    if (!itemData) {
        refuse("no such product (is the store initialised?)", FailureText(engine::PurchaseFailureReason::ProductUnavailable));
        return;
    }
    if (ShopModule::IsBusy()) {
        refuse("another purchase is under way", FailureText(engine::PurchaseFailureReason::ExistingPurchasePending));
        return;
    }
    AnalyticsController::Instance().OnPurchaseStarted(itemData->gameItemId(), from, offerContent);
    // Kept for ReportPurchaseAdded, which receives only the store product and not where the
    // purchase began.
    m_lastPurchaseFrom = from;
    m_lastPurchaseOfferContent = offerContent;
    // Beside the pending game item id, for whichever delivery pays the product.
    OffersManager::KeepPendingPurchase(offer);
    // Stored before PurchaseProduct is called, so an answer that arrives during that call finds
    // its entry. The owner is held as a Ref, which lets TakeWaiting see whether it still exists.
    m_waiting = Waiting{itemData->gameItemId(), itemData->storeItemId(), std::move(onPurchaseFinishedAction), owner != nullptr,
                        engine::Ref<engine::Component>(const_cast<engine::Component*>(owner))};
    if (!ShopModule::PurchaseProduct(*itemData)) {
        // The callback is moved out and the entry cleared before it runs, so a callback that
        // starts another purchase does not have its new entry wiped. The pending offer goes too,
        // or a later delivery could pay it.
        auto callback = std::move(m_waiting->callback);
        m_waiting.reset();
        OffersManager::KeepPendingPurchase(std::nullopt);
        SpawnErrorPopup(FailureText(engine::PurchaseFailureReason::PurchasingUnavailable));
        if (callback) callback(false);
    }
}

// Hands out the waiting callback at most once, or an empty function when there is none to run. An
// event for another product, such as a late delivery, leaves the entry in place for its own
// answer.
std::function<void(bool)> ShopManager::TakeWaiting(const std::string& productId, const std::string& gameItemId) {
    if (!m_waiting) return nullptr;
    // The game item id decides when the event has one; the store's product id is compared only
    // when it is empty.
    const bool ours = gameItemId.empty() ? m_waiting->storeItemId == productId : m_waiting->gameItemId == gameItemId;
    if (!ours) return nullptr;
    Waiting waiting = std::move(*m_waiting);
    m_waiting.reset();
    // The entry is already removed here, so a vanished owner loses its callback without blocking
    // later purchases.
    if (waiting.hasOwner && !waiting.owner) return nullptr;
    return waiting.callback;
}

void ShopManager::OnPurchaseSucceed(const std::string& productId, const std::string& gameItemId, bool isRestoredPurchase) {
    if (gameItemId.find("offer") == std::string::npos) SpawnPopup("Purchase succeeded!", "The purchase was completed successfuly.");
    // A restored purchase does not answer a Purchase call, so it leaves a waiting callback
    // untouched, even one for the same product.
    if (isRestoredPurchase) return;
    if (auto callback = TakeWaiting(productId, gameItemId)) callback(true);
}

void ShopManager::OnPurchaseFailed(const std::string& productId, const std::string& gameItemId, engine::PurchaseFailureReason reason) {
    SpawnErrorPopup(FailureText(reason));
    if (auto callback = TakeWaiting(productId, gameItemId)) callback(false);
}

std::string ShopManager::FailureText(engine::PurchaseFailureReason reason) {
    using R = engine::PurchaseFailureReason;
    switch (reason) {
    case R::PurchasingUnavailable: return "Purchasing unavailable";
    case R::ExistingPurchasePending: return "Existing purchase pending";
    case R::ProductUnavailable: return "Product unavailable";
    case R::SignatureInvalid: return "Signature invalid";
    case R::UserCancelled: return "User cancelled";
    case R::PaymentDeclined: return "Payment declined";
    case R::DuplicateTransaction: return "Duplicate transaction";
    case R::Unknown: return "Unknown";
    }
    // Reached only by a value outside the listed cases. The switch has no default, which lets
    // compilers warn when a new reason is added without a text.
    return "Unknown";
}

void ShopManager::SpawnPopup(const std::string& title, const std::string& description) {
    // The popup is opened through a hook; while none is set, messages are dropped and the purchase
    // goes on.
    if (s_spawnPopup) s_spawnPopup(title, description);
}

void ShopManager::RestorePurchases() {
    ShopModule::RestorePurchases();
    AnalyticsController::Instance().OnRestoredPurchase();
}

void ShopManager::ReportPurchaseAdded(const engine::StoreProduct& product) {
    AnalyticsController::Instance().OnPurchaseAdded(product.definitionId, product.receipt, m_lastPurchaseFrom,
                                                    m_lastPurchaseOfferContent);
}

// [SECTION] payout

void ShopManager::AwardPurchasePayout(const std::string& gameItemId, std::function<void(bool)> onAwardingComplete) {
    const auto pack = GetRewardPack(gameItemId);
    if (!pack) {
        U::LogError("No reward pack for the game item " + gameItemId + ": the purchase is left unconfirmed");
        onAwardingComplete(false);
        return;
    }
    // A level of 0 or more counts as already owned. The pack's items are then skipped, but the
    // payout still reports true, so the purchase is not left open.
    const bool virusOwned = gameItemId == kVirusGameItemId &&
                            MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(QuogRaceID::Virus) >= 0;
    if (!virusOwned)
        for (const RewardItem& item : pack->itemsInPack) Apply(item);
    // An offer's own creature and currency belong to the same payout.
    OffersManager::AwardPendingOffer(gameItemId);
    onAwardingComplete(true);
}

void ShopManager::Apply(const RewardItem& rewardItem) {
    MetagameInfo* meta = MetagameInfo::Instance();
    switch (rewardItem.rewardType) {
    case RewardType::Quog: meta->PlayerProgress().UpgradeQuogLevel(rewardItem.quogRaceID); break;
    case RewardType::Currency:
        meta->GetCurrencyManager().IncreaseBalance(rewardItem.currencyType, rewardItem.currencyAmount, ShopPurchaseReason, PaidType);
        break;
    case RewardType::QuogRarity: break;
    case RewardType::PiggyBank: {
        // The tier comes from the reward item, not from the bank's current state, so the amount is
        // fixed by the product bought. The key text must match PiggyTierSettings::GetCapacityKey.
        const KeyInfo capacityKey{Keys::Type::Int, "piggy." + std::to_string(rewardItem.piggyTier) + ".capacity"};
        const int capacity = LocalSettings::GetValue<int32_t>(capacityKey, 0);
        if (capacity <= 0) U::LogWarning("The piggy bank tier " + std::to_string(rewardItem.piggyTier) + " has no capacity: nothing to pay");
        // A missing or negative capacity credits 0, and the bank is still reset below.
        meta->GetCurrencyManager().IncreaseBalance(CurrencyType::QuogPoints, std::max(0, capacity), PiggyBankReason, PaidType);
        if (s_resetPiggyAfterPurchase) s_resetPiggyAfterPurchase();
        // The reset has just moved the bank to its next tier. A countdown left running would fire
        // later and send it back to the first.
        TimersManager::Instance()->StopTimer(TimerId::PiggyBank);
        break;
    }
    }
}

// [SECTION] shop scene

void ShopManager::OpenShop(const std::string& openedFrom, ShopTabId tabId) {
    // Opened from inside the shop, Back still leads to where the player came from.
    if (const std::string active = engine::SceneManager::ActiveSceneName(); active != "ShopScene") m_previousSceneName = active;
    // Written before the scene is loaded, so the chosen tab is already stored when the shop scene
    // starts.
    engine::Prefs::SetInt(tabToShowPrefsKey, static_cast<int>(tabId));
    engine::SceneManager::LoadScene("ShopScene");
    AnalyticsController::Instance().OnShopOpened(openedFrom, tabId);
}

void ShopManager::OnShopClosed() {
    // Used once: a shop entered later without OpenShop leads to stage selection.
    const std::string previous = std::exchange(m_previousSceneName, {});
    engine::SceneManager::LoadScene(previous.empty() ? "StageSelectScene" : previous);
}

// [SECTION] lookups and anchoring

const RewardInventory& ShopManager::rewardInventory() { return QuogAssetsDatabase::Instance()->rewardInventory; }

std::shared_ptr<const RewardPack> ShopManager::GetRewardPack(const std::string& gameItemId) {
    return rewardInventory().FindItemWithID(gameItemId);
}

// Null when no verified product has the id, which includes the time before the store has delivered
// its list. Purchase accepts that null and refuses.
std::shared_ptr<const IShopItemData> ShopManager::GetShopItemDataFromGameItemID(const std::string& gameItemId) {
    for (const auto& item : VerifiedProductList())
        if (item->gameItemId() == gameItemId) return item;
    return nullptr;
}

std::shared_ptr<const IShopItemData> ShopManager::GetShopItemDataFromStoreItemID(const std::string& storeItemID) {
    for (const auto& item : VerifiedProductList())
        if (item->storeItemId() == storeItemID) return item;
    return nullptr;
}

std::vector<ShopManager::CurrencyPack> ShopManager::GetSortedCurrencyPacks(CurrencyType ct) {
    std::vector<CurrencyPack> packs;
    for (const auto& product : VerifiedProductList()) {
        const auto pack = GetRewardPack(product->gameItemId());
        // Only plain packs with a single reward are comparable by amount; bundles and special
        // offers are left out.
        if (!pack || pack->itemsInPack.size() != 1 || pack->isSpecialOffer) continue;
        const RewardItem& item = pack->itemsInPack.front();
        if (item.rewardType == RewardType::Currency && item.currencyType == ct) packs.push_back({product, item, pack});
    }
    // The stable sort keeps products with equal amounts in the order of the verified list.
    // ComputePriceAnchoringForLack depends on the ascending order.
    std::stable_sort(packs.begin(), packs.end(),
                     [](const auto& a, const auto& b) { return a.rewardItem.currencyAmount < b.rewardItem.currencyAmount; });
    return packs;
}

// Takes 80% and rounds it to the nearest hundred: 1200 gives 9.6, then 10, so 1000. Small amounts
// can end at 0, as 60 does through 0.48.
int32_t ShopManager::AnchorReward(int32_t amount) {
    const float hundreds = static_cast<float>(amount) * 0.8f / 100.0f;
    return static_cast<int32_t>(std::nearbyint(hundreds)) * 100;
}

ShopManager::PriceAnchoringItem ShopManager::ComputePriceAnchoringForLack(CurrencyType ct, int32_t amount) {
    PriceAnchoringItem anchoring;
    const auto packs = GetSortedCurrencyPacks(ct);
    // The first match in ascending order is the smallest pack that covers the lack. With packs of
    // 500, 1200 and 3000 and a lack of 700, that is 1200, the best value is 3000 and the anchor
    // reward 2400.
    const auto cover = std::find_if(packs.begin(), packs.end(), [amount](const auto& p) { return p.rewardItem.currencyAmount >= amount; });
    // A lack larger than the biggest pack returns with every field unset.
    if (cover == packs.end()) return anchoring;
    anchoring.enoughToCover = *cover;
    // When the covering pack is already the largest, only enoughToCover is filled, so callers must
    // check bestValue before using the anchor values.
    if (std::next(cover) == packs.end()) return anchoring;
    anchoring.bestValue = *std::next(cover);
    const IShopItemData& best = *anchoring.bestValue->shopItemData;
    // On an editor platform the price is parsed from the product's price point text, with 0 for
    // text that does not parse; elsewhere the product's own price is used.
    anchoring.anchorPrice = IsEditorPlatform(ShopModule::platform()) ? static_cast<float>(ParsePrice(best.pricePoint()).value_or(0)) : best.price();
    anchoring.anchorReward = AnchorReward(anchoring.bestValue->rewardItem.currencyAmount);
    return anchoring;
}

} // namespace Tarvik

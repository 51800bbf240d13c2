/*
 * Keeps the balances in a map that mirrors the preference store. Counted changes go through
 * ModifyAmount, which updates the map, tells the handlers, adds to a running total and saves, in
 * that order; TryToSpend and IncreaseBalance add the analytics reports, while SetBalance and
 * EnsureQuantity bypass the totals. The map gets its keys only in the constructor, from the
 * catalogue, so later changes to a currency missing there are logged and dropped. Handlers live in
 * a shared, locked chain that the tokens reach through a weak pointer, so bank and tokens may be
 * destroyed in either order.
 */
#include "core/economy/CurrencyManager.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <vector>

#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/economy/CurrencyAnalyticsHooks.h"
#include "core/economy/INoMoneyPopup.h"
#include "core/util/U.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarvik {

struct CurrencyManager::Handler {
    explicit Handler(CurrencyChanged c) : call(std::move(c)) {}
    CurrencyChanged call;
    // Cleared when the token goes, so a delivery already under way skips it too.
    std::atomic<bool> alive{true};
};

// The chain is an immutable list that registration replaces under the lock; a delivery
// works on the list it took, so handlers added meanwhile first hear the next change.
struct CurrencyManager::HandlerChain {
    using List = std::vector<std::shared_ptr<Handler>>;
    // Held only while the list pointer is read or replaced, never while a handler runs, so a
    // handler may subscribe or drop its token without deadlocking on it.
    std::mutex lock;
    std::shared_ptr<const List> handlers = std::make_shared<const List>();

    std::shared_ptr<const List> Snapshot() {
        std::lock_guard<std::mutex> guard(lock);
        return handlers;
    }
    void Add(std::shared_ptr<Handler> handler) {
        std::lock_guard<std::mutex> guard(lock);
        auto next = std::make_shared<List>(*handlers);
        next->push_back(std::move(handler));
        handlers = std::move(next);
    }
    // Matches by address, so two registrations of the same function stay distinct; removing one
    // that is already gone changes nothing.
    void Remove(const Handler* handler) {
        std::lock_guard<std::mutex> guard(lock);
        auto next = std::make_shared<List>(*handlers);
        std::erase_if(*next, [handler](const std::shared_ptr<Handler>& h) { return h.get() == handler; });
        handlers = std::move(next);
    }
};

namespace {

// Takes 64 bits so that callers can add or subtract two ints without overflow before the check:
// 2147483647 + 10 is logged and held at 2147483647.
int ClampToInt(int64_t value, std::string_view what) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    if (value < lo || value > hi) {
        U::LogError(std::string(what) + " would leave the integer range; it is held at the limit");
        return static_cast<int>(std::clamp(value, lo, hi));
    }
    return static_cast<int>(value);
}

// A key saved as text or as a real number reads as the default whatever it holds.
bool HoldsAnotherKind(const std::string& key) {
    // Reads the key with two different defaults. A whole number gives the same answer twice, so it
    // fails one of the comparisons (a stored 0 fails the second, a stored 1 or 5 the first), while
    // another kind of value echoes 0 and then 1. An absent key would echo them too, hence HasKey.
    return engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 0) == 0 && engine::Prefs::GetInt(key, 1) == 1;
}

void AddToTotal(const std::string& key, int amount) {
    if (HoldsAnotherKind(key)) {
        U::LogError("The saved " + key + " is not a whole number; it is left as it is and not counted");
        return;
    }
    engine::Prefs::SetInt(key, ClampToInt(int64_t{engine::Prefs::GetInt(key, 0)} + amount, key));
}

// Returns a copy, so the bank owns its catalogue.
CurrencyDatabase AssetDatabaseCatalogue() {
    if (const QuogAssetsDatabase* database = QuogAssetsDatabase::Instance()) return database->CurrencyDB;
    U::LogError("No asset database: the currency bank starts without currencies");
    return {};
}

} // namespace

// ---- bank ----

CurrencyManager::CurrencyManager() : CurrencyManager(AssetDatabaseCatalogue()) {}

CurrencyManager::CurrencyManager(CurrencyDatabase catalogue)
    : m_catalogue(std::move(catalogue)), m_onCurrencyChanged(std::make_shared<HandlerChain>()) {
    for (const CurrencyInfo& info : m_catalogue.GameCurrencies) {
        const std::string key = BuildCurrencyPrefsID(info.CurrencyType);
        if (HoldsAnotherKind(key)) {
            // Kept for whoever repairs the save; nothing is paid out of a value nobody can read.
            U::LogError("The saved " + key + " is not a whole number; it is left as it is and the balance is 0 until it is");
            // Spends and gains still work on this 0 in memory, but SaveToPrefs skips the
            // currencies in this set, so those changes do not reach the saved balance.
            m_unreadableBalances.insert(info.CurrencyType);
            m_currencyBank[info.CurrencyType] = 0;
            continue;
        }
        // Only an absent key is seeded. A stored 0 is a real balance and must not be refilled at
        // the next start.
        if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, info.StartingAmount);
        m_currencyBank[info.CurrencyType] = engine::Prefs::GetInt(key, info.StartingAmount);
    }
}

CurrencyManager::~CurrencyManager() = default;

int CurrencyManager::GetStoredAmount(CurrencyType currency) const {
    const auto it = m_currencyBank.find(currency);
    if (it == m_currencyBank.end()) {
        U::LogError("The currency " + U::Text(currency) + " is not in the currency catalogue");
        return 0;
    }
    return it->second;
}

// The comparison is inclusive: a balance of 50 covers 50. A currency outside the catalogue counts
// as 0.
bool CurrencyManager::CanSpend(CurrencyType currency, int amount) const { return GetStoredAmount(currency) >= amount; }

bool CurrencyManager::TryToSpend(CurrencyType currency, int amount, const std::string& reason, const std::string& type) {
    const int have = GetStoredAmount(currency);
    const auto& hooks = CurrencyAnalyticsHooks::Installed();
    if (have >= amount) {
        // The balance, handlers and total are dealt with before the success report, so a hook that
        // reads the bank sees the state after the spend.
        ModifyAmount(currency, -amount);
        if (hooks.OnCurrencyPurchaseSucceded) hooks.OnCurrencyPurchaseSucceded(currency, reason, amount, type);
        return true;
    }
    if (hooks.OnCurrencyPurchaseLacked) hooks.OnCurrencyPurchaseLacked(currency, reason);
    // A price of 120 against a balance of 50 gives the popup 70. The subtraction runs in 64 bits
    // because a negative balance could take it past the int range.
    OpenNoMoneyPopup(currency, ClampToInt(int64_t{amount} - have, "The missing amount"));
    return false;
}

void CurrencyManager::IncreaseBalance(CurrencyType currency, int amount, const std::string& reason, const std::string& type) {
    ModifyAmount(currency, amount);
    const auto& hooks = CurrencyAnalyticsHooks::Installed();
    if (hooks.OnCurrencyGained) hooks.OnCurrencyGained(currency, amount, reason, type);
}

int CurrencyManager::ModifyAmount(CurrencyType currency, int byAmount) {
    const auto it = m_currencyBank.find(currency);
    if (it == m_currencyBank.end()) {
        U::LogError("The currency " + U::Text(currency) + " is not in the currency catalogue; its change of " +
                    std::to_string(byAmount) + " is dropped");
        return 0;
    }
    // The balance and its running total move together.
    engine::Prefs::Transaction change;
    const int oldValue = it->second;
    // Nothing stops the balance at 0 here; a caller that must not overdraw checks first, as
    // TryToSpend does.
    it->second = ClampToInt(int64_t{oldValue} + byAmount, "The balance of " + U::Text(currency));
    const int newValue = it->second;
    // The map already holds the new value, so a handler that reads the bank agrees with its
    // arguments. A handler may also change balances from here; that nested change then completes
    // before this one reaches its total.
    NotifyChanged(currency, oldValue, newValue);
    // Amounts keep their sign: spending 30 adds -30 to the spent total. A change of 0 also goes
    // there and leaves the sum as it was.
    AddToTotal(byAmount > 0 ? GetCurrencyTotalEarntKey(currency) : GetCurrencyTotalSpentKey(currency), byAmount);
    SaveToPrefs();
    // A handler may have changed the balance again; answer what the bank holds now.
    return GetStoredAmount(currency);
}

void CurrencyManager::SetBalance(CurrencyType currency, int amount) {
    U::LogWarning("SETTING BALANCE DIRECTLY, THIS SHOULD ONLY BE HAPPENING FROM DEBUG MENU");
    const auto it = m_currencyBank.find(currency);
    if (it == m_currencyBank.end()) {
        U::LogError("The currency " + U::Text(currency) + " is not in the currency catalogue; its balance is not set");
        return;
    }
    const int oldValue = it->second;
    it->second = amount;
    // Handlers are called even when the amount equals the old balance.
    NotifyChanged(currency, oldValue, amount);
    SaveToPrefs();
}

void CurrencyManager::EnsureQuantity(CurrencyType currency, int amount) {
    const auto it = m_currencyBank.find(currency);
    if (it == m_currencyBank.end()) {
        U::LogError("The currency " + U::Text(currency) + " is not in the currency catalogue; its balance is not set");
        return;
    }
    it->second = amount;
}

// Writes the whole bank and not just the currency that changed, which is how a balance set by
// EnsureQuantity reaches the store.
void CurrencyManager::SaveToPrefs() const {
    for (const auto& [currency, balance] : m_currencyBank)
        if (!m_unreadableBalances.contains(currency)) engine::Prefs::SetInt(BuildCurrencyPrefsID(currency), balance);
}

int CurrencyManager::GetTotalEarnt(CurrencyType currency) { return engine::Prefs::GetInt(GetCurrencyTotalEarntKey(currency), 0); }

int CurrencyManager::GetTotalSpent(CurrencyType currency) { return engine::Prefs::GetInt(GetCurrencyTotalSpentKey(currency), 0); }

// Both totals build on this key, so a different enum name text would cut a currency off from its
// saved balance and its totals alike.
std::string CurrencyManager::BuildCurrencyPrefsID(CurrencyType currency) { return CurrencyPrefsPrefix + engine::EnumName(currency); }

std::string CurrencyManager::GetCurrencyTotalEarntKey(CurrencyType currency) { return BuildCurrencyPrefsID(currency) + "_earnt"; }

std::string CurrencyManager::GetCurrencyTotalSpentKey(CurrencyType currency) { return BuildCurrencyPrefsID(currency) + "_spent"; }

engine::Subscription CurrencyManager::SubscribeToCurrencyChange(CurrencyChanged handler) {
    if (!handler) {
        U::LogError("An empty currency-change handler was not added");
        return {};
    }
    auto registration = std::make_shared<Handler>(std::move(handler));
    m_onCurrencyChanged->Add(registration);
    // The token may outlive the bank, which then has nothing left to remove.
    std::weak_ptr<HandlerChain> chain = m_onCurrencyChanged;
    // Neither function captures the bank itself, only the registration and the weak chain, so the
    // token can still be dropped or asked whether it is active after the bank is gone.
    return engine::Subscription(
        [chain, registration] {
            // The flag goes first: a delivery walking an older list still holds this handler, and
            // taking it out of the current list alone would not stop that call.
            registration->alive = false;
            if (auto living = chain.lock()) living->Remove(registration.get());
        },
        [chain] { return !chain.expired(); });
}

void CurrencyManager::DesubscribeToCurrencyChange(engine::Subscription& subscription) { subscription.Reset(); }

void CurrencyManager::NotifyChanged(CurrencyType currency, int oldValue, int newValue) const {
    // This reference keeps the list alive during the loop even when a handler subscribes or
    // unsubscribes and the chain moves on to a new list.
    const auto handlers = m_onCurrencyChanged->Snapshot();
    for (const auto& handler : *handlers)
        if (handler->alive) handler->call(currency, oldValue, newValue);
}

void CurrencyManager::OpenNoMoneyPopup(CurrencyType currency, int missingAmount) const {
    engine::GameObject* canvas = engine::World::Get().Find(std::string(kPopupCanvasName));
    if (!canvas) return;
    engine::GameObject* popup = engine::Resources::Instantiate(kNoMoneyPopupPath);
    if (!popup) return;
    popup->transform().SetParent(&canvas->transform(), false);
    if (INoMoneyPopup* setup = popup->GetComponentInChildren<INoMoneyPopup>(true))
        setup->Setup(currency, missingAmount);
    else
        U::LogError("The popup " + std::string(kNoMoneyPopupPath) + " has no not-enough-currency setup");
}

// The result points into the bank's own catalogue, so it must not be kept longer than the bank.
const CurrencyInfo* CurrencyManager::GetCurrencyInfo(CurrencyType currency) const {
    for (const CurrencyInfo& info : m_catalogue.GameCurrencies)
        if (info.CurrencyType == currency) return &info;
    return nullptr;
}

std::shared_ptr<const engine::SpriteAsset> CurrencyManager::GetCurrencySprite(CurrencyType currency) const {
    const CurrencyInfo* info = GetCurrencyInfo(currency);
    // Null when the currency is not in the catalogue.
    return info ? info->Sprite : nullptr;
}

int CurrencyManager::GetTextIconIndex(CurrencyType currency) const {
    const CurrencyInfo* info = GetCurrencyInfo(currency);
    return info ? info->TextIconIndex : 0;
}

std::string CurrencyManager::GetCurrencyAnalyticsID(CurrencyType currency) const {
    const CurrencyInfo* info = GetCurrencyInfo(currency);
    return info ? info->AnalyticsID : std::string();
}

} // namespace Tarvik

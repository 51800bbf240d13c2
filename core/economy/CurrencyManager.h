#pragma once
// The currency bank: the balances of the game's currencies, written through to the
// preference store after every change together with two running totals per currency
// ("currency_<Name>_earnt" sums the positive changes, "currency_<Name>_spent" the others,
// so it is 0 or negative). The meta-game object owns the one bank.
//
// Balances change on the main thread only. Change handlers may be added and removed from
// any thread; a handler whose token is gone is never called again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/catalogues/CurrencyDatabase.h"
#include "core/economy/CurrencyType.h"
#include "engine/core/Subscription.h"

namespace Tarvik {

class CurrencyManager {
public:
    static inline const std::string CurrencyPrefsPrefix = "currency_";  // NOLINT(readability-identifier-naming): an established name
    static constexpr std::string_view kNoMoneyPopupPath = "Popups/PopupNotEnoughCurrency";
    static constexpr std::string_view kPopupCanvasName = "PopupCanvas";

    // (currency, old balance, new balance)
    using CurrencyChanged = std::function<void(CurrencyType, int oldValue, int newValue)>;

    // Opaque: the registered handlers, shared with the tokens.
    struct Handler;
    struct HandlerChain;

    // Seeds every catalogue currency whose balance key is absent with its starting amount,
    // then loads the stored balances. The catalogue is the asset database's.
    CurrencyManager();
    // The same from a given catalogue.
    explicit CurrencyManager(CurrencyDatabase catalogue);
    ~CurrencyManager();
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    // 0 (logged) for a currency that is not in the catalogue.
    int GetStoredAmount(CurrencyType currency) const;
    bool CanSpend(CurrencyType currency, int amount) const;
    // Spends when the balance covers `amount`; otherwise reports the lack and, when a scene
    // object "PopupCanvas" exists, opens the not-enough-currency popup under it.
    bool TryToSpend(CurrencyType currency, int amount, const std::string& reason, const std::string& type);
    void IncreaseBalance(CurrencyType currency, int amount, const std::string& reason, const std::string& type);
    // The one path of every counted change: handlers, totals, save. Answers the new balance.
    int ModifyAmount(CurrencyType currency, int byAmount);
    // Debug menu only: no totals, no analytics.
    void SetBalance(CurrencyType currency, int amount);
    // Sets the balance in memory only (no handlers, totals, analytics or save); the next
    // counted change writes it.
    void EnsureQuantity(CurrencyType currency, int amount);
    void SaveToPrefs() const;

    static int GetTotalEarnt(CurrencyType currency);
    static int GetTotalSpent(CurrencyType currency);
    static std::string BuildCurrencyPrefsID(CurrencyType currency);
    static std::string GetCurrencyTotalEarntKey(CurrencyType currency);
    static std::string GetCurrencyTotalSpentKey(CurrencyType currency);

    // The token reads active while the bank lives; dropping it removes the handler.
    [[nodiscard]] engine::Subscription SubscribeToCurrencyChange(CurrencyChanged handler);
    // Same as subscription.Reset().
    void DesubscribeToCurrencyChange(engine::Subscription& subscription);

    // The first catalogue entry of the currency; null when there is none.
    const CurrencyInfo* GetCurrencyInfo(CurrencyType currency) const;
    std::shared_ptr<const engine::SpriteAsset> GetCurrencySprite(CurrencyType currency) const;
    std::shared_ptr<const engine::SpriteAsset> GetSprite(CurrencyType currency) const { return GetCurrencySprite(currency); }
    // 0 when the currency is not in the catalogue.
    int GetTextIconIndex(CurrencyType currency) const;
    // Empty when the currency is not in the catalogue.
    std::string GetCurrencyAnalyticsID(CurrencyType currency) const;
    const CurrencyDatabase& CurrencyDB() const { return m_catalogue; }

private:
    void NotifyChanged(CurrencyType currency, int oldValue, int newValue) const;
    void OpenNoMoneyPopup(CurrencyType currency, int missingAmount) const;

    CurrencyDatabase m_catalogue;
    std::map<CurrencyType, int> m_currencyBank;
    // Balances whose saved value is not a whole number: held in memory, never written over.
    std::set<CurrencyType> m_unreadableBalances;
    std::shared_ptr<HandlerChain> m_onCurrencyChanged;
};

} // namespace Tarvik

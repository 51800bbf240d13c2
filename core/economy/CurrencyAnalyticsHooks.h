#pragma once
// Where the currency bank reports its changes to analytics. The analytics facade installs
// these when it is created; until then (and in tests that leave them unset) the reports
// are skipped.
#include <functional>
#include <string>

#include "core/economy/CurrencyType.h"

namespace Tarvik {

struct CurrencyAnalyticsHooks {
    // A spend the balance covered: (currency, reason, amount spent, type).
    std::function<void(CurrencyType, const std::string& reason, int amount, const std::string& type)>
        OnCurrencyPurchaseSucceded;
    // A spend the balance did not cover: (currency, reason).
    std::function<void(CurrencyType, const std::string& reason)> OnCurrencyPurchaseLacked;
    // Every increase: (currency, amount, reason, type).
    std::function<void(CurrencyType, int amount, const std::string& reason, const std::string& type)> OnCurrencyGained;

    // The one set of hooks the bank calls, main thread only.
    static CurrencyAnalyticsHooks& Installed() {
        static CurrencyAnalyticsHooks hooks;
        return hooks;
    }
};

} // namespace Tarvik

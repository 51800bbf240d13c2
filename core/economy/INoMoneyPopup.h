#pragma once
// What the currency bank needs of the not-enough-currency popup: the popup component built
// from "Popups/PopupNotEnoughCurrency" implements it next to its own popup base, and the
// bank finds it on the new object by this interface.
#include "core/economy/CurrencyType.h"

namespace Tarvik {

class INoMoneyPopup {
public:
    virtual ~INoMoneyPopup() = default;
    // `missingAmount` is what the spend lacked: the price minus the balance.
    virtual void Setup(CurrencyType currency, int missingAmount) = 0;
};

} // namespace Tarvik

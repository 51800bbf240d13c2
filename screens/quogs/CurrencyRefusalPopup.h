#pragma once
// What a spend the balance does not cover shows until the shop brings its offers: the
// currency bank opens it under "PopupCanvas" with what the spend lacked, and it only says so.
// Registered at the bank's popup path only while no other popup holds it.
#include <string>

#include "core/economy/CurrencyType.h"
#include "core/economy/INoMoneyPopup.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik {

class CurrencyRefusalPopup : public SimpleTextPopup, public INoMoneyPopup {
public:
    void Setup(CurrencyType currency, int missingAmount) override;

    static std::string TitleFor(CurrencyType currency);
    // "You need <sprite=icon> amount more."
    static std::string MessageFor(CurrencyType currency, int missingAmount);
    // Builds the template at the bank's path unless something is registered there already.
    static void Register();
};

} // namespace Tarvik

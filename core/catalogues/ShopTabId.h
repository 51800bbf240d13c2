#pragma once
// The shop's tabs. The integer value is saved ("show_tab_id_for_showing");
// Shop exposes it as Shop::Tab. Named ShopTabId because ShopTab is the per-tab data asset.
#include "engine/core/EnumNames.h"

namespace Tarvik {

enum class ShopTabId : int {
    Undefined = 0,
    SoftCurrency = 1,
    HardCurrency = 2,
    QPPoints = 3,
    Offers = 4,
    QuogGacha = 5,
    PiggyBank = 6,
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::ShopTabId, {Undefined, "Undefined"}, {SoftCurrency, "SoftCurrency"},
                  {HardCurrency, "HardCurrency"}, {QPPoints, "QPPoints"}, {Offers, "Offers"},
                  {QuogGacha, "QuogGacha"}, {PiggyBank, "PiggyBank"})

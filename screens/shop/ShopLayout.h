#pragma once
// What the shop screen reads from "Shop/ShopLayout": the tabs in strip order with their
// captions, the currency blocks (which packs each shows, by a fragment of the pack's asset
// name), the look of each product card template and of each gacha entry.
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogues/ShopTabId.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "screens/shop/GachaBlock.h"

namespace Tarvik {

struct ShopTab {
    ShopTabId tabId = ShopTabId::Undefined;
    std::string tabName;
};

struct ShopCurrencyBlockInfo {
    ShopTabId tabId = ShopTabId::Undefined;
    std::string prefix;
    std::string title;
};

struct ShopCardLook {
    std::string templatePath;
    std::string icon;
    engine::Color color{1, 1, 1, 1};
};

struct ShopLayout {
    static constexpr const char* kPath = "Shop/ShopLayout";

    std::vector<ShopTab> tabs;
    std::vector<ShopCurrencyBlockInfo> currencyBlocks;
    std::vector<ShopCardLook> cards;
    engine::Vector2 cardSize{420, 560};
    float cardSpacing = 40;
    // The gacha entries' look per rarity.
    std::vector<GachaItem::VisualDescription> gachaLooks;

    // A missing asset or bad entries are logged; what is readable is kept.
    static ShopLayout Load(std::string_view path = kPath);
    // The first tab of that id; null when the layout has none.
    const ShopTab* FindTab(ShopTabId id) const;
};

} // namespace Tarvik

/*
 * Fills a product card from its store data and sends the buy click to the shop manager. Setup
 * supplies the item that a click later buys.
 */
#include "screens/shop/ShopItem.h"

#include <cmath>
#include <cstdio>

#include "meta/shop/ShopManager.h"

namespace Tarvik {

// Works in whole cents: 19.99 * 100 can fall just below 1999, and rounding brings it back, giving
// 19 and 99. The two-digit padding turns 505 cents into 5.05.
std::string ShopItem::PriceText(const std::string& currencyCode, double price) {
    // Fixed two decimals with a point, whatever the locale.
    const long long cents = std::llround(price * 100);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld.%02lld", cents / 100, std::llabs(cents % 100));
    return currencyCode + " " + digits;
}

std::string ShopItem::PriceText(const IShopItemData& item) { return PriceText(item.priceCurrencyCode(), item.price()); }

void ShopItem::Setup(std::shared_ptr<const IShopItemData> itemData) {
    m_itemData = std::move(itemData);
    // Without data the texts stay as they were.
    if (!m_itemData) return;
    const auto pack = ShopManager::GetRewardPack(m_itemData->gameItemId());
    if (engine::ui::Text* text = m_rewardText.Get()) text->SetText(pack ? pack->GetRewardString() : "");
    if (engine::ui::Text* text = m_priceText.Get()) text->SetText(PriceText(*m_itemData));
}

void ShopItem::Start() {
    if (engine::ui::Button* button = m_buyButton.Get()) m_buyClick = button->onClick().AddListener([this] { OnBuyButtonClick(); });
}

void ShopItem::OnBuyButtonClick() {
    ShopManager::Instance().Purchase(m_itemData, [](bool) {}, "shop_item", "", this);
}

} // namespace Tarvik

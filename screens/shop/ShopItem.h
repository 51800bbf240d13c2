#pragma once
// One product card of the shop: what the pack gives, the store's price and a buy button.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/store/ShopItemData.h"

namespace Tarvik {

class ShopItem : public engine::Component {
public:
    // Editor values.
    engine::Ref<engine::ui::Text> m_rewardText;
    engine::Ref<engine::ui::Text> m_priceText;
    engine::Ref<engine::ui::Button> m_buyButton;

    void Setup(std::shared_ptr<const IShopItemData> itemData);
    void OnBuyButtonClick();

    // "USD 4.99": the currency code, a blank and the price with two decimals.
    static std::string PriceText(const IShopItemData& item);
    static std::string PriceText(const std::string& currencyCode, double price);
    const std::shared_ptr<const IShopItemData>& itemData() const { return m_itemData; }

protected:
    void Start() override;
    void OnDestroy() override { m_buyClick.Reset(); }

private:
    std::shared_ptr<const IShopItemData> m_itemData;
    engine::Subscription m_buyClick;
};

} // namespace Tarvik

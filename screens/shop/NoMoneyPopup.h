#pragma once
// What a spend the balance does not cover opens (the bank creates it from
// "Popups/PopupNotEnoughCurrency" under "PopupCanvas"): what is missing, and up to three
// ways to buy it at once. Left: the smallest pack that covers the lack; middle: the next
// pack, the best value; right: the anchor, fewer units than the middle at the middle's
// price, which buys the middle's pack. A choice whose pack does not exist is not shown.
// A purchase started here closes the popup when it ends; a popup closed before that is left
// alone by the result.
#include <string>

#include "core/economy/CurrencyType.h"
#include "core/economy/INoMoneyPopup.h"
#include "services/analytics/AnalyticsController.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/shop/ShopManager.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {

class NoMoneyPopup : public SimplePopup, public INoMoneyPopup {
public:
    struct Choice {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Text> price;
        engine::Ref<engine::ui::Text> reward;
        engine::Ref<engine::ui::Button> button;
    };

    // Editor values.
    engine::Ref<engine::ui::Text> m_title;
    engine::Ref<engine::ui::Text> m_message;
    Choice m_left, m_mid, m_right;
    float m_choiceSpacing = 290;

    void Setup(CurrencyType currencyType, int lackingMoneyAmount) override;
    void OnBuyLeft();
    void OnBuyMid();
    void OnBuyRight();
    void CloseOrOkClicked() override;
    // Destroys the popup at once, reporting nothing.
    void OnCloseButtonPressed();

    static std::string TitleFor(CurrencyType currency);
    // "You need <sprite=icon> amount more."
    static std::string MessageFor(CurrencyType currency, int missingAmount);
    // The store price as shown: its currency code, a blank and two decimals (in the editors,
    // where no store runs, the configured price point).
    static std::string PriceText(const ShopManager::CurrencyPack& pack);
    // The instant-buy analytics values of an anchoring and a lack.
    static AnalyticsAnchor ForAnalytics(const ShopManager::PriceAnchoringItem& anchor);

    const ShopManager::PriceAnchoringItem& anchorData() const { return m_anchorData; }
    bool purchased() const { return m_purchased; }
    int lackingMoney() const { return m_lackingMoney; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Buy(const std::optional<ShopManager::CurrencyPack>& pack, const char* which);
    void Report(const std::string& which) const;

    ShopManager::PriceAnchoringItem m_anchorData;
    bool m_purchased = false;
    int32_t m_lackingMoney = 0;
    std::vector<engine::Subscription> m_clicks;
};

} // namespace Tarvik

/*
 * Tells the player which currency falls short and offers up to three packs that can be bought on
 * the spot. Setup runs the price anchoring for the lack, fills the texts and choices from it, and
 * reports the popup as shown. Start binds the three buy buttons, and each click goes through Buy,
 * which starts the store purchase and reports the choice. The anchoring result and the missing
 * amount are kept as members because the later clicks and reports read them, so Setup has to run
 * before a click can buy anything.
 */
#include "screens/shop/NoMoneyPopup.h"

#include "core/meta/MetagameInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "screens/shop/ShopItem.h"

namespace Tarvik {

std::string NoMoneyPopup::TitleFor(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Soft: return "Not enough coins";
    case CurrencyType::Hard: return "Not enough gems";
    case CurrencyType::QuogPoints: return "Not enough quog points";
    }
    // Reached only by a value outside the cases above; the title then names no currency.
    return "Not enough";
}

std::string NoMoneyPopup::MessageFor(CurrencyType currency, int missingAmount) {
    // The number in the sprite tag is the currency's icon index, so the text shows the icon inline
    // where a name would stand.
    return "You need <sprite=" + std::to_string(MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(currency)) +
           "> " + std::to_string(missingAmount) + " more.";
}

std::string NoMoneyPopup::PriceText(const ShopManager::CurrencyPack& pack) {
    // A pack can come without store data; its price is then left blank.
    if (!pack.shopItemData) return "";
    // No store in the editors: the configured price point.
    if (IsEditorPlatform(ShopModule::platform()))
        return pack.shopItemData->priceCurrencyCode() + " " + pack.shopItemData->pricePoint();
    return ShopItem::PriceText(*pack.shopItemData);
}

AnalyticsAnchor NoMoneyPopup::ForAnalytics(const ShopManager::PriceAnchoringItem& anchor) {
    // A pack that was not found counts as amount 0 and price 0, so the analytics record always has
    // all its fields.
    auto amount = [](const std::optional<ShopManager::CurrencyPack>& pack) { return pack ? pack->rewardItem.currencyAmount : 0; };
    auto price = [](const std::optional<ShopManager::CurrencyPack>& pack) {
        return pack && pack->shopItemData ? pack->shopItemData->price() : 0.0f;
    };
    return {amount(anchor.enoughToCover), price(anchor.enoughToCover), amount(anchor.bestValue), price(anchor.bestValue),
            anchor.anchorReward, static_cast<float>(anchor.anchorPrice)};
}

void NoMoneyPopup::Setup(CurrencyType currencyType, int lackingMoneyAmount) {
    // The bank parents the popup by its transform: stretch it over the canvas again.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        // Anchors at the parent's corners with a zero size delta make the popup exactly as large
        // as its parent, whatever size that has.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        rect->SyncTransforms();
    }
    // Everything below reads this result, and so do the buy handlers later, so it is computed
    // before any text or choice is filled.
    m_anchorData = ShopManager::ComputePriceAnchoringForLack(currencyType, lackingMoneyAmount);
    m_lackingMoney = lackingMoneyAmount;
    if (engine::ui::Text* title = m_title.Get()) title->SetText(TitleFor(currencyType));
    std::string message = MessageFor(currencyType, lackingMoneyAmount);
    // An empty product list is told apart from a list in which no pack is large enough: the first
    // means the store cannot be reached for products, the second only that this lack is too big
    // for what is on sale.
    if (ShopManager::VerifiedProductList().empty())
        message += "\nThe store is not available.";
    else if (!m_anchorData.enoughToCover)
        message += "\nNo pack on sale covers it.";
    if (engine::ui::Text* text = m_message.Get()) text->SetText(message);

    // Shows or hides one choice by whether its pack exists. For a missing pack it stops after
    // hiding the root, so the reward and price passed in may be empty strings then.
    auto fill = [](Choice& choice, const std::optional<ShopManager::CurrencyPack>& pack, const std::string& reward,
                   const std::string& price) {
        if (engine::GameObject* root = choice.root.Get()) root->SetActive(pack.has_value());
        if (!pack) return;
        if (engine::ui::Text* text = choice.reward.Get()) text->SetText(reward);
        if (engine::ui::Text* text = choice.price.Get()) text->SetText(price);
    };
    const auto& cover = m_anchorData.enoughToCover;
    const auto& best = m_anchorData.bestValue;
    // The reward and price are worked out before fill checks the pack, so each pack is tested here
    // before it is read.
    fill(m_left, cover, cover && cover->rewardPack ? cover->rewardPack->GetRewardString() : "", cover ? PriceText(*cover) : "");
    fill(m_mid, best, best && best->rewardPack ? best->rewardPack->GetRewardString() : "", best ? PriceText(*best) : "");
    const std::string icon = std::to_string(MetagameInfo::Instance()->GetCurrencyManager().GetTextIconIndex(currencyType));
    // The right choice hangs on the middle's pack, so both appear or vanish together. Only its
    // texts differ: the anchor's own reward and price, the price written with the pack's currency
    // code.
    fill(m_right, best, "<sprite=" + icon + "> " + std::to_string(m_anchorData.anchorReward),
         best && best->shopItemData ? ShopItem::PriceText(best->shopItemData->priceCurrencyCode(), m_anchorData.anchorPrice) : "");

    // The choices shown sit side by side in the middle.
    std::vector<engine::ui::RectTransform*> shown;
    // Reads the active state that fill has just set, so this has to come after all three calls.
    for (Choice* choice : {&m_left, &m_mid, &m_right})
        if (engine::GameObject* root = choice->root.Get(); root && root->activeSelf())
            shown.push_back(engine::ui::RectTransform::Require(root));
    for (size_t i = 0; i < shown.size(); ++i) {
        // Centres the row on x = 0. With a spacing of 290, three choices land at -290, 0 and 290,
        // two at -145 and 145, and a single one at 0. The height set by the template is kept.
        const float x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) * 0.5f) * m_choiceSpacing;
        shown[i]->SetAnchoredPosition({x, shown[i]->anchoredPosition().y});
    }
    AnalyticsController::Instance().OnInstantBuyPopupShown(ForAnalytics(m_anchorData), m_lackingMoney);
}

void NoMoneyPopup::Start() {
    SimplePopup::Start();
    // Each subscription is stored in m_clicks, which keeps the handler bound until OnDestroy
    // clears the list. A choice without a button is passed over.
    auto bind = [this](const Choice& choice, void (NoMoneyPopup::*handler)()) {
        if (engine::ui::Button* button = choice.button.Get())
            m_clicks.push_back(button->onClick().AddListener([this, handler] { (this->*handler)(); }));
    };
    bind(m_left, &NoMoneyPopup::OnBuyLeft);
    bind(m_mid, &NoMoneyPopup::OnBuyMid);
    bind(m_right, &NoMoneyPopup::OnBuyRight);
}

void NoMoneyPopup::OnDestroy() { m_clicks.clear(); }

void NoMoneyPopup::OnBuyLeft() { Buy(m_anchorData.enoughToCover, "left"); }
void NoMoneyPopup::OnBuyMid() { Buy(m_anchorData.bestValue, "middle"); }
void NoMoneyPopup::OnBuyRight() { Buy(m_anchorData.bestValue, "right"); }

void NoMoneyPopup::Buy(const std::optional<ShopManager::CurrencyPack>& pack, const char* which) {
    // A click on a choice without a pack, or one that comes while the popup is already closing,
    // starts no purchase and reports nothing.
    if (!pack || isClosing()) return;
    // Owned by the popup: closed before the store answers, the result passes it by.
    ShopManager::Instance().Purchase(
        pack->shopItemData,
        [this](bool) {
            // Set before closing, because CloseOrOkClicked reports "close" only while it is false;
            // the press itself is reported by Buy. The callback does not look at the result it is
            // given, so any answer closes the popup.
            m_purchased = true;
            CloseOrOkClicked();
        },
        "no_money_popup", "", this);
    Report(which);
}

void NoMoneyPopup::Report(const std::string& which) const {
    AnalyticsController::Instance().OnInstantBuyPopupPressed(ForAnalytics(m_anchorData), m_lackingMoney, which);
}

void NoMoneyPopup::CloseOrOkClicked() {
    // A second click during the closing would otherwise report "close" twice.
    if (isClosing()) return;
    if (!m_purchased) Report("close");
    SimplePopup::CloseOrOkClicked();
}

// Goes straight to Close and so bypasses the report in CloseOrOkClicked.
void NoMoneyPopup::OnCloseButtonPressed() { Close(); }

} // namespace Tarvik

/*
 * Builds the piggy bank's card for the shop and keeps it current. RegisterBlock gives the shop a
 * builder and a condition for showing it; BuildBlock lays out the card and adds the component with
 * its parts. Awake subscribes to the timer, the reset event and the buy button, then calls Setup,
 * which redraws the card from the controller. Setup runs again after a reset and after a
 * successful purchase.
 */
#include "screens/piggy/PiggyBankShopItem.h"

#include <string>

#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/piggy/PiggyBankViews.h"
#include "screens/shop/ShopBlocks.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"

namespace Tarvik {

using KEventManager::EventManager;

engine::GameObject* PiggyBankShopItem::BuildBlock() {
    using engine::ui::RectTransform;
    using engine::ui::TextAnchor;
    using B = UIBuilder;
    using Look = UISettings::FontMaterialId;
    // The root has no parent yet and is what the caller receives. The card sits centred inside it,
    // and the component lives on the card, not on the root.
    RectTransform* root = B::Stretch("PiggyBankBlock", nullptr);
    RectTransform* card = B::Place("PiggyBankCard", root, {0.5f, 0.5f}, {0, 0}, {760, 1040});
    B::AddImage(card, UIStyle::kPanelSprite, UIStyle::kPanel);
    RectTransform* ribbon = B::Place("TitleRibbon", card, {0.5f, 1}, {0, 40}, {560, 120});
    B::AddImage(ribbon, UIStyle::kButtonSprite, UIStyle::kHeader);
    B::AddText(B::Stretch("Title", ribbon, {20, 16}, {20, 6}), "Piggy bank", UIStyle::kHeadingSize, TextAnchor::MiddleCenter,
               Look::PopupTitle);
    B::AddImage(B::Place("PiggyIcon", card, {0.5f, 1}, {0, -120}, {320, 320}), PiggyBankViews::kIconSprite, UIStyle::kWhite)
        ->SetPreserveAspect(true);
    auto* reward = B::AddText(B::Place("RewardText", card, {0.5f, 1}, {0, -460}, {660, 170}), "", UIStyle::kHeadingSize,
                              TextAnchor::MiddleCenter, Look::PopupPlainText);
    // The hint and the buy button take up overlapping space at the bottom of the card. Setup shows
    // the hint only while filling and the button only when full, so they don't appear together.
    auto* hint = B::AddText(B::Place("Hint", card, {0.5f, 0}, {0, 120}, {660, 120}), "Win matches to fill it,\nthen break it!",
                            UIStyle::kBodySize, TextAnchor::MiddleCenter, Look::PopupPlainText);
    RectTransform* plate = B::Place("TimerPlate", card, {0.5f, 0}, {0, 230}, {420, 80});
    engine::ui::Text* timer = PiggyBankViews::AddTimerPlate(plate);
    engine::ui::Button* buy = B::AddButton("BuyButton", card, {0.5f, 0}, {0, 60}, {480, 150}, UIStyle::kConfirm, "");
    auto* price = B::AddText(B::Stretch("Price", buy->GetComponent<RectTransform>(), {20, 10}, {20, 0}), "", UIStyle::kButtonTextSize,
                             TextAnchor::MiddleCenter);
    price->SetAutoSize(true);
    price->SetAutoSizeRange(30, UIStyle::kButtonTextSize);
    // The parts go through the constructor because Awake already uses them; setting them after
    // AddComponent could be too late. Their order must match Parts, where the reward, timer and
    // price texts share one type.
    card->gameObject()->AddComponent<PiggyBankShopItem>(Parts{reward, plate->gameObject(), timer, buy, price, hint->gameObject()});
    return root->gameObject();
}

void PiggyBankShopItem::RegisterBlock() {
    // The condition is passed as a function, so the bank's state is read whenever it is called and
    // not fixed at registration.
    ShopBlocks::Register(ShopTabId::PiggyBank, {&PiggyBankShopItem::BuildBlock, [] { return PiggyBankController::IsActive(); }});
}

void PiggyBankShopItem::Awake() {
    EventManager& bus = EventManager::Instance();
    m_timerListener = bus.AddListener<GameEvents::TimerSecondsChanged>(this, &PiggyBankShopItem::OnTimerSecondsChanged);
    m_resetListener = bus.AddListener<GameEvents::PiggyReset>([this](const GameEvents::PiggyReset&) { Setup(); });
    if (engine::ui::Button* buy = m_parts.buyButton.Get()) m_buyClick = buy->onClick().AddListener([this] { OnBuyPressed(); });
    Setup();
}

void PiggyBankShopItem::OnDestroy() {
    m_timerListener.Reset();
    m_resetListener.Reset();
    m_buyClick.Reset();
}

// The amounts stay visible in both states, for example "450/1000" while filling. The countdown
// plate and the hint are exact opposites. A full bank without a current product shows the plate
// but neither the hint nor the buy button.
void PiggyBankShopItem::Setup() {
    const PiggyBankController& piggy = PiggyBankController::instance();
    const auto& bank = piggy.currentPiggyData();
    const bool full = piggy.IsPiggyFull();
    if (engine::ui::Text* reward = m_parts.rewardText.Get()) reward->SetText("Reward:\n<sprite=3> " + PiggyBankViews::Amounts(bank));
    if (engine::GameObject* plate = m_parts.timerPlate.Get()) plate->SetActive(full);
    if (engine::ui::Text* timer = m_parts.timerText.Get()) timer->SetText(piggy.timerText());
    if (engine::ui::Button* buy = m_parts.buyButton.Get()) buy->gameObject()->SetActive(full && piggy.CurrentProduct());
    if (engine::ui::Text* price = m_parts.priceText.Get()) price->SetText(bank.GetPrice());
    if (engine::GameObject* hint = m_parts.hint.Get()) hint->SetActive(!full);
}

void PiggyBankShopItem::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    // Only the piggy bank's timer may write here; the event also carries other timers' ticks.
    if (e.timerId != TimerId::PiggyBank) return;
    if (engine::ui::Text* timer = m_parts.timerText.Get()) timer->SetText(TimersManager::Format(e.secondsLeft, 2));
}

void PiggyBankShopItem::OnBuyPressed() {
    // The purchase may finish after the card is gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    engine::Ref<PiggyBankShopItem> self = this;
    PiggyBankController::instance().PurchasePiggy(
        [self](bool success) {
            // A failed purchase leaves the card as it was. After a success the card is redrawn
            // here, whether or not a reset event arrives as well.
            if (PiggyBankShopItem* item = self.Get(); item && success) item->Setup();
        },
        kOrigin, this);
}

} // namespace Tarvik

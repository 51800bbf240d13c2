/*
 * Builds the piggy bank popup's template and drives the live popup. RegisterTemplate stores a
 * builder that lays out both the filling view and the full view and hands their widgets over
 * through SetParts. Start fills them from the controller, then subscribes to timer ticks, bank
 * resets and the buy button. Setup is the single place that chooses between the two views, so it
 * runs at the start and again after each reset.
 */
#include "screens/piggy/PiggyBankPopup.h"

#include <string>

#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/piggy/PiggyBankViews.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik {

using KEventManager::EventManager;

// SetParts must have been called before this runs: Setup skips null parts, and the buy listener is
// added here once, only if the button is already there.
void PiggyBankPopup::Start() {
    SimplePopup::Start();
    Setup();
    EventManager& bus = EventManager::Instance();
    m_timerListener = bus.AddListener<GameEvents::TimerSecondsChanged>(this, &PiggyBankPopup::OnTimerSecondsChanged);
    m_resetListener = bus.AddListener<GameEvents::PiggyReset>([this](const GameEvents::PiggyReset&) { Setup(); });
    if (engine::ui::Button* buy = m_parts.buyButton.Get()) m_buyClick = buy->onClick().AddListener([this] { Purchase(); });
}

void PiggyBankPopup::OnDestroy() {
    m_timerListener.Reset();
    m_resetListener.Reset();
    m_buyClick.Reset();
}

// Every text is written whichever view is showing, and visibility is set separately from `full`.
// At 450/1000 the progress group shows and the content, countdown and buy button are hidden; at
// 1000/1000 it is the other way round, except that the buy button also needs a current product.
void PiggyBankPopup::Setup() {
    const PiggyBankController& piggy = PiggyBankController::instance();
    const auto& bank = piggy.currentPiggyData();
    const bool full = piggy.IsPiggyFull();
    const std::string amounts = PiggyBankViews::Amounts(bank);
    if (engine::ui::Button* buy = m_parts.buyButton.Get()) buy->gameObject()->SetActive(full && piggy.CurrentProduct());
    if (engine::ui::Text* price = m_parts.priceText.Get()) price->SetText(bank.GetPrice());
    if (engine::ui::Text* complete = m_parts.completeText.Get()) {
        complete->gameObject()->SetActive(full);
        complete->SetText("<sprite=3> " + amounts);
    }
    if (engine::GameObject* plate = m_parts.timerPlate.Get()) plate->SetActive(full);
    if (engine::ui::Text* timer = m_parts.timerText.Get()) timer->SetText(piggy.timerText());
    if (engine::GameObject* group = m_parts.progressGroup.Get()) group->SetActive(!full);
    // AddBar sets no range on the slider, so progressPercentage() has to be on the slider's
    // default scale. The value is set without notifying, since it is display and not input.
    if (engine::ui::Slider* slider = m_parts.slider.Get()) slider->SetValueWithoutNotify(bank.progressPercentage());
    if (engine::ui::Text* progress = m_parts.progressText.Get()) progress->SetText(amounts);
}

void PiggyBankPopup::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    // Ticks of other timers are ignored. The text is updated even while the plate is hidden.
    if (e.timerId != TimerId::PiggyBank) return;
    if (engine::ui::Text* timer = m_parts.timerText.Get()) timer->SetText(TimersManager::Format(e.secondsLeft, 2));
}

void PiggyBankPopup::Purchase() {
    // A press that lands while the popup is closing starts no purchase.
    if (isClosing()) return;
    // The result callback is empty because this popup does not act on it; its view changes through
    // the PiggyReset listener.
    PiggyBankController::instance().PurchasePiggy([](bool) {}, kOrigin, this);
}

void PiggyBankPopup::RegisterTemplate() {
    // The builder captures nothing and reads no bank state. Price, content, countdown and amounts
    // are created empty and get their text from Setup.
    engine::Resources::RegisterTemplate(std::string(kTemplate), [] {
        using engine::ui::RectTransform;
        using engine::ui::TextAnchor;
        using B = UIBuilder;
        const PopupTemplates::Frame frame = PopupTemplates::BuildFrame(std::string(kTemplate), {880, 1000});
        frame.title->SetText("Piggy bank");
        RectTransform* icon = B::Place("PiggyIcon", frame.area, {0.5f, 1}, {0, -110}, {300, 300});
        B::AddImage(icon, PiggyBankViews::kIconSprite, UIStyle::kWhite)->SetPreserveAspect(true);
        auto* message = B::AddText(B::Place("Message", frame.area, {0.5f, 1}, {0, -420}, {760, 150}),
                                   "Win matches to fill it with <sprite=3>.\nBreak it when it is full to keep them all!",
                                   UIStyle::kSmallSize + 4, TextAnchor::MiddleCenter, UISettings::FontMaterialId::PopupPlainText);
        message->SetAutoSize(true);
        // The upper limit equals the base size, so auto-sizing can only shrink the message, down
        // to 26, to fit its box.
        message->SetAutoSizeRange(26, UIStyle::kSmallSize + 4);

        // While filling: the bar with the amounts on it.
        RectTransform* group = B::Place("ProgressGroup", frame.area, {0.5f, 0}, {0, 140}, {680, 150});
        const PiggyBankViews::Bar bar = PiggyBankViews::AddBar(group, {680, 90});
        B::AddText(B::Place("Hint", group, {0.5f, 1}, {0, 0}, {680, 50}), "Fill it to break it", UIStyle::kSmallSize,
                   TextAnchor::MiddleCenter, UISettings::FontMaterialId::PopupPlainText);

        // Once full: the content, the countdown and the buy button.
        auto* complete = B::AddText(B::Place("CompleteText", frame.area, {0.5f, 0}, {0, 330}, {680, 90}), "", UIStyle::kHeadingSize,
                                    TextAnchor::MiddleCenter, UISettings::FontMaterialId::PopupPlainText);
        RectTransform* plate = B::Place("TimerPlate", frame.area, {0.5f, 0}, {0, 230}, {420, 80});
        engine::ui::Text* timer = PiggyBankViews::AddTimerPlate(plate);
        engine::ui::Button* buy = B::AddButton("BuyButton", frame.area, {0.5f, 0}, {0, 60}, {480, 150}, UIStyle::kConfirm, "");
        auto* price = B::AddText(B::Stretch("Price", buy->GetComponent<RectTransform>(), {20, 10}, {20, 0}), "",
                                 UIStyle::kButtonTextSize, TextAnchor::MiddleCenter);
        price->SetAutoSize(true);
        price->SetAutoSizeRange(30, UIStyle::kButtonTextSize);

        auto* popup = frame.root->gameObject()->AddComponent<PiggyBankPopup>();
        popup->SetArea(frame.area);
        popup->SetCloseButton(frame.closeButton);
        // The order must match the fields of Parts. Several neighbours have the same type, so
        // swapped texts would still compile and show up in the wrong place.
        popup->SetParts({buy, price, complete, plate->gameObject(), timer, group->gameObject(), bar.slider, bar.text});
        return frame.root->gameObject();
    });
}

} // namespace Tarvik

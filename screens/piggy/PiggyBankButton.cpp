/*
 * Builds the stage selection's piggy button and keeps its look in step with the bank. Build
 * creates the visuals and passes them to the component as Parts; Start then decides whether the
 * button is shown and, if so, subscribes to the timer and reset events. SetupPiggy redraws
 * everything from the controller, while the timer event replaces just the countdown text between
 * redraws.
 */
#include "screens/piggy/PiggyBankButton.h"

#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/piggy/PiggyBankController.h"
#include "screens/piggy/PiggyBankViews.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/widgets/AttentionMark.h"

namespace Tarvik {

using KEventManager::EventManager;

PiggyBankButton* PiggyBankButton::Build(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position) {
    using engine::ui::RectTransform;
    using engine::ui::TextAnchor;
    using B = UIBuilder;
    engine::ui::Button* button = B::AddButton("PiggyButton", parent, anchor, position, {200, 200}, {1, 0.62f, 0.76f, 1}, "");
    auto* rect = button->GetComponent<RectTransform>();
    B::AddImage(B::Stretch("Icon", rect, {30, 56}, {30, 14}), PiggyBankViews::kIconSprite, UIStyle::kWhite)->SetPreserveAspect(true);
    engine::ui::Text* caption = B::AddText(B::Place("Caption", rect, {0.5f, 0}, {0, 6}, {190, 50}), "Piggy", UIStyle::kSmallSize,
                                           TextAnchor::MiddleCenter);
    RectTransform* timer = B::Place("Timer", rect, {0.5f, 0}, {0, -30}, {230, 64});
    PiggyBankViews::AddTimerPlate(timer);
    // The badge starts out null and stays so if its template can't be instantiated. SetupPiggy
    // checks for that, and the button works without it.
    Parts parts{button, caption, timer->gameObject(), nullptr};
    if (engine::GameObject* mark = engine::Resources::Instantiate(AttentionMark::kTemplate)) {
        auto* markRect = RectTransform::Require(mark);
        markRect->SetParent(rect);
        markRect->SetAnchors({1, 1}, {1, 1});
        markRect->SetAnchoredPosition({-10, -10});
        parts.exclamation = mark->GetComponent<AttentionMark>();
        if (AttentionMark* exclamation = parts.exclamation.Get()) exclamation->SetContent("!");
    }
    // Added last, with the finished parts passed to the constructor, so the component never exists
    // without them.
    return button->gameObject()->AddComponent<PiggyBankButton>(std::move(parts));
}

void PiggyBankButton::Start() {
    if (engine::ui::Button* button = m_parts.button.Get()) m_click = button->onClick().AddListener([this] { OnPiggyClick(); });
    const bool active = PiggyBankController::IsActive();
    // With an inactive bank the button hides itself and returns before it listens to any game
    // event or reads the bank's data.
    gameObject()->SetActive(active);
    if (!active) return;
    m_timerListener = EventManager::Instance().AddListener<GameEvents::TimerSecondsChanged>(this, &PiggyBankButton::OnTimerSecondsChanged);
    // Called directly because the reset event reports later changes only; without this call the
    // built caption, timer and badge would all stay visible together.
    SetupPiggy();
    m_resetListener = EventManager::Instance().AddListener<GameEvents::PiggyReset>([this](const GameEvents::PiggyReset&) { SetupPiggy(); });
}

void PiggyBankButton::OnDestroy() {
    m_click.Reset();
    m_timerListener.Reset();
    m_resetListener.Reset();
}

// Looked up at each call instead of being stored in Parts. A missing timer object or text gives
// null, which both callers check.
engine::ui::Text* PiggyBankButton::TimerText() const {
    engine::GameObject* timer = m_parts.piggyTimer.Get();
    return timer ? timer->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

// The caption and the countdown share the button's lower edge, so exactly one of them is switched
// on: the caption while filling, the countdown and the badge when full. The countdown text is set
// in both cases, so it has a value before the first timer event.
void PiggyBankButton::SetupPiggy() {
    const PiggyBankController& piggy = PiggyBankController::instance();
    const bool full = piggy.IsPiggyFull();
    if (engine::ui::Text* text = m_parts.piggyText.Get()) text->gameObject()->SetActive(!full);
    if (engine::GameObject* timer = m_parts.piggyTimer.Get()) timer->SetActive(full);
    if (engine::ui::Text* timer = TimerText()) timer->SetText(piggy.timerText());
    if (AttentionMark* exclamation = m_parts.exclamation.Get()) exclamation->SetActive(full);
}

void PiggyBankButton::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    // The event is shared by several timers, so ticks of the others must be dropped or they would
    // overwrite this countdown.
    if (e.timerId != TimerId::PiggyBank) return;
    if (engine::ui::Text* timer = TimerText()) timer->SetText(TimersManager::Format(e.secondsLeft, 2));
}

void PiggyBankButton::OnPiggyClick() { PiggyBankController::SpawnPiggyPopup(kOrigin); }

} // namespace Tarvik

/*
 * Keeps a shop button's caption in step with the timed offer's countdown. Awake subscribes to the
 * timer events, Start sets the first caption from the time left, and from then on each tick or the
 * firing of that timer replaces it.
 */
#include "screens/shop/ShopButton.h"

#include "core/events/EventManager.h"
#include "core/timers/TimersManager.h"

namespace Tarvik {

using KEventManager::EventManager;

std::string ShopButton::LabelFor(float secondsLeft) {
    // Zero or negative time gives an empty string, and so the plain caption.
    const std::string time = secondsLeft > 0 ? TimersManager::Format(secondsLeft, 2) : "";
    return time.empty() ? kPlainText : time;
}

void ShopButton::Awake() {
    m_secondsChanged = EventManager::Instance().AddListener<GameEvents::TimerSecondsChanged>(this, &ShopButton::OnTimerSecondsChanged);
    m_fired = EventManager::Instance().AddListener<GameEvents::TimerFired>(this, &ShopButton::OnTimerFired);
}

void ShopButton::Start() {
    // The timed offer's countdown runs exactly while the offer is on.
    Show(LabelFor(static_cast<float>(TimersManager::Instance()->SecondsLeft(TimerId::TimedOfferExpire))));
}

void ShopButton::OnDestroy() {
    m_secondsChanged.Reset();
    m_fired.Reset();
}

void ShopButton::OnTimerSecondsChanged(const GameEvents::TimerSecondsChanged& e) {
    // The event covers other timers too, so the id is checked first.
    if (e.timerId == TimerId::TimedOfferExpire) Show(LabelFor(e.secondsLeft));
}

void ShopButton::OnTimerFired(const GameEvents::TimerFired& e) {
    if (e.timerId == TimerId::TimedOfferExpire) Show(kPlainText);
}

void ShopButton::Show(const std::string& text) {
    if (engine::ui::Text* label = m_text.Get()) label->SetText(text);
}

} // namespace Tarvik

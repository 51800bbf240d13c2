/*
 * Puts the missions button on a menu and keeps its badge and countdown current. Create builds the
 * look and attaches the component; Start subscribes to the mission and timer events and then draws
 * both once, since no event may come for a while. A click opens the missions popup, whose own
 * shown event comes back here to update the badge.
 */
#include "screens/missions/DailyMissionsButton.h"

#include "core/events/EventManager.h"
#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/DailyMissionsManager.h"
#include "screens/missions/DailyMissionsPopup.h"
#include "screens/missions/DailyMissionsTemplates.h"
#include "ui/popups/SimplePopup.h"
#include "ui/widgets/AttentionMark.h"

namespace Tarvik {

// The button pointer is read before the elements are moved into the component. BuildButton leaves
// the popup container and template name empty, so both are filled in here; without a container a
// click does nothing.
DailyMissionsButton* DailyMissionsButton::Create(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                                 engine::ui::RectTransform* popupsContainer) {
    Elements e = DailyMissionsTemplates::BuildButton(parent, anchor, position);
    e.popupsContainer = popupsContainer;
    e.dailyMissionTemplate = DailyMissionsPopup::kTemplate;
    engine::ui::Button* button = e.button.Get();
    auto* component = button->gameObject()->AddComponent<DailyMissionsButton>();
    component->SetElements(std::move(e));
    return component;
}

void DailyMissionsButton::Start() {
    auto& bus = KEventManager::EventManager::Instance();
    // One generic handler serves three event types, as the badge is recounted from the manager and
    // needs nothing from the event.
    const auto badge = [this](const auto&) { RefreshDailyMissionNotificationBadge(); };
    m_missionCollected = bus.AddListener<GameEvents::DailyMissionCollected>(badge);
    m_missionCompleted = bus.AddListener<GameEvents::DailyMissionCompleted>(badge);
    m_popupShown = bus.AddListener<GameEvents::DailyMissionPopupShown>(badge);
    m_timerTicked = bus.AddListener<GameEvents::TimerSecondsChanged>([this](const GameEvents::TimerSecondsChanged& e) {
        if (e.timerId == TimerId::DailyMissionsReset) RefreshTimer();
    });
    if (engine::ui::Button* button = m_elements.button.Get()) m_click = button->onClick().AddListener([this] { OnDailyMissionsClicked(); });
    RefreshDailyMissionNotificationBadge();
    RefreshTimer();
}

void DailyMissionsButton::OnDestroy() {
    m_click.Reset();
    m_timerTicked.Reset();
    m_missionCollected.Reset();
    m_missionCompleted.Reset();
    m_popupShown.Reset();
}

void DailyMissionsButton::OnDailyMissionsClicked() {
    // A popup already being destroyed does not count as open, so a quick click after closing can
    // open the next one.
    if (engine::GameObject* open = m_popup.Get(); open && !open->IsBeingDestroyed()) return; // one popup at a time
    engine::ui::RectTransform* parent = m_elements.popupsContainer.Get();
    if (!parent) return;
    m_popup = SimplePopup::Instantiate(m_elements.dailyMissionTemplate, parent->gameObject());
}

void DailyMissionsButton::RefreshDailyMissionNotificationBadge() {
    AttentionMark* mark = m_elements.attentionMark.Get();
    if (!mark) return;
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    const int completed = missions.CompletedDailyMissionsCount();
    // Completed missions take priority. With 2 completed the badge shows 2; with none completed
    // and 3 active it shows 3 before the introduction and is hidden after it. The popup marks the
    // missions as introduced before raising its shown event, so the recount on that event already
    // sees the change.
    const int shown = completed > 0 ? completed
                      : missions.AreDailyMissionsIntroduced() ? 0
                                                              : static_cast<int>(missions.GetActiveMissions(false).size());
    mark->SetActive(shown > 0);
    if (shown > 0) mark->SetContent(shown);
}

void DailyMissionsButton::RefreshTimer() {
    if (engine::ui::Text* timer = m_elements.resetTimer.Get())
        timer->SetText("Time left: " + TimersManager::Format(static_cast<float>(DailyMissionsManager::Instance()->GetResetSeconds()), 2));
}

} // namespace Tarvik

/*
 * Lists the missions as a column of plates and keeps the list and countdown in step with the
 * manager while the popup is open. Timer ticks rewrite only the texts, whereas a reset, a collect
 * or a refresh rebuilds all the plates. Each plate is placed by the container's current height,
 * which then grows to make room for the next.
 */
#include "screens/missions/DailyMissionsPopup.h"

#include "core/catalogues/WorldSettings.h"
#include "core/events/EventManager.h"
#include "core/timers/TimersManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/DailyMissionsManager.h"
#include "services/analytics/AnalyticsController.h"
#include "screens/missions/DailyMissionPlate.h"

namespace Tarvik {

void DailyMissionsPopup::Start() {
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    AnalyticsController::Instance().OnDailyMissionPopupShown();
    // Must come before the shown event at the end of Start: the menu button recounts its badge on
    // that event and reads this flag.
    missions.DailyMissionsAreIntroduced();
    SimplePopup::Start();
    Refresh();
    auto& bus = KEventManager::EventManager::Instance();
    m_timerTickedAction = bus.AddListener<GameEvents::TimerSecondsChanged>(this, &DailyMissionsPopup::OnTimerTicked);
    m_timerFiredAction = bus.AddListener<GameEvents::TimerFired>(this, &DailyMissionsPopup::OnTimerFired);
    m_missionCollected = bus.AddListener<GameEvents::DailyMissionCollected>(this, &DailyMissionsPopup::OnMissionCollected);
    m_missionRefreshed = bus.AddListener<GameEvents::DailyMissionRefreshed>(this, &DailyMissionsPopup::OnMissionRefreshed);
    bus.Raise(GameEvents::DailyMissionPopupShown{});
}

// Runs on a close and on destruction, so it may meet subscriptions that were already reset.
void DailyMissionsPopup::RemoveListeners() {
    m_timerTickedAction.Reset();
    m_timerFiredAction.Reset();
    m_missionCollected.Reset();
    m_missionRefreshed.Reset();
}

// A scene change destroys the popup without a close: its listeners go then too.
void DailyMissionsPopup::OnDestroy() { RemoveListeners(); }

void DailyMissionsPopup::CloseOrOkClicked() {
    // Unsubscribed before the base close, so no event can rebuild the plates of a popup on its way
    // out.
    RemoveListeners();
    SimplePopup::CloseOrOkClicked();
}

void DailyMissionsPopup::Refresh() {
    // Once everything is collected the separate timer is hidden, because the header then carries
    // the countdown itself.
    if (engine::GameObject* timer = m_elements.timer.Get()) timer->SetActive(!DailyMissionsManager::Instance()->IsEverythingCollected());
    RefreshTexts();
    RefreshPlates();
}

void DailyMissionsPopup::RefreshTexts() {
    DailyMissionsManager& missions = *DailyMissionsManager::Instance();
    const std::string time = TimersManager::Format(static_cast<float>(missions.GetResetSeconds()), 2);
    if (engine::ui::Text* timer = m_elements.timerText.Get()) timer->SetText(time);
    if (engine::ui::Text* header = m_elements.headerText.Get())
        header->SetText(missions.IsEverythingCollected() ? "NEW MISSIONS IN: <sprite=4> <color=#61F6FF>" + time + "</color>" : "MISSIONS");
}

void DailyMissionsPopup::RefreshPlates() {
    // Emptied before the container check, so the list never keeps plates from an earlier build.
    m_plates.clear();
    engine::ui::RectTransform* container = m_elements.container.Get();
    if (!container) return;
    // A copy of the child list, as destroying children may change the original during the loop.
    const std::vector<engine::Transform*> children = container->gameObject()->transform().children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    // The height doubles as the offset of the next plate, so it has to start again from zero.
    container->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, 0);
    const auto missions = DailyMissionsManager::Instance()->GetActiveMissions(true);
    for (DailyMissionId id : missions)
        if (DailyMissionPlate* plate = AddMissionPlate()) plate->SetupUnlocked(id);
    // The active missions stand for the first worlds: with 2 missions and 5 worlds, locked plates
    // name worlds 3, 4 and 5. When there are as many missions as worlds, none is added.
    for (int world = static_cast<int>(missions.size()) + 1; world <= WorldSettings::GetWorldsCount(); ++world)
        if (DailyMissionPlate* plate = AddMissionPlate()) plate->SetupLocked(world);
}

// Returns null, adding nothing to the list, if there is no container or the template yields no
// plate component. The caller sets the plate up.
DailyMissionPlate* DailyMissionsPopup::AddMissionPlate() {
    engine::ui::RectTransform* container = m_elements.container.Get();
    engine::GameObject* go = container ? engine::Resources::Instantiate(m_elements.dailyMissionPlateTemplate) : nullptr;
    auto* plate = go ? go->GetComponent<DailyMissionPlate>() : nullptr;
    if (!plate) {
        if (go) engine::Destroy(go);
        return nullptr;
    }
    auto* rect = engine::ui::RectTransform::Require(go);
    rect->SetParent(container);
    const float height = container->rect().height;
    // Y points up, hence the minus. With plates 250 high and a gap of 20, the first sits at 0, the
    // second at -270 and the third at -540, leaving the container 810 high.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -height});
    container->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height + rect->rect().height + m_elements.gap);
    m_plates.emplace_back(plate);
    return plate;
}

void DailyMissionsPopup::OnTimerTicked(const GameEvents::TimerSecondsChanged& e) {
    if (e.timerId == TimerId::DailyMissionsReset) RefreshTexts();
}

void DailyMissionsPopup::OnTimerFired(const GameEvents::TimerFired& e) {
    if (e.timerId == TimerId::DailyMissionsReset) Refresh();
}

// The plate whose button caused the event is destroyed by this rebuild too.
void DailyMissionsPopup::OnMissionCollected(const GameEvents::DailyMissionCollected&) { Refresh(); }
void DailyMissionsPopup::OnMissionRefreshed(const GameEvents::DailyMissionRefreshed&) { Refresh(); }

} // namespace Tarvik

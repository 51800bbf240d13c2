#pragma once
// The missions popup: one plate per current mission (completed first, then in progress, then
// collected), then a locked plate per world still to reach, and the countdown to the reset.
// It follows the missions while open: the countdown, the reset, every collect and refresh.
#include <string>
#include <string_view>
#include <vector>

#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "ui/popups/SimplePopup.h"

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class DailyMissionPlate;

class DailyMissionsPopup : public SimplePopup {
public:
    static constexpr std::string_view kTemplate = "Popups/DailyMissionsPopup";

    struct Elements {
        engine::Ref<engine::ui::RectTransform> container; // the plate list; grows with each plate
        engine::Ref<engine::ui::Text> headerText;
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::GameObject> timer;
        std::string dailyMissionPlateTemplate;
        float gap = 20;
    };

    void SetElements(Elements elements) { m_elements = std::move(elements); }
    const Elements& elements() const { return m_elements; }
    const std::vector<engine::Ref<DailyMissionPlate>>& plates() const { return m_plates; }

    void Refresh();
    void RefreshTexts();
    void RefreshPlates();
    DailyMissionPlate* AddMissionPlate();
    void CloseOrOkClicked() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RemoveListeners();
    void OnTimerTicked(const GameEvents::TimerSecondsChanged& e);
    void OnTimerFired(const GameEvents::TimerFired& e);
    void OnMissionCollected(const GameEvents::DailyMissionCollected& e);
    void OnMissionRefreshed(const GameEvents::DailyMissionRefreshed& e);

    Elements m_elements;
    std::vector<engine::Ref<DailyMissionPlate>> m_plates;
    engine::Subscription m_timerTickedAction;
    engine::Subscription m_timerFiredAction;
    engine::Subscription m_missionCollected;
    engine::Subscription m_missionRefreshed;
};

} // namespace Tarvik

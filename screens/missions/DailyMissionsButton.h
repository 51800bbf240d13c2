#pragma once
// The missions button of the menus: opens the missions popup, shows the time to the reset and
// a badge (the completed missions; before the missions were first opened, how many there are).
#include <string>

#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class AttentionMark;

class DailyMissionsButton : public engine::Component {
public:
    struct Elements {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<AttentionMark> attentionMark;
        engine::Ref<engine::ui::Text> resetTimer;
        engine::Ref<engine::ui::RectTransform> popupsContainer;
        std::string dailyMissionTemplate;
    };

    // The button's look under `parent`, opening its popup under `popupsContainer`.
    static DailyMissionsButton* Create(engine::ui::RectTransform* parent, engine::Vector2 anchor, engine::Vector2 position,
                                       engine::ui::RectTransform* popupsContainer);

    void SetElements(Elements elements) { m_elements = std::move(elements); }
    const Elements& elements() const { return m_elements; }

    void OnDailyMissionsClicked();
    void RefreshDailyMissionNotificationBadge();
    engine::GameObject* popup() const { return m_popup.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshTimer();

    Elements m_elements;
    engine::Ref<engine::GameObject> m_popup;
    engine::Subscription m_click;
    engine::Subscription m_timerTicked;
    engine::Subscription m_missionCollected;
    engine::Subscription m_missionCompleted;
    engine::Subscription m_popupShown;
};

} // namespace Tarvik

#pragma once
// The popup tutorial steps open: its close and ok buttons work once it has been up for a
// moment, and closing it lets the step that opened it go on. While it is open the match, if
// one runs, is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine::ui {
class Button;
}

namespace Tarvik {

class BaseTutorialProcessor;

class TutorialPopup : public engine::Component {
public:
    void SetButtons(engine::ui::Button* closeButton, engine::ui::Button* okButton);
    void SetController(BaseTutorialProcessor* controller);
    // Ignored until m_timeToEnableClose seconds of unscaled time have passed since the start.
    void NotifyProcessorDone();

    float m_timeToEnableClose = 1;
    engine::ui::Button* okButton() const { return m_okButton.Get(); }
    engine::ui::Button* closeButton() const { return m_closeButton.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Button> m_closeButton;
    engine::Ref<engine::ui::Button> m_okButton;
    engine::Ref<BaseTutorialProcessor> m_controller;
    float m_endTime = 0;
    bool m_closed = false;
    bool m_pausedMatch = false;
    engine::Subscription m_closeClick;
    engine::Subscription m_okClick;
};

} // namespace Tarvik

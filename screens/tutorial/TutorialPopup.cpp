/*
 * Carries one popup from opening to destruction: Start hooks both buttons and pauses a running
 * match, NotifyProcessorDone accepts a single close, and OnDestroy lifts the pause.
 */
#include "screens/tutorial/TutorialPopup.h"

#include "battle/match/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "screens/quogs/QuogSelectionController.h"
#include "screens/tutorial/BaseTutorialProcessor.h"

namespace Tarvik {

void TutorialPopup::SetButtons(engine::ui::Button* closeButton, engine::ui::Button* okButton) {
    m_closeButton = closeButton;
    m_okButton = okButton;
}

void TutorialPopup::SetController(BaseTutorialProcessor* controller) { m_controller = controller; }

void TutorialPopup::Start() {
    if (engine::ui::Button* button = m_closeButton.Get())
        m_closeClick = button->onClick().AddListener([this] { NotifyProcessorDone(); });
    if (engine::ui::Button* button = m_okButton.Get())
        m_okClick = button->onClick().AddListener([this] { NotifyProcessorDone(); });
    // Unscaled, so the delay does not depend on the time scale: started at 10 with the default of
    // 1, a click at 10.9 is dropped and one at 11 counts.
    m_endTime = engine::Time::unscaledTime() + m_timeToEnableClose;
    if (GameManager* match = GameManager::Instance()) {
        match->PauseGame(true);
        m_pausedMatch = true;
    }
}

void TutorialPopup::NotifyProcessorDone() {
    if (m_closed || engine::Time::unscaledTime() < m_endTime) return;
    // Keeps a second click from reporting the close twice.
    m_closed = true;
    engine::Destroy(gameObject());
    if (BaseTutorialProcessor* step = m_controller.Get()) {
        step->PopupClosed();
        return;
    }
    // Without a step behind it, the popup answers to the selection screen.
    if (QuogSelectionController* screen = QuogSelectionController::instance()) screen->OnPopupButtonClicked();
}

void TutorialPopup::OnDestroy() {
    m_closeClick.Reset();
    m_okClick.Reset();
    // Only a popup that paused the match resumes it.
    if (!m_pausedMatch) return;
    if (GameManager* match = GameManager::Instance()) match->PauseGame(false);
}

} // namespace Tarvik

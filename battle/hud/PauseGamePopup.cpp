/*
 * Links the two menu buttons to actions that each end by destroying the menu's object, with one
 * shared flag so that only the first takes effect.
 */
#include "battle/hud/PauseGamePopup.h"

#include "battle/match/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Tarvik {

// The buttons are read once here, so SetButtons has to be called before Start.
void PauseGamePopup::Start() {
    if (engine::ui::Button* button = m_continueButton.Get())
        m_continueClick = button->onClick().AddListener([this] { Continue(); });
    if (engine::ui::Button* button = m_forfeitButton.Get())
        m_forfeitClick = button->onClick().AddListener([this] { Forfeit(); });
}

void PauseGamePopup::Continue() {
    if (m_closed) return;
    m_closed = true;
    engine::Destroy(gameObject());
}

void PauseGamePopup::Forfeit() {
    if (m_closed) return;
    // Without a running match the menu still closes.
    if (GameManager* match = GameManager::Instance()) match->ForfeitGame();
    m_closed = true;
    engine::Destroy(gameObject());
}

} // namespace Tarvik

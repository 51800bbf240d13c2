#pragma once
// The in-match menu: "continue" closes it, "forfeit" gives the match up (the next win-rule
// pass ends it) and closes it. It does not pause the match.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include "engine/ui/Button.h"

namespace Tarvik {

class PauseGamePopup : public engine::Component {
public:
    static constexpr const char* kTemplate = "HUD/PauseGamePopup";

    void SetButtons(engine::ui::Button* continueButton, engine::ui::Button* forfeitButton) {
        m_continueButton = continueButton;
        m_forfeitButton = forfeitButton;
    }
    engine::ui::Button* continueButton() const { return m_continueButton.Get(); }
    engine::ui::Button* forfeitButton() const { return m_forfeitButton.Get(); }

    void Continue();
    void Forfeit();

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Button> m_continueButton;
    engine::Ref<engine::ui::Button> m_forfeitButton;
    engine::Subscription m_continueClick;
    engine::Subscription m_forfeitClick;
    bool m_closed = false;
};

} // namespace Tarvik

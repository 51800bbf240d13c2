#pragma once
// A text popup with yes and no buttons, from the template "Popups/SimpleYesNoPopup". The
// caller wires the two buttons (and keeps the tokens); the popup's close button and a press
// outside close it as any popup does:
//
//   auto* go = SimpleYesNoPopup::Create("Forfeit?", "You lose this match's trophies", canvas);
//   auto* popup = go->GetComponent<SimpleYesNoPopup>();
//   m_yes = popup->YesButton()->onClick().AddListener([this, popup] { Forfeit(); popup->RequestClose(); });
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik {

class SimpleYesNoPopup : public SimpleTextPopup {
public:
    static constexpr const char* kTemplate = "Popups/SimpleYesNoPopup";

    // Created with the ok and close buttons' handlers cleared; the start wires them again.
    static engine::GameObject* Create(const std::string& title, const std::string& description,
                                      engine::GameObject* parent);

    void SetYesNoButtons(engine::ui::Button* yes, engine::ui::Button* no) {
        m_yesButton = yes;
        m_noButton = no;
    }
    engine::ui::Button* YesButton() const { return m_yesButton.Get(); }
    engine::ui::Button* NoButton() const { return m_noButton.Get(); }

private:
    engine::Ref<engine::ui::Button> m_yesButton;
    engine::Ref<engine::ui::Button> m_noButton;
};

} // namespace Tarvik

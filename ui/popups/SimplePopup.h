#pragma once
// The base of the game's modal popups. An optional close button and an optional ok button
// close it, and so does a press of the primary pointer outside its area (the panel), even
// on interface behind it. Every close path ends in CloseOrOkClicked, which derived popups
// override (reporting, rewards) and which by default closes the popup.
//
// One gesture closes a popup once: the outside press and both buttons go through one
// guarded entry (RequestClose), which does nothing once the popup is closing, so a press
// outside that ends on the close button, or a close whose destruction is delayed, does not
// run CloseOrOkClicked again. Overrides end their close with the base CloseOrOkClicked or
// Close(), which marks the popup closing. Of stacked popups only the one drawn on top
// reacts to an outside press, so one press closes one popup, and a popup ignores the press
// that opened it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

class SimplePopup : public engine::Component, public engine::Instances<SimplePopup> {
public:
    // The template at `path` created as a child of `parent`, stretched over it; null (with
    // a log line) for an unknown template or no parent.
    static engine::GameObject* Instantiate(std::string_view path, engine::GameObject* parent);

    // Template set-up. A popup without an area logs it when it starts and then closes only
    // by its buttons or its own logic.
    void SetCloseButton(engine::ui::Button* button) { m_closeButton = button; }
    void SetOkButton(engine::ui::Button* button) { m_okButton = button; }
    void SetArea(engine::ui::RectTransform* area) { m_area = area; }

    engine::ui::Button* CloseButton() const { return m_closeButton.Get(); }
    engine::ui::Button* OkButton() const { return m_okButton.Get(); }
    engine::ui::RectTransform* area() const { return m_area.Get(); }

    // What every close path calls: by default Close(). Overrides must end in a close.
    virtual void CloseOrOkClicked();
    // The guarded entry of the close paths: CloseOrOkClicked unless the popup is closing.
    void RequestClose();
    // Destroys the popup's object (after `delaySeconds`, for a closing animation); later
    // calls do nothing.
    void Close(float delaySeconds = 0);
    bool isClosing() const;

    // Removes every click handler of the ok and close buttons, the popup's own included.
    void RemoveAllListeners();

    // True when this popup is drawn over the other one (canvas order, then hierarchy order).
    bool IsDrawnAbove(const SimplePopup& other) const;

protected:
    // Wires the close and ok buttons to RequestClose. Derived start steps call it first.
    void Start() override;
    // The outside press.
    void Update() override;

private:
    bool IsTopmostOpenPopup() const;

    engine::Ref<engine::ui::Button> m_closeButton;
    engine::Ref<engine::ui::Button> m_okButton;
    engine::Ref<engine::ui::RectTransform> m_area;
    engine::Subscription m_closeClick;
    engine::Subscription m_okClick;
    bool m_closing = false;
    long m_startFrame = -1;
};

} // namespace Tarvik

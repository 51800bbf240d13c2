#pragma once
// A control that reports clicks: a press and release on it, without a drag in between.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Keep the token: the listener lives as long as it does.
    UiEvent<>& onClick() { return m_onClick; }

    void OnPointerClick(const PointerEventData& eventData) override;
    // Clicks from code (the same checks as a pointer click).
    void Press();

private:
    UiEvent<> m_onClick;
};

} // namespace engine::ui

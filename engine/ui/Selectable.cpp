/*
 * Turns pointer events and the interactable switches into one of four states and tints the target
 * graphic to match. The handlers only record press and hover, and ApplyState derives the state
 * afresh from those flags each time. Since it also runs every Update, a change in a canvas group
 * above shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    RectTransform::Require(gameObject());
    // A graphic assigned before Awake is kept.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A disabled component gets no release or exit event, so stale flags would otherwise survive
    // until it is enabled again.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* g = targetGraphic(); g && m_transition == Transition::ColorTint) g->SetTransitionTint({1, 1, 1, 1});
}

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    ApplyState();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic must be reset before the reference changes, or it would keep the last
    // state's colour.
    if (Graphic* old = targetGraphic()) old->SetTransitionTint({1, 1, 1, 1});
    m_targetGraphic = graphic;
    ApplyState();
}

void Selectable::SetTransition(Transition transition) {
    m_transition = transition;
    // ApplyState does nothing for None, so the tint is cleared here.
    if (Graphic* g = targetGraphic()) g->SetTransitionTint({1, 1, 1, 1});
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    ApplyState();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // A press dragged off the control shows Normal and becomes Pressed again if the pointer
    // returns.
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic();
    if (!g || m_transition != Transition::ColorTint || !isActiveAndEnabled()) return;
    Color c = m_colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal: c = m_colors.normalColor; break;
    case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
    case SelectionState::Pressed: c = m_colors.pressedColor; break;
    case SelectionState::Disabled: c = m_colors.disabledColor; break;
    }
    const float k = m_colors.colorMultiplier;
    // The multiplier scales alpha too: the default disabled alpha of 0.5 becomes 1 at a multiplier
    // of 2.
    g->SetTransitionTint({c.r * k, c.g * k, c.b * k, c.a * k});
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Hover is tracked even while not interactable, so the right state shows once input is allowed
    // again.
    m_pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_pointerInside = false;
    ApplyState();
}

} // namespace engine::ui

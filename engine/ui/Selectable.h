#pragma once
// Base of the controls a pointer works: it tracks hover and press and tints its target
// graphic with the colour of its state.
//
// Two separate switches: interactable (the control is shown disabled and ignores input,
// yet still takes the events, so they do not fall through to what is behind it) and the
// component's enabled flag (a disabled component receives nothing at all; events go on
// to the nearest ancestor that handles them). A CanvasGroup with interactable off above
// the control acts like interactable off.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;

    // The graphic tinted by the state; the object's own graphic unless set.
    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState currentSelectionState() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    // Catches a canvas group switched above the control.
    void Update() override { ApplyState(); }

    bool isPointerDown() const { return m_pointerDown; }
    bool isPointerInside() const { return m_pointerInside; }
    void ApplyState();

private:
    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Selectable::SelectionState, {Normal, "Normal"}, {Highlighted, "Highlighted"},
                  {Pressed, "Pressed"}, {Disabled, "Disabled"})

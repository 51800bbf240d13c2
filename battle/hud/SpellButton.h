#pragma once
// One spell of the human in the HUD: its icon, its mana cost, and placing it by pressing
// the button, dragging out onto the arena (the finger circle follows the pointer and selects
// the units under it) and releasing. A release over the HUD puts the spell away unspent.
#include "core/catalogues/SpellID.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Tarvik {

class PlayerManager;

class SpellButton : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerExitHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    enum class State { Ready = 0, NotEnoughMana = 1, Locked = 2 };
    static constexpr const char* kFingerCircleSprite = "Sprites/UI/FingerCircle";

    // The parts the template made: the pressed control, the icon, the cost and the highlight.
    void SetParts(engine::ui::Button* events, engine::ui::Image* abilityIcon, engine::ui::Text* manaText,
                  engine::GameObject* yellowBorderOncost);

    // Cost, icon and state: NotEnoughMana for a spell the human holds (and the match's
    // override allows), Locked otherwise.
    void Setup(SpellID spellId, int manaCost);
    State state() const { return m_state; }
    // A locked button stays locked.
    void SetState(State state);
    SpellID spellId() const { return m_spellId; }
    engine::GameObject* pointerObject() const { return m_pointerObject.Get(); }
    engine::ui::Button* events() const { return m_events.Get(); }
    engine::ui::Image* abilityIcon() const { return m_abilityIcon.Get(); }
    engine::ui::Text* manaText() const { return m_manaText.Get(); }

    int castCost = 0;
    // From an accepted press until the press ends.
    bool isCasting = false;

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

    // A screen point on the arena's plane, through the main camera (the point itself without one).
    static engine::Vector2 GetScreenMousePos(engine::Vector2 screenPoint);

protected:
    void OnDestroy() override;

private:
    static PlayerManager* Human();
    void ApplyState();
    void ReleaseCircle(engine::Vector2 screenPoint);
    void DropCircle();

    engine::Ref<engine::ui::Image> m_abilityIcon;
    engine::Ref<engine::ui::Text> m_manaText;
    engine::Ref<engine::ui::Button> m_events;
    engine::Ref<engine::GameObject> m_yellowBorderOncost;
    SpellID m_spellId = SpellID::Offspring;
    engine::Ref<engine::GameObject> m_pointerObject;
    State m_state = State::Locked;
};

} // namespace Tarvik

ENGINE_ENUM_NAMES(Tarvik::SpellButton::State, {Ready, "Ready"}, {NotEnoughMana, "NotEnoughMana"}, {Locked, "Locked"})

#pragma once
// A spell of the sandbox's list: pressed and dragged out into the arena it places the
// human's circle, which follows the pointer and casts where it is let go. Without a human
// player it does nothing.
#include "core/catalogues/SpellID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Text;
}

namespace Tarvik {

class SpellIcon;

class SandboxSpellUIContainer : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerUpHandler,
                                public engine::ui::IPointerExitHandler,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
public:
    void Bind(engine::ui::Text* spellLabel, SpellIcon* spellIcon);
    // The spell's title and its icon for the first creature type.
    void Setup(SpellID spell);
    SpellID spellId() const { return m_spellId; }
    bool isCasting() const { return m_isCasting; }
    engine::GameObject* pointerObject() const { return m_pointerObject.Get(); }

    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(const engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::ui::PointerEventData&) override {}
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

private:
    void Cast();

    engine::Ref<engine::ui::Text> m_spellLabel;
    engine::Ref<SpellIcon> m_spellIcon;
    SpellID m_spellId = SpellID::Offspring;
    engine::Ref<engine::GameObject> m_pointerObject;
    bool m_isCasting = false;
};

} // namespace Tarvik

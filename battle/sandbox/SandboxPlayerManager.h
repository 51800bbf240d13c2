#pragma once
// One slot of the sandbox's players panel: empty (a plus sign) or holding a player, whose
// creature model it shows. A creature token dropped on it fills or retypes it, a drag out of
// a filled slot drops one of the player's units where it ends, and a press opens the
// player's settings.
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace Tarvik {

class SandboxPlayerManager : public engine::Component,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler,
                             public engine::ui::IDropHandler,
                             public engine::ui::IPointerClickHandler,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IEndDragHandler {
public:
    // The template's pieces: where the model goes, the plus sign, the human mark, the
    // background that highlights.
    void Bind(engine::ui::RectTransform* quogContainer, engine::GameObject* plus, engine::GameObject* human,
              engine::ui::Image* background);

    bool inited() const { return m_inited; }
    int index = -1;
    QuogRaceID quogRaceId = QuogRaceID::Origin;

    // Holds the player at the index, of the type.
    void Fill(int playerIndex, QuogRaceID race);
    void SetHuman(bool human);
    bool humanShown() const;
    void SetHighlighted(bool highlighted);
    bool highlighted() const { return m_highlighted; }
    // The type shown in the slot now: a preview while a creature token hovers over it.
    bool previewing() const { return m_previewing; }

    void OnPointerEnter(const engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(const engine::ui::PointerEventData& eventData) override;
    void OnDrop(const engine::ui::PointerEventData& eventData) override;
    void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

    engine::Color m_normalColor{0.16f, 0.2f, 0.32f, 0.9f};
    engine::Color m_highlightedColor{0.95f, 0.7f, 0.2f, 1};

private:
    void ShowModel(QuogRaceID race);
    void ClearModel();

    engine::Ref<engine::ui::RectTransform> m_quogContainer;
    engine::Ref<engine::GameObject> m_plus;
    engine::Ref<engine::GameObject> m_human;
    engine::Ref<engine::ui::Image> m_background;
    bool m_inited = false;
    bool m_highlighted = false;
    bool m_previewing = false;
    bool m_dragging = false;
};

} // namespace Tarvik

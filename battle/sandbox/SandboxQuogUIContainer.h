#pragma once
// A creature type of the sandbox's list: dragged onto the players panel it adds or retypes
// a player.
#include "core/catalogues/QuogRaceID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class SandboxQuogUIContainer : public engine::Component,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
public:
    void Bind(engine::ui::Text* quogLabel, engine::ui::RectTransform* quogContainer);
    // The type's title and menu model.
    void Setup(QuogRaceID race);
    QuogRaceID quogRaceId() const { return m_quogRaceId; }

    void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;

private:
    engine::Ref<engine::ui::Text> m_quogLabel;
    engine::Ref<engine::ui::RectTransform> m_quogContainer;
    QuogRaceID m_quogRaceId = QuogRaceID::Origin;
};

} // namespace Tarvik

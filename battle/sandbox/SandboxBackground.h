#pragma once
// The sandbox's touch surface over the arena, behind every panel: a press on it drags the
// camera, and a unit token let go over it drops its unit.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Tarvik {

class SandboxBackground : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
public:
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
};

// The players panel: a creature token entering, leaving or dropped outside every slot.
class SandboxPlayersPanel : public engine::Component,
                            public engine::ui::IPointerEnterHandler,
                            public engine::ui::IPointerExitHandler,
                            public engine::ui::IDropHandler {
public:
    void OnPointerEnter(const engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(const engine::ui::PointerEventData& eventData) override;
    void OnDrop(const engine::ui::PointerEventData& eventData) override;
};

} // namespace Tarvik

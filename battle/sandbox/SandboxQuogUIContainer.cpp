/*
 * Fills one list entry with a type's title and model, and turns a drag on it into a selection drag
 * run by the Sandbox. Setup must come after Bind, or the label and model have nowhere to go.
 */
#include "battle/sandbox/SandboxQuogUIContainer.h"

#include "battle/quogui/QuogFactory.h"
#include "battle/sandbox/Sandbox.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarvik {

void SandboxQuogUIContainer::Bind(engine::ui::Text* quogLabel, engine::ui::RectTransform* quogContainer) {
    m_quogLabel = quogLabel;
    m_quogContainer = quogContainer;
}

void SandboxQuogUIContainer::Setup(QuogRaceID race) {
    m_quogRaceId = race;
    if (engine::ui::Text* label = m_quogLabel.Get()) label->SetText(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(race)));
    // Nothing clears the container beforehand, so Setup is meant to run once per item.
    if (engine::ui::RectTransform* container = m_quogContainer.Get()) QuogFactory::CreateUIQuog(race, container->gameObject());
}

void SandboxQuogUIContainer::OnBeginDrag(const engine::ui::PointerEventData& eventData) {
    Sandbox* sandbox = Sandbox::instance();
    if (!sandbox) return;
    // The selection starts before the first Drag, so there is a token to move.
    sandbox->StartSelection(m_quogRaceId);
    sandbox->Drag(eventData.position);
}

void SandboxQuogUIContainer::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->Drag(eventData.position);
}

void SandboxQuogUIContainer::OnEndDrag(const engine::ui::PointerEventData&) {
    // No position is passed: a creature token takes effect through the drop handlers under the
    // pointer, not at a point in the arena.
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->EndDragging();
}

} // namespace Tarvik

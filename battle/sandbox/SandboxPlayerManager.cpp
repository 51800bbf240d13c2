/*
 * Runs one slot through its empty, previewing and filled states in answer to pointer events. A
 * creature token held over the slot shows its model there, leaving again restores what the slot
 * held, and a drop asks the Sandbox to create or retype the player. A drag out of a filled slot
 * passes its start, positions and end to the Sandbox. m_previewing and m_dragging tie an exit or a
 * drag's end to an enter or start that was really acted on.
 */
#include "battle/sandbox/SandboxPlayerManager.h"

#include "battle/quogui/QuogFactory.h"
#include "battle/sandbox/Sandbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void SandboxPlayerManager::Bind(engine::ui::RectTransform* quogContainer, engine::GameObject* plus, engine::GameObject* human,
                                engine::ui::Image* background) {
    m_quogContainer = quogContainer;
    m_plus = plus;
    m_human = human;
    m_background = background;
    if (human) human->SetActive(false);
    // Comes after m_background is stored, because the repaint goes through it.
    SetHighlighted(false);
}

void SandboxPlayerManager::Fill(int playerIndex, QuogRaceID race) {
    index = playerIndex;
    quogRaceId = race;
    m_inited = true;
    // Ends a preview as well, so a later pointer exit does not touch the new model.
    m_previewing = false;
    ShowModel(race);
}

void SandboxPlayerManager::SetHuman(bool human) {
    if (engine::GameObject* mark = m_human.Get()) mark->SetActive(human);
}

bool SandboxPlayerManager::humanShown() const {
    const engine::GameObject* mark = m_human.Get();
    return mark && mark->activeSelf();
}

void SandboxPlayerManager::SetHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    if (engine::ui::Image* background = m_background.Get())
        background->SetColor(highlighted ? m_highlightedColor : m_normalColor);
}

// The old model goes first, so a preview replaces the player's model and does not stack on it. The
// plus sign is turned off here, but ClearModel does not bring it back: callers that empty the slot
// turn it on themselves.
void SandboxPlayerManager::ShowModel(QuogRaceID race) {
    ClearModel();
    if (engine::GameObject* plus = m_plus.Get()) plus->SetActive(false);
    if (engine::ui::RectTransform* container = m_quogContainer.Get()) QuogFactory::CreateUIQuog(race, container->gameObject());
}

void SandboxPlayerManager::ClearModel() {
    // Every child of the container is destroyed, so it must hold nothing but the model.
    if (engine::ui::RectTransform* container = m_quogContainer.Get())
        for (engine::Transform* child : container->transform().children()) engine::Destroy(child->gameObject());
}

void SandboxPlayerManager::OnPointerEnter(const engine::ui::PointerEventData&) {
    const Sandbox* sandbox = Sandbox::instance();
    const SandboxDraggedObject* dragged = sandbox ? sandbox->GetSandboxDraggedObject() : nullptr;
    if (!dragged || dragged->type() != SandboxDraggedObject::Type::QuogSelection) return;
    ShowModel(dragged->quogRaceId());
    m_previewing = true;
}

void SandboxPlayerManager::OnPointerExit(const engine::ui::PointerEventData&) {
    if (!m_previewing) return;
    m_previewing = false;
    // The preview left quogRaceId alone, so it still names the type to go back to.
    if (m_inited) {
        ShowModel(quogRaceId);
        return;
    }
    ClearModel();
    if (engine::GameObject* plus = m_plus.Get()) plus->SetActive(true);
}

void SandboxPlayerManager::OnDrop(const engine::ui::PointerEventData&) {
    Sandbox* sandbox = Sandbox::instance();
    const SandboxDraggedObject* dragged = sandbox ? sandbox->GetSandboxDraggedObject() : nullptr;
    if (!dragged || dragged->type() != SandboxDraggedObject::Type::QuogSelection) return;
    const QuogRaceID race = dragged->quogRaceId();
    // Cleared before the outcome is known, so a pointer exit after the drop cannot undo it.
    m_previewing = false;
    if (m_inited) {
        // The Sandbox is told while quogRaceId still holds the old type; Fill then overwrites it.
        sandbox->OnPlayerManagerChanged(index, race);
        Fill(index, race);
    } else if (sandbox->OnPlayerManagerCreated(race, this) < 0) {
        // Refused: the slot stays empty, and the panel's drop takes it away.
        ClearModel();
        if (engine::GameObject* plus = m_plus.Get()) plus->SetActive(true);
    }
    sandbox->OnPlayerManagerDrop();
}

void SandboxPlayerManager::OnPointerClick(const engine::ui::PointerEventData&) {
    if (!m_inited) return;
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->OnQuogSettingsRequest(index);
}

void SandboxPlayerManager::OnBeginDrag(const engine::ui::PointerEventData& eventData) {
    Sandbox* sandbox = Sandbox::instance();
    if (!sandbox || !m_inited) return;
    m_dragging = true;
    sandbox->StartCreation(this);
    sandbox->Drag(eventData.position);
}

void SandboxPlayerManager::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (Sandbox* sandbox = Sandbox::instance(); sandbox && m_dragging) sandbox->Drag(eventData.position);
}

void SandboxPlayerManager::OnEndDrag(const engine::ui::PointerEventData& eventData) {
    // A drag begun on an empty slot never set the flag, so it stops here.
    if (!m_dragging) return;
    m_dragging = false;
    Sandbox* sandbox = Sandbox::instance();
    if (!sandbox) return;
    // A unit is dropped only over the arena, not over the panels.
    const bool overArena = !eventData.pointerCurrentRaycast.isValid() ||
                           Sandbox::IsArenaBackground(eventData.pointerCurrentRaycast.gameObject);
    sandbox->EndDragging(overArena ? std::optional<engine::Vector2>(eventData.position) : std::nullopt);
}

} // namespace Tarvik

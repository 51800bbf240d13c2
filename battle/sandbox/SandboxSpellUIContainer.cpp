/*
 * Turns a press and drag on a spell entry into a circle in the arena. The press arms the gesture,
 * leaving the entry while armed creates the circle, and drags move it. Release and end of drag
 * both lead to Cast, which disarms the entry and hands the circle to the sandbox.
 */
#include "battle/sandbox/SandboxSpellUIContainer.h"

#include "battle/quogui/SpellIcon.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/spells/SpellSettings.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Tarvik {

void SandboxSpellUIContainer::Bind(engine::ui::Text* spellLabel, SpellIcon* spellIcon) {
    m_spellLabel = spellLabel;
    m_spellIcon = spellIcon;
}

void SandboxSpellUIContainer::Setup(SpellID spell) {
    m_spellId = spell;
    if (engine::ui::Text* label = m_spellLabel.Get()) label->SetText(LocalSettings::GetString(SpellSettings::GetTitleKey(spell)));
    if (SpellIcon* icon = m_spellIcon.Get()) {
        icon->SetIconForSpell(spell, QuogRaceID::Origin);
        icon->Unlock();
    }
}

void SandboxSpellUIContainer::OnPointerDown(const engine::ui::PointerEventData&) {
    const Sandbox* sandbox = Sandbox::instance();
    // An index of -1 means there is no human side, so the press stays unarmed and the later
    // handlers have nothing to act on.
    if (sandbox && sandbox->humanIndex != -1) m_isCasting = true;
}

void SandboxSpellUIContainer::OnPointerExit(const engine::ui::PointerEventData& eventData) {
    // Casting is armed only while the press that armed it lasts.
    if (!m_isCasting || m_pointerObject) return;
    // The circle appears on leaving the entry rather than on the press, so a press released on the
    // entry itself casts nothing.
    if (Sandbox* sandbox = Sandbox::instance())
        m_pointerObject = sandbox->PlaceSpellCircle(m_spellId, Sandbox::WorldPointOf(eventData.position));
}

void SandboxSpellUIContainer::OnDrag(const engine::ui::PointerEventData& eventData) {
    if (!m_isCasting) return;
    if (engine::GameObject* circle = m_pointerObject.Get()) circle->transform().SetPosition(Sandbox::WorldPointOf(eventData.position));
}

void SandboxSpellUIContainer::OnPointerUp(const engine::ui::PointerEventData&) { Cast(); }
void SandboxSpellUIContainer::OnEndDrag(const engine::ui::PointerEventData&) { Cast(); }

void SandboxSpellUIContainer::Cast() {
    m_isCasting = false;
    engine::GameObject* circle = m_pointerObject.Get();
    // The reference is cleared before the cast because pointer-up and end-drag can both arrive for
    // one gesture; the second call then finds no circle.
    m_pointerObject.Reset();
    if (!circle) return;
    if (Sandbox* sandbox = Sandbox::instance()) sandbox->CastSpellCircle(m_spellId, circle);
}

} // namespace Tarvik

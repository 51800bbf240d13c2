/*
 * Switches a slot between two objects, the lock and the icon, so that one is shown while the other
 * is hidden. Lock and Unlock set the flag first, so it holds even when a part is not wired yet.
 */
#include "battle/quogui/SpellIcon.h"

#include "battle/spells/SpellSettings.h"
#include "engine/ui/Image.h"

namespace Tarvik {

void SpellIcon::Lock() {
    m_locked = true;
    if (engine::GameObject* lock = m_lock.Get()) lock->SetActive(true);
    if (engine::GameObject* icon = m_icon.Get()) icon->SetActive(false);
}

void SpellIcon::Unlock() {
    m_locked = false;
    if (engine::GameObject* lock = m_lock.Get()) lock->SetActive(false);
    if (engine::GameObject* icon = m_icon.Get()) icon->SetActive(true);
}

void SpellIcon::SetIconForSpell(SpellID spellId, QuogRaceID quogRaceId) {
    if (engine::GameObject* icon = m_icon.Get())
        if (auto* image = icon->GetComponent<engine::ui::Image>())
            image->SetSprite(SpellSettings::GetIconPath(spellId, quogRaceId));
}

} // namespace Tarvik

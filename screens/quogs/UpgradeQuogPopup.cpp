/*
 * Shows what an upgrade brought: more power, a skill, or both. Setup() lets two helpers fill or
 * hide their cards, and their results choose the title and whether a lone card is centred. With
 * neither, the title is emptied.
 */
#include "screens/quogs/UpgradeQuogPopup.h"

#include "battle/upgrades/Upgrade.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/ui/RectTransform.h"

namespace Tarvik {

void UpgradeQuogPopup::Setup(const std::optional<LevelUpgradeEntry>& upgrades, QuogRaceID) {
    const bool power = SetupPowerIncrease(upgrades);
    const bool skill = SetupSpell(upgrades ? upgrades->upgradesIds : std::vector<UpgradeID>{});
    std::string title;
    if (power && !skill) {
        title = m_onlyPowerTitle;
        Center(m_powerUnlockCard.Get());
    } else if (skill && !power) {
        title = m_onlySkillTitle;
        Center(m_spellUnlockCard.Get());
    } else if (power && skill) {
        title = m_powerSkillTitle;
    }
    if (engine::ui::Text* text = m_popupTitle.Get()) text->SetText(title);
}

bool UpgradeQuogPopup::SetupPowerIncrease(const std::optional<LevelUpgradeEntry>& upgrades) {
    // A missing entry or missing battle settings count as a gain of 0, which hides the card.
    const int gain = upgrades && upgrades->battleSettings ? upgrades->battleSettings->power : 0;
    engine::GameObject* card = m_powerUnlockCard.Get();
    // Without a card the gain is reported as not shown, so the title does not mention it.
    if (!card) return false;
    card->SetActive(gain > 0);
    if (gain <= 0) return false;
    if (engine::ui::Text* amount = m_newPowerAmount.Get()) amount->SetText("+" + std::to_string(gain));
    if (engine::ui::Text* description = m_newPowerDescription.Get()) description->SetText(m_powerUpradeDescription);
    return true;
}

bool UpgradeQuogPopup::SetupSpell(const std::vector<UpgradeID>& upgradesIds) {
    // Several ids also log the warning, and then only the first is shown.
    if (upgradesIds.size() != 1) U::LogWarning(kOneUpgradeWarning);
    engine::GameObject* card = m_spellUnlockCard.Get();
    if (!card) return false;
    card->SetActive(!upgradesIds.empty());
    if (upgradesIds.empty()) return false;
    const UpgradeID id = upgradesIds.front();
    if (engine::ui::Text* description = m_description.Get())
        description->SetText(LocalSettings::GetString(Upgrade::GetDescriptionKey(id)));
    if (engine::ui::Text* title = m_title.Get()) title->SetText(LocalSettings::GetString(Upgrade::GetTitleKey(id)));
    // If no sprite is found, the icon keeps its current one.
    if (engine::ui::Image* icon = m_spellIcon.Get())
        if (const auto sprite = LocalSettings::GetSprite(Upgrade::GetIconKey(id))) icon->SetSprite(*sprite);
    // The arrow marks an improvement; a new spell is not one.
    if (engine::GameObject* arrow = m_arrow.Get()) arrow->SetActive(!Upgrade::IsUnlockUpgrade(id));
    return true;
}

// Changes x only, so the card keeps its height in the popup.
void UpgradeQuogPopup::Center(engine::GameObject* card) {
    if (!card) return;
    if (auto* rect = card->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

} // namespace Tarvik

/*
 * Fills a short card: Setup puts the coloured menu model into its container, then writes the
 * level, player name, title and power and switches the outline. Parts whose reference is unset are
 * skipped.
 */
#include "battle/quogui/ShortQuogCard.h"

#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

// Both numbers are raised by one for display because levels count from 0: a current level of 0
// with a maximum of 9 reads 1/10.
std::string ShortQuogCard::CreateLevelString(int currentLevel, int maxLevel) {
    return "Level <color=#ffd647>" + std::to_string(currentLevel + 1) + "/" + std::to_string(maxLevel + 1);
}

void ShortQuogCard::Setup(const std::string& playerName, QuogRaceID quogRaceId, int currentLevel,
                          std::optional<QuogColorPreset> colorPreset, bool outlined) {
    QuogFactory::CreateUIQuog(quogRaceId, m_quogContainer.Get(), colorPreset);
    if (engine::ui::Text* level = m_levelText.Get())
        level->SetText(CreateLevelString(currentLevel, QuogLoadingInfo::GetMaxLevel(quogRaceId)));
    if (engine::ui::Text* name = m_playerName.Get()) name->SetText(playerName);
    if (engine::GameObject* outline = m_outline.Get()) outline->SetActive(outlined);
    if (engine::ui::Text* title = m_quogName.Get())
        title->SetText(LocalSettings::GetString(QuogLoadingInfo::GetTitleKey(quogRaceId)));
    // The settings lookup takes the level as saved, counting from 0, and not the raised number
    // shown in the level line.
    if (engine::ui::Text* power = m_powerRating.Get())
        power->SetText("<sprite=6> " +
                       std::to_string(QuogLoadingInfo::GetQuogBattleSettings(quogRaceId, currentLevel, false).power));
}

} // namespace Tarvik

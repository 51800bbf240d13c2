/*
 * Fills an information card that already exists. Setup places the menu model and the description,
 * then hands over to SetBattleParams for the three figures. A text reference that is unset is
 * passed over, so a card may do without it.
 */
#include "battle/quogui/InfoQuogCard.h"

#include <string>

#include "battle/quogui/QuogFactory.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/settings/LocalSettings.h"

namespace Tarvik {

void InfoQuogCard::Setup(QuogRaceID quogRaceId, int quogLevel) {
    QuogFactory::CreateUIQuog(quogRaceId, m_quogContainer.Get());
    if (engine::ui::Text* description = m_descriptionText.Get())
        description->SetText(LocalSettings::GetString(QuogLoadingInfo::GetDescriptionKey(quogRaceId)));
    // SetBattleParams also works on its own: it rewrites the figures for another level without
    // creating another model.
    SetBattleParams(quogRaceId, quogLevel);
}

void InfoQuogCard::SetBattleParams(QuogRaceID quogRaceId, int currentLevel) {
    const QuogBattleSettings stats = QuogLoadingInfo::GetQuogBattleSettings(quogRaceId, currentLevel, false);
    if (engine::ui::Text* power = m_powerText.Get()) power->SetText("<sprite=6> " + std::to_string(stats.power));
    if (engine::ui::Text* attack = m_attackText.Get()) attack->SetText("<sprite=7> " + std::to_string(stats.attack));
    if (engine::ui::Text* defence = m_defenceText.Get()) defence->SetText("<sprite=8> " + std::to_string(stats.defence));
}

} // namespace Tarvik

/*
 * Picks which of three currency icons the main-screen video button shows, by the currency its ad
 * placement pays.
 */
#include "screens/stages/StageSelectionAdsButton.h"

#include "engine/core/GameObject.h"
#include "services/ads/AdsSettings.h"

namespace Tarvik {

void StageSelectionAdsButton::ShowRewardIcon() {
    for (auto* icon : {&m_gemsIcon, &m_coinsIcon, &m_qpPointsIcon})
        if (engine::GameObject* go = icon->Get()) go->SetActive(false);
    const auto currency = AdsSettings::GetMainScreenPlacement().currencyType;
    // Stays null for another currency type or an unset icon, and then all three icons stay hidden.
    engine::GameObject* shown = nullptr;
    if (currency == CurrencyType::Soft) shown = m_coinsIcon.Get();
    if (currency == CurrencyType::Hard) shown = m_gemsIcon.Get();
    if (currency == CurrencyType::QuogPoints) shown = m_qpPointsIcon.Get();
    if (shown) shown->SetActive(true);
}

} // namespace Tarvik

#include "screens/stages/StageSelectionAdsButton.h"

#include "core/settings/LocalSettings.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace Tarvik {

std::optional<CurrencyType> StageSelectionAdsButton::RewardCurrency() {
    return engine::EnumParse<CurrencyType>(LocalSettings::GetString(kRewardCurrencyKey));
}

void StageSelectionAdsButton::ShowRewardIcon() {
    for (auto* icon : {&m_gemsIcon, &m_coinsIcon, &m_qpPointsIcon})
        if (engine::GameObject* go = icon->Get()) go->SetActive(false);
    const auto currency = RewardCurrency();
    engine::GameObject* shown = nullptr;
    if (currency == CurrencyType::Soft) shown = m_coinsIcon.Get();
    if (currency == CurrencyType::Hard) shown = m_gemsIcon.Get();
    if (currency == CurrencyType::QuogPoints) shown = m_qpPointsIcon.Get();
    if (shown) shown->SetActive(true);
}

} // namespace Tarvik

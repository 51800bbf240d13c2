#pragma once
// The icon of the main-screen video button: the currency the video pays.
#include <optional>

#include "core/economy/CurrencyType.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class StageSelectionAdsButton : public engine::Component {
public:
    // The main-screen video's reward in the ads tuning.
    static inline const KeyInfo kRewardCurrencyKey{Keys::Type::String, "ads.m_mainScreenPlacement.currencyType"};
    static inline const KeyInfo kRewardAmountKey{Keys::Type::Int, "ads.m_mainScreenPlacement.currencyReward"};
    // None when the tuning names no currency.
    static std::optional<CurrencyType> RewardCurrency();

    engine::Ref<engine::GameObject> m_gemsIcon;
    engine::Ref<engine::GameObject> m_coinsIcon;
    engine::Ref<engine::GameObject> m_qpPointsIcon;

    // Hides the three icons and shows the one of the main-screen video's currency.
    void ShowRewardIcon();

protected:
    void Start() override { ShowRewardIcon(); }
};

} // namespace Tarvik

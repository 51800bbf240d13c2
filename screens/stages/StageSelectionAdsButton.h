#pragma once
// The icon of the main-screen video button: the currency the video pays.
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class StageSelectionAdsButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_gemsIcon;
    engine::Ref<engine::GameObject> m_coinsIcon;
    engine::Ref<engine::GameObject> m_qpPointsIcon;

    // Hides the three icons and shows the one of the main-screen video's currency.
    void ShowRewardIcon();

protected:
    void Start() override { ShowRewardIcon(); }
};

} // namespace Tarvik

#pragma once
// Offered by a collect: the plain reward, or the reward times the goal size's multiplier for a
// rewarded video. It ends with a claim, a paid video, the missions' own reset or its close (the
// mission then stays Completed, to be collected later). A failed video leaves it open and
// waiting on nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/catalogues/DailyMissionId.h"
#include "core/economy/CurrencyType.h"
#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/missions/MissionVideoRequest.h"
#include "ui/popups/SimplePopup.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Tarvik {

class DailyMissionAdsPopup : public SimplePopup {
public:
    static constexpr std::string_view kTemplate = "Popups/DailyMissionAdsPopup";

    struct RewardImage {
        CurrencyType currencyType = CurrencyType::Soft;
        std::string usualImage;
        std::string adsImage;
    };
    struct Elements {
        engine::Ref<engine::ui::Text> timerText;
        engine::Ref<engine::ui::Text> rewardText;
        engine::Ref<engine::ui::Text> adsRewardText;
        engine::Ref<engine::ui::Text> adsTitleText;
        engine::Ref<engine::ui::Text> adsButtonText;
        engine::Ref<engine::ui::Image> usualRewardImage;
        engine::Ref<engine::ui::Image> adsRewardImage;
        engine::Ref<engine::ui::Button> claimButton;
        engine::Ref<engine::ui::Button> adsButton;
        std::vector<RewardImage> rewardImages;
    };

    void SetElements(Elements elements) { m_elements = std::move(elements); }
    const Elements& elements() const { return m_elements; }

    void Setup(DailyMissionId id);
    void OnClaimButtonPressed();
    void OnAdsButtonPressed();

    DailyMissionId missionId() const { return m_missionId; }
    float multiplier() const { return m_multiplier; }
    bool videoPending() const { return m_video.pending(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshTimer();
    void OnTimerTicked(const GameEvents::TimerSecondsChanged& e);
    void OnTimerFired(const GameEvents::TimerFired& e);

    Elements m_elements;
    DailyMissionId m_missionId = DailyMissionId::Undefined;
    float m_multiplier = 0;
    MissionVideoRequest m_video;
    engine::Subscription m_timerTickedAction;
    engine::Subscription m_timerFiredAction;
    engine::Subscription m_claimClick;
    engine::Subscription m_adsClick;
};

} // namespace Tarvik

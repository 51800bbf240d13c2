#pragma once
// One slot of the missions popup: a current mission (its text, progress, reward, and collect
// or refresh once it allows them) or a locked slot naming the world that opens it. The plate
// pays through the missions manager, which pays a mission once, whichever screen collects it.
#include <string>

#include "core/catalogues/DailyMissionId.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "screens/missions/MissionVideoRequest.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Tarvik {

class DailyMissionPlate : public engine::Component {
public:
    struct Elements {
        engine::Ref<engine::GameObject> lockedContainer;
        engine::Ref<engine::GameObject> unlockedContainer;
        engine::Ref<engine::ui::Text> lockedText;
        engine::Ref<engine::ui::Image> plateBack;
        engine::Ref<engine::ui::Image> border;
        engine::Ref<engine::ui::Image> progressPlate;
        engine::Ref<engine::ui::Text> missionText;
        engine::Ref<engine::ui::Text> progressText;
        engine::Ref<engine::ui::Text> rewardText;
        engine::Ref<engine::ui::Button> collectButton;
        engine::Ref<engine::GameObject> adsPlate;
        engine::Ref<engine::ui::Button> adsRefreshButton;
        engine::Ref<engine::ui::Button> currencyRefreshButton;
        engine::Ref<engine::ui::Text> currencyRefreshButtonText;
        std::string adsCollectPopup;
        engine::Color uncollectedBackColor;
        engine::Color uncollectedBorderColor;
        engine::Color uncollectedProgressPlateColor;
        engine::Color collectedBackColor;
        engine::Color collectedBorderColor;
        engine::Color collectedProgressPlateColor;
    };

    void SetElements(Elements elements) { m_elements = std::move(elements); }
    const Elements& elements() const { return m_elements; }
    DailyMissionId missionId() const { return m_missionId; }

    void SetupUnlocked(DailyMissionId id);
    void SetupLocked(int worldNumber);

    void OnCollectButtonPressed();
    void OnRefreshButtonPressed();
    void OnAdsButtonPressed();

    // The multiplied-reward popup a collect opened; null when none is open.
    engine::GameObject* adsCollectPopup() const { return m_adsPopup.Get(); }
    bool videoPending() const { return m_video.pending(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Elements m_elements;
    DailyMissionId m_missionId = DailyMissionId::Undefined;
    MissionVideoRequest m_video;
    engine::Ref<engine::GameObject> m_adsPopup;
    engine::Subscription m_collectClick;
    engine::Subscription m_refreshClick;
    engine::Subscription m_adsClick;
};

} // namespace Tarvik

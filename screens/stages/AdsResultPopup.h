#pragma once
// The popup after a main-screen video's reward: what was received and, while the sequence
// has rewards left, a button for one more video of the same reward. A sequence of length N
// pays at most N rewards, counting the main screen's first one; at 1 or less it offers none.
#include <string_view>

#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "ui/popups/SimplePopup.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Tarvik {

class AdsResultPopup : public SimplePopup {
public:
    static constexpr std::string_view kTemplate = "Popups/AdsResultPopup";

    // Template set-up.
    void SetParts(engine::ui::Button* adsButton, engine::ui::Text* rewardText, engine::ui::Text* moreText);

    void OnAdsButtonPressed();
    void OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e);

    engine::ui::Button* adsButton() const { return m_adsButton.Get(); }
    engine::ui::Text* rewardText() const { return m_rewardText.Get(); }
    engine::ui::Text* moreText() const { return m_moreText.Get(); }
    // Rewards of the sequence so far, the main screen's included.
    int counter() const { return m_counter; }

    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshText();
    // No rewards left: the ads button goes and OK moves to the middle.
    void EndSequence();

    engine::Ref<engine::ui::Button> m_adsButton;
    engine::Ref<engine::ui::Text> m_rewardText;
    engine::Ref<engine::ui::Text> m_moreText;
    engine::Subscription m_rewardedVideoRewardedAction;
    engine::Subscription m_adsClick;
    int m_counter = 0;
};

} // namespace Tarvik

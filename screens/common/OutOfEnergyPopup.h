#pragma once
// Opens when Play finds too little energy: energy for a rewarded video (shown only while
// videos are installed) or a full refill for currency. It ends in one of three ways (the
// video's reward, a paid refill, or a close), each reported once.
#include <string_view>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/services/ServiceHooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "ui/popups/SimplePopup.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Tarvik {

class OutOfEnergyPopup : public SimplePopup {
public:
    static constexpr std::string_view kTemplate = "Popups/OutOfEnergyPopup";

    // Template set-up.
    void SetParts(engine::ui::Text* refillPriceText, engine::ui::Button* adsButton, engine::ui::Button* refillButton);

    void OnAdsButtonPressed();
    void OnRefillButtonPressed();
    void CloseOrOkClicked() override;

    engine::ui::Button* adsButton() const { return m_adsButton.Get(); }
    engine::ui::Button* refillButton() const { return m_refillButton.Get(); }
    engine::ui::Text* refillPriceText() const { return m_refillPriceText.Get(); }

    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e);

    engine::Ref<engine::ui::Text> m_refillPriceText;
    engine::Ref<engine::ui::Button> m_adsButton;
    engine::Ref<engine::ui::Button> m_refillButton;
    engine::Subscription m_rewardedVideoRewardedAction;
    engine::Subscription m_adsClick;
    engine::Subscription m_refillClick;
};

} // namespace Tarvik

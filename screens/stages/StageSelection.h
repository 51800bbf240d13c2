#pragma once
// The main menu, "StageSelectScene": the worlds in a carousel with their trophy roads, the
// total trophies, the selected creature type, the energy plate with the match cost, and the
// buttons to play and to pick a creature type. Play spends the match cost and goes through
// the loading screen to the opponent search (or, during the tutorial, straight to the match).
//
// The shop, gacha and rewarded-video buttons show only while their services are installed;
// an offer whose popup has not shown in this run opens it; the daily missions and the piggy
// bank wait for their own screens.
#include <string>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui

namespace Tarvik {

class AttentionMark;
class Carousel;

class StageSelection : public engine::Component {
public:
    static constexpr const char* kSceneName = "StageSelectScene";

    // The scene's references.
    struct Elements {
        engine::Ref<Carousel> carousel;
        engine::Ref<engine::ui::Button> playButton; // carries a DisabledEffect
        std::string comingSoonTemplate;
        engine::Ref<engine::ui::RectTransform> popupsContainer;
        std::string worldUnlockPopupTemplate;
        std::string quogUnlockPopupTemplate;
        std::string energyPopupTemplate;
        std::string adsPopupTemplate;
        engine::Ref<engine::ui::Text> energyText;
        engine::Ref<engine::ui::Text> energyTimer;
        engine::Ref<engine::ui::Text> energyCost;
        engine::Ref<AttentionMark> quogSelectionAttentionMark;
        engine::Ref<AttentionMark> quogSelectionNewAttentionMark;
        engine::Ref<AttentionMark> gachaAttentionMark;
        engine::Ref<engine::ui::RectTransform> quogIconContainer;
        engine::Ref<engine::ui::Button> goToQuogSelectButton;
        engine::Ref<engine::ui::Button> adsButton;
        engine::Ref<engine::ui::Button> shopButton;
        engine::Ref<engine::ui::Button> gachaButton;
        engine::Ref<engine::GameObject> trophiesCounter; // its child text shows the total
    };

    explicit StageSelection(Elements elements) : m_elements(std::move(elements)) {}

    // The live screen; null when none.
    static StageSelection* instance() { return s_instance.Get(); }
    const Elements& elements() const { return m_elements; }

    // Button handlers.
    void OnPlayClick();
    void OnGoToQuogSelectClick();
    void OnGachaButtonPressed();
    void OnShopButtonPressed();
    void OnAdsButtonPressed();
    // The carousel's selection listener.
    void OnCarouselIndexChanged(int newItemIndex, bool comingSoonSelected);

    void RefreshGachaNotificationBadge();
    void RefreshQuogSelectionNotificationBadge();
    // True when it opened the world-unlock popup.
    bool NewWorldCarouselCheckStep();
    void SetupEnergy();

    // The carousel index last reported as a real world.
    int selectedWorld() const { return m_selectedWorld; }
    // A press of Play or of the creature button was taken: the screen is on its way out and
    // takes no further navigation.
    bool leaving() const { return m_leaving; }

    // The match start that the loading screen runs after Play.
    static void StartMatch();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupAdsButton();
    void RefreshEnergyTexts();
    void OnTimerTicked(const GameEvents::TimerSecondsChanged& e);
    void OnQuogUnlocked(const GameEvents::QuogUnlocked& e);
    void OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e);
    void OnEnergyChanged(const GameEvents::EnergyChanged& e);
    bool CarouselIdle() const;
    engine::ui::RectTransform* PopupParent() const;

    static inline engine::Ref<StageSelection> s_instance;

    Elements m_elements;
    int m_selectedWorld = 0;
    bool m_leaving = false;
    bool m_energyChanged = false;
    engine::Ref<engine::GameObject> m_tutorialProcessorGo;
    engine::Ref<engine::GameObject> m_energyPopup;

    engine::Subscription m_rewardedVideoListener;
    engine::Subscription m_timerListener;
    engine::Subscription m_quogUnlockedListener;
    engine::Subscription m_energyListener;
    engine::Subscription m_carouselListener;
    engine::Subscription m_playClick;
    engine::Subscription m_quogSelectClick;
    engine::Subscription m_adsClick;
    engine::Subscription m_shopClick;
    engine::Subscription m_gachaClick;
};

} // namespace Tarvik

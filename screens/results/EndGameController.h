#pragma once
// The result screen of "ResultScene": the final standings as short creature cards, VICTORY or
// DEFEAT in matching colours, the rewards the match credit has already paid (drawn again with
// the same seed), the new trophy total, the social-proof line and, when a video can be shown,
// a button that multiplies the rewards. Claim goes back to "BootScene", through the rate
// prompt when it is due. A claim, by the button or after a video, happens once.
#include <string>
#include <vector>

#include "core/catalogues/WorldID.h"
#include "core/events/GameEvents.h"
#include "core/settings/KeyInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvik {

class EndGameController : public engine::Component {
public:
    static constexpr const char* kSceneName = "ResultScene";
    static constexpr const char* kNextScene = "BootScene";
    // The result-screen video placement's tuning, read only when a video can be shown.
    static const KeyInfo& VideoAvailableKey();
    static const KeyInfo& VideoMultiplierKey();

    // Scene references.
    engine::Ref<engine::ui::Button> m_claimButton;
    engine::Ref<engine::ui::Button> m_adsButton;
    engine::Ref<engine::ui::Text> m_adsClaimText;
    engine::Ref<engine::ui::Text> m_rewardsText;
    engine::Ref<engine::ui::Text> m_resultText;
    engine::Ref<engine::ui::Text> m_rewardText;
    // The engine's text has no face texture: a victory paints the result text in this face colour.
    engine::Color m_winTextFace{1, 1, 1, 1};
    engine::Ref<engine::ui::Image> m_ribbon;
    engine::Ref<engine::ui::Image> m_BGImage;
    engine::Ref<engine::ui::Image> m_stripe;
    engine::Ref<engine::ui::Image> m_plate;
    engine::Color m_ribbonWinColor, m_ribbonLoseColor;
    engine::Color m_BGWinColor, m_BGLoseColor;
    engine::Color m_stripeWinColor, m_stripeLoseColor;
    engine::Color m_plateWinColor, m_plateLoseColor;
    engine::Color m_textWinColor, m_textLoseColor;
    engine::Color m_loseTextColor;
    // One slot per finishing place, first place first.
    std::vector<engine::Ref<engine::GameObject>> m_standings;
    engine::Ref<engine::GameObject> m_glow;
    float m_glowRotationSpeed = 0; // degrees per second
    engine::Ref<engine::GameObject> m_popupCanvas;
    // Objects whose child text shows the trophy total.
    engine::Ref<engine::GameObject> m_winTrophiesCounter;
    engine::Ref<engine::GameObject> m_loseTrophiesCounter;
    // Object whose child text holds the social-proof line.
    engine::Ref<engine::GameObject> m_socialPlate;
    // The piggy bank's button, shown while the bank is active after a first place.
    engine::Ref<engine::GameObject> m_piggyBank;
    // The outcome shown when the scene runs without a match.
    bool m_debugWin = true;

    // Set-up.
    // The step just played runs in a match.
    bool IsTutorial() const;
    void FillPlayerItems();
    void SetupRewards(int trophies, int soft);
    // The world's reward for the place, drawn as the match credit drew it.
    void SetupRewards(WorldID worldId, int position);
    void SetupStatus(bool victory);
    void SetupAdsButton();

    // "Your reward:  <sprite=0> {soft}  <sprite=2>{trophies} ".
    static std::string RewardsText(int trophies, int soft);
    static std::string SocialText(int percentage);

    // Buttons and the video.
    void OnClaimButtonPressed();
    void OnAdsButtonPressed();
    // Credits the video's extra share once, then claims; other placements are ignored.
    void OnRewardedVideoRewarded(const GameEvents::RewardedVideoRewarded& e);

    // State.
    bool victory() const { return m_victory; }
    int trophiesWon() const { return m_trophiesWon; }
    int coinsWon() const { return m_coinsWon; }
    bool isExecutingAlone() const { return m_isExecutingAlone; }
    bool videoOffered() const { return m_videoOffered; }
    bool claimed() const { return m_claimed; }

protected:
    void Start() override;
    void Update() override;

private:
    void LoadNextScene();

    bool m_victory = false;
    int m_trophiesWon = 0;
    int m_coinsWon = 0;
    bool m_isExecutingAlone = false;
    bool m_videoOffered = false;
    float m_videoMultiplier = 1;
    bool m_claimed = false;
    engine::Subscription m_claimClick;
    engine::Subscription m_adsClick;
};

} // namespace Tarvik

#pragma once
// The ads module over the ad network: starts it with the consent flags, shows rewarded videos
// and hands the network's callbacks to the main thread (RewardedVideoHandler). Its object
// "__AdsModule__" lives for the run. Listeners subscribe to the RewardedVideo() lists.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdsClient.h"
#include "engine/ui/UiEvent.h"
#include "services/ads/RewardedVideoHandler.h"

namespace Tarvik {

// "Ads/Settings": the network's set-up. The application keys are empty on the desktop.
struct AdsModuleSettings {
    static constexpr const char* SettingsResourcePath = "Ads/Settings"; // NOLINT(readability-identifier-naming): an established name
    std::string androidAppKey;
    std::string iosAppKey;
    bool debugMode = true;
    bool handleApplicationPauseAutomatically = true;
    bool shouldTrackNetworkState = true;

    // Defaults (logged) for a missing or malformed asset.
    static AdsModuleSettings Load();
};

class AdsModule : public engine::Component {
public:
    struct RewardedVideoEvents {
        engine::ui::UiEvent<bool> OnAvailabilityChanged;
        engine::ui::UiEvent<> OnAdStartShow;
        engine::ui::UiEvent<> OnAdEndSuccess;
        engine::ui::UiEvent<const engine::AdsError&> OnAdEndFail;
        engine::ui::UiEvent<const engine::AdsPlacementRecord&> OnAdRewarded;
        engine::ui::UiEvent<> OnAdClicked;
    };
    // Main thread only, like every list's listeners.
    static RewardedVideoEvents& RewardedVideo();

    // False (with a warning) when the module exists already.
    static bool Initialize(bool gdprConsent, bool ccpaCompliance);
    static bool IsInitialized();
    static AdsModule* instance();
    static bool IsRewardedVideoAvailable();
    // False when no video is available, one is showing, or the named placement is capped.
    static bool ShowRewardedVideo(const std::string& placement);
    static void SetCCPACompliance(bool consent);

    void InvokeRewardedVideoCallback(const RewardedAdsCallbackData& data);
    RewardedVideoHandler* rewardedVideoHandler() const { return m_rewardedVideoHandler.Get(); }

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StartModule();

    AdsModuleSettings m_settings;
    engine::Ref<RewardedVideoHandler> m_rewardedVideoHandler;
};

} // namespace Tarvik

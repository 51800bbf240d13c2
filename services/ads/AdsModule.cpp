/*
 * Starts the ad client, guards the showing of rewarded videos and passes the client's callbacks on
 * to listeners. Initialize sets the consent flags, creates the module's object and lets
 * StartModule load the settings, attach the handler and start the client. ShowRewardedVideo runs
 * its checks and warns the handler before it calls the client. Results come back through
 * InvokeRewardedVideoCallback, which logs them and picks the matching list in RewardedVideo().
 */
#include "services/ads/AdsModule.h"

#include "core/settings/AssetJson.h"
#include "core/util/U.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Tarvik {
namespace {

using Type = RewardedAdsCallbackData::ECallbackType;
constexpr const char* kLogPrefix = "[AdsModule] ";

// Holds a Ref and not an owning pointer: the module belongs to its game object, and the Ref turns
// empty when that object is destroyed. Initialize can then make a new one.
engine::Ref<AdsModule>& Instance() {
    static engine::Ref<AdsModule> module;
    return module;
}

} // namespace

AdsModuleSettings AdsModuleSettings::Load() {
    AdsModuleSettings settings;
    const auto* json = AssetJson::LoadAsset(SettingsResourcePath);
    // The settings returned here carry the struct's own defaults. The fallbacks passed below
    // repeat them, so a missing key and a missing asset give the same result; keep the two in
    // step.
    if (!json) return settings;
    settings.androidAppKey = AssetJson::ReadString(*json, "androidAppKey", "", SettingsResourcePath);
    settings.iosAppKey = AssetJson::ReadString(*json, "iosAppKey", "", SettingsResourcePath);
    settings.debugMode = AssetJson::ReadBool(*json, "debugMode", true, SettingsResourcePath);
    settings.handleApplicationPauseAutomatically =
        AssetJson::ReadBool(*json, "handleApplicationPauseAutomatically", true, SettingsResourcePath);
    settings.shouldTrackNetworkState = AssetJson::ReadBool(*json, "shouldTrackNetworkState", true, SettingsResourcePath);
    return settings;
}

AdsModule::RewardedVideoEvents& AdsModule::RewardedVideo() {
    // The lists belong to no module object, so listeners can subscribe before Initialize and stay
    // subscribed when the module is made again.
    static RewardedVideoEvents events;
    return events;
}

bool AdsModule::Initialize(bool gdprConsent, bool ccpaCompliance) {
    if (Instance()) {
        U::LogWarning("AdsModule is already initialized");
        return false;
    }
    // Both consent flags go to the client before StartModule starts it, so it never runs without
    // them.
    engine::AdsClient::Instance().SetConsent(gdprConsent);
    SetCCPACompliance(ccpaCompliance);
    engine::GameObject* object = engine::GameObject::Create("__AdsModule__");
    // Stored before StartModule, so that code reached during the start already sees the module as
    // initialized, and a nested Initialize is turned away.
    Instance() = engine::Ref<AdsModule>(object->AddComponent<AdsModule>());
    Instance()->StartModule();
    return true;
}

bool AdsModule::IsInitialized() { return static_cast<bool>(Instance()); }

AdsModule* AdsModule::instance() { return Instance().Get(); }

void AdsModule::StartModule() {
    // Keeps the object, and the handler added to it below, through scene changes.
    engine::DontDestroyOnLoad(gameObject());
    m_settings = AdsModuleSettings::Load();
    engine::AdsClient& client = engine::AdsClient::Instance();
    client.ShouldTrackNetworkState(m_settings.shouldTrackNetworkState);
    // The handler is set up before the client starts, so it is in place for whatever the client
    // reports from then on.
    m_rewardedVideoHandler = engine::Ref<RewardedVideoHandler>(gameObject()->AddComponent<RewardedVideoHandler>());
    m_rewardedVideoHandler->Init(this);
#ifdef QUOGS_DEBUG_BUILD
    if (m_settings.debugMode) client.SetAdaptersDebug(true);
#endif
    // Neither phone platform: the desktop's key is empty.
    client.Init("", {"interstitial", "rewardedvideo"});
    RewardedVideoEvents& events = RewardedVideo();
    // Gives listeners that subscribed before the start, or were kept from an earlier module, the
    // present availability without waiting for a change.
    if (events.OnAvailabilityChanged.ListenerCount() > 0) events.OnAvailabilityChanged.Invoke(client.IsRewardedVideoAvailable());
}

void AdsModule::OnApplicationPause(bool paused) {
    if (m_settings.handleApplicationPauseAutomatically) engine::AdsClient::Instance().OnApplicationPause(paused);
}

void AdsModule::OnDestroy() {
    // Cleared only by the module that is registered; the end of an older one must not unregister
    // its successor.
    if (Instance().Get() == this) Instance() = {};
}

bool AdsModule::IsRewardedVideoAvailable() { return engine::AdsClient::Instance().IsRewardedVideoAvailable(); }

bool AdsModule::ShowRewardedVideo(const std::string& placement) {
    AdsModule* module = instance();
    RewardedVideoHandler* handler = module ? module->rewardedVideoHandler() : nullptr;
    engine::AdsClient& client = engine::AdsClient::Instance();
    // The handler is null when the module has not been started or its object is gone, and that
    // counts as no video available.
    if (!handler || !client.IsRewardedVideoAvailable()) {
        U::LogWarning(std::string(kLogPrefix) + "Rewarded video not available");
        return false;
    }
    if (handler->IsShowingVideo()) {
        U::LogWarning(std::string(kLogPrefix) + "Cannot start new rewarded video before finishing the previous video.");
        return false;
    }
    // An empty name asks for no particular placement, so there is no cap to check; AdsManager
    // calls it this way.
    if (!placement.empty() && client.IsRewardedVideoPlacementCapped(placement)) return false;
    // Called ahead of the client because callbacks can arrive before ShowRewardedVideo returns,
    // and the handler has to know of the show by then.
    handler->OnWillShowVideo();
    client.ShowRewardedVideo(placement);
    return true;
}

void AdsModule::SetCCPACompliance(bool consent) {
    // The flag is the opposite of the argument: consent true sends "false" for DO_NOT_SELL, and
    // consent false sends "true".
    engine::AdsClient::Instance().SetMetaData("DO_NOT_SELL", consent ? "false" : "true");
}

void AdsModule::InvokeRewardedVideoCallback(const RewardedAdsCallbackData& data) {
    const std::string placement = data.placement ? data.placement->placementName : "";
    // Only the log level depends on the description. A failure with an empty one is logged as an
    // ordinary message but still goes to OnAdEndFail, since the switch below looks at the type
    // alone.
    if (!data.error || data.error->description.empty())
        U::Log(std::string(kLogPrefix) + "Rewarded Video Callback :: Type: " + engine::EnumName(data.callbackType) +
               " | Placement: " + placement);
    else
        U::LogWarning(std::string(kLogPrefix) + "Rewarded Video Callback :: Type: " + engine::EnumName(data.callbackType) +
                      " | Error: " + data.error->description + " | Placement: " + placement);
    RewardedVideoEvents& events = RewardedVideo();
    switch (data.callbackType) {
    case Type::AdAvailable:
    case Type::AdNotAvailable:
        // The availability now, not the one reported.
        events.OnAvailabilityChanged.Invoke(IsRewardedVideoAvailable());
        break;
    case Type::AdStartShow: events.OnAdStartShow.Invoke(); break;
    case Type::AdEndSucceded: events.OnAdEndSuccess.Invoke(); break;
    // Listeners take a reference, so a callback without an error delivers a default one; the
    // reward case below does the same for a missing placement record. The temporary lasts until
    // Invoke returns, so a listener that needs it later must copy it.
    case Type::AdEndFail: events.OnAdEndFail.Invoke(data.error.value_or(engine::AdsError{})); break;
    case Type::AdRewardReceived: events.OnAdRewarded.Invoke(data.placement.value_or(engine::AdsPlacementRecord{})); break;
    case Type::AdClicked: events.OnAdClicked.Invoke(); break;
    }
}

} // namespace Tarvik

#pragma once
// The rewarded-video mediation client. No ad network runs on the desktop, so this one plays
// it: a "video" is a window overlay with a countdown and a Close button; headless, a video
// plays a script of callbacks. Like a real network, it calls its listener on a thread of its
// own, never the caller's, and in whatever order the script gives: rewarded before or after
// closed, repeated, or missing.
//
// Driver switches (tests, headless runs): the availability, the network, a failing show, and
// the callback script a headless show plays.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

struct AdsError {
    int code = 0;
    std::string description;
};

// The network's record of a rewarded placement.
struct AdsPlacementRecord {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// Called on the client's thread.
class AdsClientListener {
public:
    virtual ~AdsClientListener() = default;
    virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
    virtual void OnRewardedVideoAdOpened() = 0;
    virtual void OnRewardedVideoAdClosed() = 0;
    virtual void OnRewardedVideoAdRewarded(const AdsPlacementRecord& placement) = 0;
    virtual void OnRewardedVideoAdShowFailed(const AdsError& error) = 0;
    virtual void OnRewardedVideoAdClicked(const AdsPlacementRecord& placement) = 0;
    virtual void OnRewardedVideoAdStarted() = 0;
    virtual void OnRewardedVideoAdEnded() = 0;
};

// One callback of a scripted show.
enum class AdsCallback : int { Opened = 0, Started = 1, Ended = 2, Rewarded = 3, Closed = 4, ShowFailed = 5, Clicked = 6 };

class AdsClient {
public:
    static constexpr float kDefaultVideoSeconds = 5;

    static AdsClient& Instance();
    // The end of the run (or of a test): an open video is dropped and the client's thread
    // joined; the next Instance() is a fresh client.
    static void Shutdown();

    ~AdsClient();
    AdsClient(const AdsClient&) = delete;
    AdsClient& operator=(const AdsClient&) = delete;

    // [SECTION] client
    void SetConsent(bool consent);
    void SetMetaData(std::string_view key, std::string_view value);
    std::string MetaData(std::string_view key) const;
    void ShouldTrackNetworkState(bool track);
    void SetAdaptersDebug(bool debug);
    void Init(std::string_view appKey, std::vector<std::string> adUnits);
    bool IsInitialized() const;
    // Null detaches; the call waits until no callback runs on the listener any more.
    void SetListener(AdsClientListener* listener);
    bool IsRewardedVideoAvailable() const;
    bool IsRewardedVideoPlacementCapped(std::string_view placementName) const;
    // An empty name shows without a placement.
    void ShowRewardedVideo(std::string_view placementName = "");
    void OnApplicationPause(bool paused);
    // In a window, draws the video playing; counts its countdown down by `seconds`.
    void Update(float seconds);

    // [SECTION] driver
    // Availability changes reach the listener like the network's do.
    void SetAvailable(bool available);
    void SetNetworkReachable(bool reachable);
    bool IsNetworkReachable() const;
    // A show then fails with this error at once, with no video.
    void SetShowFailure(int code, std::string description);
    void ClearShowFailure();
    // What a headless show sends (the default: opened, started, ended, rewarded, closed).
    void SetScript(std::vector<AdsCallback> script);
    // In a window, shows open the overlay instead of playing the script.
    void SetOverlayInWindow(bool overlay, float videoSeconds = kDefaultVideoSeconds);
    // The overlay on screen: seconds left (0 once the reward is earned), or -1 without one.
    float OverlaySecondsLeft() const;
    // The player presses Close on the overlay.
    void CloseOverlay();
    // The record rewarded callbacks carry.
    void SetRewardRecord(AdsPlacementRecord record);
    // Runs `callback` on the client's thread, as the network calls (tests script sequences).
    void Post(AdsCallback callback);
    // Returns once every posted callback has run.
    void WaitIdle();
    int ShowCount() const;

private:
    AdsClient();
    void Send(AdsCallback callback);
    void PostCall(std::function<void(AdsClientListener&)> call);
    void Run();
    struct Overlay;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void(AdsClientListener&)>> m_calls;
    bool m_running = false; // a call is being made
    bool m_stopping = false;
    AdsClientListener* m_listener = nullptr;
    std::map<std::string, std::string, std::less<>> m_metaData;
    bool m_consent = false;
    bool m_initialized = false;
    bool m_available = true;
    bool m_reachable = true;
    bool m_failShow = false;
    AdsError m_failure;
    std::vector<AdsCallback> m_script;
    AdsPlacementRecord m_record{"DefaultRewardedVideo", "Virtual Item", 1};
    bool m_overlayInWindow = false;
    float m_videoSeconds = kDefaultVideoSeconds;
    std::unique_ptr<Overlay> m_overlay;
    int m_shows = 0;
    std::thread m_thread; // last: started once the rest exists
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AdsCallback, {Opened, "Opened"}, {Started, "Started"}, {Ended, "Ended"},
                  {Rewarded, "Rewarded"}, {Closed, "Closed"}, {ShowFailed, "ShowFailed"}, {Clicked, "Clicked"})

/*
 * Plays rewarded-video shows and reports them to one listener from a worker thread. A show queues
 * a failure or a script of callbacks, or opens an overlay that queues its callbacks as the
 * countdown and the Close button go. Closures are appended to m_calls under m_mutex, and the
 * worker pops them in order and calls the listener with the mutex released. Overlay state is not
 * guarded by m_mutex, so showing, drawing, reading and closing the overlay need to share one
 * thread.
 */
#include "engine/sdk/AdsClient.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "engine/render/DebugGui.h"

namespace engine {
namespace {

std::unique_ptr<AdsClient>& Slot() {
    static std::unique_ptr<AdsClient> client;
    return client;
}

const std::vector<AdsCallback>& WatchedScript() {
    static const std::vector<AdsCallback> script = {AdsCallback::Opened, AdsCallback::Started, AdsCallback::Ended,
                                                     AdsCallback::Rewarded, AdsCallback::Closed};
    return script;
}

} // namespace

struct AdsClient::Overlay {
    Subscription draw;
    float secondsLeft = 0;
};

AdsClient& AdsClient::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new AdsClient());
    return *slot;
}

void AdsClient::Shutdown() { Slot().reset(); }

AdsClient::AdsClient() : m_script(WatchedScript()), m_thread([this] { Run(); }) {}

// Setting the flag under the mutex keeps the worker from missing the wake between testing its
// condition and going to sleep. Run returns only when the queue is empty, so the join also waits
// for callbacks still queued. An open overlay goes afterwards with the members and sends no
// Closed.
AdsClient::~AdsClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// [SECTION] client

void AdsClient::SetConsent(bool consent) {
    std::lock_guard lock(m_mutex);
    m_consent = consent;
}

void AdsClient::SetMetaData(std::string_view key, std::string_view value) {
    std::lock_guard lock(m_mutex);
    m_metaData[std::string(key)] = std::string(value);
}

std::string AdsClient::MetaData(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_metaData.find(key);
    return it == m_metaData.end() ? std::string() : it->second;
}

void AdsClient::ShouldTrackNetworkState(bool) {}
void AdsClient::SetAdaptersDebug(bool) {}

void AdsClient::Init(std::string_view, std::vector<std::string>) {
    std::lock_guard lock(m_mutex);
    m_initialized = true;
}

bool AdsClient::IsInitialized() const {
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

// Calls still queued are not dropped: they go to whichever listener is set when their turn comes.
// A callback that called this would wait for itself, since m_running stays true until it returns.
void AdsClient::SetListener(AdsClientListener* listener) {
    std::unique_lock lock(m_mutex);
    // A call under way finishes on the old listener before it may go.
    m_idle.wait(lock, [this] { return !m_running; });
    m_listener = listener;
}

bool AdsClient::IsRewardedVideoAvailable() const {
    std::lock_guard lock(m_mutex);
    return m_initialized && m_available && m_reachable;
}

bool AdsClient::IsRewardedVideoPlacementCapped(std::string_view) const { return false; }

void AdsClient::ShowRewardedVideo(std::string_view) {
    std::vector<AdsCallback> script;
    {
        std::lock_guard lock(m_mutex);
        // Counts requests, so a failing show or one made while an overlay is open counts too.
        ++m_shows;
        if (m_failShow) {
            const AdsError error = m_failure;
            // Queued directly because the mutex is already held and PostCall would lock it again.
            m_calls.push_back([error](AdsClientListener& l) { l.OnRewardedVideoAdShowFailed(error); });
            m_wake.notify_one();
            return;
        }
        if (!m_overlayInWindow) script = m_script;
    }
    if (!script.empty()) {
        for (AdsCallback callback : script) Send(callback);
        return;
    }
    if (m_overlay) return;
    Send(AdsCallback::Opened);
    Send(AdsCallback::Started);
    m_overlay = std::make_unique<Overlay>();
    m_overlay->secondsLeft = m_videoSeconds;
    m_overlay->draw = DebugGui::Add([this] {
        Overlay& overlay = *m_overlay;
        // Clamping to 0 keeps later frames out of this block, so Ended and Rewarded go out once
        // per video.
        if (overlay.secondsLeft > 0) {
            overlay.secondsLeft -= Time::unscaledDeltaTime();
            if (overlay.secondsLeft <= 0) {
                overlay.secondsLeft = 0;
                Send(AdsCallback::Ended);
                Send(AdsCallback::Rewarded);
            }
        }
        const ImGuiViewport* view = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(view->Pos);
        ImGui::SetNextWindowSize(view->Size);
        ImGui::SetNextWindowBgAlpha(0.92f);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings;
        if (ImGui::Begin("Rewarded video", nullptr, flags)) {
            const float width = view->Size.x;
            ImGui::SetWindowFontScale(std::max(1.0f, width / 270.0f));
            ImGui::SetCursorPos(ImVec2(width * 0.08f, view->Size.y * 0.35f));
            ImGui::TextUnformatted("Rewarded video");
            ImGui::SetCursorPosX(width * 0.08f);
            // With 5 s in all and 2 s left the bar shows 1 - 2/5 = 0.6; a zero length skips the
            // division and shows a full bar.
            const float played = m_videoSeconds > 0 ? 1 - overlay.secondsLeft / m_videoSeconds : 1;
            ImGui::ProgressBar(played, ImVec2(width * 0.84f, 0), "");
            ImGui::SetCursorPosX(width * 0.08f);
            // Rounded up, so 1.2 s left reads 2 and the text does not reach 0 before the reward is
            // earned.
            if (overlay.secondsLeft > 0)
                ImGui::Text("Reward in %d s", static_cast<int>(std::ceil(overlay.secondsLeft)));
            else
                ImGui::TextUnformatted("Reward earned!");
            ImGui::SetCursorPosX(width * 0.08f);
            // Held until after End, because closing destroys the overlay this frame is still
            // drawing.
            const bool close = ImGui::Button("Close", ImVec2(width * 0.84f, 0));
            ImGui::End();
            // Closing drops this callback's subscription, so it runs last.
            if (close) CloseOverlay();
        } else {
            ImGui::End();
        }
    });
}

void AdsClient::OnApplicationPause(bool) {}

float AdsClient::OverlaySecondsLeft() const { return m_overlay ? m_overlay->secondsLeft : -1; }

void AdsClient::CloseOverlay() {
    if (!m_overlay) return;
    // Before the countdown ends the video is closed without its reward.
    m_overlay.reset();
    Send(AdsCallback::Closed);
}

// [SECTION] driver

void AdsClient::SetAvailable(bool available) {
    {
        std::lock_guard lock(m_mutex);
        if (m_available == available) return;
        m_available = available;
    }
    PostCall([available](AdsClientListener& l) { l.OnRewardedVideoAvailabilityChanged(available); });
}

// Changes what IsRewardedVideoAvailable answers but, unlike SetAvailable, posts no callback to the
// listener.
void AdsClient::SetNetworkReachable(bool reachable) {
    std::lock_guard lock(m_mutex);
    m_reachable = reachable;
}

bool AdsClient::IsNetworkReachable() const {
    std::lock_guard lock(m_mutex);
    return m_reachable;
}

void AdsClient::SetShowFailure(int code, std::string description) {
    std::lock_guard lock(m_mutex);
    m_failShow = true;
    m_failure = {code, std::move(description)};
}

void AdsClient::ClearShowFailure() {
    std::lock_guard lock(m_mutex);
    m_failShow = false;
}

void AdsClient::SetScript(std::vector<AdsCallback> script) {
    std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

void AdsClient::SetOverlayInWindow(bool overlay, float videoSeconds) {
    std::lock_guard lock(m_mutex);
    m_overlayInWindow = overlay;
    m_videoSeconds = videoSeconds;
}

void AdsClient::SetRewardRecord(AdsPlacementRecord record) {
    std::lock_guard lock(m_mutex);
    m_record = std::move(record);
}

void AdsClient::Post(AdsCallback callback) { Send(callback); }

// Idle needs both tests: the worker pops a call before making it, so the queue can be empty while
// a callback still runs.
void AdsClient::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_calls.empty() && !m_running; });
}

int AdsClient::ShowCount() const {
    std::lock_guard lock(m_mutex);
    return m_shows;
}

// The record and the error are copied now, so a queued callback reports the values of the moment
// it was posted, even if a setter changes them before the worker gets to it.
void AdsClient::Send(AdsCallback callback) {
    AdsPlacementRecord record;
    AdsError error;
    {
        std::lock_guard lock(m_mutex);
        record = m_record;
        error = m_failure;
    }
    switch (callback) {
    case AdsCallback::Opened: return PostCall([](AdsClientListener& l) { l.OnRewardedVideoAdOpened(); });
    case AdsCallback::Started: return PostCall([](AdsClientListener& l) { l.OnRewardedVideoAdStarted(); });
    case AdsCallback::Ended: return PostCall([](AdsClientListener& l) { l.OnRewardedVideoAdEnded(); });
    case AdsCallback::Rewarded: return PostCall([record](AdsClientListener& l) { l.OnRewardedVideoAdRewarded(record); });
    case AdsCallback::Closed: return PostCall([](AdsClientListener& l) { l.OnRewardedVideoAdClosed(); });
    case AdsCallback::ShowFailed: return PostCall([error](AdsClientListener& l) { l.OnRewardedVideoAdShowFailed(error); });
    case AdsCallback::Clicked: return PostCall([record](AdsClientListener& l) { l.OnRewardedVideoAdClicked(record); });
    }
}

void AdsClient::PostCall(std::function<void(AdsClientListener&)> call) {
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    m_wake.notify_one();
}

void AdsClient::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // The condition is tested before sleeping, so a call queued while the worker was busy is
        // not missed.
        m_wake.wait(lock, [this] { return m_stopping || !m_calls.empty(); });
        if (m_calls.empty()) return; // stopping with nothing left to send
        auto call = std::move(m_calls.front());
        m_calls.pop_front();
        // The listener is read and m_running set under one lock, so SetListener either swaps
        // before this read or waits until the call is over. Without a listener the call is
        // discarded, yet WaitIdle still sees it as done.
        AdsClientListener* listener = m_listener;
        m_running = true;
        lock.unlock();
        // The listener is called without the client's lock: it may ask the client back.
        if (listener) call(*listener);
        lock.lock();
        m_running = false;
        // Wakes all waiters, as SetListener and WaitIdle wait here on different conditions.
        m_idle.notify_all();
    }
}

} // namespace engine

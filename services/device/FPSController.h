#pragma once
// The frame-rate sampler, a child of the application root: a smoothed frame rate every
// frame and, while a match tracks it, one sample every 3 seconds for the match report.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvik {

class FPSController : public engine::Component {
public:
    static constexpr const char* kTemplateName = "FPSController";
    // Registers the "FPSController" template the application root creates.
    static void RegisterTemplate();

    static FPSController* Instance() { return m_instance.Get(); }

    float FPS() const { return m_fps; }
    void SetFPS(float fps) { m_fps = fps; }
    const std::vector<float>& FPSTracking() const { return m_fpsTracking; }
    bool TrackingEnabled() const { return m_trackingEnabled; }
    // Switching on starts a new sample list; switching off keeps the samples.
    void SetTrackingEnabled(bool enabled);
    // The samples' mean; 0 without samples.
    float TrackedAverage() const;
    // The smallest sample; 0 without samples.
    float TrackedMinimum() const;
    void ResetTracking() { m_fpsTracking.clear(); }
    void SetDebugLogging(bool enabled) { m_enableDebugLogging = enabled; }

    // One frame of the given frame times (Update passes the engine's).
    void Sample(float unscaledDeltaTime, float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline engine::Ref<FPSController> m_instance; // NOLINT(readability-identifier-naming): an established name
    bool m_trackingEnabled = false;
    float m_fps = 0;
    std::vector<float> m_fpsTracking;
    float m_trackingInterval = 3.0f;
    bool m_enableDebugLogging = true;
    float m_deltaTime = 0;
    float m_trackingTimer = 0;
};

} // namespace Tarvik

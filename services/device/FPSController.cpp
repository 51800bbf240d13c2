/*
 * Measures a smoothed frame rate and can collect samples of it. Update feeds Sample, which smooths
 * the unscaled frame time, inverts it into a rate and, while tracking is on, appends that rate to
 * the list that TrackedAverage and TrackedMinimum reduce. Awake claims the static instance and
 * OnDestroy gives it up.
 */
#include "services/device/FPSController.h"

#include <algorithm>
#include <numeric>

#include "core/util/U.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tarvik {

void FPSController::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplateName, [] {
        engine::GameObject* object = engine::GameObject::Create(kTemplateName);
        object->AddComponent<FPSController>();
        return object;
    });
}

void FPSController::Awake() {
    // The first component to wake keeps the instance; a later one destroys its own game object.
    if (!m_instance)
        m_instance = this;
    else if (m_instance.Get() != this)
        engine::Destroy(gameObject());
    m_fpsTracking.clear();
}

void FPSController::OnDestroy() {
    // A destroyed duplicate must not clear the reference that the first sampler holds.
    if (m_instance.Get() == this) m_instance.Reset();
}

void FPSController::Update() { Sample(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime()); }

void FPSController::Sample(float unscaledDeltaTime, float deltaTime) {
    m_deltaTime += (unscaledDeltaTime - m_deltaTime) * 0.1f;
    // No time has passed yet: the rate stays as it was rather than infinite.
    if (m_deltaTime > 0) m_fps = 1.0f / m_deltaTime;
    if (!m_trackingEnabled) return;
    // Counts down in scaled time, unlike the smoothing above, so sampling stops while game time
    // stands still.
    m_trackingTimer -= deltaTime;
    if (m_trackingTimer > 0) return;
    if (m_enableDebugLogging) U::Log("Tracking FPS: " + U::Text(m_fps));
    m_fpsTracking.push_back(m_fps);
    // Adding the interval instead of assigning it carries the overshoot over: a timer at -0.01
    // becomes 2.99.
    m_trackingTimer += m_trackingInterval;
}

void FPSController::SetTrackingEnabled(bool enabled) {
    if (enabled) m_fpsTracking.clear();
    m_trackingEnabled = enabled;
}

float FPSController::TrackedAverage() const {
    if (m_fpsTracking.empty()) return 0;
    return std::accumulate(m_fpsTracking.begin(), m_fpsTracking.end(), 0.0f) / static_cast<float>(m_fpsTracking.size());
}

float FPSController::TrackedMinimum() const {
    if (m_fpsTracking.empty()) return 0;
    return *std::min_element(m_fpsTracking.begin(), m_fpsTracking.end());
}

} // namespace Tarvik

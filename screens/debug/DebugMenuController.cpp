/*
 * Counts quick presses and shows the debug canvas once a series is long enough. Update feeds frame
 * time and input to Tick, which holds all the counting and can be driven without real input. One
 * instance is kept across scene loads through s_instance.
 */
#include "screens/debug/DebugMenuController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Tarvik {

void DebugMenuController::Awake() {
    // Returns before s_instance is touched, so a duplicate never replaces the controller already
    // in place.
    if (!engine::Application::isDebugBuild() || (s_instance && s_instance.Get() != this)) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void DebugMenuController::OnDestroy() {
    // A duplicate is destroyed too, and must not clear the reference to the controller that stays.
    if (s_instance.Get() == this) s_instance.Reset();
}

void DebugMenuController::SetDebugCanvas(engine::GameObject* canvas) {
    m_debugCanvas = canvas;
    HideDebugCanvas();
}

void DebugMenuController::ShowDebugCanvas() {
    if (engine::GameObject* canvas = m_debugCanvas.Get()) canvas->SetActive(true);
}

void DebugMenuController::HideDebugCanvas() {
    if (engine::GameObject* canvas = m_debugCanvas.Get()) canvas->SetActive(false);
}

bool DebugMenuController::IsOpen() const {
    const engine::GameObject* canvas = m_debugCanvas.Get();
    return canvas && canvas->activeSelf();
}

void DebugMenuController::Tick(float deltaTime, bool pressed) {
    m_timer -= deltaTime;
    // A press sets the timer to 0.5. The next one 0.3 s later finds 0.2 left and counts on; one
    // 0.6 s later finds it below 0 and starts a new series.
    if (pressed) {
        // The first press of a series counts 0.
        m_numClicks = m_timer <= 0 ? 0 : m_numClicks + 1;
        m_timer = ClicksDelay;
    }
    // Clearing both values makes the next press begin a fresh series.
    if (m_numClicks >= kClicksToOpen) {
        ShowDebugCanvas();
        m_timer = 0;
        m_numClicks = 0;
    }
}

// Unscaled: the series works while a match is paused too.
void DebugMenuController::Update() { Tick(engine::Time::unscaledDeltaTime(), PrimaryPointerPressed()); }

// The left button (touch 0) or the first finger.
bool DebugMenuController::PrimaryPointerPressed() {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began && (touch.fingerId == engine::Input::kMouseTouchId || touch.fingerId == 1))
            return true;
    return false;
}

} // namespace Tarvik

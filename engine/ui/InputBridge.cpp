#include "engine/ui/InputBridge.h"

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {
struct State {
    Vector2 mouse; // where the last Hover left the mouse; Input starts it at the origin too
};
State& S() {
    static State s;
    return s;
}

bool ToPhase(TouchPhase phase, PointerPhase& out) {
    switch (phase) {
    case TouchPhase::Began: out = PointerPhase::Began; return true;
    case TouchPhase::Moved: out = PointerPhase::Moved; return true;
    case TouchPhase::Ended: out = PointerPhase::Ended; return true;
    case TouchPhase::Stationary: return false;
    }
    return false;
}
} // namespace

std::vector<PointerSample> InputBridge::CollectSamples() {
    std::vector<PointerSample> samples;
    const Touch* mouseTouch = nullptr;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == Input::kMouseTouchId) {
            mouseTouch = &t;
            continue;
        }
        PointerPhase phase;
        if (ToPhase(t.phase, phase)) samples.push_back({t.fingerId, t.position, phase, {}});
    }
    // The left button's touch keeps Input's one-change-per-frame phases, so a click within one
    // frame still reaches the UI as a press and then a release.
    PointerSample mouse{PointerSample::kMouseId, Input::mousePosition(), PointerPhase::Hover, {}};
    bool sendMouse = false;
    if (mouseTouch) {
        mouse.screenPos = mouseTouch->position;
        sendMouse = ToPhase(mouseTouch->phase, mouse.phase);
    } else {
        sendMouse = Input::mousePosition() != S().mouse;
    }
    mouse.scroll = Input::mouseScrollDelta();
    if (mouse.scroll != Vector2{}) sendMouse = true; // Stationary with a wheel turn: a Hover carries it
    if (sendMouse) samples.push_back(mouse);
    S().mouse = Input::mousePosition();
    return samples;
}

void InputBridge::Process() {
    RenderSystem::SyncUiScreen();
    EventSystem::Process(CollectSamples());
}

int InputBridge::PointerIdForTouch(int fingerId) {
    return fingerId == Input::kMouseTouchId ? PointerSample::kMouseId : fingerId;
}

bool InputBridge::IsTouchOverUI(int fingerId) { return EventSystem::IsPointerOverUI(PointerIdForTouch(fingerId)); }

void InputBridge::Reset() { S() = State{}; }

} // namespace engine::ui

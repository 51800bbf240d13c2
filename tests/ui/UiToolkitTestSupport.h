#pragma once
// The UI toolkit on a 540 x 960 portrait screen (the display's size without a window) under
// the menus' 1080 x 1920 design, so one UI unit is half a pixel. Presses are injected into
// the input queue and reach the UI the way a person's do: Input::Poll, the input bridge,
// then the world's frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiMetrics.h"
#include "ui/UIBuilder.h"
#include "ui/UITemplates.h"

namespace Tarvik::UiTests {

class UiToolkitTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60;

    void SetUp() override {
        ResetAll();
        UITemplates::RegisterAll();
        // The screen the input bridge keeps without a window.
        engine::ui::Screen::SetSize(540, 960);
    }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        engine::World::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::LayoutRebuilder::Reset();
        engine::ui::Screen::Reset();
        engine::ui::UiMetrics::Install(nullptr);
    }

    // The canvas popups open under in every menu scene.
    static engine::GameObject* PopupCanvas(int sortOrder = 10) {
        return UIBuilder::CreateCanvas("PopupCanvas", sortOrder)->gameObject();
    }

    // One frame of the whole input path.
    static void Frame(int frames = 1, float dt = kFrameTime) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::Poll();
            engine::ui::InputBridge::Process();
            engine::World::Get().Frame(dt);
        }
    }
    // A mouse click: the move there, the press and the release each take their frame.
    static void Click(engine::Vector2 at) {
        PressMouse(at);
        ReleaseMouse(at);
    }
    static void PressMouse(engine::Vector2 at) {
        engine::Input::InjectMouseMove(at);
        engine::Input::InjectMouseButton(0, true, at);
        Frame();
    }
    static void ReleaseMouse(engine::Vector2 at) {
        engine::Input::InjectMouseButton(0, false, at);
        Frame();
    }
    // A touch dragged from `from` to `to` in `steps` moves, one frame each, then lifted.
    static void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8, int finger = 1) {
        engine::Input::InjectDrag(finger, from, to, steps);
        Frame(steps + 2);
    }

    static engine::Vector2 CentreOf(const engine::GameObject* object) {
        engine::ui::Canvas::UpdateCanvases();
        return object->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static engine::Vector2 CentreOf(const engine::Component* component) { return CentreOf(component->gameObject()); }
};

} // namespace Tarvik::UiTests

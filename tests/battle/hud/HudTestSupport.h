#pragma once
// A headless match with its HUD on a 540 x 960 portrait screen (the camera's default size
// without a display), and pointer helpers that go straight through the UI's event system.
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/SpellButton.h"
#include "battle/hud/SpellsPanel.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik::BattleTests {

class HudTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize(540, 960);
        engine::ui::EventSystem::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        // No mana flows by itself: the tests set it.
        SetFloat(Keys::Game::manaGenerationTime, 0);
    }
    void TearDown() override {
        BattleTest::TearDown();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::Screen::Reset();
    }

    static GUIManager* Hud() { return GUIManager::instance(); }
    static SpellButton* ButtonOf(SpellID spell) { return Hud()->spellsPanel()->GetButton(spell); }

    static engine::Vector2 CentreOf(const engine::Component* component) {
        engine::ui::Canvas::UpdateCanvases();
        return component->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static engine::Vector2 ScreenOf(engine::Vector2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

    static constexpr int kFinger = 1;
    static void Pointer(engine::ui::PointerPhase phase, engine::Vector2 at) {
        engine::ui::EventSystem::Process({{kFinger, at, phase, {}}});
    }
    // A frame of the whole input path: the injected touches reach the HUD through the input
    // bridge, and the camera reads the same touches in the game frame after it.
    static void InputFrame() {
        engine::Input::Poll();
        engine::ui::InputBridge::Process();
        Frame();
    }
};

} // namespace Tarvik::BattleTests

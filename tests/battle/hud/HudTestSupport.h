#pragma once
// A headless match with its HUD on a 540 x 960 portrait screen (the camera's default size
// without a display), and pointer helpers that go straight through the UI's event system.
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/SpellButton.h"
#include "battle/hud/SpellsPanel.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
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
        // No mana flows by itself: the tests set it.
        SetFloat(Keys::Game::manaGenerationTime, 0);
    }
    void TearDown() override {
        BattleTest::TearDown();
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
};

} // namespace Tarvik::BattleTests

// A spell cast with the mouse in the game's window, the whole way a person's mouse takes: SDL
// mouse events in window points, Input::Poll, the UI bridge, the spell button, the finger
// circle on the arena, and the cast on release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HudTestSupport.h"
#include "WindowTestSupport.h"
#include "battle/camera/CamController.h"
#include "battle/spells/FingerCircle.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputBridge.h"

namespace Tarvik::BattleTests {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;
using window_test::WindowPointOf;

class MouseCastTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        ASSERT_TRUE(window_test::OpenWindow());
        engine::Presentation::Install();
    }
    void TearDown() override {
        HudTest::TearDown();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        engine::Input::Reset();
    }

    // One frame as the window's loop runs it: input, the UI's pointer pass, the world, drawing.
    static void WindowFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
            engine::RenderSystem::RenderFrame();
            engine::Display::Present();
        }
    }
    static int CirclesAlive() {
        int n = 0;
        for (FingerCircle* c : engine::World::Get().FindObjectsOfType<FingerCircle>()) n += c->IsBeingDestroyed() ? 0 : 1;
        return n;
    }
};

TEST_F(MouseCastTest, PressOnASpellButtonDragOntoTheSwarmAndReleaseCastsIt) {
    StartQuietMatch();
    WindowFrames(); // the UI screen takes the window's size
    ASSERT_EQ(engine::ui::Screen::height(), engine::Display::height());
    PlayerManager* human = Side(0);
    const engine::Vector2 swarm{0, 0.5f};
    UnitAt(0, swarm);
    UnitAt(0, {0.3f, 0.5f});
    human->SetManaPoints(5);
    WindowFrames();
    SpellButton* button = ButtonOf(SpellID::Offspring);
    ASSERT_EQ(button->state(), SpellButton::State::Ready);
    ASSERT_EQ(button->castCost, 3);

    const SDL_Point from = WindowPointOf(CentreOf(button));
    const SDL_Point to = WindowPointOf(ScreenOf(swarm));
    PushMouseMove(from, false);
    PushMouseButton(from, true);
    WindowFrames();
    ASSERT_TRUE(button->isCasting) << "the press lands on the button";
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        PushMouseMove({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps}, true);
        WindowFrames();
    }
    ASSERT_NE(button->pointerObject(), nullptr) << "dragged off the button, the finger circle comes out";
    const engine::Vector2 circle = button->pointerObject()->transform().position();
    const float worldPerPoint = 2 * engine::Camera::main()->orthographicSize() / static_cast<float>(engine::Display::height()) *
                                engine::Display::pixelsPerPoint();
    EXPECT_NEAR(circle.x, swarm.x, worldPerPoint) << "the circle follows the mouse";
    EXPECT_NEAR(circle.y, swarm.y, worldPerPoint);
    WindowFrames(2);
    const size_t selected = human->ActiveSpellQuogs.size();
    EXPECT_GE(selected, 2u) << "both units under the circle are selected";
    const int before = CountOf(0);

    PushMouseButton(to, false);
    WindowFrames(2);
    EXPECT_FLOAT_EQ(human->manaPoints(), 2) << "the spell's cost is paid";
    EXPECT_EQ(human->SpellsUsed, 1);
    EXPECT_EQ(CountOf(0), before + static_cast<int>(selected)) << "each selected unit gives birth";
    EXPECT_FALSE(button->isCasting);
    EXPECT_EQ(CirclesAlive(), 0);

    // Straight back onto the button and released there: put away, nothing spent.
    human->SetManaPoints(5);
    WindowFrames();
    PushMouseMove(from, false);
    PushMouseButton(from, true);
    WindowFrames();
    PushMouseMove(to, true);
    WindowFrames(2);
    PushMouseMove(from, true);
    WindowFrames();
    PushMouseButton(from, false);
    WindowFrames(2);
    EXPECT_FLOAT_EQ(human->manaPoints(), 5);
    EXPECT_EQ(human->SpellsUsed, 1);
    EXPECT_EQ(CirclesAlive(), 0);
}

TEST_F(MouseCastTest, TheMouseWheelZoomsTheBattleCameraAndADragPansIt) {
    StartQuietMatch();
    // The introduction moves the camera by itself first.
    for (int i = 0; i < 60 * 30 && GameManager::Instance()->gameIsPreparing(); ++i) WindowFrames();
    ASSERT_FALSE(GameManager::Instance()->gameIsPreparing());
    ASSERT_TRUE(GameManager::Instance()->gameHasStarted());
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(CamController::instance(), nullptr);
    const float lo = LocalSettings::GetFloat(Keys::Game::Camera::minCamZoom);
    const float hi = LocalSettings::GetFloat(Keys::Game::Camera::maxCamZoom);
    ASSERT_LT(lo, hi);
    camera->SetOrthographicSize((lo + hi) / 2);
    WindowFrames();
    // Open sky above the swarm, in the window's upper middle.
    const engine::Vector2 skyOnScreen{engine::Display::width() / 2.0f, engine::Display::height() * 0.6f};
    ASSERT_FALSE(GUIManager::IsOverHUD(skyOnScreen));
    const SDL_Point sky = WindowPointOf(skyOnScreen);
    PushMouseMove(sky, false);
    window_test::PushWheel(1);
    WindowFrames();
    const float in = camera->orthographicSize();
    EXPECT_LT(in, (lo + hi) / 2 - 0.2f) << "one notch away from the user zooms in visibly";
    window_test::PushWheel(-1);
    WindowFrames();
    EXPECT_NEAR(camera->orthographicSize(), (lo + hi) / 2, 1e-3f) << "and one back zooms out again";

    // A plain drag on the arena pans the camera (the arena's bounds may hold one direction).
    const float x = camera->transform().position().x;
    PushMouseButton(sky, true);
    WindowFrames();
    EXPECT_TRUE(Hud()->cameraMovement()) << "a press on the arena's background takes the camera";
    for (int i = 1; i <= 4; ++i) {
        PushMouseMove({sky.x + 20 * i, sky.y}, true);
        WindowFrames();
    }
    PushMouseButton({sky.x + 80, sky.y}, false);
    WindowFrames();
    EXPECT_GT(std::abs(camera->transform().position().x - x), 0.5f);
}

} // namespace
} // namespace Tarvik::BattleTests

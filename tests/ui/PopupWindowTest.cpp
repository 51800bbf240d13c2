// A popup in the game's real window, closed by the mouse as the desktop sends it: a click on
// its close button, and a press outside its panel.
#include <gtest/gtest.h>

#include "../WindowTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "ui/UIBuilder.h"
#include "ui/UITemplates.h"
#include "ui/popups/SimpleTextPopup.h"

namespace Tarvik::UiTests {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;

// Gives each test a real window with the presentation installed. Mouse events are pushed at window
// points, so a click passes through the conversion from window to UI coordinates before it reaches
// the popup.
class PopupWindowTest : public ::testing::Test {
protected:
    // Clears what an earlier test left, then opens the window before the presentation is
    // installed, and registers the templates before a popup is created from them. A failed window
    // ends the setup here, but TearDown still runs.
    void SetUp() override {
        Reset();
        ASSERT_TRUE(window_test::OpenWindow());
        engine::Presentation::Install();
        UITemplates::RegisterAll();
        m_canvas = UIBuilder::CreateCanvas("PopupCanvas", 10)->gameObject();
    }
    // The world goes first, while the presentation and the window its objects were shown in still
    // exist.
    void TearDown() override {
        engine::World::Reset();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        Reset();
    }
    // These states are shared by the whole process, so they are cleared both before and after each
    // test.
    static void Reset() {
        engine::World::Reset();
        engine::ui::Screen::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::LayoutRebuilder::Reset();
        engine::ui::InputBridge::Reset();
        engine::Input::Reset();
        engine::Application::ClearQuit();
    }
    // Advances by a fixed 1/60 second a step, without waiting for real time, and renders each
    // step.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Presentation::Update(1.0f / 60);
            engine::RenderSystem::RenderFrame();
        }
    }
    // Moves the pointer before pressing, so the press lands at the new place. The button stays
    // down for one frame, and the release gets two, enough for a closed popup to be gone.
    static void Click(engine::Vector2 screen) {
        const SDL_Point at = window_test::WindowPointOf(screen);
        PushMouseMove(at, false);
        PushMouseButton(at, true);
        Frames(1);
        PushMouseButton(at, false);
        Frames(2);
    }
    // Runs a frame so that the popup is started and drawn before it is clicked.
    SimpleTextPopup* Open() {
        engine::GameObject* go = SimpleTextPopup::Create("Energy", "Come back later", m_canvas);
        Frames(1);
        return go->GetComponent<SimpleTextPopup>();
    }

    engine::GameObject* m_canvas = nullptr;
};

TEST_F(PopupWindowTest, TheMouseClosesAPopupByItsButtonOrOutsideItsPanel) {
    SimpleTextPopup* popup = Open();
    engine::Ref<engine::GameObject> object = popup->gameObject();
    engine::ui::Canvas::UpdateCanvases();
    const engine::Vector2 close = popup->CloseButton()->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    const engine::ui::Rect panel = popup->area()->screenRect();
    // A fifth of the height above the centre. On a panel 400 high that is 80, well short of the
    // edge at 200.
    Click(panel.center() + engine::Vector2{0, panel.height * 0.2f});
    ASSERT_TRUE(object.Get()) << "a click on the panel leaves it open";
    Click(close);
    EXPECT_FALSE(object.Get());

    // A second popup from the same template on the same canvas, so the panel rectangle measured on
    // the first still applies.
    object = Open()->gameObject();
    // Halfway between the bottom of the screen and the panel: with the panel's lower edge at 200,
    // y is 100.
    Click({panel.center().x, panel.yMin() / 2});
    EXPECT_FALSE(object.Get()) << "a click below the panel closes it";
}

} // namespace
} // namespace Tarvik::UiTests

// The game's window and the mouse as the desktop drives them: SDL events in the window's
// top-left, y-down points go through Input::Poll and the UI bridge to the element under the
// mouse, at the opened size and after the window is resized.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {
using namespace engine;
using window_test::PushMouseButton;
using window_test::PushMouseMove;

// Runs the real window, presentation and UI together, so what is checked is the whole way from an
// SDL event to a button's click.
class WindowInputTest : public ::testing::Test {
protected:
    // These are static services that outlive a test, so each starts from its reset state; the
    // window itself is opened by the test that needs it.
    void SetUp() override {
        World::Reset();
        ui::Screen::Reset();
        ui::EventSystem::Reset();
        ui::LayoutRebuilder::Reset();
        ui::InputBridge::Reset();
        Input::Reset();
        Application::ClearQuit();
    }
    void TearDown() override {
        // The listener captures this fixture, so it is dropped first, before the world with the
        // button is reset. The presentation is uninstalled before the window is closed.
        m_click.Reset();
        World::Reset();
        Presentation::Uninstall();
        window_test::CloseWindow();
        Input::Reset();
        Application::ClearQuit();
        ui::Screen::Reset();
        ui::LayoutRebuilder::Reset();
    }

    // The game's window with a spell-button-like control at the bottom centre of a portrait canvas.
    void OpenWithButton() {
        ASSERT_TRUE(window_test::OpenWindow());
        Presentation::Install();
        auto* canvas = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
        canvas->SetReferenceResolution({1080, 1920});
        m_button = ui::RectTransform::Create("Button", canvas->rectTransform());
        // Both anchors are the same point, so the size delta is the button's whole size. With the
        // pivot at its bottom centre, on a canvas 1080 wide it spans x from 540 - 200 - 110 = 230
        // to 450, and y from 60 to 280 above the bottom edge.
        m_button->SetAnchors({0.5f, 0}, {0.5f, 0});
        m_button->SetPivot({0.5f, 0});
        m_button->SetAnchoredPosition({-200, 60});
        m_button->SetSizeDelta({220, 220});
        m_button->gameObject()->AddComponent<ui::Image>()->SetColor({0, 0.8f, 0.2f, 1});
        m_click = m_button->gameObject()->AddComponent<ui::Button>()->onClick().AddListener([this] { ++clicks; });
        Frames(1);
    }

    // The loop as the game's window runs it.
    static void Frames(int n) {
        // Input is polled within these calls, so tests that step with Frames need no Input::Poll
        // of their own.
        for (int i = 0; i < n; ++i) {
            Presentation::Update(1.0f / 60);
            RenderSystem::RenderFrame();
            Display::Present();
        }
    }
    ui::Rect ButtonRect() const {
        // Brings the canvases up to date first, so the rect fits the current screen size even just
        // after a resize.
        ui::Canvas::UpdateCanvases();
        return m_button->screenRect();
    }
    // Moves there, presses and releases, as a person clicks.
    static void Click(SDL_Point at) {
        // Move and press share a frame, and the release comes in a later one. The second frame
        // after the release lets the ended touch go before the next click.
        PushMouseMove(at, false);
        PushMouseButton(at, true);
        Frames(1);
        PushMouseButton(at, false);
        Frames(2);
    }

    // A running total for the whole test; checks compare it with the count so far, not with the
    // clicks since the last check.
    int clicks = 0;

private:
    ui::RectTransform* m_button = nullptr;
    Subscription m_click;
};

TEST_F(WindowInputTest, TheWindowOpensInItsProportionsWithinTheScreen) {
    struct Case {
        int width, height;
    };
    SDL_Rect usable{};
    // The dummy driver's one screen.
    ASSERT_TRUE(window_test::OpenWindow({.width = 100, .height = 100}));
    // Asked while a window is open, because SDL needs its video subsystem running to report
    // display bounds.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    window_test::CloseWindow();
    // The default size, a small one and one three times as wide as high. If the last is cut to 900
    // wide, it must be about 300 high: 302 would give 2.98, outside the 0.01 allowed.
    for (const Case c : {Case{Display::kDefaultWidth, Display::kDefaultHeight}, Case{300, 400}, Case{3000, 1000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(window_test::OpenWindow({.width = c.width, .height = c.height}));
        int w = 0, h = 0;
        SDL_GetWindowSize(window_test::Window(), &w, &h);
        EXPECT_LE(w, usable.w);
        EXPECT_LE(h, usable.h) << "a window taller than the screen loses its top and its buttons";
        EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), static_cast<float>(c.width) / static_cast<float>(c.height), 0.01f);
        // The exact size is only required up to nine tenths of the usable height. If that height
        // were 800, a request 700 high must be kept, while one 750 high is held just to the limits
        // and proportions above.
        if (c.width <= usable.w && c.height <= usable.h * 0.9f) {
            EXPECT_EQ(w, c.width) << "one that fits keeps its size";
        }
        // The window size is in points and Display's in pixels: 300 points at 2 pixels per point
        // are 600.
        EXPECT_EQ(Display::width(), static_cast<int>(std::lround(static_cast<float>(w) * Display::pixelsPerPoint())));
        EXPECT_EQ(Display::height(), static_cast<int>(std::lround(static_cast<float>(h) * Display::pixelsPerPoint())));
        EXPECT_FALSE(Display::IsHeadless());
        window_test::CloseWindow();
    }
}

TEST_F(WindowInputTest, AClickInTheWindowLandsOnTheButtonUnderTheMouse) {
    OpenWithButton();
    const ui::Rect rect = ButtonRect();
    // These two asserts make sure that the button is well away from the middle, so a missing y
    // flip could not hit it by chance.
    ASSERT_LT(rect.yMax(), Display::height() / 2.0f) << "the button sits low in the window";
    const SDL_Point at = window_test::WindowPointOf(rect.center());
    ASSERT_GT(at.y, Display::height() / 2) << "so its window point is in the lower half, y down";

    Click(at);
    EXPECT_EQ(clicks, 1);
    // Window points are whole numbers, so the centre may lose a fraction on the way there and
    // back; hence the tolerance of one.
    EXPECT_NEAR(Input::mousePosition().x, rect.center().x, 1.0f);
    EXPECT_NEAR(Input::mousePosition().y, rect.center().y, 1.0f);
    // The same point without the flip is high up, on nothing.
    Click({at.x, Display::height() - at.y});
    EXPECT_EQ(clicks, 1);
    // A press that starts off the button and is released on it is no click.
    PushMouseButton({at.x, Display::height() - at.y}, true);
    Frames(1);
    // The flag is true because the left button is still held during this move.
    PushMouseMove(at, true);
    PushMouseButton(at, false);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInputTest, AfterAResizeTheMouseStillFindsTheButton) {
    OpenWithButton();
    struct Case {
        int width, height;
    };
    int expected = 0;
    for (const Case c : {Case{360, 640}, Case{700, 500}, Case{300, 900}, Case{540, 960}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Taken before the resize, as ButtonRect would give the new place afterwards.
        const ui::Rect before = ButtonRect();
        // As a person dragging the window's frame: SDL reports the change as an event.
        SDL_SetWindowSize(window_test::Window(), c.width, c.height);
        // The resize reaches Display and ui::Screen when this frame handles the window's event, so
        // their sizes are read only after it.
        Frames(1);
        const float k = Display::pixelsPerPoint();
        EXPECT_EQ(Display::width(), static_cast<int>(std::lround(static_cast<float>(c.width) * k)));
        EXPECT_EQ(Display::height(), static_cast<int>(std::lround(static_cast<float>(c.height) * k)));
        EXPECT_EQ(ui::Screen::width(), Display::width());
        EXPECT_EQ(ui::Screen::height(), Display::height());
        const ui::Rect rect = ButtonRect();
        EXPECT_LE(rect.xMax(), static_cast<float>(Display::width()));

        Click(window_test::WindowPointOf(rect.center()));
        EXPECT_EQ(clicks, ++expected) << "the button at its new place";
        // Where the button was before, if that is off it now, nothing is clicked.
        if (!rect.Contains(before.center())) {
            // Clicked only when the new rect does not cover the old centre; otherwise a click
            // there would rightly count and upset the total.
            Click(window_test::WindowPointOf(before.center()));
            EXPECT_EQ(clicks, expected);
        }
    }
}

TEST_F(WindowInputTest, WheelButtonsAndClosingComeThroughTheWindowsEvents) {
    OpenWithButton();
    const SDL_Point at{10, 10};
    PushMouseMove(at, false);
    window_test::PushWheel(2);
    // Polls directly instead of running Frames, so that each poll's wheel delta and edges can be
    // read before another poll replaces them.
    Input::Poll();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2 * Input::kWheelNotch})) << "two notches";
    // SDL's y runs down and Input's runs up: in a window 960 high at one pixel per point, (10, 10)
    // becomes (10, 950).
    EXPECT_EQ(Input::mousePosition(), (Vector2{10 * Display::pixelsPerPoint(), Display::height() - 10 * Display::pixelsPerPoint()}));
    window_test::PushWheel(1, true);
    Input::Poll();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -Input::kWheelNotch})) << "a flipped wheel turns the other way";
    Input::Poll();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));

    // The left button is touch 0; the right one is a button only.
    PushMouseButton(at, true, SDL_BUTTON_RIGHT);
    Input::Poll();
    // SDL numbers the left button 1 and the right one 3, while Input calls them 0 and 1.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
    PushMouseButton(at, true);
    Input::Poll();
    // The right button has not been released, so a count of one also shows that just the left
    // button makes a touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseTouchId);
    PushMouseMove({40, 10}, true);
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x 10 to 40 is 30 points, reported in pixels: 60 at 2 pixels per point.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30 * Display::pixelsPerPoint());

    EXPECT_FALSE(Application::quitRequested());
    window_test::PushQuit();
    Frames(1);
    EXPECT_TRUE(Application::quitRequested()) << "closing the window ends the game's loop";
}

} // namespace

// Who gets a press when the debug GUI draws a window: SDL's mouse events pushed into the
// window's queue, as the desktop sends them, reach either the debug window or the game.
#include <gtest/gtest.h>

#include <imgui.h>

#include "WindowTestSupport.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DebugGui.h"
#include "engine/render/RenderSystem.h"

namespace {
using namespace engine;
using window_test::PushMouseButton;
using window_test::PushMouseMove;

class DebugGuiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Input::Reset();
        ASSERT_TRUE(window_test::OpenWindow());
        // A button filling a window at the top-left, while `shown`.
        m_draw = DebugGui::Add([this] {
            if (!m_shown) return;
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(120, 120));
            ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize);
            if (ImGui::Button("press", ImVec2(-FLT_MIN, -FLT_MIN))) ++m_clicks;
            ImGui::End();
        });
        Frame();
    }
    void TearDown() override {
        m_draw.Reset();
        window_test::CloseWindow();
        Input::Reset();
        World::Reset();
    }
    // One poll and one drawn frame; answers whether the game saw the left button go down.
    static bool Frame() {
        Input::Poll();
        const bool gamePress = Input::GetMouseButtonDown(0);
        RenderSystem::RenderFrame();
        return gamePress;
    }
    // Move there, press, release: whether the game saw the press.
    static bool Click(SDL_Point at) {
        PushMouseMove(at, false);
        Frame();
        PushMouseButton(at, true);
        const bool gamePress = Frame();
        PushMouseButton(at, false);
        Frame();
        Frame();
        return gamePress;
    }

    bool m_shown = true;
    int m_clicks = 0;
    Subscription m_draw;
};

TEST_F(DebugGuiPointerTest, APressOnTheWindowIsItsAndOneOffItIsTheGames) {
    EXPECT_FALSE(Click({60, 60}));
    EXPECT_EQ(m_clicks, 1) << "the debug window's button";
    EXPECT_TRUE(DebugGui::WantsPointer()) << "the pointer rests over it";

    EXPECT_TRUE(Click({300, 300}));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(DebugGui::WantsPointer());
}

TEST_F(DebugGuiPointerTest, APressTheGameGotStaysTheGamesWhenAWindowOpensUnderIt) {
    m_shown = false;
    Frame();
    PushMouseMove({60, 60}, false);
    Frame();
    PushMouseButton({60, 60}, true);
    EXPECT_TRUE(Frame()) << "no window there yet";
    m_shown = true; // opened by that very press, as the debug menu's tap series does
    Frame();
    PushMouseButton({60, 60}, false);
    Frame();
    Frame();
    EXPECT_EQ(m_clicks, 0);
    EXPECT_FALSE(Click({60, 60})) << "the next press is the window's";
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(DebugGuiPointerTest, TheWheelOverTheWindowIsItsOwn) {
    PushMouseMove({60, 60}, false);
    Frame();
    window_test::PushWheel(1);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    PushMouseMove({300, 300}, false);
    Frame();
    window_test::PushWheel(1);
    Frame();
    EXPECT_GT(Input::mouseScrollDelta().y, 0);
}

} // namespace

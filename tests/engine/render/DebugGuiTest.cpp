/*
 * Checks that a debug window callback runs in a headless display only after it is switched on, and
 * stops once its subscription is reset. Calls are counted and lit pixels sampled after each frame.
 */
#include <imgui.h>

#include "RenderTestSupport.h"
#include "engine/render/DebugGui.h"
#include "engine/render/RenderSystem.h"

using engine::DebugGui;
using engine::Display;

class DebugGuiTest : public render_test::HeadlessRenderTest {
protected:
    void TearDown() override {
        // The switch is static and would carry over into later tests.
        DebugGui::SetShownWhenHeadless(false);
        HeadlessRenderTest::TearDown();
    }
    // Samples every second pixel both ways, so an 80 by 80 window gives about 1600 samples, far
    // above the 100 asked for.
    static int Lit() {
        int lit = 0;
        for (int y = 0; y < Display::height(); y += 2)
            for (int x = 0; x < Display::width(); x += 2) {
                const auto p = Display::ReadPixel(x, y);
                lit += (p.r + p.g + p.b) > 0.1f;
            }
        return lit;
    }
};

TEST_F(DebugGuiTest, CallbacksRunHeadlessOnlyWhenAskedAndStopWithTheirSubscription) {
    int calls = 0;
    auto sub = DebugGui::Add([&] {
        ++calls;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(80, 80));
        ImGui::Begin("Debug");
        ImGui::Text("units");
        ImGui::End();
    });
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Lit(), 0);

    DebugGui::SetShownWhenHeadless(true);
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_GT(Lit(), 100); // the window was drawn over the black background

    sub.Reset();
    engine::RenderSystem::RenderFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Lit(), 0);
}

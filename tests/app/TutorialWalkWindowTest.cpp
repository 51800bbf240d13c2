// The tutorial from a fresh save in the game's window, by the mouse. With QUOGS_TUTORIAL_SHOTS
// set to a folder it draws on the real display (run it under Xvfb) and writes a picture of
// each step there; otherwise it runs on SDL's dummy driver. For the pictures:
//   QUOGS_TUTORIAL_SHOTS=DIR xvfb-run -a -s "-screen 0 540x960x24" build/app_tests --gtest_filter='WindowTutorialWalk.*'
#include <unistd.h>

#include <cstdlib>

#include "TutorialWalk.h"
#include "WindowTestSupport.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"

namespace Tarvik::TutorialWalkTests {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;
using window_test::WindowPointOf;

class WindowTutorialWalk : public TutorialWalk {
protected:
    void SetUp() override {
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-tutorial-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        const char* shots = std::getenv("QUOGS_TUTORIAL_SHOTS");
        const char* display = std::getenv("DISPLAY");
        if (shots && *shots && display && *display) {
            m_shotsDir = shots;
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            ASSERT_TRUE(engine::Display::Open({}));
        } else {
            ASSERT_TRUE(window_test::OpenWindow());
        }
        engine::Presentation::Install();
        Launch(m_saveDir);
    }
    void TearDown() override {
        Quit();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        std::filesystem::remove_all(m_saveDir);
    }

    // Every frame is played, but only some are drawn: drawn in software every frame, the four
    // matches take many minutes. On the display a few times a second, so it can be watched;
    // on the dummy driver once a second. A picture draws its own frame.
    void Frames(int n) override {
        const int drawEvery = m_shotsDir.empty() ? 60 : 8;
        for (int i = 0; i < n; ++i) {
            engine::RemoteConfigClient::Instance().Pump();
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
            if (++m_frame % drawEvery == 0) {
                engine::RenderSystem::RenderFrame();
                engine::Display::Present();
            }
        }
    }
    void Tap(engine::Vector2 at) override {
        window_test::ClickAt(WindowPointOf(at), [this](int n) { Frames(n); });
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) override {
        PushMouseMove(WindowPointOf(from), false);
        Frames(1);
        PushMouseButton(WindowPointOf(from), true);
        Frames(1);
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            PushMouseMove(WindowPointOf(from + (to - from) * (static_cast<float>(i) / kSteps)), true);
            Frames(1);
        }
        PushMouseButton(WindowPointOf(to), false);
        Frames(2);
    }
    void Shot(const std::string& name) override { EXPECT_TRUE(window_test::SaveShot(m_shotsDir, name)); }

    std::filesystem::path m_saveDir;
    std::filesystem::path m_shotsDir;
    long m_frame = 0;
};

TEST_F(WindowTutorialWalk, AFreshSaveIsLedThroughEveryStepByTheMouse) { WalkTheTutorial(); }

} // namespace
} // namespace Tarvik::TutorialWalkTests

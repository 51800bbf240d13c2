// A look at the result screen on a phone frame and a landscape window: a won match, a lost one
// and the rate prompt over the loss, saved under /tmp/result-*.png.
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*ResultScreenshot*'
#include <gtest/gtest.h>

#include <string>

#include "ResultTestSupport.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "screens/results/RateMePopup.h"

namespace Tarvik::ResultTests {
namespace {

// Renders the result screen off-screen at a given size and writes the pictures to disk. Shoot
// opens a headless display, installs the presentation, then stages a won and a lost match in turn,
// each in a fresh scene with a fresh save; after the loss it also presses the claim button to
// bring up the rate prompt. PlayDrawn steps and draws the frames between these steps, and Shoot
// closes all it opened before it returns, so it can be called again with another size.
class ResultScreenshotTest : public ResultTest {
protected:
    // The frame count is truncated: 1 second gives 60 steps and 0.3 gives 18. Each step is drawn
    // too, so that a screenshot has a current frame to save.
    static void PlayDrawn(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Presentation::Update(1.0f / 60.0f);
            engine::RenderSystem::RenderFrame();
        }
    }

    void Shoot(int width, int height, const std::string& suffix) {
        engine::DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        // The icons the game registers at start.
        for (const auto& icon : engine::Resources::LoadJson("Settings/TextIcons")->at("icons"))
            engine::TextIcons::Register(icon.at("index").get<int>(), icon.at("sprite").get<std::string>());
        engine::ui::Screen::SetSimulatedSafeArea({0, 0, 24, 40});
        engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, 50); // the prompt is due
        for (const bool won : {true, false}) {
            NextScene(true);
            // NextScene(true) has just deleted the preferences, so the match count and the
            // tutorial stage have to be written after it, in each round.
            engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, 50);
            Meta().SetCurrentTutorialStage(kTutorialFinished);
            for (int i = 0; i < 3; ++i) Meta().PlayerProgress().OnMatchCompleted(1, false);
            Standings(3, won ? 0 : 2);
            // Three types in three colours, as a real match draws them.
            const QuogRaceID races[] = {QuogRaceID::Origin, QuogRaceID::Virus, QuogRaceID::Turtle};
            const engine::Color colours[] = {{0.44f, 0.81f, 0.29f, 1}, {0.91f, 0.77f, 0.28f, 1}, {0.81f, 0.29f, 0.49f, 1}};
            for (const auto& player : MatchInfo::instance().playersInfos) {
                // The arrays are read by player index and hold three entries, so a larger match
                // needs longer arrays.
                player->mmrInfo->quogRaceId = races[player->index];
                player->mmrInfo->quogLevel = 2 + player->index;
                player->quogColorPreset.bodyColor = colours[player->index];
            }
            Meta().PlayerProgress().OnMatchCompleted(won ? 0 : 2, false);
            EndGameController* screen = ResultScreen::Build();
            PlayDrawn(1);
            const std::string name = std::string("/tmp/result-") + (won ? "victory" : "defeat") + suffix + ".png";
            EXPECT_TRUE(engine::Display::SaveScreenshot(name));
            if (!won) {
                // The press comes after the defeat picture is saved, as the prompt would otherwise
                // cover it.
                Press(screen->m_claimButton.Get());
                PlayDrawn(0.3f);
                EXPECT_NE(engine::FindObjectOfType<RateMePopup>(), nullptr);
                EXPECT_TRUE(engine::Display::SaveScreenshot("/tmp/result-rateme" + suffix + ".png"));
            }
        }
        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
        engine::ui::Screen::Reset();
        engine::TextIcons::Clear();
    }
};

TEST_F(ResultScreenshotTest, DISABLED_OnAPortraitPhoneAndALandscapeWindow) {
    Shoot(540, 960, "");
    Shoot(960, 540, "-landscape");
}

} // namespace
} // namespace Tarvik::ResultTests

// A look at the HUD on a portrait phone frame: a headless match with the HUD drawn for two
// seconds, saved to /tmp/hud.png (and /tmp/hud-pause.png with the in-match menu open).
// Run by hand: battle_tests --gtest_also_run_disabled_tests --gtest_filter='*HudScreenshot*'
#include <gtest/gtest.h>

#include "../BattleTestSupport.h"
#include "battle/hud/GUIManager.h"
#include "battle/hud/SpellButton.h"
#include "battle/hud/SpellsPanel.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Tarvik::BattleTests {
namespace {

// Opens a headless display, starts a four-sided match with fixed unit counts, and draws it while
// injected touches drag a spell button. One image is saved during the drag and another with the
// pause popup open. Display and presentation are set up before the match, and the end of the test
// resets the world before taking them down.
class HudScreenshotTest : public BattleTest {};

void PlayDrawn(float seconds) {
    // Time passes in steps of 1/60 second, each updated and then rendered, so 0.05 seconds is
    // three drawn frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
    }
}

TEST_F(HudScreenshotTest, DISABLED_HudOnAPortraitFrame) {
    engine::DisplayOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    ASSERT_TRUE(engine::Display::Open(options));
    engine::Presentation::Install();
    engine::ui::Screen::SetSimulatedSafeArea({0, 0, 24, 40});
    // Set before the match starts, so that 17 units fill 17 / 20 = 0.85 of their counter.
    SetInt(Keys::Game::quogsVictoryAmount, 20);
    std::vector<std::shared_ptr<MatchInfo::PlayerInfo>> sides = {Participant(0, QuogRaceID::Origin, 3), Participant(1),
                                                                 Participant(2), Participant(3)};
    const engine::Color colours[] = {{0.44f, 0.81f, 0.29f, 1}, {0.91f, 0.77f, 0.28f, 1}, {0.29f, 0.66f, 0.81f, 1},
                                     {0.81f, 0.29f, 0.49f, 1}};
    for (size_t i = 0; i < sides.size(); ++i) sides[i]->quogColorPreset.bodyColor = colours[i];
    GameManager* match = StartMatch(sides);
    match->HumanPlayer()->SetManaPoints(3.4f);
    // Counts of 5, 17 (pulsing), 9 and 1 over a target of 20.
    for (int i = 0; i < 4; ++i) UnitAt(0, {-12.0f + 0.8f * static_cast<float>(i), 1});
    // Two rows of eight: unit 7 ends the lower row at x = -0.5, and unit 8 starts the upper one at
    // x = -4, y = 2.
    for (int i = 0; i < 16; ++i) UnitAt(1, {-4.0f + 0.5f * static_cast<float>(i % 8), 1.0f + static_cast<float>(i / 8)});
    for (int i = 0; i < 8; ++i) UnitAt(2, {8.0f + 0.8f * static_cast<float>(i), 1});
    // Without this, births during the drawn frames could change the counts chosen above.
    for (PlayerManager* side : match->PlayerManagers()) side->reproductionActive = false;
    PlayDrawn(1);
    // Drag the first spell out over the arena and hold it there.
    SpellButton* button = GUIManager::instance()->spellsPanel()->Buttons().front();
    const engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->screenRect();
    engine::Input::InjectTouchBegin(0, r.center());
    PlayDrawn(0.05f);
    // The last step reaches an offset of 240, 360, the same point where the touch is later
    // released.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::InjectTouchMove(0, r.center() + engine::Vector2{40.0f * i, 60.0f * i});
        PlayDrawn(0.05f);
    }
    // Saved while the finger is still down. A failed save does not end the test, so the clean-up
    // below still runs.
    EXPECT_TRUE(engine::Display::SaveScreenshot("/tmp/hud.png"));
    engine::Input::InjectTouchEnd(0, r.center() + engine::Vector2{240, 360});
    PlayDrawn(0.1f);
    GUIManager::instance()->PauseGamePopup();
    PlayDrawn(0.1f);
    EXPECT_TRUE(engine::Display::SaveScreenshot("/tmp/hud-pause.png"));
    engine::World::Reset();
    engine::Presentation::Uninstall();
    engine::Display::Close();
    engine::Input::Reset();
    engine::ui::Screen::Reset();
}

} // namespace
} // namespace Tarvik::BattleTests

// A look at the tutorial's pieces, drawn headless and saved to /tmp: tutorial-demo-<name>.png
// (each demonstration in a popup, its units drawn over the panel by the world view) and
// tutorial-overlay.png (stage selection dimmed around the play and creature buttons).
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*TutorialLookScreenshot*'
#include <gtest/gtest.h>

#include <string>

#include "../StageSelectionTestSupport.h"
#include "battle/arena/GameLayers.h"
#include "battle/match/GameplayScene.h"
#include "battle/visuals/BattleVisuals.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoleOverlay.h"
#include "engine/ui/Text.h"
#include "screens/tutorial/demos/TutorialDemoTemplates.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik::ScreenTests {
namespace {

// Puts UI pieces on a headless 540 by 960 display and saves what was drawn as PNG files for a
// person to look at. The fixture adds a display, the presentation layer and the text icons to the
// stage selection fixture. Each test then builds its scene, lets drawn frames pass with PlayDrawn
// and saves a picture with Shoot. The assertions check only that the pieces were built and the
// files written, not how they look. TearDown gives back the global state that the tests share
// through static calls.
class TutorialLookScreenshotTest : public StageSelectionTest {
protected:
    void SetUp() override {
        StageSelectionTest::SetUp();
        engine::DisplayOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is drawn without an
        // open display.
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
        ASSERT_NE(asset, nullptr);
        for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
        // The UI's screen size is kept equal to the display's, so layout and picture use the same
        // 540 by 960 area.
        engine::ui::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        // The world's objects go first, while the presentation and the display they were drawn
        // through still exist.
        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
        BattleVisuals::SetEnabled(false);
        StageSelectionTest::TearDown();
        engine::Physics2D::Reset();
        engine::PhysicsLayers::Reset();
    }
    // The time is cut to whole frames at 60 a second: 2.0 gives 120 frames, 0.2 gives 12, and less
    // than one frame's time draws nothing.
    static void PlayDrawn(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Presentation::Update(1.0f / 60.0f);
            engine::RenderSystem::RenderFrame();
        }
    }
    // Uses EXPECT, so one picture that can't be written still lets the following ones be tried.
    static void Shoot(const std::string& name) { EXPECT_TRUE(engine::Display::SaveScreenshot("/tmp/tutorial-" + name + ".png")); }
};

TEST_F(TutorialLookScreenshotTest, DISABLED_DemonstrationsInAPopup) {
    BattleVisuals::SetEnabled(true);
    // These registrations run once, before the loop, and have to outlast the world resets inside
    // it, since each pass instantiates a demonstration by its resource name.
    GameplayScene::RegisterBattleResources();
    TutorialDemoTemplates::RegisterAll();
    PopupTemplates::Register();
    const struct {
        const char* name;
        const char* demo;
        const char* title;
        // Seconds of play before the picture is taken, which picks the moment of the demonstration
        // that is shown.
        float at;
    } shots[] = {{"victory", TutorialDemoTemplates::kVictoryConditions, "How to win", 7.4f},
                 {"eating", TutorialDemoTemplates::kEating, "Eat to grow", 2.0f},
                 {"inheritance", TutorialDemoTemplates::kInheritance, "Big parents", 4.2f}};
    for (const auto& shot : shots) {
        // Each demonstration starts in an empty world, so no popup or unit of the previous one
        // gets into its picture. The game layers are then registered again, before anything is
        // built.
        engine::World::Reset();
        engine::Physics2D::Reset();
        ASSERT_TRUE(RegisterGameLayers());
        engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("GameCanvas", 0);
        canvas->gameObject()->SetTag("GameCanvas");
        UIBuilder::AddImage(UIBuilder::Stretch("Backdrop", canvas->rectTransform()), "", {0.35f, 0.55f, 0.8f, 1});
        PopupTemplates::Frame frame = PopupTemplates::BuildFrame("TutorialPopup", {920, 980});
        frame.root->SetParent(canvas->rectTransform());
        frame.title->SetText(shot.title);
        engine::GameObject* demo = engine::Resources::Instantiate(shot.demo);
        ASSERT_NE(demo, nullptr);
        auto* rect = engine::ui::RectTransform::Require(demo);
        rect->SetParent(frame.area);
        rect->SetAnchoredPosition({0, 90});
        UIBuilder::AddButton("OkButton", frame.area, {0.5f, 0}, {0, 60}, {380, 140}, UIStyle::kConfirm, "OK");
        PlayDrawn(shot.at);
        Shoot(std::string("demo-") + shot.name);
    }
}

TEST_F(TutorialLookScreenshotTest, DISABLED_OverlayWithHoles) {
    ServiceHooks::Installed().OpenShop = [](const std::string&, ShopTabId) {};
    StageSelection* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::ui::Canvas* top = UIBuilder::CreateCanvas("TutorialCanvas", 50);
    engine::ui::RectTransform* cover = UIBuilder::Stretch("DarkOverlay", top->rectTransform());
    auto* group = cover->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* overlay = cover->gameObject()->AddComponent<engine::ui::HoleOverlay>();
    overlay->AddTarget(screen->elements().playButton->GetComponent<engine::ui::RectTransform>());
    overlay->AddTarget(screen->elements().goToQuogSelectButton->GetComponent<engine::ui::RectTransform>());
    // Starts fully transparent, before the first frame is drawn.
    group->SetAlpha(0);
    // Half way through a fade in, then fully in.
    for (int i = 0; i <= 30; ++i) {
        // One frame for each step from 0/60 to 30/60, so the alpha is exactly 0.5 when the first
        // picture is saved.
        group->SetAlpha(i / 60.0f);
        PlayDrawn(1.0f / 60);
    }
    Shoot("overlay-half");
    group->SetAlpha(1);
    // Twelve frames at full alpha pass before the second picture.
    PlayDrawn(0.2f);
    Shoot("overlay");
}

} // namespace
} // namespace Tarvik::ScreenTests

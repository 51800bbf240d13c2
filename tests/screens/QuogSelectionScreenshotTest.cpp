// A look at the creature selection screen and its popups, drawn headless and saved to /tmp:
// quogsel-<size>.png (the selected type), -locked (a locked type), -info (the information
// popup), -upgrade (after an upgrade) and -refusal (an upgrade the coins do not cover), on a
// portrait phone frame and a landscape window.
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*QuogSelectionScreenshot*'
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "QuogSelectionTestSupport.h"
#include "screens/stages/StageSelectScene.h"
#include "engine/render/Display.h"
#include "ui/popups/SimplePopup.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"

namespace Tarvik::ScreenTests {
namespace {

class QuogSelectionScreenshotTest : public QuogSelectionTest {};

void PlayDrawn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
    }
}

// The inline icons the game registers at start-up.
void RegisterTextIcons() {
    const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
    ASSERT_NE(asset, nullptr);
    for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
}

void Shoot(const std::string& name) { EXPECT_TRUE(engine::Display::SaveScreenshot("/tmp/quogsel-" + name + ".png")); }

TEST_F(QuogSelectionScreenshotTest, DISABLED_ScreenAndPopups) {
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        Reset();
        engine::DisplayOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        RegisterTextIcons();
        StageSelectScene::RegisterTemplates();  // the currency plate of the top row
        engine::ui::Screen::SetSize(width, height);
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        SetLevel(QuogRaceID::Origin, 2);
        SetLevel(QuogRaceID::Virus, 1);
        SetBalance(CurrencyType::Soft, 1000);
        Open();
        PlayDrawn(1.5f);
        Shoot(std::string(label));
        Centre(QuogRaceID::Turtle);
        PlayDrawn(0.5f);
        Shoot(std::string(label) + "-locked");
        Centre(QuogRaceID::Origin);
        PlayDrawn(0.3f);
        Controller()->ShowQuogInfoPopup(QuogRaceID::Origin);
        PlayDrawn(0.5f);
        Shoot(std::string(label) + "-info");
        for (auto* popup : engine::World::Get().FindObjectsOfType<SimplePopup>()) popup->Close();
        Controller()->OnUpgradeButtonPressed();
        PlayDrawn(0.4f);
        Shoot(std::string(label) + "-upgrade");
        for (auto* popup : engine::World::Get().FindObjectsOfType<SimplePopup>()) popup->Close();
        PlayDrawn(2.5f);
        Controller()->OnUpgradeButtonPressed();
        PlayDrawn(0.4f);
        Shoot(std::string(label) + "-refusal");
        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
    }
}

} // namespace
} // namespace Tarvik::ScreenTests

// A look at the piggy bank: the stage selection with its button, the popup empty, partly full
// and full, and the shop's piggy tab full, drawn on a portrait phone frame and a landscape
// window and saved as piggy-<portrait|landscape>-<menu|empty|partly|full|menu-full|shop>.png
// in $PIGGY_SHOTS_DIR (default /tmp).
// With a display (DISPLAY set, e.g. under xvfb-run) it draws in a window, otherwise headless.
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*PiggyBankScreenshot*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "PiggyScreenTestSupport.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "meta/shop/ShopManager.h"
#include "screens/piggy/PiggyBankShopItem.h"
#include "screens/shop/ShopBlocks.h"
#include "screens/shop/ShopScreen.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik::ScreenTests {
namespace {

class PiggyBankScreenshotTest : public PiggyScreenTest {};

void PlayDrawn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
        engine::Display::Present();
    }
}

void RegisterTextIcons() {
    const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
    ASSERT_NE(asset, nullptr);
    for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
}

void Shoot(const std::string& name) {
    const char* dir = std::getenv("PIGGY_SHOTS_DIR");
    EXPECT_TRUE(engine::Display::SaveScreenshot(std::string(dir ? dir : "/tmp") + "/piggy-" + name + ".png"));
}

enum class State { Empty, Partly, Full };

TEST_F(PiggyBankScreenshotTest, DISABLED_MenuButtonAndPopup) {
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        engine::World::Reset();
        engine::DisplayOptions options;
        options.headless = std::getenv("DISPLAY") == nullptr;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        RegisterTextIcons();
        engine::ui::Screen::SetSize(width, height);
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        BootShop();
        for (State state : {State::Empty, State::Partly, State::Full}) {
            PiggyBankController::ResetForTests();
            engine::Prefs::DeleteKey(PiggyBankController::prefsPiggyDataKey);
            if (state == State::Partly)
                for (int i = 0; i < 13; ++i) Piggy().OnMatchEnded(false);
            if (state == State::Full) Piggy().OnMatchEnded(true);
            engine::SceneManager::LoadScene(StageSelectScene::kName);
            PlayDrawn(1.2f);
            if (state == State::Full) Shoot(std::string(label) + "-menu-full");
            if (state == State::Empty) Shoot(std::string(label) + "-menu");
            ASSERT_NE(Button(), nullptr);
            Button()->OnPiggyClick();
            PlayDrawn(0.8f);
            Shoot(std::string(label) + (state == State::Empty ? "-empty" : state == State::Partly ? "-partly" : "-full"));
        }
        // The shop on its piggy tab, the bank still full.
        PopupTemplates::Register();
        ShopScreen::RegisterTemplates();
        ShopScreen::RegisterScene();
        PiggyBankShopItem::RegisterBlock();
        engine::Prefs::SetInt(ShopManager::tabToShowPrefsKey, static_cast<int>(ShopTabId::PiggyBank));
        engine::SceneManager::LoadScene(ShopScreen::kSceneName);
        PlayDrawn(1.5f);
        Shoot(std::string(label) + "-shop");
        ShopBlocks::Unregister(ShopTabId::PiggyBank);
        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
    }
}

} // namespace
} // namespace Tarvik::ScreenTests

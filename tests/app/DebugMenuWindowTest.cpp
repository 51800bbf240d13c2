// The debug menu in the game's window, as a developer meets it: eleven quick clicks open it,
// its buttons are clicked through the debug GUI (the game ignores those clicks), it closes and
// opens again, and in a match it forces sudden death and wins by killing every enemy.
//
// With a display (an Xvfb run) it opens a real window, else SDL's dummy one. With
// QUOGS_DEBUGMENU_SHOTS set to a folder, it also writes a picture of each moment there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "WindowTestSupport.h"
#include "DebugBuildScope.h"
#include "TestSaves.h"
#include "app/GameMain.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchInfo.h"
#include "battle/match/PlayerManager.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "core/economy/CurrencyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/InputBridge.h"
#include "meta/offers/OffersManager.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/shop/ShopManager.h"
#include "screens/debug/DebugMenu.h"
#include "screens/debug/DebugMenuController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/FPS.h"

namespace Tarvik {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

class DebugMenuWindowTest : public ::testing::Test {
protected:
    Tests::AsDebugBuild m_debugBuild;
    void SetUp() override {
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-debugmenu-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        if (const char* shots = std::getenv("QUOGS_DEBUGMENU_SHOTS")) m_shotsDir = shots;
        if (HasDisplay()) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            engine::DisplayOptions options;
            options.width = 540;
            options.height = 960;
            ASSERT_TRUE(engine::Display::Open(options));
        } else {
            ASSERT_TRUE(window_test::OpenWindow());
        }
        engine::Presentation::Install();
        engine::World::Reset();
        engine::Prefs::Open(m_saveDir / "prefs.sqlite");
        TestSaves::PastTheTutorial();
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetSource("");
        AnalyticsController::Reset();
        ShopManager::ResetForTests();
        PiggyBankController::ResetForTests();
        OffersManager::ResetForTests();
        // An earlier test's match (a tutorial one ends within seconds) must not be this one's.
        MatchInfo::instance() = MatchInfo{};
        RegisterTextIcons();
        InstallGameSettings();
        InstallGameContent();
        engine::SceneManager::LoadScene("BootScene");
    }
    void TearDown() override {
        engine::World::Get().NotifyQuit();
        engine::World::Reset();
        AnalyticsController::Reset();
        ShopManager::ResetForTests();
        PiggyBankController::ResetForTests();
        OffersManager::ResetForTests();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::Prefs::Close();
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        std::filesystem::remove_all(m_saveDir);
    }

    static void WindowFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
            engine::RenderSystem::RenderFrame();
            engine::Display::Present();
        }
    }
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::kFixedDeltaTime); ++i) {
            if (done()) return true;
            WindowFrames();
        }
        return done();
    }
    static void ClickAt(SDL_Point at, int framesAfter) { window_test::ClickAt(at, WindowFrames, framesAfter); }
    // Quick clicks on an empty spot at the left, between the stage screen's buttons.
    static void TapSeries(int clicks) {
        const SDL_Point at{engine::Display::width() * 8 / 100, engine::Display::height() * 70 / 100};
        for (int i = 0; i < clicks; ++i) ClickAt(at, 2);
    }
    static DebugMenuController* Controller() { return DebugMenuController::Instance(); }
    static DebugMenu* Menu() {
        engine::GameObject* canvas = Controller() ? Controller()->debugCanvas() : nullptr;
        return canvas ? canvas->GetComponent<DebugMenu>() : nullptr;
    }
    // Scrolls the menu with the wheel until the button shows whole, then clicks its middle.
    static void ClickButton(const std::string& label) {
        ASSERT_NE(Menu(), nullptr);
        const auto& buttons = DebugMenu::Buttons();
        const auto index = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.label == label; }) - buttons.begin();
        const SDL_Point middle{engine::Display::width() / 2, engine::Display::height() / 2};
        for (int tries = 0; tries < 40 && !Menu()->buttonArea(label); ++tries) {
            // A later button in sight: the label is above, so the wheel goes up; else down.
            bool later = false;
            for (size_t i = static_cast<size_t>(index) + 1; i < buttons.size(); ++i) later |= Menu()->buttonArea(buttons[i].label).has_value();
            PushMouseMove(middle, false);
            window_test::PushWheel(later ? 1.0f : -1.0f);
            WindowFrames(2);
        }
        const auto area = Menu()->buttonArea(label);
        ASSERT_TRUE(area) << label << " never came into sight";
        const SDL_Point at{static_cast<int>((area->min.x + area->max.x) / 2), static_cast<int>((area->min.y + area->max.y) / 2)};
        ClickAt(at, 3);
    }
    void Shot(const std::string& name) {
        if (m_shotsDir.empty()) return;
        WindowFrames(2);
        EXPECT_TRUE(window_test::SaveShot(m_shotsDir, name));
    }
    static int Soft() { return MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Soft); }

    std::filesystem::path m_saveDir;
    std::filesystem::path m_shotsDir;
};

TEST_F(DebugMenuWindowTest, ElevenClicksOpenTheMenuItsButtonsWorkAndInAMatchItWins) {
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "StageSelectScene"; }, 10));
    WindowFrames(20);
    ASSERT_NE(Controller(), nullptr);
    Shot("01-stage-selection");

    TapSeries(10);
    EXPECT_FALSE(Controller()->IsOpen()) << "ten quick clicks";
    TapSeries(1);
    ASSERT_TRUE(Controller()->IsOpen()) << "the eleventh";
    WindowFrames(3);
    Shot("02-menu-open");

    // A click on a button is the menu's: it adds, and the stage screen under it sees no press.
    const int soft = Soft();
    ClickButton("Add 10000 Soft Currency");
    EXPECT_EQ(Soft(), soft + 10000);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageSelectScene");
    Shot("03-after-add-soft");
    ClickButton("Just Make Me Poor");
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Hard), 0);
    Shot("04-after-make-me-poor");
    {
        engine::LogCapture log;
        ClickButton("Win by KILL");
        EXPECT_TRUE(log.Contains("Win by KILL: no match is running"));
    }
    ClickButton("Skip Current Tutorial Step");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "Loading"; }, 3)) << "a restart";
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "StageSelectScene"; }, 5));
    WindowFrames(10);
    EXPECT_TRUE(Controller()->IsOpen()) << "the menu stays open across the restart";
    Shot("05-menu-scrolled-to-close");
    ClickButton("CLOSE DEBUG");
    EXPECT_FALSE(Controller()->IsOpen());
    Shot("06-closed");
    WindowFrames(40);
    TapSeries(11);
    EXPECT_TRUE(Controller()->IsOpen()) << "it opens again";
    ClickButton("CLOSE DEBUG");

    // A match: the overlay shows the ratings; sudden death and a win come from the menu.
    engine::SceneManager::LoadScene("GameplayScene");
    ASSERT_TRUE(RunUntil([] {
        const GameManager* match = GameManager::Instance();
        return match && match->gameHasStarted() && !match->gameIsPreparing();
    }, 20));
    WindowFrames(60);
    ASSERT_NE(engine::FindObjectOfType<FPS>(), nullptr) << "debug builds show the frame-rate overlay";
    Shot("07-match-with-overlay");
    TapSeries(11);
    ASSERT_TRUE(Controller()->IsOpen());
    SuddenDeathTimer* timer = SuddenDeathTimer::Find();
    ASSERT_NE(timer, nullptr);
    ClickButton("Force Sudden Death");
    EXPECT_LE(timer->timer(), 0);
    Shot("08-menu-in-match-sudden-death");
    ClickButton("Win by KILL");
    ClickButton("CLOSE DEBUG");
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance() && GameManager::Instance()->gameHasEnded(); }, 10));
    EXPECT_EQ(GameManager::Instance()->winnerIndex(), GameManager::Instance()->HumanPlayer()->index());
    Shot("09-won-by-kill");
}

} // namespace
} // namespace Tarvik

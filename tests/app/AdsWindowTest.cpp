// The rewarded videos and a notification in the game's window, as a player meets them: the
// main screen's video watched to its end and paid, the follow-up popup's video closed early
// and not paid, then a reminder coming due while the game runs.
//
// With QUOGS_ADS_SHOTS set to a folder, it also writes a picture of each moment there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "WindowTestSupport.h"
#include "TestSaves.h"
#include "app/GameMain.h"
#include "app/AdsNotifications.h"
#include "core/meta/MetagameInfo.h"
#include "core/services/ServiceHooks.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdsClient.h"
#include "engine/sdk/NotificationsClient.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "screens/stages/AdsResultPopup.h"
#include "screens/stages/StageSelection.h"
#include "services/ads/AdsManager.h"
#include "services/notifications/NotificationsManager.h"

namespace Tarvik {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;
using window_test::WindowPointOf;

constexpr float kVideoSeconds = 2;

class AdsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run side by side out of each
        // other's saves. TearDown removes the folder, after the preferences in it have been
        // closed.
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-ads-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        if (const char* shots = std::getenv("QUOGS_ADS_SHOTS")) m_shotsDir = shots;
        // If the window cannot be opened, SetUp returns here and gtest skips the test body, but it
        // still runs TearDown.
        ASSERT_TRUE(window_test::OpenWindow());
        engine::Presentation::Install();
        engine::World::Reset();
        // The store is opened on a file in the temporary folder before the save is prepared, so
        // that the save goes there and not into a store left open by an earlier test.
        engine::Prefs::Open(m_saveDir / "prefs.sqlite");
        // A player past the tutorial, who meets the videos on the stage selection.
        TestSaves::PastTheTutorial();
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetCacheDir(m_saveDir.string());
        engine::AdsClient::Shutdown();
        engine::NotificationsClient::Shutdown();
        AdsManager::ResetForTests();
        NotificationsManager::ResetForTests();
        RegisterTextIcons();
        InstallGameSettings();
        InstallAdsAndNotifications({true, ""});
        engine::AdsClient::Instance().SetOverlayInWindow(true, kVideoSeconds);
        engine::NotificationsClient::Instance().SetUseDesktopService(false);
        InstallGameContent();
        // Loaded last, because start-up runs on the settings, hooks, overlay and content installed
        // above.
        engine::SceneManager::LoadScene("BootScene");
    }
    void TearDown() override {
        // Objects are told of the quit while they still exist; the reset on the next line removes
        // them.
        engine::World::Get().NotifyQuit();
        engine::World::Reset();
        engine::AdsClient::Shutdown();
        engine::NotificationsClient::Shutdown();
        AdsManager::ResetForTests();
        NotificationsManager::ResetForTests();
        ServiceHooks::Installed() = {};
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::Prefs::Close();
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::WallClock::ClearOverride();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        std::filesystem::remove_all(m_saveDir);
    }

    // One pass of the game loop: remote settings, ads network, game update, drawing, then showing
    // the picture. Each update advances by the fixed step whatever the real time taken, so a
    // number of frames stands for the same game time on a slow machine.
    static void WindowFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::RemoteConfigClient::Instance().Pump();
            // The network answers on its own thread; a frame sees what it sent by then.
            engine::AdsClient::Instance().WaitIdle();
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
            engine::RenderSystem::RenderFrame();
            engine::Display::Present();
        }
    }
    // The limit is in game seconds, turned into a count of fixed steps. The condition is tested
    // before each frame, so one that already holds costs no frame, and once more after the last
    // frame, so a change made by that frame still counts.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::kFixedDeltaTime); ++i) {
            if (done()) return true;
            WindowFrames();
        }
        return done();
    }
    // The layout is brought up to date first, so that the click lands on the button's present
    // place. A failed check for null leaves only this helper, and the calling test goes on.
    static void Click(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        engine::ui::Canvas::UpdateCanvases();
        window_test::ClickAt(WindowPointOf(target->GetComponent<engine::ui::RectTransform>()->screenRect().center()), WindowFrames);
    }
    // Does nothing unless a folder was given. With one, two more frames run before the picture is
    // taken, so checks around a Shot must not depend on an exact frame count.
    void Shot(const std::string& name) {
        if (m_shotsDir.empty()) return;
        WindowFrames(2);
        EXPECT_TRUE(window_test::SaveShot(m_shotsDir, name));
    }
    static StageSelection* Stage() { return StageSelection::instance(); }
    static int Soft() { return MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Soft); }
    static AdsResultPopup* Popup() { return engine::FindObjectOfType<AdsResultPopup>(); }

    std::filesystem::path m_saveDir;
    std::filesystem::path m_shotsDir;
};

TEST_F(AdsWindowTest, AVideoWatchedPaysOneClosedEarlyDoesNotAndAReminderComesDue) {
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "StageSelectScene" && Stage(); }, 10));
    WindowFrames(10);
    engine::ui::Button* video = Stage()->elements().adsButton.Get();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->gameObject()->activeInHierarchy()) << "the main screen's video is offered";
    Shot("01-stage-selection-video-button");

    // Watched to its end: the countdown runs out, the player closes, the reward is paid.
    engine::AdsClient& client = engine::AdsClient::Instance();
    // Balance before any video. The later checks are relative to it: unchanged while the video
    // plays, 50 more after the first close, and still 50 more after the second.
    const int soft = Soft();
    Click(video);
    ASSERT_GT(client.OverlaySecondsLeft(), 0) << "the video plays";
    Shot("02-video-playing");
    // The countdown has three readings here: above 0 while the video plays, exactly 0 once the
    // reward is earned and the player may close, and below 0 when no video is open.
    ASSERT_TRUE(RunUntil([&client] { return client.OverlaySecondsLeft() == 0; }, kVideoSeconds + 1));
    Shot("03-video-reward-earned");
    EXPECT_EQ(Soft(), soft) << "nothing is paid before the close";
    client.CloseOverlay();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 1));
    WindowFrames(20);
    EXPECT_EQ(Soft(), soft + 50);
    EXPECT_EQ(AdsManager::instance().AdsWatchedAmount(), 1);
    AdsResultPopup* popup = Popup();
    EXPECT_EQ(popup->counter(), 1);
    Shot("04-ads-result-popup");

    // The popup's video, closed after a moment: nothing more.
    Click(popup->adsButton());
    ASSERT_GT(client.OverlaySecondsLeft(), 0);
    // These frames must add up to less than kVideoSeconds. Otherwise the countdown would reach 0,
    // and the close below would count as a video watched to its end.
    WindowFrames(30);
    Shot("05-second-video-before-close");
    client.CloseOverlay();
    WindowFrames(20);
    EXPECT_LT(client.OverlaySecondsLeft(), 0);
    EXPECT_EQ(Soft(), soft + 50) << "a video closed early pays nothing";
    EXPECT_EQ(popup->counter(), 1);
    EXPECT_TRUE(popup->adsButton()->gameObject()->activeSelf()) << "it may be tried again";
    Shot("06-after-closing-early");
    Click(popup->OkButton());
    WindowFrames(10);

    // A reminder a few seconds ahead, then the clock reaches it.
    engine::WallClock::SetForTests(engine::WallClock::Now(), engine::WallClock::UtcOffsetMinutes());
    NotificationsManager* notifications = NotificationsManager::instance();
    ASSERT_NE(notifications, nullptr) << "start-up set the notifications up";
    notifications->ScheduleLocalNotification(LocalNotificationsId::FullEnergy, 3);
    WindowFrames(5);
    EXPECT_FALSE(engine::NotificationsClient::Instance().Banner());
    // Moves the clock by exactly the 3 s asked for, so the reminder must show when its time is
    // reached, not only once it has passed.
    engine::WallClock::Advance(std::chrono::seconds(3));
    WindowFrames(5);
    const auto banner = engine::NotificationsClient::Instance().Banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title, "Energy is full");
    Shot("07-notification-due");
}

} // namespace
} // namespace Tarvik

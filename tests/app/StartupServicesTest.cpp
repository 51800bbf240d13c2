/*
 * Boots the whole game frame by frame on an in-memory save and checks, through the recorded
 * analytics events, that start-up makes its services once and reports each thing once with the
 * right figures. Each test first writes a save past the tutorial, then loads the boot scene and
 * runs frames until the stage selection has started. The analytics client's event list is the
 * shared record: it grows for the whole test, so counts are totals since the last reset. Services,
 * settings and world are process-wide, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSaves.h"
#include "app/GameMain.h"
#include "app/GameScenes.h"
#include "core/events/EventManager.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/CurrencyManager.h"
#include "core/events/GameEvents.h"
#include "core/progress/ProgressHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/AnalyticsClient.h"
#include "engine/sdk/RemoteConfig.h"
#include "meta/shop/ShopManager.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/FPSController.h"
#include "services/device/HapticsManager.h"

using namespace Tarvik;

namespace {
// The whole game content on a fresh save in memory, as start-up installs it.
class StartupServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The installs come last, so that the resets above them cannot wipe what they register.
    // TearDown runs the same steps and so leaves a freshly installed game behind.
    static void Reset() {
        engine::World::Reset();
        engine::Prefs::Close(); // in memory
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetSource("");
        AnalyticsController::Reset();
        HapticsManager::ResetForTests();
        ShopManager::ResetForTests();
        // Cleared after the services, so that anything they report while being reset is dropped as
        // well.
        engine::AnalyticsClient::Instance().Reset();
        InstallGameSettings();
        InstallGameContent();
    }
    // Runs frames until `scene` is active and has started (or the limit).
    static bool RunUntilScene(const std::string& scene, int maxFrames = 300) {
        // The default limit of 300 frames is five seconds of game time. A frame runs before the
        // first check, so at least two frames pass even when the scene is already active.
        for (int i = 0; i < maxFrames; ++i) {
            engine::World::Get().Frame(1.0f / 60.0f);
            if (engine::SceneManager::ActiveSceneName() == scene) {
                engine::World::Get().Frame(1.0f / 60.0f);
                return true;
            }
        }
        return false;
    }
    static int Count(const std::string& event) {
        int n = 0;
        for (const auto& call : engine::AnalyticsClient::Instance().Events()) n += call.name == event;
        return n;
    }
};
} // namespace

TEST_F(StartupServicesTest, StartUpMakesEveryServiceOnceAndReportsOneSession) {
    // Written before the boot scene loads, because the save decides which scene start-up opens.
    TestSaves::PastTheTutorial();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    // Asked before Instance() is called, since Instance() makes a controller when there is none
    // and would hide a start-up that had made none.
    ASSERT_TRUE(AnalyticsController::HasInstance());
    EXPECT_TRUE(HapticsManager::HasInstance());
    ASSERT_NE(FPSController::Instance(), nullptr) << "the application root's frame-rate sampler";
    AnalyticsController* analytics = &AnalyticsController::Instance();
    EXPECT_EQ(Count("LAUNCH_FIRST_TIME"), 1);
    EXPECT_EQ(Count("LAUNCH_SESSION_STARTED"), 1);
    EXPECT_EQ(Count("REMOTE_CONFIG_RECEIVED"), 1) << "the remote settings report to analytics";
    EXPECT_EQ(Count("STAGE_SCREEN_SHOWN"), 1);

    // Back through the boot scene: the same managers, no second session.
    engine::SceneManager::LoadScene("BootScene");
    // The stage selection was already active before this second boot, so waiting for it alone
    // could succeed at once. Seeing the loading scene first proves that the game really left it.
    ASSERT_TRUE(RunUntilScene("Loading"));
    ASSERT_TRUE(RunUntilScene("StageSelectScene", 90));
    EXPECT_EQ(&AnalyticsController::Instance(), analytics);
    EXPECT_EQ(Count("LAUNCH_SESSION_STARTED"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<FPSController>(true).size(), 1u);

    // The bank and the event bus reach the facade; the quit ends the session once.
    MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(CurrencyType::Soft, 25, "battle_reward", "free");
    EXPECT_EQ(Count("CURRENCY_CURRENCY_GAINED"), 1);
    engine::World::Get().NotifyPause(true);
    engine::World::Get().NotifyQuit();
    // The pause and the quit together must give one completed session, not one each.
    EXPECT_EQ(Count("LAUNCH_SESSION_COMPLETED"), 1);
}

TEST_F(StartupServicesTest, AResetControllerStartsOneNewSessionAndListensOnce) {
    TestSaves::PastTheTutorial();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    // Only the controller is dropped; the client keeps its events. The session from start-up plus
    // the one of the new controller make the count of 2.
    AnalyticsController::Reset();
    AnalyticsController::Instance();
    EXPECT_EQ(Count("LAUNCH_SESSION_STARTED"), 2);
    GameEvents::QuogUnlocked unlocked;
    unlocked.quogRaceId = QuogRaceID::Blob;
    KEventManager::EventManager::Instance().Raise(unlocked);
    // Were the dropped controller still listening, one raised event would be counted twice here
    // and in the saved number below.
    EXPECT_EQ(Count("QUOGS_QUOG_UNLOCKED"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("quogs_unlocked"), 1);
}

// The hooks start-up installs pass each figure to its own parameter: the bank's gain, spend
// and lack, and the progress owner's completed world.
TEST_F(StartupServicesTest, TheCoresReportsReachTheFacadeWithEachFigureInItsPlace) {
    TestSaves::PastTheTutorial();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    CurrencyManager& bank = MetagameInfo::Instance()->GetCurrencyManager();
    const engine::AnalyticsValue soft = bank.GetCurrencyAnalyticsID(CurrencyType::Soft);
    bank.IncreaseBalance(CurrencyType::Soft, 25, "battle_reward", "free");
    ASSERT_TRUE(bank.TryToSpend(CurrencyType::Soft, 10, "upgrade_quog", "paid"));
    // The balance is far below a million, so the spend is refused and reported as a lack.
    ASSERT_FALSE(bank.TryToSpend(CurrencyType::Soft, 1'000'000, "quog_gacha", "free"));
    const WorldID first = WorldID::LevelOne;
    const WorldID next = WorldSettings::GetNextWorldId(first);
    ASSERT_NE(next, WorldID::Undefined);
    // Takes the world just completed, while the event checked below names the one that follows it.
    ProgressHooks::Installed().OnWorldCompleted(first);

    // Later matches overwrite earlier ones, so the newest event wins. With no match the result is
    // empty and the comparisons below fail.
    const auto last = [](const std::string& event) {
        engine::AnalyticsParams params;
        for (const auto& call : engine::AnalyticsClient::Instance().Events())
            if (call.name == event) params = call.params;
        return params;
    };
    using P = engine::AnalyticsParams;
    // Kinds are compared along with values: a gain carries its amount as the text "25", a spend
    // carries the integer 10, and a lack carries no amount.
    EXPECT_EQ(last("CURRENCY_CURRENCY_GAINED"),
              (P{{"currency_type", soft}, {"value", std::string("25")}, {"reason", std::string("battle_reward")},
                 {"type", std::string("free")}}));
    EXPECT_EQ(last("CURRENCY_CURRENCY_SPENT"),
              (P{{"currency_type", soft}, {"reason", std::string("upgrade_quog")}, {"value", std::int64_t{10}},
                 {"type", std::string("paid")}}));
    EXPECT_EQ(last("CURRENCY_CURRENCY_LACK"), (P{{"currency_type", soft}, {"reason", std::string("quog_gacha")}}));
    const P world = last("GAME_WORLD_UNLOCKED");
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0], (std::pair<std::string, engine::AnalyticsValue>{
                            "world_id", LocalSettings::GetString(WorldSettings::GetAnalyticsKey(next))}));
    // For the number of games only the name and the integer kind are checked, not the figure.
    EXPECT_EQ(world[1].first, "games_took");
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(world[1].second));
}

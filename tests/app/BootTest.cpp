/*
 * Runs the start-up scenes frame by frame, without a window, on a preference store in memory. The
 * cases cover a first launch on an untagged store, a return to the boot scene in the same session,
 * and a second launch that finds the save of the first. They read the outcome from the active
 * scene, the log, the stored keys and the long-lived managers. All of that is shared by the
 * process, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include "TestSaves.h"
#include "app/GameMain.h"
#include "app/GameScenes.h"
#include "core/boot/AppController.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/RemoteConfig.h"

using namespace Tarvik;

namespace {
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::Close(); // in memory
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetSource("");
        InstallGameSettings();
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Prefs::Close();
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
    }
    // Runs frames until the active scene is `scene` (or the limit).
    static bool RunUntilScene(const std::string& scene, int maxFrames = 300) {
        // Each pass runs a frame before it looks, so at least one frame runs even if the scene is
        // already active. The default limit of 300 frames is 5 s of game time; a limit of 90 is
        // 1.5 s.
        for (int i = 0; i < maxFrames; ++i) {
            engine::World::Get().Frame(1.0f / 60.0f);
            if (engine::SceneManager::ActiveSceneName() == scene) return true;
        }
        return false;
    }
};
} // namespace

TEST_F(BootTest, FirstLaunchTagsTheSaveSeedsTheTutorialAndRoutesThroughLoading) {
    engine::Prefs::SetInt("stale_key_from_an_old_build", 7); // no version tag: wiped once
    // Starts before the boot scene loads, because the wipe is logged within its first frame.
    engine::LogCapture log;
    engine::SceneManager::LoadScene("BootScene");
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("Clearing data from first soft launch."));
    EXPECT_FALSE(engine::Prefs::HasKey("stale_key_from_an_old_build"));
    EXPECT_EQ(engine::Prefs::GetString(PreferenceKeys::PlayerPrefsVersion), "1.3sl");
    // The fallback of -1 tells a key that was never written from the stage 0 that start-up must
    // store.
    EXPECT_EQ(engine::Prefs::GetInt(PreferenceKeys::CurrentTutorialStageNumber, -1), 0);

    ASSERT_TRUE(RunUntilScene("Loading"));
    // A new save starts in the tutorial, whose first step is a match.
    ASSERT_TRUE(RunUntilScene("GameplayScene", 90));
    ASSERT_NE(AppController::Instance(), nullptr);
    EXPECT_TRUE(MetagameInfo::HasInstance());
    EXPECT_EQ(MetagameInfo::Instance()->transform().parent(), &AppController::Instance()->transform());
    EXPECT_NE(EnergyManager::Existing(), nullptr);
}

TEST_F(BootTest, ReenteringBootSceneKeepsOneRootAndOneOfEachManager) {
    TestSaves::PastTheTutorial();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    AppController* root = AppController::Instance();
    MetagameInfo* meta = MetagameInfo::Instance();
    EnergyManager* energy = EnergyManager::Existing();

    // Opened after the first start-up, so it hears only the second one.
    engine::LogCapture log;
    engine::SceneManager::LoadScene("BootScene");
    // StageSelectScene was active when the reload was asked for, so waiting for it alone could be
    // met by the old scene. Passing through Loading shows that start-up really ran again.
    ASSERT_TRUE(RunUntilScene("Loading"));
    ASSERT_TRUE(RunUntilScene("StageSelectScene", 90));
    EXPECT_FALSE(log.Contains("Clearing data from first soft launch."));
    EXPECT_EQ(AppController::Instance(), root);
    EXPECT_EQ(MetagameInfo::Instance(), meta);
    EXPECT_EQ(EnergyManager::Existing(), energy);
    // Equal pointers show that the first objects stayed; the counts show that no second copy was
    // left beside them.
    EXPECT_EQ(engine::FindObjectsOfType<AppController>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<MetagameInfo>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<EnergyManager>(true).size(), 1u);
}

TEST_F(BootTest, SecondLaunchRestoresTheSameSaveWithoutWiping) {
    TestSaves::PastTheTutorial();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    // Two changes that a fresh save would not have, so finding them after the restart shows that
    // they came from the store.
    MetagameInfo::Instance()->SetSelectedWorldIndex(2);
    MetagameInfo::Instance()->GetCurrencyManager().IncreaseBalance(CurrencyType::Soft, 40, "battle_reward", "free");
    const int soft = MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Soft);
    const int dice = engine::Prefs::GetInt(RemoteSettings::userDiceRollKey, -1);

    // A new process: everything but the store is gone.
    engine::World::Reset();
    // The preferences are left open on purpose: the store lives in memory, and closing it would
    // lose the save that the second launch has to find.
    LocalSettings::ResetForTests();
    RemoteSettings::ResetForTests();
    engine::RemoteConfigClient::ResetForTests();
    engine::RemoteConfigClient::Instance().SetSource("");
    RegisterGameScenes();

    engine::LogCapture log;
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    EXPECT_FALSE(log.Contains("Clearing data from first soft launch."));
    // Shows that a stored roll was found, so the equality below is not just two missing keys both
    // read as -1.
    EXPECT_TRUE(log.Contains("there is an existing dice roll"));
    EXPECT_EQ(engine::Prefs::GetInt(RemoteSettings::userDiceRollKey, -1), dice);
    EXPECT_EQ(MetagameInfo::Instance()->SelectedWorldIndex(), 2);
    EXPECT_EQ(MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Soft), soft);
}

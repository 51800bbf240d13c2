// The whole game in its window, driven by the mouse the way a player would: start-up, the
// stage selection, the creature screen with its information popup and upgrades, the energy
// popup, Play, the opponent search, the match, the result screen and its claim, back to the
// stage selection; then a second launch over the same save.
//
// With QUOGS_FLOW_SHOTS set to a folder, it also writes a picture of each screen there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "WindowTestSupport.h"
#include "GameRun.h"
#include "app/GameMain.h"
#include "battle/match/GameManager.h"
#include "core/boot/AppConfig.h"
#include "core/catalogues/EnergySettings.h"
#include "core/progress/PreferenceKeys.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/common/CurrencyPlate.h"
#include "screens/common/OutOfEnergyPopup.h"
#include "screens/stages/StageSelection.h"
#include "screens/quogs/QuogInfoPopup.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "screens/quogs/QuogSelectionController.h"
#include "screens/results/EndGameController.h"
#include "screens/results/RateMePopup.h"
#include "ui/carousel/Carousel.h"
#include "ui/popups/SimplePopup.h"

namespace Tarvik {
namespace {

using window_test::PushMouseButton;
using window_test::PushMouseMove;
using window_test::WindowPointOf;

class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-menu-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        if (const char* shots = std::getenv("QUOGS_FLOW_SHOTS")) m_shotsDir = shots;
        ASSERT_TRUE(window_test::OpenWindow());
        engine::Presentation::Install();
        Launch();
    }
    void TearDown() override {
        GameManager::s_aiForHuman = false;
        Quit();
        engine::Presentation::Uninstall();
        window_test::CloseWindow();
        std::filesystem::remove_all(m_saveDir);
    }

    // What start-up does before the first scene, over the save folder.
    void Launch() {
        engine::World::Reset();
        engine::Prefs::Open(m_saveDir / "prefs.sqlite");
        // A player who has been through the tutorial: the flow is about the menus around a match.
        if (!engine::Prefs::HasKey(PreferenceKeys::CurrentTutorialStageNumber)) {
            engine::Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::TarvikVersion1_3);
            engine::Prefs::SetInt(PreferenceKeys::CurrentTutorialStageNumber, kTutorialDone);
        }
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        auto& remote = engine::RemoteConfigClient::Instance();
        remote.SetCacheDir(m_saveDir.string());
        // Short matches: the flow is about the screens around them.
        remote.SetSource(std::string(QUOGS_SOURCE_DATA_DIR) + "/../tests/data/menu-flow-remote.json");
        RegisterTextIcons();
        InstallGameSettings();
        InstallGameContent();
        engine::SceneManager::LoadScene("BootScene");
    }
    // What the end of a run does, keeping the save.
    static void Quit() {
        GameRun::End();
    }

    // One frame as the window's loop runs it.
    static void WindowFrames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::RemoteConfigClient::Instance().Pump();
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
            engine::RenderSystem::RenderFrame();
            engine::Display::Present();
        }
    }
    // Frames until `done` (at most `seconds` of game time).
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / engine::Time::kFixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            WindowFrames();
        }
        return done();
    }
    static bool InScene(const std::string& scene) { return engine::SceneManager::ActiveSceneName() == scene; }

    // A left click at the middle of a UI element, as SDL reports the mouse.
    static void Click(const engine::Component* target) {
        ASSERT_NE(target, nullptr);
        engine::ui::Canvas::UpdateCanvases();
        window_test::ClickAt(WindowPointOf(target->GetComponent<engine::ui::RectTransform>()->screenRect().center()), WindowFrames);
    }

    // A click on the active object of that name that carries a button.
    static void ClickNamed(const std::string& name) {
        for (engine::ui::Button* button : engine::FindObjectsOfType<engine::ui::Button>())
            if (button->gameObject()->name() == name) return Click(button);
        ADD_FAILURE() << "no button " << name;
    }

    void Shot(const std::string& name) {
        if (m_shotsDir.empty()) return;
        WindowFrames(2);
        EXPECT_TRUE(window_test::SaveShot(m_shotsDir, name));
    }

    static StageSelection* Stage() { return StageSelection::instance(); }
    static std::string TrophiesText() {
        return Stage()->elements().trophiesCounter->GetComponentInChildren<engine::ui::Text>()->text();
    }

    // Past the last tutorial step.
    static constexpr int kTutorialDone = 1000;
    std::filesystem::path m_saveDir;
    std::filesystem::path m_shotsDir;
};

TEST_F(MenuFlowTest, ByTheMouseFromStartUpThroughAMatchAndBackWithTheProgressKept) {
    // Start-up lands on the stage selection.
    ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene") && Stage(); }, 10));
    WindowFrames(10);
    EXPECT_EQ(TrophiesText(), "<sprite=2> 0");
    Shot("01-stage-selection");

    // The creature screen: the information popup, an upgrade and one the balance does not cover.
    PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
    CurrencyManager& bank = MetagameInfo::Instance()->GetCurrencyManager();
    const int price = progress.GetUpgradePrice(QuogRaceID::Origin);
    bank.IncreaseBalance(CurrencyType::Soft, std::max(0, price - bank.GetStoredAmount(CurrencyType::Soft)), "battle_reward", "free");
    Click(Stage()->elements().goToQuogSelectButton.Get());
    ASSERT_TRUE(RunUntil([] { return InScene("QuogSelectionScene") && QuogSelectionController::instance(); }, 5));
    WindowFrames(30);
    QuogSelectionController* quogs = QuogSelectionController::instance();
    Shot("02-creature-selection");
    QuogSelectionCard* origin = nullptr;
    for (QuogSelectionCard* card : quogs->Cards())
        if (card->quogRaceId() == QuogRaceID::Origin) origin = card;
    ASSERT_NE(origin, nullptr);
    Click(origin->m_infoButton.Get());
    QuogInfoPopup* info = engine::FindObjectOfType<QuogInfoPopup>();
    ASSERT_NE(info, nullptr) << "the card's info button opens its information popup";
    Shot("03-information-popup");
    Click(info->CloseButton());
    WindowFrames(2);
    ASSERT_EQ(engine::FindObjectOfType<QuogInfoPopup>(), nullptr);

    const int level = progress.GetQuogLevel(QuogRaceID::Origin);
    Click(quogs->m_upgradeButton->GetComponent<engine::ui::Button>());
    EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Origin), level + 1) << "the upgrade is paid for";
    WindowFrames(10);
    Shot("03b-upgrade");
    // Whatever the upgrade opened goes, by its close button.
    for (SimplePopup* popup : engine::FindObjectsOfType<SimplePopup>())
        if (popup->CloseButton() && !popup->isClosing()) Click(popup->CloseButton());
    WindowFrames(2);
    const int soft = bank.GetStoredAmount(CurrencyType::Soft);
    ASSERT_LT(soft, progress.GetUpgradePrice(QuogRaceID::Origin));
    Click(quogs->m_upgradeButton->GetComponent<engine::ui::Button>());
    EXPECT_EQ(progress.GetQuogLevel(QuogRaceID::Origin), level + 1) << "a failed upgrade changes nothing";
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Soft), soft);
    WindowFrames(5);
    Shot("03c-failed-upgrade");
    for (SimplePopup* popup : engine::FindObjectsOfType<SimplePopup>())
        if (popup->CloseButton() && !popup->isClosing()) Click(popup->CloseButton());
    WindowFrames(2);

    // Back.
    ClickNamed("BackButton");
    ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene") && Stage(); }, 5));
    WindowFrames(10);

    // Short of energy: the popup, and a refill paid with gems.
    EnergyManager& energy = *EnergyManager::Instance();
    energy.SpendEnergy(energy.currentEnergy());
    const int gems = bank.GetStoredAmount(CurrencyType::Hard);
    Click(Stage()->elements().playButton.Get());
    OutOfEnergyPopup* popup = engine::FindObjectOfType<OutOfEnergyPopup>();
    ASSERT_NE(popup, nullptr) << "Play with no energy asks for some";
    Shot("04-energy-popup");
    Click(popup->refillButton());
    EXPECT_EQ(energy.currentEnergy(), energy.maxEnergy());
    EXPECT_EQ(bank.GetStoredAmount(CurrencyType::Hard), gems - EnergySettings::GetRefillPrice().second);
    WindowFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<OutOfEnergyPopup>(), nullptr);

    // Play: the loading screen, the search, the match. A computer player takes the human's
    // side, so the match comes to its end soon.
    GameManager::s_aiForHuman = true;
    Click(Stage()->elements().playButton.Get());
    EXPECT_EQ(energy.currentEnergy(), energy.maxEnergy() - EnergySettings::GetMatchEnergyCost());
    ASSERT_TRUE(RunUntil([] { return InScene("MatchMakingScene"); }, 5));
    WindowFrames(30);
    Shot("05-search");
    ASSERT_TRUE(RunUntil([] { return InScene("GameplayScene"); }, 15));
    WindowFrames(240);
    Shot("06-match");
    ASSERT_TRUE(RunUntil([] { return InScene("ResultScene"); }, 240)) << "the match ends and shows its result";

    WindowFrames(60);
    Shot("07-result");
    EndGameController* result = engine::FindObjectOfType<EndGameController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(RunUntil([result] { return result->m_claimButton && result->m_claimButton->gameObject()->activeInHierarchy(); }, 10));
    Click(result->m_claimButton.Get());
    // A rate prompt may come first: it goes by its close button.
    RunUntil([] { return !InScene("ResultScene") || engine::FindObjectOfType<RateMePopup>(); }, 5);
    if (engine::FindObjectOfType<RateMePopup>()) ClickNamed("CloseButton");

    // Back at the stage selection with the match's trophies.
    ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene") && Stage(); }, 10));
    WindowFrames(10);
    const std::string trophies = TrophiesText();
    EXPECT_NE(TrophiesText(), "<sprite=2> 0") << "the match's trophies";
    const int softAfter = bank.GetStoredAmount(CurrencyType::Soft);
    const int levelAfter = progress.GetQuogLevel(QuogRaceID::Origin);
    Shot("08-stage-selection-after");
    if (!m_shotsDir.empty()) {
        // The same screen in a landscape window.
        engine::Display::Resize(960, 540);
        WindowFrames(20);
        Shot("09-stage-selection-landscape");
        engine::Display::Resize(engine::Display::kDefaultWidth, engine::Display::kDefaultHeight);
        WindowFrames(20);
    }

    // A second launch over the same save shows the same progress.
    Quit();
    Launch();
    ASSERT_TRUE(RunUntil([] { return InScene("StageSelectScene") && Stage(); }, 10));
    WindowFrames(5);
    EXPECT_EQ(TrophiesText(), trophies);
    EXPECT_EQ(MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::Soft), softAfter);
    EXPECT_EQ(MetagameInfo::Instance()->PlayerProgress().GetQuogLevel(QuogRaceID::Origin), levelAfter);
}

} // namespace
} // namespace Tarvik

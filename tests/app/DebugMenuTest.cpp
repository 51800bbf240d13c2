// The debug menu over the whole game on an in-memory save, headless: the tap series that
// opens it, and what each of its buttons leaves in the saved state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugBuildScope.h"
#include "TableCases.h"
#include "TestSaves.h"
#include "app/GameMain.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/economy/CurrencyManager.h"
#include "core/economy/EnergyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Presentation.h"
#include "engine/sdk/AnalyticsClient.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/ui/InputBridge.h"
#include "meta/missions/DailyMissionsManager.h"
#include "meta/offers/OffersManager.h"
#include "meta/piggy/PiggyBankController.h"
#include "meta/piggy/PiggyBankDatabase.h"
#include "meta/shop/ShopManager.h"
#include "screens/debug/DebugMenu.h"
#include "screens/debug/DebugMenuController.h"
#include "services/analytics/AnalyticsController.h"
#include "services/device/HapticsManager.h"

namespace Tarvik {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// Length of one simulated frame in seconds. Frame counts in these tests convert by it: 6 frames
// are 0.1 s and 60 frames are 1 s.
constexpr float kFrame = 1.0f / 60.0f;

// ---- the tap series, on the controller alone ----

class TapSeriesTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp runs and destroyed after TearDown. The flag is
    // therefore already on when SetUp adds the controller, which would not stay in a build without
    // it.
    Tests::AsDebugBuild m_debugBuild;
    void SetUp() override {
        engine::World::Reset();
        engine::GameObject* root = engine::GameObject::Create("DebugMenuController");
        m_controller = root->AddComponent<DebugMenuController>();
        m_canvas = engine::GameObject::Create("DebugCanvas");
        // The controller hides the canvas it is given, so each series starts from a closed menu.
        m_controller->SetDebugCanvas(m_canvas);
    }
    void TearDown() override { engine::World::Reset(); }
    // Presses with the given gaps before each (the first one's gap is the time since the
    // controller began); frames of 1/60 s run between them.
    void Play(const std::vector<float>& gaps) {
        // Splits each gap into full frames without a press and a last, possibly shorter, tick that
        // carries the press, so the ticks add up to the gap. A gap of 0.2 s is 11 empty frames and
        // a press on the 12th; 0.48 s is 28 empty frames and a press after about 0.013 s more.
        for (float gap : gaps) {
            float left = gap;
            // The small margin absorbs float rounding from the repeated subtraction. Without it, a
            // remainder a hair over one frame would run as an empty frame, and the press would
            // come in a tick of almost no length.
            while (left > kFrame + 1e-6f) {
                m_controller->Tick(kFrame, false);
                left -= kFrame;
            }
            m_controller->Tick(left, true);
        }
    }
    DebugMenuController* m_controller = nullptr;
    engine::GameObject* m_canvas = nullptr;
};

// A series of evenly spaced presses, one gap for each press, including the first.
std::vector<float> Quick(int presses, float gap = 0.2f) { return std::vector<float>(static_cast<size_t>(presses), gap); }
// Joins two series. The first is taken by value, so the caller's list is not changed.
std::vector<float> Then(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A rhythm of presses and whether the menu must be open at its end.
struct TapCase {
    const char* name;
    std::vector<float> gaps;
    bool opens;
};

// Joins the fixture's controller and Play with one table row per test.
class TapSeriesCases : public TableTest<TapSeriesTest, TapCase> {};

TEST_P(TapSeriesCases, OpensOnTheEleventhQuickPressOnly) {
    EXPECT_FALSE(m_controller->IsOpen()) << "the canvas starts hidden";
    Play(GetParam().gaps);
    EXPECT_EQ(m_controller->IsOpen(), GetParam().opens);
}

// The limit between presses lies above 0.48 s and no higher than 0.5 s. A press after too long a
// gap is not lost but counts as the first of a new series: five presses, a gap and nine more make
// 1 + 9 = 10 and stay closed, while ten more make 1 + 10 = 11 and open. In the last row the
// eleventh press comes too late and starts again at one.
const TapCase kTapCases[] = {
    {"ten quick presses", Quick(10), false},
    {"eleven quick presses", Quick(11), true},
    {"eleven presses just inside the delay", Quick(11, 0.48f), true},
    {"eleven presses half a second apart", Quick(11, 0.5f), false},
    {"a gap after five restarts the series", Then(Quick(5), Then({0.7f}, Quick(9))), false},
    {"a gap then eleven more", Then(Quick(5), Then({0.7f}, Quick(10))), true},
    {"a gap just before the eleventh", Then(Quick(10), {0.6f}), false},
};
INSTANTIATE_TEST_SUITE_P(, TapSeriesCases, ::testing::ValuesIn(kTapCases), CaseName{});

TEST_F(TapSeriesTest, OpeningResetsTheSeriesAndASecondControllerRemovesItself) {
    Play(Quick(11));
    ASSERT_TRUE(m_controller->IsOpen());
    EXPECT_EQ(m_controller->numClicks(), 0);
    EXPECT_LE(m_controller->timer(), 0);
    m_controller->HideDebugCanvas();
    // Ten presses are the telling number: had the opening press been carried over, they would make
    // 1 + 10 = 11 and open the menu.
    Play(Quick(10));
    EXPECT_FALSE(m_controller->IsOpen()) << "the press that opened it does not start the next series";

    engine::GameObject* second = engine::GameObject::Create("DebugMenuController");
    second->AddComponent<DebugMenuController>();
    // Checked without running a frame, so the newcomer must mark itself for removal while it is
    // being added, before it could take the first one's place.
    EXPECT_TRUE(second->IsBeingDestroyed());
    EXPECT_EQ(DebugMenuController::Instance(), m_controller);
}

TEST_F(TapSeriesTest, OutsideADebugBuildNoControllerStays) {
    // Removes the controller that SetUp made under the debug flag, so that any instance found
    // below could only come from the new object.
    engine::World::Reset();
    const bool debug = engine::Application::isDebugBuild();
    engine::Application::SetDebugBuild(false);
    engine::GameObject* root = engine::GameObject::Create("DebugMenuController");
    root->AddComponent<DebugMenuController>();
    // A frame runs before the check, so a controller that only asks for its removal has time to
    // go.
    engine::World::Get().Frame(kFrame);
    EXPECT_EQ(DebugMenuController::Instance(), nullptr);
    engine::Application::SetDebugBuild(debug);
}

// ---- the whole game ----

class DebugMenuGameTest : public ::testing::Test {
protected:
    // Holds the debug flag through SetUp and TearDown as well, so that start-up keeps the menu's
    // controller.
    Tests::AsDebugBuild m_debugBuild;
    void SetUp() override {
        Reset();
        engine::Presentation::Install();
    }
    void TearDown() override {
        // The presentation is taken down while the world it was showing still exists; Reset then
        // clears the world.
        engine::Presentation::Uninstall();
        Reset();
    }
    // Brings the process-wide state back to a fresh start, then installs the game's settings and
    // content again. The world goes first, so that its objects are gone before the managers and
    // stores they use are reset. Installing comes last, because the resets before it would undo
    // part of it. It runs both before and after each test.
    static void Reset() {
        engine::World::Reset();
        engine::Input::Reset();
        engine::ui::InputBridge::Reset();
        engine::Prefs::Close(); // in memory
        LocalSettings::ResetForTests();
        RemoteSettings::ResetForTests();
        engine::RemoteConfigClient::ResetForTests();
        engine::RemoteConfigClient::Instance().SetSource("");
        AnalyticsController::Reset();
        HapticsManager::ResetForTests();
        ShopManager::ResetForTests();
        PiggyBankController::ResetForTests();
        OffersManager::ResetForTests();
        engine::AnalyticsClient::Instance().Reset();
        InstallGameSettings();
        InstallGameContent();
    }
    // Steps the whole presentation, not the bare world as the boot tests do, because the injected
    // clicks have to reach the menu's controller. Nothing is drawn.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Presentation::Update(kFrame);
    }
    // Runs frames until `scene` is active and has run a frame (or the limit).
    static bool RunUntilScene(const std::string& scene, int maxFrames = 400) {
        // The limit of 400 frames is a little under 7 s of game time. Reaching the scene costs one
        // frame more than the search, so that its objects have run once before a test uses them.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (engine::SceneManager::ActiveSceneName() == scene) {
                Frames(1);
                return true;
            }
        }
        return false;
    }
    // Starts the game on a save past the tutorial and stops at stage selection, where most menu
    // tests begin. A failed ASSERT returns only from this helper.
    static void Boot() {
        TestSaves::PastTheTutorial();
        engine::SceneManager::LoadScene("BootScene");
        ASSERT_TRUE(RunUntilScene("StageSelectScene"));
        ASSERT_NE(DebugMenuController::Instance(), nullptr) << "start-up loaded the debug scene";
    }
    // Looks the menu up anew on each call, so a test holds no pointer to it across a restart. The
    // controller must exist; the result is null when it has no canvas.
    static DebugMenu* Menu() {
        engine::GameObject* canvas = DebugMenuController::Instance()->debugCanvas();
        return canvas ? canvas->GetComponent<DebugMenu>() : nullptr;
    }
    // A button's press, then the frames its restart takes back to stage selection.
    static void PressAndSettle(const std::string& label) {
        // Press returns false for a label that no button has, so a renamed button fails here by
        // name.
        ASSERT_TRUE(Menu()->Press(label)) << label;
        Frames(1);
        // After one frame a restart has left stage selection, while a button without a restart has
        // not, and then there is nothing to wait for. An action used with this helper must
        // therefore end at stage selection, not in a tutorial match.
        if (engine::SceneManager::ActiveSceneName() != "StageSelectScene") {
            ASSERT_TRUE(RunUntilScene("StageSelectScene")) << "after " << label;
        }
    }
    static MetagameInfo& Meta() { return *MetagameInfo::Instance(); }
    // Builds a new CurrencyManager for each reading, so the check does not rest on what the
    // meta-game's own instance holds in memory.
    static int Stored(CurrencyType currency) { return CurrencyManager().GetStoredAmount(currency); }
    static int Energy() { return EnergyManager::Instance()->currentEnergy(); }
    // Clicks of the left button at the screen's middle, through the engine's input.
    static void Click(int times, int framesApart) {
        // Press and release are injected together, then the frames run. The callers use 6 frames,
        // or 0.1 s, well inside the delay that the series allows.
        for (int i = 0; i < times; ++i) {
            engine::Input::InjectMouseButton(0, true, {100, 100});
            engine::Input::InjectMouseButton(0, false, {100, 100});
            Frames(framesApart);
        }
    }
};

TEST_F(DebugMenuGameTest, ClicksThroughTheInputOpenTheMenuAndCloseDebugLetsThemOpenItAgain) {
    Boot();
    ASSERT_NE(Menu(), nullptr);
    Click(10, 6);
    EXPECT_FALSE(DebugMenuController::Instance()->IsOpen());
    Click(1, 6);
    EXPECT_TRUE(DebugMenuController::Instance()->IsOpen()) << "the eleventh click";

    ASSERT_TRUE(Menu()->Press("CLOSE DEBUG"));
    EXPECT_FALSE(DebugMenuController::Instance()->IsOpen());
    // A full second passes, longer than the half second that ends a series, so the eleven clicks
    // below are counted from one.
    Frames(60);
    Click(11, 6);
    EXPECT_TRUE(DebugMenuController::Instance()->IsOpen()) << "a new series opens it again";

    // Back through the boot scene: the one controller stays, its menu still there.
    DebugMenuController* controller = DebugMenuController::Instance();
    engine::SceneManager::LoadScene("BootScene");
    ASSERT_TRUE(RunUntilScene("StageSelectScene"));
    // The restart must keep the very same controller, and the count below rules out a second one
    // beside it.
    EXPECT_EQ(DebugMenuController::Instance(), controller);
    EXPECT_EQ(engine::FindObjectsOfType<DebugMenuController>(true).size(), 1u);
}

// The first tutorial step is a match.
constexpr const char* kFirstTutorialScene = "GameplayScene";

TEST_F(DebugMenuGameTest, AKeySavedAfterClearingAllDataSurvivesTwoReturnsToTheBootScene) {
    Boot();
    ASSERT_TRUE(Menu()->Press("Just Make Me Rich"));
    // A weak handle: the new object may take the old one's place in memory.
    const engine::Ref<MetagameInfo> oldMeta = &Meta();
    // The button adds 9999999, so subtracting it gives the balance the save had before, without
    // writing the starting amount into the test.
    const int startingSoft = Stored(CurrencyType::Soft) - 9999999;

    engine::LogCapture log;
    // A cleared save is a first launch: start-up leads into the tutorial's first match.
    ASSERT_TRUE(Menu()->Press(DebugMenu::kClearAllDataLabel));
    ASSERT_TRUE(RunUntilScene(kFirstTutorialScene));
    EXPECT_FALSE(oldMeta) << "the meta-game object is built anew";
    // Read twice, through the meta-game's own manager and through a new one on the next line, so
    // memory and store must agree.
    EXPECT_EQ(Meta().GetCurrencyManager().GetStoredAmount(CurrencyType::Soft), startingSoft) << "as on a first launch";
    EXPECT_EQ(Stored(CurrencyType::Soft), startingSoft);
    EXPECT_TRUE(engine::Prefs::HasKey(PreferenceKeys::PlayerPrefsVersion)) << "the new save carries its version";
    EXPECT_EQ(log.Count("Clearing data from first soft launch."), 1);

    // A key that no part of the game writes, plus 7 coins: if a later start-up wiped the save
    // again, both would be gone.
    engine::Prefs::SetString("debug_menu_probe", "kept");
    Meta().GetCurrencyManager().IncreaseBalance(CurrencyType::Soft, 7, "debug", "debug");
    // Two returns, because the first could itself leave the save in a state that the second would
    // wipe. Waiting for Loading is needed on each pass: the scene being left is the same one that
    // start-up leads to, so the last wait alone could be met too early.
    for (int pass = 0; pass < 2; ++pass) {
        engine::SceneManager::LoadScene("BootScene");
        ASSERT_TRUE(RunUntilScene("Loading"));
        ASSERT_TRUE(RunUntilScene(kFirstTutorialScene));
        EXPECT_EQ(engine::Prefs::GetString("debug_menu_probe"), "kept") << "return " << pass + 1;
        EXPECT_EQ(Stored(CurrencyType::Soft), startingSoft + 7) << "return " << pass + 1;
    }
    // Still one in total: the wipe after clearing happened, and neither return repeated it.
    EXPECT_EQ(log.Count("Clearing data from first soft launch."), 1);
    EXPECT_EQ(engine::FindObjectsOfType<MetagameInfo>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<EnergyManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<DailyMissionsManager>(true).size(), 1u);
}

// ---- each button's effect on the saved state ----

struct ActionCase {
    // Labels the test. The two function pointers below take lambdas without captures, so each row
    // reaches the game through its global instances.
    const char* name;
    const char* label;
    // Prepares the state before the press (may be empty).
    void (*before)();
    // Checks the saved state after the press (and its restart, if any).
    void (*check)();
};

class DebugMenuActionTest : public TableTest<DebugMenuGameTest, ActionCase> {};

// The preparation runs on the started game and the check runs after any restart, so what the check
// sees has survived the rebuilding of the scenes.
TEST_P(DebugMenuActionTest, ChangesTheSavedState) {
    Boot();
    if (GetParam().before) GetParam().before();
    PressAndSettle(GetParam().label);
    GetParam().check();
}

// Read from the store, not from the meta-game object. The result is -1 when nothing was saved,
// which is no valid stage.
int TutorialStage() { return engine::Prefs::GetInt(PreferenceKeys::CurrentTutorialStageNumber, -1); }
// Needs the catalogue, so it is called from inside the lambdas, which run after Boot, and not
// while the table is being built.
int Stages() { return QuogAssetsDatabase::Instance()->NumTutorialStages(); }
// The progress as a fresh read of the store finds it.
void ReloadProgress() { MetagameInfo::Instance()->LoadPlayerProgress(); }

// Starting values are chosen so that a wrong action shows. Energy lowered by 3 and raised by 1
// ends at the maximum less 2, where a refill would give the maximum. The tutorial steps start at
// Stages() + 2, so one step either way stays past the tutorial and the restart still reaches stage
// selection.
const ActionCase kActionCases[] = {
    {"skip tutorial", "Skip Tutorial", [] { MetagameInfo::Instance()->SetCurrentTutorialStage(0); },
     [] {
         // Stages are numbered from 0, so a stored value equal to their count means that the last
         // one is done.
         EXPECT_EQ(TutorialStage(), Stages());
         ReloadProgress();
         const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         EXPECT_EQ(progress.CurrentWorldTrophies(), progress.CurrentWorldMaxTrophies());
     }},
    {"skip current tutorial step", "Skip Current Tutorial Step", [] { MetagameInfo::Instance()->SetCurrentTutorialStage(Stages() + 2); },
     [] { EXPECT_EQ(TutorialStage(), Stages() + 3); }},
    {"previous tutorial step", "Previous Tutorial Step", [] { MetagameInfo::Instance()->SetCurrentTutorialStage(Stages() + 2); },
     [] { EXPECT_EQ(TutorialStage(), Stages() + 1); }},
    {"clear player progress", "Clear Player Progress",
     [] {
         // Gives the clearing something to remove: without the trophies and the unlocked quog, the
         // check could pass on a save that was empty anyway.
         MetagameInfo::Instance()->PlayerProgress().SetCurrentWorldTrophies(40);
         MetagameInfo::Instance()->PlayerProgress().UnlockQuog(QuogRaceID::Ghost);
     },
     [] {
         EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageSelectScene") << "no restart";
         // Reads the progress back from the store, so a clearing that changed only the object in
         // memory would fail.
         ReloadProgress();
         const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         EXPECT_EQ(progress.CurrentWorldTrophies(), 0);
         EXPECT_FALSE(progress.IsQuogUnlocked(QuogRaceID::Ghost));
     }},
    {"unlock everything", "Unlock everything", nullptr,
     [] {
         ReloadProgress();
         const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         EXPECT_EQ(progress.NumUnlockedWorlds(), WorldSettings::GetWorldsCount());
     }},
    {"buy all buyable quogs", "Buy all buyable quogs", nullptr,
     [] {
         ReloadProgress();
         const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         // The enum also has values without a loaded quog, so only the loaded ones are held to the
         // check.
         for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
             if (progress.IsQuogLoaded(race)) {
                 EXPECT_TRUE(progress.IsQuogUnlocked(race)) << engine::EnumName(race);
             }
     }},
    {"downgrade all quogs", "Downgrade All Quogs",
     [] {
         PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         progress.UnlockQuog(QuogRaceID::Origin);
         progress.UnlockQuog(QuogRaceID::Origin);
     },
     [] {
         ReloadProgress();
         const PlayerProgressManager& progress = MetagameInfo::Instance()->PlayerProgress();
         for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
             if (progress.IsQuogLoaded(race)) {
                 EXPECT_EQ(progress.GetQuogLevel(race), 0) << engine::EnumName(race);
             }
     }},
    {"add hard", "Add 10000 Hard Currency", [] { MetagameInfo::Instance()->GetCurrencyManager().SetBalance(CurrencyType::Hard, 5); },
     [] { EXPECT_EQ(CurrencyManager().GetStoredAmount(CurrencyType::Hard), 10005); }},
    {"add soft", "Add 10000 Soft Currency", [] { MetagameInfo::Instance()->GetCurrencyManager().SetBalance(CurrencyType::Soft, 5); },
     [] {
         // The balance started at 5, so 10005 shows that the amount was added and did not replace
         // the old one.
         EXPECT_EQ(CurrencyManager().GetStoredAmount(CurrencyType::Soft), 10005);
         // At least, not exactly, because the total also counts gains made before the press.
         EXPECT_GE(CurrencyManager::GetTotalEarnt(CurrencyType::Soft), 10000) << "a counted gain";
     }},
    {"add quog points", "Add 100 Quog Points", [] { MetagameInfo::Instance()->GetCurrencyManager().SetBalance(CurrencyType::QuogPoints, 5); },
     [] { EXPECT_EQ(CurrencyManager().GetStoredAmount(CurrencyType::QuogPoints), 105); }},
    {"make me rich", "Just Make Me Rich",
     [] {
         // Starts each currency at 1, so that adding 9999999 gives the round 10000000 expected
         // below.
         for (CurrencyType c : {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::QuogPoints})
             MetagameInfo::Instance()->GetCurrencyManager().SetBalance(c, 1);
     },
     [] {
         for (CurrencyType c : {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::QuogPoints})
             EXPECT_EQ(CurrencyManager().GetStoredAmount(c), 10000000) << engine::EnumName(c);
     }},
    {"fill piggy", "Fill Piggy",
     [] { engine::Prefs::SetInt(MetagameInfo::m_matchesPlayedSaveString, PiggyBankDatabase::MatchesToActivate()); },
     [] {
         // The bank is active because the step before stored the number of matches that activates
         // it. The check is fatal, so that the lines below do not ask an inactive bank whether it
         // is full.
         ASSERT_TRUE(PiggyBankController::IsActive());
         EXPECT_TRUE(PiggyBankController::instance().IsPiggyFull());
         EXPECT_TRUE(engine::Prefs::HasKey(PiggyBankController::prefsPiggyDataKey));
     }},
    {"spend energy", "Spend energy", [] { EnergyManager::Instance()->Refill(); },
     [] { EXPECT_EQ(EnergyManager::Instance()->currentEnergy(), EnergyManager::Instance()->maxEnergy() - 1); }},
    {"add energy", "Add energy", [] { EnergyManager::Instance()->SpendEnergy(3); },
     [] { EXPECT_EQ(EnergyManager::Instance()->currentEnergy(), EnergyManager::Instance()->maxEnergy() - 2); }},
    {"refill energy", "Refill energy", [] { EnergyManager::Instance()->SpendEnergy(3); },
     [] { EXPECT_EQ(EnergyManager::Instance()->currentEnergy(), EnergyManager::Instance()->maxEnergy()); }},
    {"restart", "Restart Game", [] { engine::Prefs::SetInt("debug_menu_probe", 3); },
     [] {
         EXPECT_EQ(engine::Prefs::GetInt("debug_menu_probe"), 3) << "a restart keeps the save";
         EXPECT_EQ(engine::FindObjectsOfType<MetagameInfo>(true).size(), 1u);
     }},
};
INSTANTIATE_TEST_SUITE_P(, DebugMenuActionTest, ::testing::ValuesIn(kActionCases), CaseName{});

TEST_F(DebugMenuGameTest, JustMakeMePoorSavesZeroSoftAndHardTellsTheBankListenersAndKeepsQuogPoints) {
    Boot();
    CurrencyManager& bank = Meta().GetCurrencyManager();
    bank.SetBalance(CurrencyType::Soft, 300);
    bank.SetBalance(CurrencyType::Hard, 40);
    bank.SetBalance(CurrencyType::QuogPoints, 25);
    std::vector<std::pair<CurrencyType, int>> heard;
    // Subscribed after the three balances are set, so the list holds only what the button causes.
    const engine::Subscription listening =
        bank.SubscribeToCurrencyChange([&heard](CurrencyType c, int, int now) { heard.emplace_back(c, now); });
    ASSERT_TRUE(Menu()->Press("Just Make Me Poor"));
    EXPECT_EQ(Stored(CurrencyType::Soft), 0);
    EXPECT_EQ(Stored(CurrencyType::Hard), 0);
    EXPECT_EQ(Stored(CurrencyType::QuogPoints), 25);
    // Compares the whole list, so a repeated notice, the opposite order or a notice about quog
    // points would fail as well.
    const std::vector<std::pair<CurrencyType, int>> expected = {{CurrencyType::Soft, 0}, {CurrencyType::Hard, 0}};
    EXPECT_EQ(heard, expected);
}

TEST_F(DebugMenuGameTest, MatchActionsWithoutAMatchLogAndChangeNothing) {
    Boot();
    // The progress as it is stored, one text. Comparing it whole at the end catches a change to
    // any part of it.
    const std::string progress = engine::Prefs::GetString(PreferenceKeys::PlayerProgressData);
    const int soft = Stored(CurrencyType::Soft);
    for (const char* label : {"Win by KILL", "Lose by DEATH", "Force Sudden Death"}) {
        // A new capture for each label, so a message from the button before cannot satisfy the
        // check. The message must start with the label itself.
        engine::LogCapture log;
        ASSERT_TRUE(Menu()->Press(label));
        Frames(2);
        EXPECT_TRUE(log.Contains(std::string(label) + ": no ")) << label;
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "StageSelectScene") << label;
    }
    EXPECT_EQ(engine::Prefs::GetString(PreferenceKeys::PlayerProgressData), progress);
    EXPECT_EQ(Stored(CurrencyType::Soft), soft);
}

TEST_F(DebugMenuGameTest, RefreshPrintAndSandbox) {
    Boot();
    DailyMissionsManager* missions = DailyMissionsManager::Instance();
    // A running count of saves. It only has to grow, so the test does not depend on how many
    // writes a refresh takes.
    const long writes = missions->documentWrites();
    ASSERT_TRUE(Menu()->Press("Refresh daily missions"));
    Frames(2);
    EXPECT_GT(missions->documentWrites(), writes) << "a new set is saved";

    // Opened after the refresh, so that the count below holds only what printing the settings
    // logs.
    engine::LogCapture log;
    ASSERT_TRUE(Menu()->Press("Print settings"));
    const auto entries = LocalSettings::instance().ToSingleDictionary();
    ASSERT_FALSE(entries.empty());
    // One line for each entry, so a setting left out or printed twice changes the count. The next
    // check looks at the form of one line: the prefix, the key, then a tab.
    EXPECT_EQ(log.Count("LocalSettings:\t"), static_cast<int>(entries.size()));
    EXPECT_TRUE(log.Contains("LocalSettings:\t" + entries.front().first + "\t"));

    // The scene table names the sandbox: its scene loads (whatever it holds in this build).
    ASSERT_TRUE(Menu()->Press("Sandbox"));
    // A limit of five frames leaves no room for the way through the boot and loading scenes, so
    // the button must load the scene directly.
    ASSERT_TRUE(RunUntilScene("SandboxScene", 5));
    EXPECT_FALSE(AnalyticsController::HasInstance()) << "the analytics controller is forgotten";
    // The menu is still reachable in the sandbox, and an unknown label is answered with false.
    EXPECT_FALSE(Menu()->Press("No such button"));
}

} // namespace
} // namespace Tarvik

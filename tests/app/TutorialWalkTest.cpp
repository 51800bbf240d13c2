// The tutorial from a fresh save, headless, by touches injected into the input path.
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "TableCases.h"
#include "TutorialWalk.h"
#include "battle/camera/CamController.h"
#include "battle/match/MatchMetagame.h"
#include "core/boot/AppConfig.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "core/progress/PreferenceKeys.h"
#include "meta/gacha/GachaSettings.h"
#include "screens/quogs/QuogSelectionCard.h"
#include "ui/carousel/Carousel.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"

namespace Tarvik::TutorialWalkTests {
namespace {

// Runs the game without a window: screen presses become injected touches, and time advances only
// when Frames steps it. One test walks the whole tutorial from an empty save directory. The table
// test instead writes a save at a given stage, launches from it, optionally changes the metagame
// once that exists, and then runs the row's check. Both go through the same Launch, so preferences
// have to be written and closed before it, and Quit has to come before the save directory is
// removed.
class HeadlessTutorialWalk : public TutorialWalk {
protected:
    // Leaves Launch to the test body, because the table cases must first write their stage into
    // the save. The process id keeps test processes running side by side apart, and the directory
    // is cleared first in case an earlier run left one under the same id.
    void SetUp() override {
        m_saveDir = std::filesystem::temp_directory_path() / ("quogs-tutorial-walk-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_saveDir);
        std::filesystem::create_directories(m_saveDir);
        engine::Presentation::Install();
    }
    // The order matters: the game ends while the presentation is still installed, and the
    // directory holding its open preference file goes last.
    void TearDown() override {
        Quit();
        engine::Presentation::Uninstall();
        std::filesystem::remove_all(m_saveDir);
    }

    // Each pass is one fixed step, so the seconds given to RunUntil are game time and not wall
    // time. Remote config is pumped first, so whatever it delivers is there for the same frame's
    // update.
    void Frames(int n) override {
        for (int i = 0; i < n; ++i) {
            engine::RemoteConfigClient::Instance().Pump();
            engine::Presentation::Update(engine::Time::kFixedDeltaTime);
        }
    }
    void Tap(engine::Vector2 at) override {
        engine::Input::InjectTouchBegin(kFinger, at);
        // A frame between begin and end lets the game see the finger down before it is lifted.
        Frames(1);
        engine::Input::InjectTouchEnd(kFinger, at);
        Frames(2);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) override {
        engine::Input::InjectTouchBegin(kFinger, from);
        Frames(1);
        // Hides the walk's own kSteps, which counts tutorial steps; here it is the number of moves
        // in a drag.
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            // The cast comes before the division, since i / kSteps in integers would stay 0 until
            // the last move. Dragging from x = 100 to x = 180 visits 110, 120 and so on, with i =
            // 8 landing exactly on `to`.
            engine::Input::InjectTouchMove(kFinger, from + (to - from) * (static_cast<float>(i) / kSteps));
            Frames(1);
        }
        engine::Input::InjectTouchEnd(kFinger, to);
        Frames(2);
    }

    // Begin, move and end must carry the same id to count as one touch.
    static constexpr int kFinger = 1;
    std::filesystem::path m_saveDir;
};

TEST_F(HeadlessTutorialWalk, AFreshSaveIsLedThroughEveryStepToTheStageSelection) {
    Launch(m_saveDir);
    WalkTheTutorial();
}

// ---- each step's own case, started from a save at its stage ----

struct StepCase {
    const char* name;
    // Counted from zero, as it is stored in the preferences: 9 is the save for step 10.
    int stage;
    // Runs while start-up is still on its boot and loading screens, before the step's screen.
    std::function<void()> beforeTheScreen;
    // Takes the base fixture because the derived one needs StepCase complete as its table type.
    // The rows cast back down, which holds because the only caller passes a TutorialStepCaseTest.
    std::function<void(HeadlessTutorialWalk&)> check;
};

class TutorialStepCaseTest : public Tests::TableTest<HeadlessTutorialWalk, StepCase> {
public:
    // Public views of the walk's helpers for the case table.
    bool Until(const std::function<bool()>& done, float seconds) { return RunUntil(done, seconds); }
    // Needed because the headless fixture overrides Frames and Drag as protected, out of reach of
    // the table's lambdas.
    void Run(int frames) { Frames(frames); }
    void PressIt(const engine::Component* target) { Press(target); }
    void PressTag(const std::string& tag) { PressTagged(tag); }
    void DragTo(engine::Vector2 from, engine::Vector2 to) { Drag(from, to); }
    static SpellButton* Spell(SpellID spell) { return ButtonOf(spell); }
    static engine::Vector2 Swarm() { return HumanSwarmOnScreen(); }
    template <class T>
    static T* Find() { return Live<T>(); }
};

// Null until a match exists, so waits can poll it from the first frame. Index 0 is the human's
// side, 1 the enemy's.
PlayerManager* Side(int index) {
    GameManager* match = GameManager::Instance();
    return match ? match->GetPlayerManager(index) : nullptr;
}

MatchMetagame& Battle() { return MatchMetagame::Get(); }

const StepCase kStepCases[] = {
    {"step 1 holds every spell back until its hint, which only the human's Offspring ends", 0, {},
     [](HeadlessTutorialWalk& walkBase) {
         auto& walk = static_cast<TutorialStepCaseTest&>(walkBase);
         ASSERT_TRUE(walk.Until([] { return GameManager::Instance() && GameManager::Instance()->gameHasStarted(); }, 30));
         for (SpellID spell : {SpellID::Offspring, SpellID::Grow}) EXPECT_FALSE(Battle().MayCastSpell(spell));
         // The welcome popup pauses the match while it is open.
         ASSERT_TRUE(walk.Until([] { return TutorialStepCaseTest::Find<TutorialPopup>() != nullptr; }, 10));
         walk.Run(2);
         EXPECT_TRUE(GameManager::Instance()->isPaused());
         // About a second more at 60 frames per second, so that the popup takes the press on its
         // OK.
         walk.Run(65);
         walk.PressIt(TutorialStepCaseTest::Find<TutorialPopup>()->okButton());
         EXPECT_FALSE(GameManager::Instance()->isPaused()) << "closing it resumes the match";
         Tutorial1BattleProcessor* step = TutorialStepCaseTest::Find<Tutorial1BattleProcessor>();
         ASSERT_TRUE(walk.Until([step] { return step->finger() != nullptr; }, 30));
         EXPECT_TRUE(Battle().MayCastSpell(SpellID::Offspring));
         EXPECT_FALSE(Battle().MayCastSpell(SpellID::Grow));
         // A computer's cast would not end it; there is none here, so a cast event of player 1 stands in.
         GameEvents::SpellCasted theirs;
         theirs.spellID = SpellID::Offspring;
         theirs.playerIndex = 1;
         KEventManager::EventManager::Instance().Raise(theirs);
         // Gives the step time to react, so a hint wrongly ended by this event would be gone
         // before the check.
         walk.Run(2);
         EXPECT_NE(step->finger(), nullptr) << "another player's cast does not end the hint";
         // With Grow ready, a refused drag is down to the tutorial and not to missing mana.
         ASSERT_TRUE(walk.Until([] { SpellButton* b = TutorialStepCaseTest::Spell(SpellID::Grow); return b && b->state() == SpellButton::State::Ready; }, 30));
         SpellButton* grow = TutorialStepCaseTest::Spell(SpellID::Grow);
         walk.DragTo(TutorialWalk::CentreOf(grow), TutorialStepCaseTest::Swarm());
         EXPECT_EQ(Side(0)->SpellsUsed, 0) << "Grow's button refuses to start a cast";
         walk.DragTo(TutorialWalk::CentreOf(TutorialStepCaseTest::Spell(SpellID::Offspring)), TutorialStepCaseTest::Swarm());
         ASSERT_TRUE(walk.Until([step] { return step->finger() == nullptr; }, 3));
         for (SpellID spell : {SpellID::Offspring, SpellID::Grow}) EXPECT_TRUE(Battle().MayCastSpell(spell));
         // Leaf hints follow their leaves; one eaten loses its hint in the same frame.
         ASSERT_FALSE(step->leaves().empty());
         // Size and hint are taken before the leaf is destroyed. The Ref turns false once its
         // object is gone, so it can be tested afterwards. The check relies on the first hint
         // belonging to the first leaf.
         const size_t before = step->leafHints().size();
         const engine::Ref<engine::GameObject> hint = step->leafHints().front();
         engine::Destroy(step->leaves().front().Get());
         walk.Run(1);
         EXPECT_FALSE(hint);
         EXPECT_EQ(step->leafHints().size(), before - 1);
     }},
    {"step 2 has the enemy unit give birth seven times 0.1 s apart between its two camera moves", 1, {},
     [](HeadlessTutorialWalk& walkBase) {
         auto& walk = static_cast<TutorialStepCaseTest&>(walkBase);
         ASSERT_TRUE(walk.Until([] { return GameManager::Instance() && GameManager::Instance()->gameHasStarted() && Side(0) && Side(1); }, 30));
         const engine::Ref<Quog> player = Side(0)->FirstQuog();
         const engine::Ref<Quog> enemy = Side(1)->FirstQuog();
         ASSERT_TRUE(player && enemy);
         // Compares horizontal distance to the camera only. With the camera at x = 3, the player's
         // unit at 0 and the enemy's at 10, the player's is nearer, 3 against 7.
         const auto nearer = [](const engine::Ref<Quog>& unit, const engine::Ref<Quog>& other) {
             const float x = CamController::instance()->transform().position().x;
             return std::abs(x - unit->transform().position().x) < std::abs(x - other->transform().position().x);
         };
         constexpr float kDt = engine::Time::kFixedDeltaTime;
         // One frame plus a little slack for float rounding, since events are only noticed at
         // frame ends.
         constexpr float kFrame = kDt + 0.001f;
         // Seconds since the start of play. The enemy's side also grows by its own means (eating
         // gives birth too, its offspring do the same; the enemy unit itself eats early on), so
         // only new units born where the enemy unit stands count, and only those from late in the
         // 3 s wait after the step's move to it up to the move back.
         std::vector<float> moves;
         std::vector<float> enemyBirths;
         bool onEnemyAtFirstBirth = false;
         bool onPlayerAfterwards = false;
         // Starts from the current count, so units already born are not taken for new ones.
         int spawned = Side(1)->SpawnedQuogs;
         bool animating = CamController::instance()->IsCameraAnimating();
         // Eleven seconds cover the expected course: move at 2.5, first birth at 5.5, the seventh
         // six gaps later at 6.1, move back at 7.1, and the camera judged from 9.5 on.
         for (int frame = 1; frame <= static_cast<int>(11 / kDt); ++frame) {
             walk.Run(1);
             const float now = static_cast<float>(frame) * kDt;
             const CamController* camera = CamController::instance();
             ASSERT_NE(camera, nullptr);
             ASSERT_TRUE(player && enemy);
             // The opening move to the player's unit runs first; the step's begin 2.5 s in.
             if (now > 2 && camera->IsCameraAnimating() && !animating) moves.push_back(now);
             // Updated after the comparison above, so a move is recorded once, on the frame its
             // animation starts.
             animating = camera->IsCameraAnimating();
             const std::vector<engine::Ref<Quog>>& units = Side(1)->AliveQuogs;
             // Walks back from the end of the list, where the newest units are expected. If the
             // count went from 4 to 6, it looks at the last unit and the one before it. The count
             // advances in the loop header, so a skipped unit is not looked at again next frame.
             for (int i = 0; spawned < Side(1)->SpawnedQuogs; ++spawned, ++i) {
                 const Quog* child = units[units.size() - 1 - static_cast<size_t>(i)].Get();
                 if (!child || engine::Vector2::Distance(child->transform().position(), enemy->transform().position()) > 0.01f) continue;
                 if (moves.size() != 1 || now < moves[0] + 2.5f) continue;
                 // Must come before the push, while the empty list still marks this as the first
                 // birth.
                 if (enemyBirths.empty()) onEnemyAtFirstBirth = nearer(enemy, player);
                 enemyBirths.push_back(now);
             }
             if (moves.size() == 2 && now > moves[1] + 2.4f && !onPlayerAfterwards) onPlayerAfterwards = nearer(player, enemy);
         }
         // Stops here if a move is missing, as moves[1] is read below.
         ASSERT_GE(moves.size(), 2u);
         EXPECT_NEAR(moves[0], 2.5f, 3 * kFrame) << "the move to the enemy unit";
         ASSERT_EQ(enemyBirths.size(), static_cast<size_t>(Tutorial2BattleProcessor::kEnemyBirths));
         EXPECT_NEAR(enemyBirths.front() - moves[0], 3, kFrame) << "3 s after the move, the first birth at once";
         EXPECT_TRUE(onEnemyAtFirstBirth) << "the camera is on the enemy unit when it gives birth";
         for (size_t i = 1; i < enemyBirths.size(); ++i)
             EXPECT_NEAR(enemyBirths[i] - enemyBirths[i - 1], Tutorial2BattleProcessor::kBirthGap, kFrame) << "birth " << i;
         EXPECT_NEAR(moves[1] - enemyBirths.back(), 1, kFrame) << "the move back 1 s after the last birth";
         EXPECT_TRUE(onPlayerAfterwards) << "the camera ends on the player unit";
     }},
    {"step 10 leaves a rich player with exactly a Rare roll in memory", 9,
     [] { MetagameInfo::Instance()->GetCurrencyManager().SetBalance(CurrencyType::QuogPoints, 5000); },
     [](HeadlessTutorialWalk& walkBase) {
         auto& walk = static_cast<TutorialStepCaseTest&>(walkBase);
         ASSERT_TRUE(walk.Until([] { return TutorialStepCaseTest::Find<Tutorial10MenuProcessor>() != nullptr; }, 30));
         const int price = GachaSettings::GetRollPrice(QuogRarity::Rare).value_or(-1);
         EXPECT_EQ(MetagameInfo::Instance()->GetCurrencyManager().GetStoredAmount(CurrencyType::QuogPoints), price);
         // The stored value still being 5000 shows that the step's reduction was not written to
         // the preferences.
         EXPECT_EQ(engine::Prefs::GetInt(CurrencyManager::BuildCurrencyPrefsID(CurrencyType::QuogPoints), 0), 5000) << "in memory only";
     }},
    {"step 10 with no Rare type left goes straight to the way back", 9,
     [] {
         // Unlocks the remaining Rare types before the step's screen, leaving the roll nothing new
         // to give.
         for (QuogRaceID race : QuogLoadingInfo::GetQuogsIDs(QuogRarity::Rare))
             if (!MetagameInfo::Instance()->PlayerProgress().IsQuogUnlocked(race)) MetagameInfo::Instance()->PlayerProgress().UnlockQuog(race);
     },
     [](HeadlessTutorialWalk& walkBase) {
         auto& walk = static_cast<TutorialStepCaseTest&>(walkBase);
         ASSERT_TRUE(walk.Until([] { return TutorialStepCaseTest::Find<Tutorial10MenuProcessor>() != nullptr; }, 30));
         Tutorial10MenuProcessor* step = TutorialStepCaseTest::Find<Tutorial10MenuProcessor>();
         ASSERT_TRUE(walk.Until([step] { return step->activeHandTarget() && step->activeHandTarget()->name == "BackButton"; }, 5));
         walk.Run(5);
         // The hand target is known by its name, the button by its tag; both mean the way back.
         walk.PressTag("GoToStageSelectionButton");
         EXPECT_TRUE(walk.Until([] { return MetagameInfo::Instance()->CurrentTutorialStage() == 10; }, 5));
     }},
    {"step 12 jumps the carousel to the unlocked Rare type without animation", 11,
     [] { MetagameInfo::Instance()->PlayerProgress().UnlockQuog(QuogLoadingInfo::GetQuogsIDs(QuogRarity::Rare).front()); },
     [](HeadlessTutorialWalk& walkBase) {
         auto& walk = static_cast<TutorialStepCaseTest&>(walkBase);
         ASSERT_TRUE(walk.Until([] { return TutorialStepCaseTest::Find<Tutorial12MenuProcessor>() != nullptr; }, 30));
         QuogSelectionController* screen = QuogSelectionController::instance();
         ASSERT_NE(screen, nullptr);
         const Carousel* carousel = screen->m_carousel.Get();
         const std::vector<QuogSelectionCard*> cards = screen->Cards();
         const int index = carousel->GetSelectedIndex();
         // Guards the lookup below against a carousel with nothing selected.
         ASSERT_GE(index, 0);
         ASSERT_LT(index, static_cast<int>(cards.size()));
         EXPECT_EQ(cards[static_cast<size_t>(index)]->quogRaceId(), QuogLoadingInfo::GetQuogsIDs(QuogRarity::Rare).front());
         // Until returns without running another frame once the step is found, so an animation
         // started on arrival would still show here.
         EXPECT_TRUE(carousel->IsInIdle()) << "no animation runs";
     }},
};

TEST_P(TutorialStepCaseTest, HoldsFromASaveAtItsStage) {
    const StepCase& c = GetParam();
    // A save already past the first launch, at the step's stage.
    engine::Prefs::Open(m_saveDir / "prefs.sqlite");
    // Without a stored version the save would count as a first launch.
    engine::Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, AppConfig::TarvikVersion1_3);
    engine::Prefs::SetInt(PreferenceKeys::CurrentTutorialStageNumber, c.stage);
    // Closed so that Launch can open the same file afresh and read the stage from it.
    engine::Prefs::Close();
    Launch(m_saveDir);
    // Rows with {} hold an empty function, which must not be called. For the others, the change is
    // made as soon as the metagame exists.
    if (c.beforeTheScreen) {
        ASSERT_TRUE(RunUntil([] { return MetagameInfo::HasInstance(); }, 5));
        c.beforeTheScreen();
    }
    c.check(*this);
}

// The empty first argument leaves the test names without an instantiation prefix.
INSTANTIATE_TEST_SUITE_P(, TutorialStepCaseTest, ::testing::ValuesIn(kStepCases), Tests::CaseName{});

} // namespace
} // namespace Tarvik::TutorialWalkTests

// Sudden death: the countdown and its text, the controllers it starts once, rising water that
// unteams what it touches, the shrinking victory target with its floor, and the bush fiesta.
#include <gtest/gtest.h>

#include <string>

#include "TableCases.h"
#include "battle/visuals/VisualsTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/BattleLayers.h"
#include "battle/plants/Tree.h"
#include "battle/suddendeath/BushFiestaSuddenDeathController.h"
#include "battle/suddendeath/SuddenDeathController.h"
#include "battle/suddendeath/SuddenDeathTimer.h"
#include "battle/suddendeath/WaterSuddenDeathController.h"
#include "engine/anim/ScaleTween.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Tarvik::BattleTests {
namespace {

using engine::Vector2;

// Follows sudden death from the countdown to what it sets off. The settings, and a metagame that
// reports a tutorial step, decide before the match starts whether a SuddenDeathTimer exists at
// all. Controllers subscribe to that timer, and reaching zero or calling ForceSuddenDeath starts
// each of them once and empties the list. The tests then watch the water, the victory target and
// the bushes over counted frames of 0.02 seconds, so 50 frames are one second. The pure
// calculations, namely time text, lowered target and valid segments, are checked with tables.
class TutorialMetagame : public FakeMetagame {
public:
    bool IsTutorialStepPresent() const override { return true; }
    bool IsTutorialStepActive() const override { return true; }
};

class SuddenDeathTest : public VisualsTest {
protected:
    // Call this before the match starts: with the setting off, the countdown removes itself at the
    // start and cannot be switched on later.
    void EnableSuddenDeath(float seconds) {
        LocalSettings::Update(Keys::Game::suddenDeathActive, true, LocalSettings::UpdateMode::OnlyUpdate);
        SetFloat(Keys::Game::suddenDeathTimer, seconds);
    }
    static SuddenDeathTimer* Timer() { return SuddenDeathTimer::Find(); }
    static WaterSuddenDeathController* Water() { return engine::FindObjectOfType<WaterSuddenDeathController>(); }
    // Run a frame after adding a controller and before forcing sudden death, as the tests here do,
    // so that it has subscribed to the timer by then.
    template <class T>
    static T* AddController() {
        return engine::GameObject::Create("Controller")->AddComponent<T>();
    }
    // Builds a two-sided match on a real arena template instead of the plain test arena.
    // Reproduction is switched off after the first frame, so that births do not disturb what a
    // test counts.
    static GameManager* StartOnArena(const std::string& asset) {
        MatchInfo::instance().playersInfos = {Participant(0), Participant(1)};
        GameManager* match = GameplayScene::Build([asset] {
            engine::GameObject* arena = ArenaTemplates::Build(asset);
            // A template that cannot be built gives a null arena here rather than a call on a null
            // object.
            return arena ? arena->GetComponent<Arena>() : nullptr;
        });
        Frame();
        for (PlayerManager* player : match->PlayerManagers()) player->reproductionActive = false;
        return match;
    }
};

TEST_F(SuddenDeathTest, CountdownTextShowsMinutesAndSecondsOfTheSpan) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, so 299.5 counts as 299, which is 4 * 60 + 59. Spans below zero show
    // as zero. Hours are dropped: 3661 seconds are 61 minutes and 1 second, and the minutes wrap
    // round to 01.
    const Case cases[] = {{300, "05:00"}, {299.5f, "04:59"}, {61, "01:01"}, {59.99f, "00:59"}, {0.7f, "00:00"},
                          {0, "00:00"},   {-4, "00:00"},     {3600, "00:00"}, {3661, "01:01"}, {7199, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(SuddenDeathTimer::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(SuddenDeathTest, CountdownRunsDuringTheMatchTurnsRedAndStartsSubscribersOnce) {
    EnableSuddenDeath(2);
    GameManager* match = StartQuietMatch();
    SuddenDeathTimer* timer = Timer();
    ASSERT_NE(timer, nullptr);
    // The countdown waited for the camera's introduction.
    EXPECT_FLOAT_EQ(timer->timer(), 2);
    EXPECT_EQ(timer->text(), "00:02");
    Frame();
    // A span of 1.98 s shows its whole seconds.
    EXPECT_NEAR(timer->timer(), 2 - engine::Time::kFixedDeltaTime, 1e-5f);
    EXPECT_EQ(timer->text(), "00:01");
    int started = 0;
    // The address of the counter serves as the subscriber's key, and the callback counts how often
    // it is called.
    timer->SubscribeToSuddenDeath(&started, [&started] { ++started; });

    match->SetPreparingForTests(true);
    // A full second of frames while preparing must leave the 1.98 untouched.
    Frame(50);
    EXPECT_NEAR(timer->timer(), 2 - engine::Time::kFixedDeltaTime, 1e-5f) << "no countdown while the match prepares";
    match->SetPreparingForTests(false);

    Frame(29); // 1.4 s left
    EXPECT_EQ(timer->text(), "00:01");
    EXPECT_NE(timer->textColor(), SuddenDeathTimer::kAlarmColor);
    Frame(25); // 0.9 s left: the last second
    EXPECT_EQ(timer->text(), "00:00");
    // The colour changes with the last second, well before the subscribers are started at zero.
    EXPECT_EQ(timer->textColor(), SuddenDeathTimer::kAlarmColor);
    EXPECT_EQ(started, 0);
    // One second takes 0.9 below zero, yet the timer must stop at exactly 0 and call the
    // subscriber once. The next 50 frames show that staying at zero does not call it again.
    Frame(50);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(timer->timer(), 0);
    Frame(50);
    EXPECT_EQ(started, 1);
}

struct NoCountdownCase {
    const char* name;
    bool tutorial;
};
class NoCountdownTimerTest : public Tests::TableTest<SuddenDeathTest, NoCountdownCase> {};

TEST_P(NoCountdownTimerTest, NoCountdownWhenSwitchedOffOrInATutorial) {
    if (GetParam().tutorial) {
        MatchMetagame::Install(std::make_unique<TutorialMetagame>());
        // Sudden death is switched on here, so that the tutorial alone is the reason for the
        // missing countdown.
        EnableSuddenDeath(300);
    } else {
        LocalSettings::Update(Keys::Game::suddenDeathActive, false, LocalSettings::UpdateMode::OnlyUpdate);
    }
    StartQuietMatch();
    EXPECT_EQ(Timer(), nullptr);
    // The water is checked only for the setting; the tutorial case makes no statement about it.
    if (!GetParam().tutorial) {
        EXPECT_EQ(Water(), nullptr) << "the water goes with the countdown";
    }
}

const NoCountdownCase kNoCountdownCases[] = {{"switched off", false}, {"tutorial", true}};
INSTANTIATE_TEST_SUITE_P(, NoCountdownTimerTest, ::testing::ValuesIn(kNoCountdownCases), Tests::CaseName{});

TEST_F(SuddenDeathTest, ForcingStartsEverySubscribedControllerOnce) {
    EnableSuddenDeath(300);
    StartQuietMatch();
    auto* simple = AddController<SimpleSuddenDeathController>();
    Frame();
    SuddenDeathTimer* timer = Timer();
    ASSERT_NE(Water(), nullptr);
    // Counted after a frame, once both have signed up. The count falls to 0 after forcing, which
    // is why a second call has nobody to start.
    EXPECT_EQ(timer->subscriberCount(), 2u) << "the water and the shrinking target";
    EXPECT_FALSE(simple->Started());
    timer->ForceSuddenDeath();
    // No frame lies between forcing and this check, so the controllers are started inside the call
    // itself.
    EXPECT_TRUE(simple->Started());
    EXPECT_TRUE(Water()->Started());
    EXPECT_EQ(timer->subscriberCount(), 0u);
    timer->ForceSuddenDeath(); // finds nobody left
    Frame();
    EXPECT_EQ(timer->text(), "00:00");
    EXPECT_EQ(timer->textColor(), SuddenDeathTimer::kAlarmColor);
}

TEST_F(SuddenDeathTest, ControllerWithoutACountdownNeverStarts) {
    StartQuietMatch(); // sudden death off: the countdown removed itself
    auto* simple = AddController<SimpleSuddenDeathController>();
    // Two seconds of frames with no timer to subscribe to, hence nothing that could start the
    // controller.
    Frame(100);
    EXPECT_FALSE(simple->Started());
}

TEST_F(SuddenDeathTest, RisingWaterUnteamsATouchedUnitOnce) {
    EnableSuddenDeath(300);
    StartQuietMatch();
    Frame();
    WaterSuddenDeathController* water = Water();
    ASSERT_NE(water, nullptr);
    const float start = water->transform().position().y;
    Frame(25);
    EXPECT_FLOAT_EQ(water->transform().position().y, start) << "still before the start";

    Quog* unit = FirstUnit(0);
    const int count = CountOf(0);
    Timer()->ForceSuddenDeath();
    // Half a second at 1 unit per second gives the rise of 0.5. The water is still too low to
    // touch the unit.
    Frame(25);
    EXPECT_NEAR(water->transform().position().y, start + 0.5f, 1e-3f) << "1 unit per second";
    EXPECT_FALSE(unit->isUnteamed());

    // Its top just over the ground: the units there are in the water.
    water->transform().SetPosition({0, 0.3f - WaterSuddenDeathController::kTopAbove});
    // The position was set directly, so frames must run before the contact is noticed.
    Frame(2);
    EXPECT_TRUE(unit->isUnteamed());
    // Unteaming takes the unit off its side's count but leaves the object alive, which is why the
    // plain pointer may still be used here.
    EXPECT_FALSE(unit->IsKilled());
    EXPECT_EQ(CountOf(0), count - 1);
    // Out of the water and in again: no second unteaming.
    water->transform().SetPosition({0, -10 - WaterSuddenDeathController::kTopAbove});
    Frame(2);
    water->transform().SetPosition({0, 0.3f - WaterSuddenDeathController::kTopAbove});
    Frame(2);
    // Still count - 1: a unit that was unteamed once is not taken off the count again by a second
    // contact.
    EXPECT_EQ(CountOf(0), count - 1);

    GameManager::Instance()->ForfeitGame();
    Frame();
    ASSERT_TRUE(GameManager::Instance()->gameHasEnded());
    // Measured after the frame in which the match ended, so a last move in that frame does not
    // count against the water.
    const float stopped = water->transform().position().y;
    Frame(10);
    EXPECT_FLOAT_EQ(water->transform().position().y, stopped) << "the water stops when the match ends";
}

TEST_F(SuddenDeathTest, WaterWithoutUnteamingKills) {
    EnableSuddenDeath(300);
    StartQuietMatch();
    Frame();
    // Set before sudden death starts, so the first contact already kills instead of unteaming.
    Water()->m_unteam = false;
    Timer()->ForceSuddenDeath();
    // A Ref and not a plain pointer, because the unit is destroyed during the test and the Ref
    // then tests as false.
    engine::Ref<Quog> unit(FirstUnit(1));
    Water()->transform().SetPosition({0, 1.6f - WaterSuddenDeathController::kTopAbove});
    Frame(2);
    EXPECT_FALSE(unit) << "destroyed";
    EXPECT_EQ(CountOf(1), 0);
}

TEST_F(SuddenDeathTest, LoweredVictoryAmountNeverGoesBelowTheLeaderOrOne) {
    struct Case {
        int amount, leader, lowered;
    };
    // The target drops by one but stops at the larger of the leader's count and 1, so 13 with a
    // leader of 12 becomes 12 and then stays. A target already at or below that floor is returned
    // as it is and is never raised: 5 with a leader of 12 stays 5.
    const Case cases[] = {{300, 12, 299}, {13, 12, 12}, {12, 12, 12}, {5, 12, 5},
                          {2, 0, 1},      {1, 0, 1},    {0, 0, 0},    {-3, 4, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(SimpleSuddenDeathController::LoweredVictoryAmount(c.amount, c.leader), c.lowered)
            << c.amount << " with a leader of " << c.leader;
}

TEST_F(SuddenDeathTest, ShrinkingTargetDropsEverySecondAndEndsTheMatchOnPoints) {
    EnableSuddenDeath(300);
    GameManager* match = StartQuietMatch();
    UnitAt(0, {-3, 1});
    UnitAt(0, {3, 1}); // the human leads with 3
    auto* simple = AddController<SimpleSuddenDeathController>();
    Frame();
    // Starts the target close to the leader's 3 units, so that only three drops are needed: 5, 4
    // and 3.
    match->LowerVictoryAmount(6);
    Timer()->ForceSuddenDeath();
    Frame();
    EXPECT_EQ(match->quogsVictoryAmount(), 5) << "the first drop in the first frame";
    // These 48 frames make 0.96 seconds, just short of the next drop.
    Frame(48);
    EXPECT_EQ(match->quogsVictoryAmount(), 5);
    Frame(3); // summed frame times reach the second within a frame
    EXPECT_EQ(match->quogsVictoryAmount(), 4) << "one second later";
    Frame(51);
    EXPECT_EQ(match->quogsVictoryAmount(), 3);
    // The target now equals the human's 3 units; two more frames let the match notice it and end.
    Frame(2);
    EXPECT_TRUE(match->gameHasEnded());
    EXPECT_EQ(match->resultReason(), "points");
    EXPECT_EQ(match->winnerIndex(), 0);
    // Two more seconds would allow two further drops, but the leader's count holds the target at
    // 3.
    Frame(100);
    EXPECT_EQ(match->quogsVictoryAmount(), 3) << "never below the leader";
    EXPECT_TRUE(simple->Started());
}

TEST_F(SuddenDeathTest, ValidBushSegmentsRunLeftToRightBelowFortyFiveDegrees) {
    using Segment = BushFiestaSuddenDeathController::Segment;
    struct Case {
        std::vector<Vector2> path;
        size_t valid;
    };
    // Neighbouring points form a pair, and it is kept if x grows and the rise is smaller than the
    // run: 1.9 over 2 passes, 2 over 2 does not. On a path that runs clockwise round solid ground,
    // left to right means the upper side. Fewer than two points give no pair and an empty result.
    const Case cases[] = {
        {{{0, 0}, {2, 0}}, 1},                    // flat
        {{{0, 0}, {2, 1.9f}}, 1},                 // just under 45°
        {{{0, 0}, {2, 2}}, 0},                    // 45°
        {{{0, 0}, {2, -5}}, 1},                   // any downward slope
        {{{2, 0}, {0, 0}}, 0},                    // right to left
        {{{0, 0}, {0, 3}}, 0},                    // vertical
        {{{0, 0}, {1, 0}, {2, 0}, {3, 3}}, 2},    // the last pair is too steep
        {{{0, 0}, {1, 0}, {1, -1}, {-1, -1}}, 1}, // the closing pair is not used
        {{}, 0},
        {{{0, 0}}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Segment> segments = BushFiestaSuddenDeathController::GetValidSegments(c.path);
        EXPECT_EQ(segments.size(), c.valid) << "path of " << c.path.size() << " points";
        for (const Segment& s : segments) EXPECT_LT(s.A.x, s.B.x);
    }
}

TEST_F(SuddenDeathTest, BushFiestaGrowsBushesOnTheUpperEdgesOfTheTerrain) {
    EnableSuddenDeath(300);
    StartOnArena("Battle/Arenas/LevelOne/0");
    auto* fiesta = AddController<BushFiestaSuddenDeathController>();
    // Half a second is 25 frames. The first bush comes at once, 24 frames later there is still
    // one, and the 25th brings the second.
    fiesta->m_newBushTimer = 0.5f;
    Frame();
    // Bushes are counted by their Tree component, and the arena may have trees of its own, so the
    // checks compare with this number.
    const size_t before = engine::FindObjectsOfType<Tree>().size();
    Timer()->ForceSuddenDeath();
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<Tree>().size(), before + 1) << "the first bush in the first step";
    Frame(24);
    EXPECT_EQ(engine::FindObjectsOfType<Tree>().size(), before + 1);
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<Tree>().size(), before + 2);

    // The long interval keeps the running controller from adding bushes while the one made by hand
    // grows.
    fiesta->m_newBushTimer = 100;
    engine::GameObject* bush = fiesta->CreateNewBush();
    ASSERT_NE(bush, nullptr);
    auto* tween = bush->GetComponent<engine::ScaleTween>();
    ASSERT_NE(tween, nullptr);
    // One second lets the ScaleTween finish before the size is read.
    Frame(50);
    EXPECT_NEAR(bush->transform().localScale().x, 1, 1e-4f) << "grown to its template size";
    // It stands on the ground: terrain just under its foot, none a little above.
    const engine::LayerMask terrain = engine::PhysicsLayers::MaskOf(BattleLayers::Terrain());
    const Vector2 foot = bush->transform().position();
    // The two points allow for sloping ground: 0.2 below the foot must hit terrain, 0.5 above must
    // be free.
    EXPECT_NE(engine::Physics2D::OverlapPoint(foot + Vector2{0, -0.2f}, terrain), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(foot + Vector2{0, 0.5f}, terrain), nullptr);
}

TEST_F(SuddenDeathTest, TerrainWithoutAPathOffersNoPlaceForABush) {
    StartOnArena("Battle/Arenas/LevelOne/0");
    // Every ground collider loses its path, so no segment is left to choose from, whichever
    // collider is picked.
    for (const auto& collider : Arena::Instance()->m_allGroundColliders) collider->SetPathCount(0);
    auto* fiesta = AddController<BushFiestaSuddenDeathController>();
    engine::LogCapture log;
    // Called directly, so neither a countdown nor a started controller is needed. The result is
    // null, and there are two warnings: one for the path count and one for the missing edge.
    EXPECT_EQ(fiesta->CreateNewBush(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Path count is not 1 as expected!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no upper edge for a bush"));
}

} // namespace
} // namespace Tarvik::BattleTests

// The tutorial's demonstrations: their loops' timing, the units they throw, and that nothing
// they make outlives the popup that holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../ScreenTestSupport.h"
#include "TableCases.h"
#include "battle/arena/GameLayers.h"
#include "battle/units/Quog.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "screens/tutorial/demos/TutoriaVictoryConditionsScript.h"
#include "screens/tutorial/demos/TutorialAnimationEatingScript.h"
#include "screens/tutorial/demos/TutorialAnimationInheritanceScript.h"
#include "screens/tutorial/demos/TutorialDemoTemplates.h"
#include "screens/tutorial/TutorialTemplates.h"
#include "screens/tutorial/demos/TutorialDemoUnits.h"
#include "engine/ui/WorldLayerView.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/UIBuilder.h"

namespace Tarvik::ScreenTests {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// Opens the tutorial's demonstrations headless, steps them frame by frame and compares what their
// units do with a timeline in game seconds. The fixture registers layers and templates, and its
// Open hangs a demonstration under a popup on a canvas. A test then stores the current time in
// m_start and advances with RunTo or its own frame loop, so all the times it checks count from
// that moment. The table-driven suites below share this fixture and differ in their rows. Units
// are mostly held through engine::Ref, which reads as empty once the unit is destroyed.
class TutorialDemoTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Physics and layers are global state, so they are cleared before the game's layers are
        // registered, and again in TearDown so that nothing carries over to another test.
        engine::Physics2D::Reset();
        engine::PhysicsLayers::Reset();
        ASSERT_TRUE(RegisterGameLayers());
        TutorialDemoTemplates::RegisterAll();
        m_canvas = UIBuilder::CreateCanvas("GameCanvas", 0)->rectTransform();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        engine::Physics2D::Reset();
        engine::PhysicsLayers::Reset();
    }

    // The demonstration inside a stand-in popup on the canvas.
    template <class Script>
    Script* Open(const char* demoTemplate) {
        // Kept in m_popup so that a test can destroy the whole popup. The result is null when the
        // template makes nothing, but also when the demonstration has no Script; in that second
        // case it still exists under the popup, which the throw test relies on.
        m_popup = UIBuilder::Stretch("Popup", m_canvas);
        engine::GameObject* demo = engine::Resources::Instantiate(demoTemplate);
        if (!demo) return nullptr;
        engine::ui::RectTransform::Require(demo)->SetParent(m_popup);
        return demo->GetComponent<Script>();
    }
    static float Now() { return engine::Time::time(); }
    // Frames until `seconds` of game time have passed since the demonstration opened.
    void RunTo(float seconds) {
        while (Now() < m_start + seconds - 1e-4f) Frame();
    }
    static size_t LiveUnits() {
        size_t n = 0;
        // A unit already marked for destruction isn't counted, even if the search still finds it.
        for (Quog* q : engine::FindObjectsOfType<Quog>(true)) n += !q->gameObject()->IsBeingDestroyed();
        return n;
    }
    // Read from the settings, so the expected sizes follow the configured step instead of a copy
    // of it.
    static float SizeStep() { return LocalSettings::GetFloat(Keys::Game::Quog::upgradeSizeStep); }

    engine::ui::RectTransform* m_canvas = nullptr;
    engine::ui::RectTransform* m_popup = nullptr;
    // Each test sets this itself after opening its demonstration; RunTo is meaningless before
    // that.
    float m_start = 0;
};

// How a demonstration's units appear, frame by frame.
struct Arrival {
    float at;
    engine::Vector2 velocity;
    float size;
};

// In the step popups themselves, every unit a demonstration shows stands inside its window.
struct InViewCase {
    const char* name;
    const char* popup;
    float at; // a time when its units are out
};

class TutorialDemoInPopupTest : public TableTest<TutorialDemoTest, InViewCase> {};

TEST_P(TutorialDemoInPopupTest, ItsUnitsStandInsideTheWindow) {
    PopupTemplates::Register();
    TutorialTemplates::RegisterTemplates();
    engine::GameObject* popup = engine::Resources::Instantiate(GetParam().popup);
    ASSERT_NE(popup, nullptr);
    engine::ui::RectTransform::Require(popup)->SetParent(m_canvas);
    m_start = Now();
    RunTo(GetParam().at);
    const engine::ui::WorldLayerView* window = popup->GetComponentInChildren<engine::ui::WorldLayerView>();
    ASSERT_NE(window, nullptr);
    const engine::ui::WorldView view = window->View();
    const float halfHeight = view.orthographicSize;
    // The orthographic size is used as half the visible height, and the width follows from the
    // window's aspect: a size of 5 in a 400 by 200 window shows 10 units to either side of the
    // centre.
    const float halfWidth = halfHeight * view.screenRect.width / view.screenRect.height;
    size_t seen = 0;
    for (Quog* unit : engine::FindObjectsOfType<Quog>()) {
        if (unit->gameObject()->IsBeingDestroyed()) continue;
        ++seen;
        const engine::Vector2 at = unit->transform().position();
        // The unit's position is what has to be inside; its radius isn't taken into account.
        EXPECT_LE(std::abs(at.x - view.center.x), halfWidth) << "at " << at.x << ", " << at.y;
        EXPECT_LE(std::abs(at.y - view.center.y), halfHeight) << "at " << at.x << ", " << at.y;
    }
    // Without this the test would pass when no unit appeared at all.
    EXPECT_GT(seen, 0u);
}

// The times fall while units are out: the victory battle starts at 3.5 s, and the eating pair is
// there from the start until the pink is eaten at about 2.1 s.
const InViewCase kInViewCases[] = {
    {"welcome, victory", TutorialTemplates::kWelcomePopup, 4},
    {"reproduce, inheritance", TutorialTemplates::kReproducePopup, 4},
    {"eat, eating", TutorialTemplates::kEatPopup, 1},
};
INSTANTIATE_TEST_SUITE_P(, TutorialDemoInPopupTest, ::testing::ValuesIn(kInViewCases), CaseName{});

} // namespace

TEST_F(TutorialDemoTest, VictoryBattleCycleLastsSixSecondsFirstThenThree) {
    auto* demo = Open<TutoriaVictoryConditionsScript>(TutorialDemoTemplates::kVictoryConditions);
    ASSERT_NE(demo, nullptr);
    m_start = Now();
    std::vector<float> blueStarts, smallKills;
    float reproductionStart = -1;
    // Refs, not pointers: a new unit may take the place a destroyed one had in memory.
    engine::Ref<Quog> blue, pink, red;
    // Battles start at about 3.5, 9.5, 12.5 and 15.5 s, and the next would be at 18.5 s, so 16 s
    // holds exactly four.
    while (Now() < m_start + 16) {
        Frame();
        // A blue unit other than the remembered one marks a new cycle. The gap between cycles,
        // when there may be no blue, is passed over.
        if (demo->battleBlue() && blue.Get() != demo->battleBlue()) {
            blue = demo->battleBlue();
            pink = demo->battlePink();
            red = demo->battleRed();
            blueStarts.push_back(Now() - m_start);
            ASSERT_TRUE(pink && red);
            EXPECT_FLOAT_EQ(blue->sizeFactor(), 4);
            EXPECT_FLOAT_EQ(pink->sizeFactor(), 1);
            EXPECT_FLOAT_EQ(red->sizeFactor(), 1);
            EXPECT_EQ(blue->gameObject()->layer(), TutorialDemoUnits::kLayer);
            EXPECT_EQ(blue->GetRigidbody()->gameObject()->transform().parent(), &demo->transform());
        }
        // More starts than kills means the current battle's deaths aren't recorded yet, so each
        // battle adds one entry, in the frame where pink is first found gone.
        if (blueStarts.size() > smallKills.size() && !pink) {
            EXPECT_FALSE(red) << "both small units die together";
            smallKills.push_back(Now() - m_start);
        }
        if (reproductionStart < 0 && demo->reproductorBlue()) reproductionStart = Now() - m_start;
    }
    // 3.5 s in, then 1.5 + 1.5 + 3 s for the first cycle and 1.5 + 1.5 s for each later one
    // (each wait may end up to a frame late).
    ASSERT_EQ(blueStarts.size(), 4u);
    EXPECT_NEAR(blueStarts[0], 3.5f, 0.05f);
    const float cycles[] = {6, 3, 3};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(blueStarts[i + 1] - blueStarts[i], cycles[i], 0.07f) << "cycle " << i;
    // The small units die about 1.5 s into a battle, at 5, 11 and 14 s. The fourth battle's deaths
    // would come at 17 s, after the loop has ended, so three are enough.
    ASSERT_GE(smallKills.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(smallKills[i] - blueStarts[i], 1.5f, 0.03f) << "cycle " << i;
    EXPECT_NEAR(reproductionStart - blueStarts[0], 3, 0.03f) << "the reproduction loop joins 3 s after the battle loop";
}

struct ThrowCase {
    const char* name;
    const char* demoTemplate;
    // Each throw's `at` is its wait after the previous throw; the first one's after the unit
    // that throws appeared (a wait can end up to a frame late, so gaps are checked, not sums).
    std::vector<Arrival> arrivals;
};

class TutorialDemoThrowTest : public TableTest<TutorialDemoTest, ThrowCase> {};

TEST_P(TutorialDemoThrowTest, ThrowsItsUnitsAtTheirVelocities) {
    const ThrowCase& c = GetParam();
    engine::GameObject* demo = nullptr;
    // Points at the demonstration's own list, which grows while the loop runs, so the
    // demonstration has to stay alive until the loop is done.
    const std::vector<engine::Ref<Quog>>* spawned = nullptr;
    std::function<Quog*()> thrower;
    if (auto* v = Open<TutoriaVictoryConditionsScript>(c.demoTemplate)) {
        demo = v->gameObject();
        spawned = &v->spawnedQuogs();
        thrower = [v] { return v->reproductorBlue(); };
    } else if (auto* i = engine::FindObjectOfType<TutorialAnimationInheritanceScript>()) {
        demo = i->gameObject();
        spawned = &i->spawnedQuogs();
        thrower = [i] { return i->masterBlue(); };
    }
    ASSERT_TRUE(demo && spawned);
    m_start = Now();
    float last = -1;
    std::vector<Arrival> seen;
    while (Now() < m_start + 15) {
        Frame();
        // The clock for the first throw starts in the frame where the throwing unit is first seen.
        // After that, last moves on to each throw.
        if (last < 0 && thrower()) last = Now();
        // Read in the frame of the throw, before any physics step has pulled on it.
        for (size_t k = seen.size(); k < spawned->size(); ++k) {
            Quog* unit = (*spawned)[k].Get();
            ASSERT_NE(unit, nullptr);
            seen.push_back({Now() - last, unit->GetRigidbody()->velocity(), unit->sizeFactor()});
            last = Now();
            EXPECT_EQ(unit->transform().parent(), &demo->transform()) << "a child of the demonstration";
            EXPECT_EQ(unit->gameObject()->layer(), TutorialDemoUnits::kLayer);
        }
        // Stops at the expected count, so the throws of later loops aren't looked at. The 15 s
        // limit just ends a run in which too few units come.
        if (seen.size() >= c.arrivals.size()) break;
    }
    ASSERT_EQ(seen.size(), c.arrivals.size());
    // Three steps on top of a starting size of 1; a step of 0.1 would give 1.3.
    const float grown = 1 + 3 * SizeStep();
    for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_NEAR(seen[k].at, c.arrivals[k].at, 0.045f) << "unit " << k; // up to two waits, each a frame late at most
        EXPECT_NEAR(seen[k].velocity.x, c.arrivals[k].velocity.x, 1e-4f) << "unit " << k;
        EXPECT_NEAR(seen[k].velocity.y, c.arrivals[k].velocity.y, 1e-4f) << "unit " << k;
        EXPECT_NEAR(seen[k].size, c.arrivals[k].size < 0 ? grown : c.arrivals[k].size, 1e-4f) << "unit " << k;
    }
}

// A size of -1 reads: the master's size after its three grow steps.
const ThrowCase kThrowCases[] = {
    {"the victory demonstration's reproduction",
     TutorialDemoTemplates::kVictoryConditions,
     {{0.5f, {-1, 6}, 1}, {0.1f, {-0.2f, 6}, 1}, {0.1f, {1, 6}, 1}}},
    {"the inheritance demonstration",
     TutorialDemoTemplates::kInheritance,
     {{0.5f, {-1, 6}, 1},
      {0.1f, {-0.2f, 6}, 1},
      {0.1f, {1, 6}, 1},
      {2.8f, {-1.3f, 6}, -1}, // 1.5 s, the growth, 1.3 s
      {0.1f, {0, 6}, -1},
      {0.1f, {1.3f, 6}, -1}}},
};
INSTANTIATE_TEST_SUITE_P(, TutorialDemoThrowTest, ::testing::ValuesIn(kThrowCases), CaseName{});

// The loop's events are expected at about 1.5 s (growth), 2.1 s (pink eaten) and 3.6 s (restart).
// The checks stand in pairs shortly before and after each, at 1.45 and 1.6, 2.05 and 2.2, 3.5 and
// 3.75 s, which leaves room for waits that end a frame late.
TEST_F(TutorialDemoTest, EatingGrowsTheBlueThreeStepsThenEatsThePink) {
    auto* demo = Open<TutorialAnimationEatingScript>(TutorialDemoTemplates::kEating);
    ASSERT_NE(demo, nullptr);
    m_start = Now();
    Frame();
    // These refs stay with the first pair, while the demonstration's own accessors move on to the
    // new units when the loop restarts.
    const engine::Ref<Quog> blue = demo->currentBlue();
    const engine::Ref<Quog> pink = demo->currentPink();
    ASSERT_TRUE(blue && pink);
    EXPECT_EQ(blue->name(), "CurrentBlue");
    EXPECT_EQ(pink->name(), "CurrentPink");
    EXPECT_FLOAT_EQ(blue->sizeFactor(), 2);
    EXPECT_FLOAT_EQ(pink->sizeFactor(), 2);
    EXPECT_EQ(pink->gameObject()->layer(), TutorialDemoUnits::kLayer);
    RunTo(1.45f);
    EXPECT_FLOAT_EQ(blue->sizeFactor(), 2);
    RunTo(1.6f);
    EXPECT_NEAR(blue->sizeFactor(), 2 + 3 * SizeStep(), 1e-4f);
    EXPECT_TRUE(pink);
    RunTo(2.05f);
    EXPECT_TRUE(pink);
    RunTo(2.2f);
    EXPECT_FALSE(pink) << "eaten 0.6 s after the growth";
    EXPECT_TRUE(blue);
    RunTo(3.5f);
    EXPECT_TRUE(blue);
    RunTo(3.75f);
    EXPECT_FALSE(blue);
    ASSERT_NE(demo->currentBlue(), nullptr) << "1.5 s later the loop starts over with new units";
    EXPECT_FLOAT_EQ(demo->currentBlue()->sizeFactor(), 2);
    // Just the new pair: had the old blue been left behind, there would be three.
    EXPECT_EQ(LiveUnits(), 2u);
}

struct GoneCase {
    const char* name;
    const char* demoTemplate;
    float openFor;     // long enough for every kind of unit it makes to be there
    bool byAnimation;  // ended by DestroyAnimation rather than by the popup
};

class TutorialDemoGoneTest : public TableTest<TutorialDemoTest, GoneCase> {};

TEST_P(TutorialDemoGoneTest, NothingOutlivesThePopup) {
    const GoneCase& c = GetParam();
    // Any component will do as the type, since the script itself isn't needed here.
    Open<engine::Component>(c.demoTemplate);
    m_start = Now();
    RunTo(c.openFor);
    // The zero counts below prove nothing unless there were units to remove.
    ASSERT_GT(LiveUnits(), 0u);
    if (c.byAnimation) {
        // The row's template decides which script is there; a search that finds none is skipped.
        if (auto* a = engine::FindObjectOfType<BaseTutorialAnimation>()) a->DestroyAnimation();
        if (auto* i = engine::FindObjectOfType<TutorialAnimationInheritanceScript>()) i->DestroyAnimation();
    } else {
        // The inheritance master stands at the scene root, not under the popup, so destroying the
        // popup doesn't take it along as a child. Its row checks that it goes all the same.
        engine::Destroy(m_popup->gameObject());
    }
    // Gives the requested destruction frames in which to be carried out before counting.
    Frame(2);
    EXPECT_EQ(LiveUnits(), 0u);
    // Nothing runs on: a while later no unit has come back.
    Frame(300);
    EXPECT_EQ(LiveUnits(), 0u);
}

// In the victory demonstration the reproducing unit comes at about 6.5 s and its three throws end
// at about 7.2 s, so 7.3 s has them all. The inheritance throws end about 3.7 s after the master
// appears, hence 4 s. At 1 s the eating pair is still whole.
const GoneCase kGoneCases[] = {
    {"victory, with the popup", TutorialDemoTemplates::kVictoryConditions, 7.3f, false},
    {"victory, by its animation end", TutorialDemoTemplates::kVictoryConditions, 7.3f, true},
    {"eating, with the popup", TutorialDemoTemplates::kEating, 1, false},
    {"eating, by its animation end", TutorialDemoTemplates::kEating, 1, true},
    {"inheritance, with the popup", TutorialDemoTemplates::kInheritance, 4, false},
    {"inheritance, by its animation end", TutorialDemoTemplates::kInheritance, 4, true},
};
INSTANTIATE_TEST_SUITE_P(, TutorialDemoGoneTest, ::testing::ValuesIn(kGoneCases), CaseName{});

TEST_F(TutorialDemoTest, TheInheritanceMasterStandsAtTheSceneRoot) {
    auto* demo = Open<TutorialAnimationInheritanceScript>(TutorialDemoTemplates::kInheritance);
    ASSERT_NE(demo, nullptr);
    // The master is looked up after one frame has run, not straight after the template is
    // instantiated.
    Frame();
    Quog* master = demo->masterBlue();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(master->impulseForce(), 1.2f);
    const engine::GameObject* spawn = demo->m_blueSpawn.Get();
    ASSERT_NE(spawn, nullptr);
    // The two have different parents, so positions are compared rather than offsets from a parent,
    // and just in x.
    EXPECT_NEAR(master->transform().position().x, spawn->transform().position().x, 1e-3f);
}

} // namespace Tarvik::ScreenTests

// The tutorial framework on the game's data: the shipped step order and templates, completion
// and its analytics names, the step popup's delay, the controls switched off and back, the
// highlights following their targets, and everything a step starts ending with it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../ScreenTestSupport.h"
#include "TableCases.h"
#include "core/catalogues/QuogAssetsDatabase.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiUnits.h"
#include "screens/tutorial/TutorialPopup.h"
#include "screens/tutorial/TutorialSteps.h"
#include "screens/tutorial/TutorialTemplates.h"
#include "ui/UIBuilder.h"
#include "ui/UIStyle.h"
#include "ui/popups/PopupTemplates.h"

namespace Tarvik::ScreenTests {
namespace {

using engine::Vector2;

// A menu step whose script the test writes.
class ScriptedStep : public BaseTutorialMenuProcessor {
public:
    // May be left empty: MakeStep({}) gives a step that boots and then waits for the test to drive
    // it by hand.
    std::function<engine::Routine(ScriptedStep&)> script;
    bool finished = false;

protected:
    // Calls the script with this step to get its routine and hands that to StartScript. The check
    // matters because calling an empty std::function throws, and many tests here pass none.
    void BootTutorial() override {
        if (script) StartScript(script(*this));
    }
};

// Shared ground for the tests: a screen canvas the steps look for by tag, a log of the tutorial
// analytics, and helpers that make steps and buttons. A test sets the stage before it calls
// MakeStep where the stage matters, then moves time on with Frame.
class TutorialFrameworkTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        PopupTemplates::Register();
        TutorialTemplates::RegisterTemplates();
        // Keeps the tutorial events alone, each flattened to the event name, a space and its step
        // parameter, so a test can compare the whole log as strings, for example
        // "TUTORIAL_STEP_STARTED TutorialStep4".
        engine::AnalyticsClient::Instance().SetOnEventLogged([this](const std::string& event, const engine::AnalyticsParams& params) {
            if (event.starts_with("TUTORIAL_")) m_events.push_back(event + " " + StepParam(params));
        });
        MetagameInfo::Instance();
        m_canvas = UIBuilder::CreateCanvas("Screen", 0);
        // The tag is how a step finds this canvas; the popup and finger tests check that what a
        // step opens ends up under it.
        m_canvas->gameObject()->SetTag(BaseTutorialProcessor::kGameCanvasTag);
    }

    static std::string StepParam(const engine::AnalyticsParams& params) {
        for (const auto& [key, value] : params)
            if (key == "step")
                if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return "<none>";
    }

    // A scripted step made the way the screens make one: created, then Init.
    ScriptedStep* MakeStep(std::function<engine::Routine(ScriptedStep&)> script) {
        engine::GameObject* object = engine::GameObject::Create("Step");
        auto* step = object->AddComponent<ScriptedStep>();
        // Has to be set before Init, as BootTutorial does nothing while it is empty. Keeping the
        // function in the step also keeps a lambda's captures alive: a coroutine lambda reads them
        // through its closure after each suspension, so the closure must outlast the routine.
        step->script = std::move(script);
        engine::ui::Canvas* canvas = UIBuilder::CreateCanvas("StepCanvas", TutorialTemplates::kCanvasSortOrder);
        auto* overlay = UIBuilder::Stretch("DarkOverlay", canvas->GetComponent<engine::ui::RectTransform>());
        // The step gets its own canvas and overlay group here, before Init; the highlight tests
        // place their masks under this canvas, not under the screen's.
        step->SetVisuals(canvas, overlay->gameObject()->AddComponent<engine::ui::CanvasGroup>());
        step->Init();
        return step;
    }

    engine::ui::Button* AddButton(const std::string& name, const std::string& tag = {}) {
        auto* root = m_canvas->GetComponent<engine::ui::RectTransform>();
        // Each new button goes 300 units above the one before: the first at y 0, the second at
        // 300. At 120 high they leave a gap of 180, so no two overlap.
        engine::ui::Button* button =
            UIBuilder::AddButton(name, root, {0.5f, 0.5f}, {0, 300.0f * static_cast<float>(m_buttons++)}, {200, 120}, UIStyle::kInfo, name);
        if (!tag.empty()) button->gameObject()->SetTag(tag);
        return button;
    }

    static int Stage() { return MetagameInfo::Instance()->CurrentTutorialStage(); }

    engine::ui::Canvas* m_canvas = nullptr;
    int m_buttons = 0;
    std::vector<std::string> m_events;
};

// ---- the shipped steps ----

struct StepCase {
    const char* name;
    // Zero-based index into the shipped list, so one less than the number in the name: "4 upgrade"
    // is stage 3.
    int stage;
    ProcessorType kind;
    // Tells whether the instantiated template carries the expected processor. A predicate lets
    // rows with different component types share one table.
    std::function<bool(engine::GameObject*)> isStep;
    // Names the template must resolve through GetAttentionItem. An empty list makes no demand, and
    // further items in the template do not fail the test.
    std::vector<std::string> items;
    // The same for GetHandTarget.
    std::vector<std::string> hands;
};

// Turns a component type into a plain function value, so that the type can be stored in a table
// row.
template <class T>
std::function<bool(engine::GameObject*)> Is() {
    return [](engine::GameObject* object) { return object->GetComponent<T>() != nullptr; };
}

// One row per shipped step, in stage order from 0 to 11. Adding or removing a step in the database
// needs the same change here, as the test compares the two sizes first.
const StepCase kStepCases[] = {
    {"1 first match", 0, ProcessorType::Gameplay, Is<Tutorial1BattleProcessor>(),
     {"QuogMask", "QuogTooltip", "ProgressMask", "ProgressTooltip"}, {}},
    {"2 second match", 1, ProcessorType::Gameplay, Is<Tutorial2BattleProcessor>(), {}, {}},
    {"3 trophies and creatures", 2, ProcessorType::StageSelectionScreen, Is<Tutorial3MenuProcessor>(),
     {"ProgressMask", "ProgressTooltip", "GoToQuogMask", "GoToQuogTooltip"}, {"QuogSelect"}},
    {"4 upgrade", 3, ProcessorType::QuogSelectionScreen, Is<Tutorial4MenuProcessor>(), {}, {"UpgradeQuog"}},
    {"5 play", 4, ProcessorType::StageSelectionScreen, Is<Tutorial5MenuProcessor>(), {}, {"GoToPlay"}},
    {"6 third match", 5, ProcessorType::Gameplay, Is<Tutorial6BattleProcessor>(), {}, {}},
    {"7 creatures again", 6, ProcessorType::StageSelectionScreen, Is<Tutorial7MenuProcessor>(), {}, {"QuogSelect"}},
    {"8 free match", 7, ProcessorType::Gameplay, Is<Tutorial8BattleProcessor>(), {}, {}},
    {"9 gacha button", 8, ProcessorType::StageSelectionScreen, Is<Tutorial9MenuProcessor>(),
     {"ProgressMask", "ProgressTooltip", "GoToGachaMask", "GoToGachaTooltip"}, {"QuogGacha"}},
    {"10 gacha roll", 9, ProcessorType::ShopScreen, Is<Tutorial10MenuProcessor>(), {"QuogCard", "BackMask"},
     {"QuogCardButton", "BackButton"}},
    {"11 to the new type", 10, ProcessorType::StageSelectionScreen, Is<Tutorial11MenuProcessor>(), {"GoToQuogMask"},
     {"QuogSelect"}},
    {"12 select it", 11, ProcessorType::QuogSelectionScreen, Is<Tutorial12MenuProcessor>(), {"SelectQuog"}, {"SelectQuog"}},
};

class TutorialStepOrderTest : public Tests::TableTest<TutorialFrameworkTest, StepCase> {};

// Checks one row in two halves: the database entry with its screen and match data, then the object
// built from the entry's template path.
TEST_P(TutorialStepOrderTest, TheEntryNamesItsScreenAndATemplateWithTheItemsItsScriptUses) {
    const StepCase& c = GetParam();
    const auto& steps = QuogAssetsDatabase::Instance()->tutorialDatabase.tutorials;
    // An ASSERT, not an EXPECT, because the next line indexes the list by the row's stage and
    // would run past the end of a shorter one.
    ASSERT_EQ(steps.size(), std::size(kStepCases));
    const TutorialSettings& entry = *steps[static_cast<size_t>(c.stage)];
    EXPECT_EQ(entry.processorType, c.kind);
    // A match step brings its arena and match settings; a screen step neither.
    EXPECT_EQ(entry.arena != nullptr, c.kind == ProcessorType::Gameplay);
    EXPECT_EQ(entry.matchSettings != nullptr, c.kind == ProcessorType::Gameplay);
    ASSERT_NE(entry.tutorialProcessor, nullptr);
    engine::GameObject* object = engine::Resources::Instantiate(entry.tutorialProcessor->path);
    ASSERT_NE(object, nullptr) << entry.tutorialProcessor->path;
    EXPECT_TRUE(c.isStep(object)) << entry.tutorialProcessor->path;
    // Looked up through the base class, so the names below are resolved the same way for battle
    // and menu steps.
    auto* step = object->GetComponent<BaseTutorialProcessor>();
    ASSERT_NE(step, nullptr);
    for (const std::string& name : c.items) EXPECT_NE(step->GetAttentionItem(name), nullptr) << name;
    for (const std::string& name : c.hands) EXPECT_NE(step->GetHandTarget(name), nullptr) << name;
}

// Runs the test once for each row, so a failure points at a single step.
INSTANTIATE_TEST_SUITE_P(, TutorialStepOrderTest, ::testing::ValuesIn(kStepCases), Tests::CaseName{});

TEST_F(TutorialFrameworkTest, TheShippedMatchStepsStageTheOpponentsTheirScriptsPointAt) {
    const auto& steps = QuogAssetsDatabase::Instance()->tutorialDatabase.tutorials;
    ASSERT_EQ(steps.size(), 12u);
    // Step 1 plays alone; steps 2 and 6 against one opponent (player index 1); step 8 against two.
    const int opponents[] = {0, 1, 1, 2};
    // Runs parallel to the opponents above: i = 2 reads stage 5, the sixth step, and expects 1
    // enemy.
    const int stages[] = {0, 1, 5, 7};
    for (int i = 0; i < 4; ++i) {
        const auto& settings = steps[static_cast<size_t>(stages[i])]->matchSettings;
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->numEnemies, opponents[i]) << "stage " << stages[i];
        EXPECT_GT(settings->neededQuogsToWin, 0) << "stage " << stages[i];
    }
    // The result screen needs the last step to be a screen step.
    EXPECT_NE(steps.back()->processorType, ProcessorType::Gameplay);
}

// ---- completion ----

TEST_F(TutorialFrameworkTest, CompletionCountsTheOwnStageOnOnceAndReportsTheNextStepsName) {
    // Set before the step is made, because a step counts on the stage it started with, here 4.
    MetagameInfo::Instance()->SetCurrentTutorialStage(4);
    ScriptedStep* step = MakeStep({});
    // A Ref can still be tested once its object is destroyed, which the raw step pointer cannot.
    const engine::Ref<engine::GameObject> object = step->gameObject();
    step->Complete();
    // The second call comes in the same frame, while the object still exists, so it is the step
    // that must ignore it. Counting it would give stage 6 and a third event.
    step->Complete();
    EXPECT_EQ(Stage(), 5);
    // The start is reported with the stage the step began on, 4, and the completion with the stage
    // reached, 5.
    EXPECT_EQ(m_events, (std::vector<std::string>{"TUTORIAL_STEP_STARTED TutorialStep4", "TUTORIAL_STEP_COMPLETED TutorialStep5"}));
    Frame();
    EXPECT_FALSE(object) << "a completed step goes";
}

TEST_F(TutorialFrameworkTest, AStaleStepCompletingLeavesTheStageAlone) {
    MetagameInfo::Instance()->SetCurrentTutorialStage(4);
    ScriptedStep* step = MakeStep({});
    // Moves the stage on behind the step's back, which makes the step made at stage 4 stale.
    MetagameInfo::Instance()->SetCurrentTutorialStage(7);
    engine::LogCapture log;
    step->Complete();
    // Neither 5, the step's own next stage, nor 8, the current stage plus one.
    EXPECT_EQ(Stage(), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the stage stays"));
    // The one event is the start logged when the step was made.
    EXPECT_EQ(m_events.size(), 1u) << "no completion is reported";
}

// Covers both ways a step can listen: a script suspended on an event, and a completion registered
// for one. Both steps are destroyed before their events are raised.
TEST_F(TutorialFrameworkTest, ListenersAndWaitsEndWithTheStep) {
    MetagameInfo::Instance()->SetCurrentTutorialStage(2);
    ScriptedStep* waiting = MakeStep([](ScriptedStep& self) -> engine::Routine {
        co_await self.WaitForEvent<GameEvents::QuogSelected>();
        self.finished = true;
    });
    ScriptedStep* completing = MakeStep({});
    completing->CompleteAfterEvent<GameEvents::GoToPlay>();
    // Scripts first run at the next update, so these frames let the waiting one reach its
    // co_await. Destroyed earlier, it would have had no wait to end.
    Frame(2);
    engine::Destroy(waiting->gameObject());
    engine::Destroy(completing->gameObject());
    Frame();
    // Late events reach nothing of the steps that went.
    KEventManager::EventManager::Instance().Raise(GameEvents::QuogSelected{});
    KEventManager::EventManager::Instance().Raise(GameEvents::GoToPlay{});
    Frame(2);
    // A completion listener that outlived its step would have moved the stage to 3.
    EXPECT_EQ(Stage(), 2);
}

TEST_F(TutorialFrameworkTest, CompleteAfterEventCompletesOnTheEventAndOnlyOnce) {
    MetagameInfo::Instance()->SetCurrentTutorialStage(2);
    ScriptedStep* step = MakeStep({});
    step->CompleteAfterEvent<GameEvents::GoToPlay>();
    KEventManager::EventManager::Instance().Raise(GameEvents::GoToPlay{});
    // Raised again before a frame has passed, so the completed step has not gone yet; the third
    // raise, after the frame, covers the time when it has.
    KEventManager::EventManager::Instance().Raise(GameEvents::GoToPlay{});
    EXPECT_EQ(Stage(), 3);
    Frame();
    KEventManager::EventManager::Instance().Raise(GameEvents::GoToPlay{});
    EXPECT_EQ(Stage(), 3);
}

TEST_F(TutorialFrameworkTest, TheScriptFirstRunsAtTheNextUpdateWithTheHandAlreadyThere) {
    bool sawHand = false;
    bool ran = false;
    ScriptedStep* step = MakeStep([&](ScriptedStep& self) -> engine::Routine {
        ran = true;
        sawHand = self.hand() != nullptr;
        co_return;
    });
    EXPECT_FALSE(ran) << "nothing of the script runs inside Init";
    ASSERT_NE(step->hand(), nullptr);
    EXPECT_FALSE(step->hand()->activeSelf()) << "the hand starts hidden";
    Frame(2);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(sawHand);
}

// ---- the popup ----

TEST_F(TutorialFrameworkTest, APopupsOkIsIgnoredForItsFirstSecondThenClosesItAndTheScriptGoesOn) {
    // The script sets finished after the await, so the flag shows whether the script has moved
    // past the popup.
    ScriptedStep* step = MakeStep([](ScriptedStep& self) -> engine::Routine {
        co_await self.LaunchPopupAndWaitForClosing(TutorialTemplates::kWelcomeMenuPopup);
        self.finished = true;
    });
    // The script opens the popup when it first runs, so the pointer is read after these frames and
    // not straight after MakeStep.
    Frame(2);
    engine::GameObject* popup = step->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->transform().IsChildOf(&m_canvas->transform())) << "popups open under the GameCanvas";
    TutorialPopup* dialog = popup->GetComponent<TutorialPopup>();
    ASSERT_NE(dialog, nullptr);
    const engine::Ref<engine::GameObject> alive = popup;
    Frame(28); // about 0.5 s
    Tap(dialog->okButton());
    Frame();
    EXPECT_TRUE(alive) << "too early: the press is ignored";
    EXPECT_FALSE(step->finished);
    // With the one frame after the early tap this makes 36 more frames on top of the first 30, or
    // 66 in all. At the rate of 30 frames to about 0.5 s that is about 1.1 s, just past the delay.
    Frame(35); // past 1 s
    Tap(dialog->okButton());
    // Leaves time for the popup to go and for the waiting script to resume after it.
    Frame(2);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(step->finished);
    EXPECT_FALSE(step->PopupIsClosed()) << "the flag is cleared for the next popup";
}

// ---- controls ----

TEST_F(TutorialFrameworkTest, ControlsSwitchedOffAndOnGetTheirOwnEarlierStateBack) {
    engine::ui::Button* on = AddButton("On");
    engine::ui::Button* off = AddButton("Off");
    // Off before the step touches anything, so giving back earlier states can be told apart from
    // switching everything on.
    off->SetEnabled(false);
    engine::ui::Button* tagged = AddButton("Tagged", "PlayButton");
    auto* scroll = m_canvas->gameObject()->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(true);
    ScriptedStep* step = MakeStep({});
    step->SetUIEnabled(false);
    EXPECT_FALSE(on->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_FALSE(tagged->enabled());
    EXPECT_FALSE(scroll->horizontal());
    // Finds the control by its tag and lifts the switch-off for that one; the untagged button
    // stays disabled.
    step->EnableButton("PlayButton");
    EXPECT_TRUE(tagged->enabled());
    EXPECT_FALSE(on->enabled());
    // At this point "On" is disabled and "Tagged" enabled. Recording again would store "On" as
    // off, and the switch-on below would then leave it disabled for good.
    step->SetUIEnabled(false); // a second switch-off keeps the first record
    step->SetUIEnabled(true);
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off->enabled()) << "a control that was off stays off";
    EXPECT_TRUE(tagged->enabled());
    EXPECT_TRUE(scroll->horizontal());
}

TEST_F(TutorialFrameworkTest, AStepThatGoesWithTheControlsOffGivesThemBack) {
    engine::ui::Button* on = AddButton("On");
    ScriptedStep* step = MakeStep({});
    step->SetUIEnabled(false);
    // Destroyed with no SetUIEnabled(true) before it: the step's own end has to restore the
    // controls, or the screen would stay dead after a step cut short.
    engine::Destroy(step->gameObject());
    Frame();
    EXPECT_TRUE(on->enabled());
}

// ---- highlights and hand ----

TEST_F(TutorialFrameworkTest, HighlightsAndTheHandFollowTheirTargetsAndSkipAMissingOne) {
    engine::ui::Button* target = AddButton("Target", "GoToGachaButton");
    ScriptedStep* step = MakeStep({});
    engine::ui::Canvas* own = step->canvas();
    ASSERT_NE(own, nullptr);
    auto* root = own->GetComponent<engine::ui::RectTransform>();
    auto* mask = UIBuilder::Place("Mask", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* lost = UIBuilder::Place("Lost", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    AttentionItem follow;
    follow.name = "Follow";
    follow.highlight = mask->gameObject();
    follow.referenceObjectTag = "GoToGachaButton";
    // The mask starts at 10 by 10 and takes the target's size plus addedSize, so the expected size
    // below can come from the copy alone.
    follow.copySize = true;
    follow.addedSize = {20, 40};
    AttentionItem missing;
    missing.name = "Missing";
    missing.highlight = lost->gameObject();
    // Stands for a target that is not on the screen; the step must cope with the null and leave
    // the highlight alone.
    missing.targetFinder = [] { return static_cast<engine::GameObject*>(nullptr); };
    step->m_attentionItems = {follow, missing};
    // The last two values are the ones checked below: an offset of 50 units downwards from the
    // target and a rotation of 30.
    step->m_handTargets = {HandTarget{"Point", "GoToGachaButton", {}, false, {0, -50}, 30}};
    // Read before the first frame, so it holds the untouched position to compare with.
    const Vector2 lostAt = lost->transform().position();
    step->ActivateHandTarget("Point");
    Frame(2);
    // Brings the layout up to date before any rect is read, so both sides of the comparison
    // describe the same moment.
    engine::ui::Canvas::UpdateCanvases();
    const auto* targetRect = target->GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect want = targetRect->screenRect();
    const engine::ui::Rect got = mask->screenRect();
    EXPECT_NEAR(got.center().x, want.center().x, 1);
    EXPECT_NEAR(got.center().y, want.center().y, 1);
    // addedSize is in UI units while screenRect is in pixels, so the extra has to be scaled: at a
    // scale of 0.5 the added 20 by 40 would be 10 by 20 pixels.
    const float scale = own->scaleFactor();
    EXPECT_NEAR(got.width, want.width + 20 * scale, 1);
    EXPECT_NEAR(got.height, want.height + 40 * scale, 1);
    EXPECT_EQ(lost->transform().position(), lostAt) << "a missing target leaves its item where it was";
    engine::GameObject* hand = step->hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->activeSelf());
    // The hand's position is in its canvas's units, so it is turned into pixels before being held
    // against the target's screen rect.
    const Vector2 handPixels = engine::ui::UiUnits::ToScreen(hand->transform().position(), own);
    EXPECT_NEAR(handPixels.x, want.center().x, 1);
    EXPECT_NEAR(handPixels.y, want.center().y - 50 * targetRect->canvasScale(), 1);
    EXPECT_FLOAT_EQ(hand->transform().rotation(), 30);
    // Hides the hand object without forgetting what it pointed at.
    step->ClearHand();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_NE(step->activeHandTarget(), nullptr) << "clearing keeps the target";
}

// A tooltip placed by a target near an edge is moved in so it reads whole; one with room
// stays on its target.
struct TooltipCase {
    const char* name;
    Vector2 anchor; // the target's corner of the screen
    Vector2 offset; // the tooltip's offset from the target, in UI units
    // Whether the tooltip must end up away from the target's centre plus the offset; false means
    // it has to stay there to within one unit.
    bool moved;
};

class TooltipOnScreenTest : public Tests::TableTest<TutorialFrameworkTest, TooltipCase> {};

TEST_P(TooltipOnScreenTest, ItStaysWholeOnScreen) {
    const TooltipCase& c = GetParam();
    auto* screen = m_canvas->GetComponent<engine::ui::RectTransform>();
    engine::ui::Button* target = UIBuilder::AddButton("Target", screen, c.anchor, {0, 0}, {200, 120}, UIStyle::kInfo, "T");
    // With the pivot equal to the anchor the button lies wholly inside its corner. At {0, 0} its
    // centre is 100 units in from the left and 60 up from the bottom.
    target->GetComponent<engine::ui::RectTransform>()->SetPivot(c.anchor);
    target->gameObject()->SetTag("GoToGachaButton");
    ScriptedStep* step = MakeStep({});
    engine::ui::Canvas* own = step->canvas();
    ASSERT_NE(own, nullptr);
    auto* root = own->GetComponent<engine::ui::RectTransform>();
    auto* bubble = UIBuilder::Place("Tooltip", root, {0.5f, 0.5f}, {0, 0}, {640, 150});
    AttentionItem tooltip;
    tooltip.name = "Tooltip";
    tooltip.highlight = bubble->gameObject();
    tooltip.referenceObjectTag = "GoToGachaButton";
    tooltip.worldOffset = c.offset;
    tooltip.keepOnScreen = true;
    step->m_attentionItems = {tooltip};
    Frame(2);
    engine::ui::Canvas::UpdateCanvases();
    const engine::ui::Rect bounds = root->canvasRect();
    const Vector2 centre = bubble->transform().position();
    // 320 and 75 are half of the tooltip's 640 by 150; change them together with the size it is
    // placed with.
    EXPECT_GE(centre.x - 320, bounds.x);
    EXPECT_LE(centre.x + 320, bounds.xMax());
    EXPECT_GE(centre.y - 75, bounds.y);
    EXPECT_LE(centre.y + 75, bounds.yMax());
    // Where the tooltip would sit if nothing moved it: the target's centre brought from pixels
    // into the step canvas's units, plus the row's offset.
    const Vector2 wanted = engine::ui::UiUnits::FromScreen(
        target->GetComponent<engine::ui::RectTransform>()->screenRect().center(), own) + c.offset;
    // Adds the shifts on both axes, so a move along either one counts.
    const float off = std::abs(centre.x - wanted.x) + std::abs(centre.y - wanted.y);
    if (c.moved)
        EXPECT_GT(off, 1);
    else
        EXPECT_LT(off, 1);
}

// In the corner rows the target's centre is 100 units from the side and the tooltip needs 320, so
// it must shift at least 220 sideways. In the top edge row the centre is 60 below the top, so 250
// above puts the tooltip 190 past the edge; with its half height of 75 it must come down at least
// 265.
const TooltipCase kTooltipCases[] = {
    {"bottom left, above", {0, 0}, {0, 250}, true},
    {"top left, below", {0, 1}, {0, -230}, true},
    {"bottom right, above", {1, 0}, {0, 250}, true},
    {"top edge, above", {0.5f, 1}, {0, 250}, true},
    {"middle, with room", {0.5f, 0.5f}, {0, 250}, false},
};
INSTANTIATE_TEST_SUITE_P(, TooltipOnScreenTest, ::testing::ValuesIn(kTooltipCases), Tests::CaseName{});

// A mask's caption reads above the mask, below it when the mask is at the top of the screen,
// and in from the sides either way.
TEST_F(TutorialFrameworkTest, AMaskCaptionGoesAboveOrBelowWhereThereIsRoom) {
    auto* screen = m_canvas->GetComponent<engine::ui::RectTransform>();
    engine::ui::Button* top = UIBuilder::AddButton("Top", screen, {0, 1}, {0, 0}, {200, 120}, UIStyle::kInfo, "T");
    // Puts the button flush in the top left corner, 100 by 60 units from the edges to its centre,
    // so there is room for a caption neither above nor to the left.
    top->GetComponent<engine::ui::RectTransform>()->SetPivot({0, 1});
    top->gameObject()->SetTag("GoToGachaButton");
    engine::ui::Button* middle = UIBuilder::AddButton("Middle", screen, {0.5f, 0.5f}, {0, 0}, {200, 120}, UIStyle::kInfo, "M");
    middle->gameObject()->SetTag("PlayButton");
    ScriptedStep* step = MakeStep({});
    auto* root = step->canvas()->GetComponent<engine::ui::RectTransform>();
    std::vector<AttentionItem> items;
    std::vector<engine::ui::RectTransform*> masks, captions;
    // The corner button comes first and the middle one second; the checks by index at the end
    // depend on this order.
    for (const char* tag : {"GoToGachaButton", "PlayButton"}) {
        auto* mask = UIBuilder::Place(std::string("Mask ") + tag, root, {0.5f, 0.5f}, {0, 0}, {240, 160});
        // Anchored to the mask's top centre and, with the pivot below, standing 24 units above it.
        // Over the corner mask that cannot hold: the mask's top is already 20 units past the
        // screen's edge (80 of half height against 60), and a caption 620 wide would start 210
        // units off the left side.
        auto* caption = UIBuilder::Place("Caption", mask, {0.5f, 1}, {0, 24}, {620, 130});
        caption->SetPivot({0.5f, 0});
        AttentionItem item;
        item.name = tag;
        item.highlight = mask->gameObject();
        item.referenceObjectTag = tag;
        // Names the child that may be moved on its own, apart from the mask that follows the
        // target.
        item.caption = caption->gameObject();
        items.push_back(item);
        masks.push_back(mask);
        captions.push_back(caption);
    }
    step->m_attentionItems = items;
    Frame(2);
    const engine::ui::Rect bounds = root->canvasRect();
    // Both captions must lie inside the canvas on all four sides, whichever side of the mask they
    // took.
    for (size_t i = 0; i < 2; ++i) {
        const engine::ui::Rect caption = captions[i]->canvasRect();
        EXPECT_GE(caption.xMin(), bounds.xMin()) << i;
        EXPECT_LE(caption.xMax(), bounds.xMax()) << i;
        EXPECT_GE(caption.yMin(), bounds.yMin()) << i;
        EXPECT_LE(caption.yMax(), bounds.yMax()) << i;
    }
    // Y grows upwards, so below means that the caption's top is under the mask's bottom.
    EXPECT_LT(captions[0]->canvasRect().yMax(), masks[0]->canvasRect().yMin()) << "at the top: below its mask";
    EXPECT_GT(captions[1]->canvasRect().yMin(), masks[1]->canvasRect().yMax()) << "with room: above its mask";
    // The sideways shift is for captions that need it; this one has room and must not drift from
    // its mask.
    EXPECT_NEAR(captions[1]->canvasRect().center().x, masks[1]->canvasRect().center().x, 1) << "centred over it";
}

TEST_F(TutorialFrameworkTest, TheFingerHintFollowsItsEndsAndGoesWhenItStopsOrTheStepGoes) {
    engine::ui::Button* from = AddButton("From");
    engine::ui::Button* to = AddButton("To");
    bool stop = false;
    // The hint's arguments are named: GCC destroys temporaries of an await twice.
    const engine::Ref<engine::GameObject> a = from->gameObject();
    const engine::Ref<engine::GameObject> b = to->gameObject();
    // Read while the hint runs, so setting stop from the test ends it. It refers to the local
    // stop, which therefore has to outlive both steps.
    const std::function<bool()> until = [&] { return stop; };
    ScriptedStep* step = MakeStep([&](ScriptedStep& self) -> engine::Routine {
        co_await self.LaunchFingerAnimation(a, b, until);
        self.finished = true;
    });
    Frame(3);
    ASSERT_NE(step->finger(), nullptr);
    EXPECT_TRUE(step->finger()->transform().IsChildOf(&m_canvas->transform()));
    // Held as a Ref so that it can be tested after the hint has destroyed its finger.
    const engine::Ref<engine::GameObject> finger = step->finger();
    stop = true;
    Frame(2);
    EXPECT_FALSE(finger);
    EXPECT_TRUE(step->finished);

    // A hint cut short by its step going takes its finger with it.
    stop = false;
    // The stop condition is false again, so this hint cannot end by itself; when its finger goes,
    // it is because the step was destroyed.
    ScriptedStep* second = MakeStep([&](ScriptedStep& self) -> engine::Routine {
        co_await self.LaunchFingerAnimation(a, b, until);
    });
    Frame(3);
    const engine::Ref<engine::GameObject> secondFinger = second->finger();
    ASSERT_TRUE(secondFinger);
    engine::Destroy(second->gameObject());
    Frame(2);
    EXPECT_FALSE(secondFinger);
}

TEST_F(TutorialFrameworkTest, TheOverlayFadeEndsExactlyAtItsTarget) {
    ScriptedStep* step = MakeStep([](ScriptedStep& self) -> engine::Routine {
        co_await self.DarkOverlayFadeIn();
        self.finished = true;
    });
    // Set after MakeStep but before the script's first run. A fade that began from the current
    // value would stay at 0.5 or above, so the lower reading after two frames shows that it
    // restarted from 0.
    step->SetDarkOverlayAlpha(0.5f);
    Frame(2);
    EXPECT_LT(step->darkOverlayAlpha(), 0.5f) << "the fade starts from 0";
    // Long enough for the whole fade, and for the script to go on after it and set finished.
    Frame(60);
    EXPECT_TRUE(step->finished);
    // Compared as equal floats, not within a loose tolerance: the last step must land on 1 and not
    // stop just short or overshoot.
    EXPECT_FLOAT_EQ(step->darkOverlayAlpha(), 1);
}

} // namespace
} // namespace Tarvik::ScreenTests

// The developer sandbox: players added, retyped and deleted through its panel, units dropped
// and spells cast by hand, and the battle rules that change while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../TableCases.h"
#include "battle/BattleTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/plants/Tree.h"
#include "battle/quogui/QuogUITemplates.h"
#include "battle/sandbox/Sandbox.h"
#include "battle/sandbox/SandboxPlayerManager.h"
#include "battle/sandbox/SandboxQuogSettings.h"
#include "battle/sandbox/SandboxScene.h"
#include "battle/units/QuogVisual.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "core/catalogues/WorldSettings.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UITemplates.h"

namespace Tarvik::BattleTests {
namespace {

using Tests::CaseName;
using Tests::TableTest;

// Builds the sandbox scene and works it through the calls that dragging and clicking on its panel
// lead to, then compares the panel's slots with the players GameManager holds. One table replays
// sequences of adds, deletes and abandoned drags, and single tests cover retyping, the settings
// panel, unit drops and casts. A second table runs the same check once in an ordinary match and
// once in the sandbox, to pin the rules that differ between them. Templates are registered before
// the scene is built, an arena has to be chosen before units or spells, and a frame usually passes
// between a change and the look at its result.
class SandboxTest : public BattleTest {
protected:
    // Points at the controller living in the scene that SetUp builds. The fixture does not delete
    // it, and the pointer must not be followed once its game object is destroyed.
    Sandbox* sandbox = nullptr;

    void SetUp() override {
        BattleTest::SetUp();
        // The three sets of templates go in before Build, so they are in place when the scene and
        // its later slots are made from them.
        UITemplates::RegisterAll();
        QuogUITemplates::RegisterAll();
        ArenaTemplates::RegisterAll();
        sandbox = SandboxScene::Build();
        Frame();
    }

    // Takes the first listed world, whichever it is; the list must not be empty, since front() on
    // an empty vector is undefined.
    static WorldID FirstWorld() { return WorldSettings::GetWorldsIds().front(); }
    // Tests that drop units or cast call this first, because without an arena the sandbox refuses
    // both and returns null.
    void ChooseArena() {
        sandbox->SelectArena(FirstWorld(), 0);
        Frame();
    }

    // A creature token brought onto the panel and let go over the empty slot it opened.
    void Add(QuogRaceID race = QuogRaceID::Origin) {
        sandbox->StartSelection(race);
        // Entering the panel while a token is being dragged opens an empty slot at the end of the
        // list, which is why the drop below goes to slots.back().
        sandbox->OnPlayerManagerPointerEnter();
        const auto slots = sandbox->Slots();
        // A fatal assertion in a helper leaves only the helper, so the calling test would go on
        // and fail at its own checks.
        ASSERT_FALSE(slots.empty());
        slots.back()->OnPointerEnter({});
        slots.back()->OnDrop({});
        // The drag ends after OnDrop, so the slot receives the token while it is still being
        // carried.
        sandbox->EndDragging();
        Frame();
    }
    // OnDeletingRequested takes no index: it works on the player whose settings were requested
    // just before. A second request for a player already shown closes the panel, so call this only
    // while that player's settings are closed.
    void Delete(int index) {
        sandbox->OnQuogSettingsRequest(index);
        sandbox->OnDeletingRequested();
        Frame();
    }
    // Player indices in panel order, with -1 for a slot that has no player yet. They are left
    // unsorted so that a test can see where a new slot went.
    std::vector<int> SlotIndices() const {
        std::vector<int> indices;
        for (const SandboxPlayerManager* slot : sandbox->Slots()) indices.push_back(slot->inited() ? slot->index : -1);
        return indices;
    }
    // Sorted, because only the set of players matters here; the order on the panel is checked
    // through SlotIndices.
    static std::vector<int> MatchIndices() {
        std::vector<int> indices;
        for (const PlayerManager* player : GameManager::Instance()->PlayerManagers()) indices.push_back(player->index());
        std::sort(indices.begin(), indices.end());
        return indices;
    }
};

// [SECTION] drop sequences

// One step of a sequence on the players panel.
struct Step {
    enum Kind { AddPlayer, DeletePlayer, DropOutsideSlots, LeaveWithToken, LeaveWithoutToken, MakeHuman } kind;
    // Read only by DeletePlayer and MakeHuman; the other kinds leave it at 0.
    int index = 0;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> players;     // the sandbox's and the match's, sorted
    std::vector<int> slots;       // panel order, -1 for an empty slot
    // Rows that leave this out still make a claim: that no player is human at the end.
    int humanIndex = -1;
};

// Each row runs as its own test with a newly built scene, so no row sees players left by another.
class SandboxSequenceTest : public TableTest<SandboxTest, SequenceCase> {};

// Replays the row's steps, then compares three views that could drift apart: the sandbox's own
// list, the match's players and the slots on the panel.
TEST_P(SandboxSequenceTest, EveryPlayerHasItsOwnIndexAndItsOwnSlot) {
    const SequenceCase& c = GetParam();
    for (const Step& step : c.steps) switch (step.kind) {
        case Step::AddPlayer: Add(); break;
        case Step::DeletePlayer: Delete(step.index); break;
        // The token opens a slot by entering the panel but is let go over the panel itself, so the
        // slot it opened has to disappear again.
        case Step::DropOutsideSlots:
            sandbox->StartSelection(QuogRaceID::Origin);
            sandbox->OnPlayerManagerPointerEnter();
            sandbox->OnPlayerManagerDrop();
            sandbox->EndDragging();
            Frame();
            break;
        // Here the token is carried back out before it is released, and the exit has to take away
        // the slot that the entry opened.
        case Step::LeaveWithToken:
            sandbox->StartSelection(QuogRaceID::Origin);
            sandbox->OnPlayerManagerPointerEnter();
            sandbox->OnPlayerManagerPointerExit();
            sandbox->EndDragging();
            Frame();
            break;
        // Nothing is being dragged, so the entry opens no slot, and the exit must not mistake the
        // last filled slot for an empty one.
        case Step::LeaveWithoutToken:
            sandbox->OnPlayerManagerPointerEnter();
            sandbox->OnPlayerManagerPointerExit();
            Frame();
            break;
        case Step::MakeHuman: sandbox->OnHumanValueChanged(step.index, true, 0); break;
        }
    EXPECT_EQ(sandbox->PlayerIndices(), c.players);
    EXPECT_EQ(MatchIndices(), c.players);
    EXPECT_EQ(SlotIndices(), c.slots);
    EXPECT_EQ(sandbox->humanIndex, c.humanIndex);
    // Looks each player up by index in both places. The null check is fatal because the next line
    // dereferences the result.
    for (int index : c.players) {
        ASSERT_NE(sandbox->Player(index), nullptr) << index;
        EXPECT_EQ(sandbox->Player(index)->index(), index);
        // Slot takes a player's index, not a place on the panel: with slots in the order 1, 0 it
        // has to return the second one for index 0.
        EXPECT_EQ(sandbox->Slot(index)->index, index);
    }
}

const Step kAdd{Step::AddPlayer};
Step Del(int index) { return {Step::DeletePlayer, index}; }

// A new player takes the lowest free index, but its slot goes to the end of the panel. With 0, 1,
// 2 and the middle one deleted, the slots are 0, 2; the next two adds take 1 and then 3, giving 0,
// 2, 1, 3. With five players the sandbox is full, so in the row that deletes one and adds two, the
// first add takes index 2 and the second is refused.
const SequenceCase kSequenceCases[] = {
    {"add, add", {kAdd, kAdd}, {0, 1}, {0, 1}},
    {"add, add, delete the first, add", {kAdd, kAdd, Del(0), kAdd}, {0, 1}, {1, 0}},
    {"add three, delete the middle one, add two", {kAdd, kAdd, kAdd, Del(1), kAdd, kAdd}, {0, 1, 2, 3}, {0, 2, 1, 3}},
    {"add, add, delete both, add", {kAdd, kAdd, Del(0), Del(1), kAdd}, {0}, {0}},
    {"a sixth player is refused", {kAdd, kAdd, kAdd, kAdd, kAdd, kAdd}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    {"full, one deleted, one added", {kAdd, kAdd, kAdd, kAdd, kAdd, Del(2), kAdd, kAdd}, {0, 1, 2, 3, 4}, {0, 1, 3, 4, 2}},
    {"a drop outside every slot leaves no empty slot", {kAdd, {Step::DropOutsideSlots}}, {0}, {0}},
    {"a token taken out again leaves no empty slot", {kAdd, {Step::LeaveWithToken}}, {0}, {0}},
    {"leaving without a token removes no slot", {kAdd, kAdd, {Step::LeaveWithoutToken}}, {0, 1}, {0, 1}},
    {"the human kept", {kAdd, kAdd, {Step::MakeHuman, 1}}, {0, 1}, {0, 1}, 1},
    {"deleting the human forgets it", {kAdd, kAdd, {Step::MakeHuman, 1}, Del(1)}, {0}, {0}, -1},
    {"a new player in the human's old place is a computer player",
     {kAdd, kAdd, {Step::MakeHuman, 0}, Del(0), kAdd},
     {0, 1},
     {1, 0},
     -1},
};
// CaseName supplies the test name for each row. Names within a suite must be unique, so two rows
// may not share one.
INSTANTIATE_TEST_SUITE_P(, SandboxSequenceTest, ::testing::ValuesIn(kSequenceCases), CaseName{});

TEST_F(SandboxTest, ARefusedSixthPlayerIsLoggedAndItsSlotGoes) {
    for (int i = 0; i < 5; ++i) Add();
    // The capture starts after the five accepted players, so the message can only come from the
    // sixth.
    engine::LogCapture log;
    Add(QuogRaceID::Virus);
    EXPECT_TRUE(log.Contains("no more are added"));
    EXPECT_EQ(sandbox->Slots().size(), 5u);
    EXPECT_EQ(GameManager::Instance()->PlayerManagers().size(), 5u);
    // -1 is the answer when the indices 0 to 4 are all taken.
    EXPECT_EQ(sandbox->NextFreeIndex(), -1);
}

TEST_F(SandboxTest, NewPlayersAreAggressiveComputerPlayersAtLevelZeroInTheirTypesHumanColours) {
    Add(QuogRaceID::Virus);
    Add();
    for (int index : {0, 1}) {
        const PlayerManager* player = sandbox->Player(index);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->human());
        // The behaviour is an optional value, so it is checked for presence before the next line
        // dereferences it.
        ASSERT_TRUE(player->aiBehaviour());
        EXPECT_EQ(*player->aiBehaviour(), AIBehaviour::Aggressive) << index;
        EXPECT_EQ(player->playerInfo->mmrInfo->quogLevel, 0);
        EXPECT_EQ(player->QuogsCount(), 0) << "no first unit";
    }
    EXPECT_EQ(sandbox->Player(0)->QuogRaceID(), QuogRaceID::Virus);
    // Player 0 is run by the computer and still wears the colours its race has for a human.
    EXPECT_EQ(sandbox->Player(0)->GetQuogColorPreset().bodyColor, QuogLoadingInfo::GetHumanColorPreset(QuogRaceID::Virus).bodyColor);
}

// Retyping keeps the player's index and slot but starts the rest afresh: the race changes, the
// units die and the behaviour returns to Aggressive.
TEST_F(SandboxTest, ATokenDroppedOnAFilledSlotRetypesItsPlayer) {
    ChooseArena();
    Add();
    sandbox->CreateQuog(0, {0, 3});
    sandbox->CreateQuog(0, {1, 3});
    Frame();
    ASSERT_EQ(sandbox->Player(0)->QuogsCount(), 2);
    sandbox->OnQuogSettingsRequest(0);
    // Moves the behaviour away from the default first; otherwise finding Aggressive at the end
    // would not show that it had been reset.
    sandbox->OnHumanValueChanged(0, false, static_cast<int>(AIBehaviour::Mixed));
    sandbox->StartSelection(QuogRaceID::Virus);
    // The token goes straight to the filled slot without entering the panel, so no empty slot is
    // opened, and the single index expected below confirms it.
    sandbox->Slot(0)->OnDrop({});
    sandbox->EndDragging();
    Frame();
    const PlayerManager* player = sandbox->Player(0);
    EXPECT_EQ(player->QuogRaceID(), QuogRaceID::Virus);
    EXPECT_EQ(sandbox->Slot(0)->quogRaceId, QuogRaceID::Virus);
    EXPECT_EQ(player->QuogsCount(), 0) << "its units were killed";
    EXPECT_EQ(*player->aiBehaviour(), AIBehaviour::Aggressive);
    EXPECT_EQ(SlotIndices(), (std::vector<int>{0}));
}

TEST_F(SandboxTest, DropsAndCastsBeforeAnArenaIsChosenDoNothingButSaySo) {
    Add();
    // Spells are cast for the human, so one is named first and the missing arena is what remains
    // to stop the cast.
    sandbox->OnHumanValueChanged(0, true, 0);
    engine::LogCapture log;
    EXPECT_EQ(sandbox->CreateQuog(0, {0, 3}), nullptr);
    EXPECT_TRUE(log.Contains("Choose an arena before dropping units"));
    EXPECT_EQ(sandbox->PlaceSpellCircle(SpellID::Grow, {0, 3}), nullptr);
    EXPECT_TRUE(log.Contains("Choose an arena before casting spells"));
    Frame();
    EXPECT_EQ(sandbox->Player(0)->QuogsCount(), 0);

    ChooseArena();
    // The same drop now succeeds, and the count of 1 below shows that the refused one was dropped
    // for good and not kept for later.
    EXPECT_NE(sandbox->CreateQuog(0, {0, 3}), nullptr);
    Frame();
    EXPECT_EQ(sandbox->Player(0)->QuogsCount(), 1);
}

// The last argument of OnHumanValueChanged is the behaviour a player gets when it stops being
// human. A player displaced by a new human is given none, and falls back to Aggressive.
TEST_F(SandboxTest, OnlyOnePlayerIsHumanAndTheOthersBecomeAggressiveComputerPlayers) {
    Add();
    Add();
    sandbox->OnHumanValueChanged(0, true, 0);
    EXPECT_TRUE(sandbox->Player(0)->human());
    EXPECT_EQ(sandbox->Player(0)->AIAgent(), nullptr);
    EXPECT_TRUE(sandbox->Slot(0)->humanShown());

    // Naming player 1 also demotes player 0, both in the match and on its slot, without a separate
    // call.
    sandbox->OnHumanValueChanged(1, true, 0);
    EXPECT_EQ(sandbox->humanIndex, 1);
    EXPECT_FALSE(sandbox->Player(0)->human());
    EXPECT_FALSE(sandbox->Slot(0)->humanShown());
    EXPECT_EQ(*sandbox->Player(0)->aiBehaviour(), AIBehaviour::Aggressive);

    sandbox->OnHumanValueChanged(1, false, static_cast<int>(AIBehaviour::Passive));
    EXPECT_EQ(sandbox->humanIndex, -1);
    EXPECT_EQ(*sandbox->Player(1)->aiBehaviour(), AIBehaviour::Passive);
}

// A request for another player switches the open panel to that player and moves the highlight,
// while a request for the player already shown closes it.
TEST_F(SandboxTest, TheSettingsPanelOpensSwitchesAndClosesAndItsControlsSetThePlayer) {
    Add();
    Add(QuogRaceID::Virus);
    auto* settings = engine::FindObjectOfType<SandboxQuogSettings>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->shown());
    sandbox->OnQuogSettingsRequest(0);
    EXPECT_TRUE(settings->shown());
    EXPECT_TRUE(sandbox->Slot(0)->highlighted());
    sandbox->OnQuogSettingsRequest(1);
    EXPECT_TRUE(settings->shown());
    EXPECT_EQ(settings->index, 1);
    EXPECT_FALSE(sandbox->Slot(0)->highlighted());
    EXPECT_TRUE(sandbox->Slot(1)->highlighted());

    const SandboxQuogSettings::Controls& controls = settings->controls();
    // The slider counts from 1 and the stored level from 0, so its top is the race's highest level
    // plus one. Setting it to 3 stores level 2, while the label shows 3.
    EXPECT_EQ(controls.levelSlider->minValue(), 1);
    EXPECT_EQ(controls.levelSlider->maxValue(), QuogLoadingInfo::GetMaxLevel(QuogRaceID::Virus) + 1);
    EXPECT_EQ(controls.levelSlider->value(), 1);
    controls.levelSlider->SetValue(3);
    EXPECT_EQ(sandbox->Player(1)->playerInfo->mmrInfo->quogLevel, 2);
    EXPECT_EQ(controls.levelLabel->text(), "Quog level: 3");

    // The dropdown's value is the number of the AIBehaviour entry, so its options have to keep the
    // order of the enum.
    controls.behavioursDropDown->SetValue(static_cast<int>(AIBehaviour::Mixed));
    EXPECT_EQ(*sandbox->Player(1)->aiBehaviour(), AIBehaviour::Mixed);
    controls.humanToggle->SetIsOn(true);
    EXPECT_EQ(sandbox->humanIndex, 1);
    // A human has no computer behaviour to choose, so the dropdown is locked while the toggle is
    // on.
    EXPECT_FALSE(controls.behavioursDropDown->interactable());

    sandbox->OnQuogSettingsRequest(1);
    EXPECT_FALSE(settings->shown());
    EXPECT_FALSE(sandbox->Slot(1)->highlighted());
}

TEST_F(SandboxTest, AUnitTokenDropsItsPlayersUnitWhereItIsLetGoAndTheHumansNewestUnitLogs) {
    ChooseArena();
    Add();
    sandbox->OnHumanValueChanged(0, true, 0);
    Quog* first = sandbox->CreateQuog(0, {-1, 3});
    Quog* second = sandbox->CreateQuog(0, {1, 3});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Logging belongs to the newest unit alone, so creating the second takes it away from the
    // first.
    EXPECT_FALSE(first->shouldLogEvents());
    EXPECT_TRUE(second->shouldLogEvents());
    EXPECT_EQ(second->transform().position(), (engine::Vector2{1, 3}));

    sandbox->StartCreation(sandbox->Slot(0));
    EXPECT_EQ(sandbox->CurrentDragType(), SandboxDraggedObject::Type::QuogCreation);
    // Ending a unit drag with a position makes the unit there; the count of 3 below is the two
    // made directly plus this one.
    sandbox->EndDragging(engine::Vector2{10, 10});
    Frame();
    EXPECT_EQ(sandbox->CurrentDragType(), SandboxDraggedObject::Type::Undefined);
    EXPECT_EQ(sandbox->Player(0)->QuogsCount(), 3);
}

TEST_F(SandboxTest, TheHumanCastsAnySpellForFreeOnItsUnitsUnderTheCircle) {
    ChooseArena();
    Add();
    sandbox->OnHumanValueChanged(0, true, 0);
    Quog* unit = sandbox->CreateQuog(0, {0, 3});
    Frame(3);
    PlayerManager* human = sandbox->Player(0);
    // If the level did hold the spell, the cast below would not show that the sandbox allows
    // spells the player lacks.
    ASSERT_FALSE(human->HasSpell(SpellID::Subdivide)) << "level 0 holds no such spell";
    // With no mana at all, a successful cast can only be a free one.
    human->SetManaPoints(0);
    engine::GameObject* circle = sandbox->PlaceSpellCircle(SpellID::Subdivide, unit->transform().position());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, 1.0f) << "an unheld spell's circle";
    // Placing and casting are separate steps, and the cast uses the circle as it stands after
    // these frames.
    Frame(2);
    EXPECT_TRUE(sandbox->CastSpellCircle(SpellID::Subdivide, circle));
    Frame(5);
    EXPECT_GT(human->QuogsCount(), 1) << "the unit was subdivided";
    EXPECT_EQ(human->SpellsUsed, 0) << "sandbox casts are not counted";
}

// [SECTION] the battle's switches

enum class Mode { Match, Sandbox };

// One row per mode; each SwitchTest runs in both, and its expected value is chosen by
// sandboxMode().
struct SwitchCase {
    const char* name;
    Mode mode;
};

// A human (0) and a computer player (1), each with one unit, in a match or in the sandbox.
class SwitchTest : public TableTest<BattleTest, SwitchCase> {
protected:
    // Reaches the same starting point by two roads, so a differing result in a test comes from the
    // mode. The base SetUp has to run first in either case.
    void SetUp() override {
        BattleTest::SetUp();
        if (sandboxMode()) {
            UITemplates::RegisterAll();
            QuogUITemplates::RegisterAll();
            ArenaTemplates::RegisterAll();
            sandbox = SandboxScene::Build();
            Frame();
            sandbox->SelectArena(WorldSettings::GetWorldsIds().front(), 0);
            // Creates the players directly, without a drag. They take the indices 0 and 1 in this
            // order, and the lines below rely on that.
            sandbox->OnPlayerManagerCreated(QuogRaceID::Origin);
            sandbox->OnPlayerManagerCreated(QuogRaceID::Origin);
            sandbox->OnHumanValueChanged(0, true, 0);
            // A sandbox player starts without units, so each side gets one by hand; in a match the
            // sides bring their own first unit.
            sandbox->CreateQuog(0, {-2, 3});
            sandbox->CreateQuog(1, {2, 3});
            Frame();
        } else {
            StartMatch({Participant(0), Participant(1)});
        }
        // Units would otherwise multiply by themselves and upset the tests that count them or
        // expect a single unit per side.
        for (PlayerManager* player : GameManager::Instance()->PlayerManagers()) player->reproductionActive = false;
    }
    bool sandboxMode() const { return GetParam().mode == Mode::Sandbox; }
    // Stays null in a match, so use it only where sandboxMode() is true.
    Sandbox* sandbox = nullptr;
};

TEST_P(SwitchTest, TheComputerPlayerAtIndexOneIsPassiveOnlyInAMatch) {
    ASSERT_TRUE(Side(1)->aiBehaviour());
    EXPECT_EQ(*Side(1)->aiBehaviour(), sandboxMode() ? AIBehaviour::Aggressive : AIBehaviour::Passive);
}

TEST_P(SwitchTest, ANewSideGetsAFirstUnitOnlyInAMatch) {
    auto info = Participant(2);
    info->human = false;
    PlayerManager* side = GameManager::Instance()->CreatePlayerManager(nullptr, info);
    EXPECT_EQ(side->QuogsCount(), sandboxMode() ? 0 : 1);
}

TEST_P(SwitchTest, EveryUnitIsSelectableOnlyInTheSandbox) {
    PlayerManager* human = Side(0);
    human->beingCastedSpell = SpellID::Subdivide; // not held at level 0
    ASSERT_FALSE(human->HasSpell(SpellID::Subdivide));
    // In a match a spell the player does not hold accepts no unit as a target; in the sandbox the
    // lack of it does not matter.
    EXPECT_EQ(human->SpellValidatesQuog(*human->FirstQuog()), sandboxMode());
}

TEST_P(SwitchTest, TheHumanPaysManaOnlyInAMatch) {
    PlayerManager* human = Side(0);
    SpellID held = human->playerConfiguration->GetSpellIds().front();
    const int cost = human->playerConfiguration->GetSpellManaCost(held);
    ASSERT_GT(cost, 0);
    // The extra half point tells paying apart from emptying. With a cost of 3 the player has 3.5,
    // and is left with 0.5 in a match but still 3.5 in the sandbox.
    human->SetManaPoints(static_cast<float>(cost) + 0.5f);
    human->beingCastedSpell = held;
    // The targets are filled in by hand because this test casts directly, with no spell circle to
    // select them.
    human->ActiveSpellQuogs = {engine::Ref<Quog>(human->FirstQuog())};
    ASSERT_TRUE(human->CastSpell(held, human->FirstQuog()->transform().position(), 1));
    EXPECT_FLOAT_EQ(human->manaPoints(), sandboxMode() ? static_cast<float>(cost) + 0.5f : 0.5f);
    EXPECT_EQ(human->SpellsUsed, sandboxMode() ? 0 : 1);
}

TEST_P(SwitchTest, EatingRaisesQuogEatenOnlyInAMatch) {
    int heard = 0;
    // The subscription is held for the whole test, and as it is declared after the counter it is
    // destroyed before the variable its lambda refers to.
    const engine::Subscription listener =
        KEventManager::EventManager::Instance().AddListener<GameEvents::QuogEaten>([&heard](const GameEvents::QuogEaten&) { ++heard; });
    Side(0)->OnQuogConsumed(1);
    EXPECT_EQ(heard, sandboxMode() ? 0 : 1);
    // The kill is counted in both modes; only the event is held back in the sandbox.
    EXPECT_EQ(Side(0)->KillCount, 1);
}

TEST_P(SwitchTest, AnEatenPlantCountsForEveryoneInAMatchAndOnlyForTheHumanInTheSandbox) {
    EXPECT_TRUE(Tree::CountsAsEaten(*Side(0)->FirstQuog()->gameObject()));
    // Side 1 is the computer player, the only one of the two for which the modes disagree.
    EXPECT_EQ(Tree::CountsAsEaten(*Side(1)->FirstQuog()->gameObject()), !sandboxMode());
}

TEST_P(SwitchTest, TheMatchEndsWhenTheHumanHasNoUnitsOnlyInAMatch) {
    // Losing the human's units would normally finish the match; the sandbox has to go on, as its
    // players may well have no units.
    GameManager::Instance()->KillHumanPlayer();
    Frame(3);
    EXPECT_EQ(GameManager::Instance()->gameHasEnded(), !sandboxMode());
}

TEST_P(SwitchTest, SpawnedUnitsWearTheirPlayersLooksAndTheArenasLeaves) {
    PlayerManager* computer = Side(1);
    Quog* unit = computer->SpawnNewQuog({3, 3});
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->GetVisual(), nullptr);
    if (sandboxMode()) {
        // Elsewhere the callers dress a new unit themselves.
        EXPECT_EQ(unit->GetVisual()->colorPreset().bodyColor, computer->GetQuogColorPreset().bodyColor);
        EXPECT_EQ(unit->GetVisual()->leavesColor(), sandbox->arena()->leavesColor());
    } else {
        EXPECT_EQ(unit->GetVisual()->leavesColor(), Arena::Instance()->leavesColor());
    }
}

const SwitchCase kSwitchCases[] = {{"match", Mode::Match}, {"sandbox", Mode::Sandbox}};
INSTANTIATE_TEST_SUITE_P(, SwitchTest, ::testing::ValuesIn(kSwitchCases), CaseName{});

TEST_F(SandboxTest, TheSandboxIsSetOnlyWhileItsControllerLives) {
    EXPECT_EQ(Sandbox::instance(), sandbox);
    EXPECT_TRUE(GameManager::Instance()->gameHasStarted());
    // The sandbox counts as a started game as soon as its scene is built, with no preparation
    // phase.
    EXPECT_FALSE(GameManager::Instance()->gameIsPreparing());
    // After this the fixture's pointer is stale, so the check below reads only the static
    // instance.
    engine::Destroy(sandbox->gameObject());
    Frame();
    EXPECT_EQ(Sandbox::instance(), nullptr);
}

} // namespace
} // namespace Tarvik::BattleTests

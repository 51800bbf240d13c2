// The spell buttons: state by mana and by what the human holds, and placing a spell by
// dragging from a button onto the arena, through the UI's pointer events.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudTestSupport.h"
#include "battle/camera/CamController.h"
#include "battle/spells/FingerCircle.h"
#include "core/catalogues/QuogLoadingInfo.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarvik::BattleTests {
namespace {

using engine::ui::PointerPhase;
using State = SpellButton::State;

// Checks the spell row of a quiet match from the outside: a test sets the human's mana, the match
// settings or the window shape, steps frames so the HUD catches up, and reads the buttons back.
// The drag tests send Began, Moved and Ended at screen points and follow one gesture in three
// places: the button's casting flag and circle, the mana and selected units of side 0, and the
// circles left in the world. The last test shares one finger between the spell row and the battle
// camera, where a cast in progress keeps the camera still.
class SpellButtonTest : public HudTest {
protected:
    // Compares object identity rather than type or position, so two alike units side by side are
    // told apart.
    static bool Selected(const Quog* unit) {
        const auto& list = Side(0)->ActiveSpellQuogs;
        return std::any_of(list.begin(), list.end(), [unit](const engine::Ref<Quog>& q) { return q.Get() == unit; });
    }
    // Leaves out circles already being destroyed, so a test can expect zero right after a release
    // without stepping a frame first.
    static int CirclesAlive() {
        int n = 0;
        for (FingerCircle* c : engine::World::Get().FindObjectsOfType<FingerCircle>()) n += c->IsBeingDestroyed() ? 0 : 1;
        return n;
    }
};

// The type with the longest cost table shows the most buttons a row can have.
TEST_F(SpellButtonTest, TheLongestRowStaysInsideTheSafeAreaAtEveryWindowShape) {
    // Only a strictly longer table replaces the current pick, so Origin keeps a tie and otherwise
    // the first race in enum order does.
    QuogRaceID widest = QuogRaceID::Origin;
    for (QuogRaceID race : engine::EnumValues<QuogRaceID>())
        if (QuogLoadingInfo::GetAllSpellIDs(race).size() > QuogLoadingInfo::GetAllSpellIDs(widest).size()) widest = race;
    // With a shorter row the fit checks below would be too easy to prove much.
    ASSERT_GE(QuogLoadingInfo::GetAllSpellIDs(widest).size(), 5u);
    StartQuietMatch(widest);
    // Portrait and landscape, each with and without insets. 1080 by 1920 has the proportions of
    // 540 by 960 at twice the size, so a row laid out in fixed pixels would not pass unnoticed.
    const struct {
        int width, height;
        engine::ui::ScreenInsets insets;
    } screens[] = {{540, 960, {}}, {540, 960, {24, 24, 40, 60}}, {480, 1040, {30, 30, 0, 80}}, {960, 540, {}},
                   {960, 540, {60, 60, 20, 0}}, {1080, 1920, {}}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " inset " +
                     std::to_string(static_cast<int>(screen.insets.left)));
        engine::ui::Screen::SetSize(screen.width, screen.height);
        engine::ui::Screen::SetSimulatedSafeArea(screen.insets);
        // The safe area refits, the layout follows, then the row refits to the new width.
        for (int i = 0; i < 2; ++i) {
            Frame();
            engine::ui::Canvas::UpdateCanvases();
        }
        const engine::ui::Rect safe = engine::ui::Screen::safeArea();
        const std::vector<SpellButton*> buttons = Hud()->spellsPanel()->Buttons();
        // An empty or short row would let the loop below pass without checking much.
        ASSERT_EQ(buttons.size(), QuogLoadingInfo::GetAllSpellIDs(widest).size());
        // Starts left of any valid edge so the first button passes. Each later button must begin
        // strictly right of the one before, so the list is also expected in left-to-right order.
        float lastRight = -1;
        for (SpellButton* button : buttons) {
            const engine::ui::Rect r = button->GetComponent<engine::ui::RectTransform>()->screenRect();
            EXPECT_GT(r.xMin(), safe.xMin()) << "left edge " << r.xMin();
            EXPECT_LT(r.xMax(), safe.xMax()) << "right edge " << r.xMax();
            EXPECT_GE(r.yMin(), safe.yMin());
            // The limit follows the shorter side: more than 27 wide at 540 by 960, more than 54 at
            // 1080 by 1920.
            EXPECT_GT(r.width, 0.05f * static_cast<float>(std::min(screen.width, screen.height)))
                << "still a button one can press";
            EXPECT_GT(r.xMin(), lastRight) << "buttons do not overlap";
            lastRight = r.xMax();
        }
        engine::ui::Screen::ClearSimulatedSafeArea();
    }
}

TEST_F(SpellButtonTest, OneButtonPerSpellOfTheCostTableLockedWhenNotHeld) {
    StartQuietMatch();
    const std::vector<SpellButton*> buttons = Hud()->spellsPanel()->Buttons();
    std::vector<SpellID> ids;
    for (SpellButton* b : buttons) ids.push_back(b->spellId());
    // Whole vectors are compared, so the buttons must also stand in the order of the cost table.
    EXPECT_EQ(ids, QuogLoadingInfo::GetAllSpellIDs(QuogRaceID::Origin));
    for (SpellButton* b : buttons) {
        const bool held = Side(0)->HasSpell(b->spellId());
        // Tests both directions at once: a spell not held must be Locked, and a held one must not
        // be.
        EXPECT_EQ(b->state() == State::Locked, !held) << engine::EnumName(b->spellId());
        EXPECT_EQ(b->castCost, Side(0)->playerConfiguration->GetSpellManaCost(b->spellId()));
        EXPECT_EQ(b->manaText()->text(), std::to_string(b->castCost));
        EXPECT_EQ(b->abilityIcon()->sprite(), "Sprites/Spells/" + engine::EnumName(b->spellId()));
    }
    ASSERT_NE(ButtonOf(SpellID::Jump), nullptr);
    EXPECT_EQ(ButtonOf(SpellID::Jump)->state(), State::Locked) << "not unlocked at level 0";
    EXPECT_EQ(ButtonOf(SpellID::Jump)->castCost, 0);
    // Jump's cost reads 0, which any amount of mana covers, so the state cannot come from the mana
    // comparison alone: the lock has to win over it.
    Side(0)->SetManaPoints(10);
    Frame();
    EXPECT_EQ(ButtonOf(SpellID::Jump)->state(), State::Locked) << "a locked button never changes";
    EXPECT_FALSE(ButtonOf(SpellID::Jump)->events()->interactable());
    EXPECT_EQ(Hud()->spellsPanel()->GetSpellButton(SpellID::Offspring), ButtonOf(SpellID::Offspring)->gameObject());
}

TEST_F(SpellButtonTest, AnOverrideWithoutTheSpellLocksIt) {
    // Set before the match starts, so the buttons are built with the override in force. Its list
    // names Offspring alone, which leaves Grow held by the player but shut out by the match.
    meta->override = std::make_shared<MatchSettings>();
    meta->override->spellsIdsAvailable = {SpellID::Offspring};
    StartQuietMatch();
    // Whether it is ready or short of mana is left open, since this test sets no mana.
    EXPECT_NE(ButtonOf(SpellID::Offspring)->state(), State::Locked);
    SpellButton* grow = ButtonOf(SpellID::Grow);
    EXPECT_EQ(grow->state(), State::Locked) << "held, but not allowed in this match";
    // Locked by the match, yet held: it shows what the spell costs, unlike a spell not held.
    const int cost = Side(0)->playerConfiguration->GetSpellManaCost(SpellID::Grow);
    EXPECT_GT(cost, 0);
    EXPECT_EQ(grow->castCost, cost);
    EXPECT_EQ(grow->manaText()->text(), std::to_string(cost));
    EXPECT_FALSE(grow->events()->interactable());
}

TEST_F(SpellButtonTest, AButtonTurnsInteractableWhenTheManaCoversItsCost) {
    StartQuietMatch();
    SpellButton* button = ButtonOf(SpellID::Offspring);
    // The amounts below hang on this cost: 2.9 is just short and must not be rounded up, while 3.0
    // is exactly enough, so the comparison has to include equality.
    ASSERT_EQ(button->castCost, 3);
    Side(0)->SetManaPoints(2.9f);
    Frame();
    EXPECT_EQ(button->state(), State::NotEnoughMana);
    EXPECT_FALSE(button->events()->interactable());
    const engine::Vector2 centre = CentreOf(button);
    Pointer(PointerPhase::Began, centre);
    EXPECT_FALSE(button->isCasting) << "a press without the mana starts nothing";
    // Ends the refused press, so the next Began opens a fresh gesture.
    Pointer(PointerPhase::Ended, centre);

    Side(0)->SetManaPoints(3.0f);
    Frame();
    EXPECT_EQ(button->state(), State::Ready);
    EXPECT_TRUE(button->events()->interactable());
    Pointer(PointerPhase::Began, centre);
    EXPECT_TRUE(button->isCasting);
    EXPECT_EQ(Side(0)->beingCastedSpell, SpellID::Offspring);
    EXPECT_TRUE(Hud()->spellsPanel()->HasCastingButton());
    Pointer(PointerPhase::Ended, centre);
    EXPECT_FALSE(button->isCasting);
    EXPECT_EQ(CirclesAlive(), 0) << "a press released on the button shows no circle";
    // Pressing and releasing in place costs nothing. The exact 3 also relies on no mana being
    // added in the frame since it was set.
    EXPECT_FLOAT_EQ(Side(0)->manaPoints(), 3.0f);
}

TEST_F(SpellButtonTest, ADragOntoTheArenaSelectsUnitsInTheCircleAndCastsOnRelease) {
    StartQuietMatch();
    PlayerManager* human = Side(0);
    const float radius = human->playerConfiguration->GetSpellCastRadius(SpellID::Offspring);
    // Distances derive from the configured radius, so the case survives a change of its value.
    // With a radius of 2, the second unit would stand 1 from the target, inside, and the third 3.5
    // away, outside.
    Quog* centre = UnitAt(0, {0, 0.5f});
    Quog* near = UnitAt(0, {radius * 0.5f, 0.5f});
    Quog* far = UnitAt(0, {-(radius + 1.5f), 0.5f});
    human->SetManaPoints(5);
    Frame();
    SpellButton* button = ButtonOf(SpellID::Offspring);
    ASSERT_EQ(button->state(), State::Ready);

    const engine::Vector2 target = ScreenOf({0, 0.5f});
    Pointer(PointerPhase::Began, CentreOf(button));
    // Stops half-way first, to show that leaving the button is enough for the circle to appear,
    // before the target is reached.
    Pointer(PointerPhase::Moved, (CentreOf(button) + target) / 2);
    ASSERT_NE(button->pointerObject(), nullptr) << "leaving the pressed button brings the circle out";
    EXPECT_NE(button->pointerObject()->GetComponent<engine::SpriteRenderer>(), nullptr);
    Pointer(PointerPhase::Moved, target);
    const engine::Vector2 at = button->pointerObject()->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f) << "the circle follows the pointer on the arena";
    EXPECT_NEAR(at.y, 0.5f, 1e-3f);
    // The scale is the cast radius itself, not the diameter.
    EXPECT_FLOAT_EQ(button->pointerObject()->transform().localScale().x, radius);
    // The circle has already moved within the pointer event, but the units under it are read only
    // after a frame has run.
    Frame();
    EXPECT_TRUE(Selected(centre));
    EXPECT_TRUE(Selected(near));
    EXPECT_FALSE(Selected(far));

    Pointer(PointerPhase::Ended, target);
    // Paid within the release itself, with no frame in between: 5 less the cost of 3 leaves 2.
    EXPECT_FLOAT_EQ(human->manaPoints(), 2) << "the cost is paid";
    EXPECT_EQ(human->SpellsUsed, 1);
    EXPECT_FALSE(button->isCasting);
    EXPECT_EQ(button->pointerObject(), nullptr);
    EXPECT_EQ(CirclesAlive(), 0);
    EXPECT_TRUE(human->ActiveSpellQuogs.empty());
}

// What counts is where the finger ends, not where it has been: this drag reaches the arena and
// selects a unit, yet nothing is cast.
TEST_F(SpellButtonTest, AReleaseOverTheHudPutsTheSpellAwayUnspent) {
    StartQuietMatch();
    PlayerManager* human = Side(0);
    Quog* unit = UnitAt(0, {0, 0.5f});
    human->SetManaPoints(5);
    Frame();
    SpellButton* button = ButtonOf(SpellID::Offspring);
    const engine::Vector2 target = ScreenOf({0, 0.5f});
    Pointer(PointerPhase::Began, CentreOf(button));
    Pointer(PointerPhase::Moved, target);
    Frame();
    // Without a selection here, the empty list at the end would not show that anything was
    // dropped.
    ASSERT_TRUE(Selected(unit));
    // Back down onto another button of the panel.
    const engine::Vector2 grow = CentreOf(ButtonOf(SpellID::Grow));
    Pointer(PointerPhase::Moved, grow);
    Pointer(PointerPhase::Ended, grow);
    EXPECT_FLOAT_EQ(human->manaPoints(), 5);
    EXPECT_EQ(human->SpellsUsed, 0);
    EXPECT_FALSE(button->isCasting);
    EXPECT_EQ(CirclesAlive(), 0);
    EXPECT_TRUE(human->ActiveSpellQuogs.empty()) << "the selection is dropped";
}

TEST_F(SpellButtonTest, BackgroundPressesDriveTheCameraUnlessASpellIsBeingPlaced) {
    using engine::Input;
    GameManager* match = StartQuietMatch();
    Side(0)->SetManaPoints(5);
    Frame();
    CamController* camera = CamController::instance();
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(match->CamIsAnimating()) << "the introduction is over";
    // The screen's centre shows the arena, between the counters and the bottom bar.
    const engine::Vector2 arena{270, 480};
    EXPECT_FALSE(GUIManager::IsOverHUD(arena));
    EXPECT_TRUE(GUIManager::IsOverHUD(CentreOf(ButtonOf(SpellID::Offspring))));
    // One world unit, the way that pulls the camera toward the arena's middle, inside its bounds.
    const float sign = camera->transform().position().x > 0 ? 1.0f : -1.0f;
    // The camera moves against the finger. From x = 4 the sign is 1, the finger goes one unit
    // right and the camera ends at 3; from x = -4 both are mirrored and it ends at -3.
    const engine::Vector2 step{sign * engine::Camera::main()->View().PixelsPerUnit(), 0};

    const float startX = camera->transform().position().x;
    // These touches go in through Input and not as events sent to a button, so the HUD itself has
    // to decide whether they drag the camera.
    Input::InjectTouchBegin(kFinger, arena);
    InputFrame();
    EXPECT_TRUE(Hud()->cameraMovement());
    Input::InjectTouchMove(kFinger, arena + step);
    InputFrame();
    EXPECT_NEAR(camera->transform().position().x, startX - sign, 1e-3f) << "the grabbed point stays under the finger";
    Input::InjectTouchEnd(kFinger, arena + step);
    InputFrame();
    EXPECT_FALSE(Hud()->cameraMovement());
    Frame(100); // the fling dies down

    // Starts the cast by a direct call, which leaves the finger free for the touch on the arena.
    ButtonOf(SpellID::Offspring)->OnPointerDown({});
    ASSERT_TRUE(Hud()->spellsPanel()->HasCastingButton());
    // Read only after the fling has died down, or leftover motion could pass for a drag.
    const float heldX = camera->transform().position().x;
    Input::InjectTouchBegin(kFinger, arena);
    InputFrame();
    EXPECT_FALSE(Hud()->cameraMovement()) << "no camera drag while a spell is placed";
    Input::InjectTouchMove(kFinger, arena + step);
    InputFrame();
    EXPECT_NEAR(camera->transform().position().x, heldX, 1e-3f);
}

} // namespace
} // namespace Tarvik::BattleTests

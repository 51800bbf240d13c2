// Eating on contact, kept contacts, the shell test and selection by the spell circle.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleTestSupport.h"
#include "battle/spells/FingerCircle.h"
#include "battle/units/QuogCollision.h"
#include "battle/units/QuogTemplates.h"
#include "battle/units/QuogVisual.h"

namespace Tarvik::BattleTests {
namespace {

// Checks what happens when units touch, and which units a spell circle picks up. Some tests place
// units so that they overlap and let the physics report the contact. The shell test instead builds
// contact records by hand and passes them to the collision component, so it controls every contact
// point. Results are read from kill flags, each side's counters and the list of kept contacts,
// which this helper searches by identity.
bool Holds(const Quog* holder, const Quog* other) {
    const auto& kept = holder->GetCollision()->contacts();
    return std::any_of(kept.begin(), kept.end(), [other](const engine::Ref<Quog>& q) { return q.Get() == other; });
}

class ContactTest : public BattleTest {};

TEST_F(ContactTest, EqualSizesKeepEachOtherUntilOneGrows) {
    StartQuietMatch();
    Quog* mine = UnitAt(0, {0, 0.5f});
    // Each size 1 unit reaches 0.5 from its centre, so centres 0.95 apart overlap by 0.05 and the
    // contact begins without either unit having to move.
    Quog* theirs = UnitAt(1, {0.95f, 0.5f});
    Frame(5);
    ASSERT_FALSE(mine->IsKilled());
    ASSERT_FALSE(theirs->IsKilled());
    EXPECT_TRUE(Holds(mine, theirs));
    EXPECT_TRUE(Holds(theirs, mine));
    EXPECT_EQ(Side(0)->PlayersEngaged, std::set<int>{1});
    EXPECT_EQ(Side(1)->PlayersEngaged, std::set<int>{0});

    mine->UpgradeSize(false);
    EXPECT_TRUE(theirs->IsKilled()) << "the first to grow eats the kept contact";
    EXPECT_EQ(Side(0)->KillCount, 1);
}

TEST_F(ContactTest, TheBiggerEatsTheSmallerOnContact) {
    StartQuietMatch();
    Quog* big = UnitAt(1, {0, 1});
    big->SetSizeFactor(2);
    // The radii here are 1 and 0.5, and the centres are about 1.39 apart, less than their sum of
    // 1.5, so the two touch from the start.
    Quog* small = UnitAt(0, {1.3f, 0.5f});
    // The raw pointer must not be followed once the unit is destroyed. The Ref turns false at that
    // point, so it can still be asked.
    const engine::Ref<Quog> victim(small);
    Frame(3);
    EXPECT_FALSE(victim) << "eaten and destroyed at the end of its frame";
    EXPECT_FALSE(big->IsKilled());
    EXPECT_EQ(Side(1)->KillCount, 1);
    EXPECT_EQ(Side(1)->PlayersDamaged, std::set<int>{0});
}

TEST_F(ContactTest, ContactEndDropsTheKeptEntry) {
    StartQuietMatch();
    Quog* mine = UnitAt(0, {0, 0.5f});
    Quog* theirs = UnitAt(1, {0.95f, 0.5f});
    Frame(3);
    ASSERT_TRUE(Holds(mine, theirs));
    theirs->transform().SetPosition({8, 0.5f});
    Frame(3);
    EXPECT_FALSE(Holds(mine, theirs));
    EXPECT_FALSE(Holds(theirs, mine));
}

// Changes only the answer to whether there is a shell, so the base class's own test of the contact
// points is what runs.
class ShelledCollision : public QuogCollision {
public:
    bool HasShell() const override { return true; }
};

TEST_F(ContactTest, AShellProtectsOnlyWhenEveryPointIsOnItsTop) {
    QuogUnitParts shelled;
    shelled.addCollision = [](engine::GameObject* go) { return go->AddComponent<ShelledCollision>(); };
    StartQuietMatch(QuogRaceID::Origin, QuogRaceID::Turtle);
    QuogTemplates::Register(QuogRaceID::Turtle, shelled); // units from now on carry the shell
    Quog* eater = UnitAt(0, {-10, 0.5f});
    eater->SetSizeFactor(2);
    // Measured from straight up, {0.1, 0.5} lies at about 11°, {-0.2, 0.45} at about 24° and {0.5,
    // 0} at 90°. The second and third cases hold the same points in opposite order, so the answer
    // cannot depend on which comes first.
    const struct {
        std::vector<engine::Vector2> points; // from the turtle's centre
        bool eaten;
    } cases[] = {
        {{{0.1f, 0.5f}, {-0.2f, 0.45f}}, false}, // every point within 60° of the top
        {{{0.1f, 0.5f}, {0.5f, 0}}, true},       // one point on the side breaks the shell
        {{{0.5f, 0}, {0.1f, 0.5f}}, true},
        {{}, true},                              // no point, no protection
    };
    for (const auto& c : cases) {
        // No frame runs between cases, so the turtles can share one spot without being pushed
        // apart.
        Quog* turtle = UnitAt(1, {10, 0.5f});
        engine::Collision2D contact;
        contact.gameObject = turtle->gameObject();
        for (engine::Vector2 p : c.points) contact.contacts.push_back({turtle->transform().position() + p, {0, 1}, 0, 0});
        eater->GetCollision()->OnContactBegin(contact);
        EXPECT_EQ(turtle->IsKilled(), c.eaten) << c.points.size() << " points";
        EXPECT_EQ(Holds(eater, turtle), !c.eaten);
    }

    Quog* held = UnitAt(1, {12, 0.5f});
    held->SetSizeFactor(3);
    // A unit of size 3 has a radius of 1.5, so this point is its very top, where a shell protects.
    const engine::Vector2 top = held->transform().position() + engine::Vector2{0, 1.5f};
    engine::Collision2D contact;
    contact.gameObject = held->gameObject();
    contact.contacts.push_back({top, {0, 1}, 0, 0});
    eater->GetCollision()->OnContactBegin(contact);
    ASSERT_FALSE(held->IsKilled());
    eater->UpgradeSize(false);
    eater->UpgradeSize(false);
    // From size 2 the steps give 2.5, 3 and 3.5. Only the third makes the eater bigger than the
    // held unit, as equal sizes do not eat.
    eater->UpgradeSize(false);
    EXPECT_TRUE(held->IsKilled()) << "growing past a held shell eats it without the shell test";
}

class SelectionTest : public BattleTest {};

TEST_F(SelectionTest, TheCircleSelectsItsOwnSidesUnitsWithinReach) {
    StartQuietMatch();
    PlayerManager* human = Side(0);
    human->beingCastedSpell = SpellID::Offspring;
    const float radius = human->playerConfiguration->GetSpellCastRadius(SpellID::Offspring);
    ASSERT_GT(radius, 0);
    const float reach = radius * FingerCircle::kBaseRadius + 0.5f; // the units' selection radius is 0.5
    Quog* centre = UnitAt(0, {0, 0.5f});
    // One unit sits 0.1 inside the reach and the next 0.2 outside it on the other side, so an
    // error in the radius shows up in one of them.
    Quog* edge = UnitAt(0, {reach - 0.1f, 0.5f});
    Quog* beyond = UnitAt(0, {-(reach + 0.2f), 0.5f});
    Quog* rival = UnitAt(1, {0, 3});
    Frame();
    engine::GameObject* circle = human->CreateSpellCircle(SpellID::Offspring, {0, 0.5f});
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetComponent<FingerCircle>()->PlayerIndex, 0);
    EXPECT_FLOAT_EQ(circle->transform().localScale().x, radius);
    Frame();
    const auto selected = [&](const Quog* q) {
        const auto& list = human->ActiveSpellQuogs;
        // Counting, instead of just finding, also catches a unit that was listed twice.
        return std::count_if(list.begin(), list.end(), [q](const engine::Ref<Quog>& s) { return s.Get() == q; });
    };
    EXPECT_EQ(selected(centre), 1);
    EXPECT_EQ(selected(edge), 1);
    EXPECT_EQ(selected(beyond), 0);
    EXPECT_EQ(selected(rival), 0);
    EXPECT_TRUE(centre->GetVisual()->isSelected());
    EXPECT_TRUE(Side(1)->ActiveSpellQuogs.empty()) << "another side's circle selects nothing of it";

    circle->transform().SetPosition({30, 10});
    Frame(2);
    EXPECT_EQ(selected(centre), 0);
    EXPECT_FALSE(centre->GetVisual()->isSelected());
}

} // namespace
} // namespace Tarvik::BattleTests

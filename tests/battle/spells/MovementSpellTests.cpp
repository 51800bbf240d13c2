// Spells that move units: the jump fan and its order, the tower under open sky and under a
// roof, the mirror move and the slide.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "SpellKindsSupport.h"
#include "battle/arena/BattleLayers.h"
#include "battle/spells/kinds/JumpSpell.h"
#include "battle/spells/kinds/MirrorSpell.h"
#include "battle/spells/kinds/TowerSpell.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace Tarvik::BattleTests {
namespace {

// Checks the spells that move units or change how they slide, partly by asking the spell for its
// plan and partly by casting it and following the bodies frame by frame. Jump and tower have a
// testable plan, angles for one and a layout for the other, and the casts then have to match it.
// Tests that read positions on the ground first let the units settle for some frames. Two of the
// tests run several setups in one body and rebuild the whole fixture between them.
class MovementSpellTest : public SpellKindsTest {};

TEST_F(MovementSpellTest, JumpFansTheUnitsFromRightToLeft) {
    struct Case {
        std::vector<float> xs;
        std::vector<float> angles; // per unit, same order
    };
    // The leftmost unit gets 10 degrees, the rightmost -10, and the rest are spread evenly
    // between. Four units are therefore 20 / 3 degrees apart: 10, 3.33, -3.33, -10. A single unit
    // goes straight up, and the row 3, 1, 2 shows that the order in the list does not matter.
    const std::vector<Case> cases = {
        {{4}, {0}},
        {{1, 3}, {10, -10}},
        {{1, 2, 3}, {10, 0, -10}},
        {{3, 1, 2}, {-10, 10, 0}},
        {{0, 3, 6, 9}, {10, 10.0f / 3, -10.0f / 3, -10}},
    };
    StartSpellMatch();
    NoGravity();
    // Each case gets a row of its own, two units higher than the last, so its units do not overlap
    // those left from earlier cases.
    float row = 4;
    for (const Case& c : cases) {
        std::vector<Quog*> units;
        for (float x : c.xs) units.push_back(UnitAt(0, {x, row}));
        row += 2;
        JumpSpell spell;
        spell.Cast(units, {0, 0}, 1, true);
        for (size_t i = 0; i < units.size(); ++i) {
            const auto angle = spell.AngleOf(units[i]);
            ASSERT_TRUE(angle.has_value());
            EXPECT_NEAR(*angle, c.angles[i], 1e-4f) << "unit at x " << c.xs[i] << " of " << c.xs.size();
        }
    }
    JumpSpell spell;
    Quog* lone = UnitAt(0, {5, 15});
    // The nulls must not count toward the fan, or the lone unit would get a slanted place instead
    // of 0.
    spell.Cast({nullptr, lone, nullptr}, {0, 0}, 1, true);
    ASSERT_TRUE(spell.AngleOf(lone).has_value()) << "missing units are dropped first";
    EXPECT_EQ(*spell.AngleOf(lone), 0);
    spell.Cast({lone}, {0, 0}, 1, true);
    // An empty cast still clears the angles of the one before it, so the lone unit is no longer
    // known.
    spell.Cast({}, {0, 0}, 1, true);
    EXPECT_FALSE(spell.AngleOf(lone).has_value()) << "each cast starts a new table";
}

TEST_F(MovementSpellTest, TheHighestUnitJumpsFirstAndTheOthersFollowAtTheGap) {
    for (const float multiplier : {1.0f, 2.0f}) {
        StartSpellMatch();
        // Gives side 0 the spells with this multiplier, which must scale the strength of the leap
        // but not the gap between jumps.
        HoldEverySpell(Side(0), multiplier);
        NoGravity();
        // Listed lowest first; the spell orders them by height.
        Quog* low = UnitAt(0, {-4, 3});
        Quog* middle = UnitAt(0, {0, 6});
        Quog* high = UnitAt(0, {4, 9});
        Frame();
        ASSERT_TRUE(Cast(0, SpellID::Jump, {low, middle, high}, {0, 5}));
        const float start = engine::Time::time();
        std::map<const Quog*, float> jumpedAt;
        std::map<const Quog*, engine::Vector2> launch;
        for (int i = 0; i < 30; ++i) {
            Frame();
            // Records the first frame in which a unit moves faster than 1, and its velocity then,
            // so later frames cannot overwrite the launch.
            for (const Quog* unit : {low, middle, high})
                if (!jumpedAt.count(unit) && Velocity(unit).Length() > 1) {
                    jumpedAt[unit] = engine::Time::time() - start;
                    launch[unit] = Velocity(unit);
                }
        }
        ASSERT_EQ(jumpedAt.size(), 3u);
        const float step = engine::Time::kFixedDeltaTime;
        EXPECT_LE(jumpedAt[high], 2 * step + 1e-4f) << "the highest at once";
        EXPECT_NEAR(jumpedAt[middle] - jumpedAt[high], JumpSpell::m_jumpGapTime, step + 1e-4f);
        // The lowest unit is third in line and so leaves two gaps after the highest, give or take
        // a step.
        EXPECT_NEAR(jumpedAt[low] - jumpedAt[high], 2 * JumpSpell::m_jumpGapTime, step + 1e-4f);

        // One step of the leap: 550 × the side's multiplier, leaning by the unit's angle.
        const struct {
            const Quog* unit;
            float angle;
        } expected[] = {{low, 10}, {middle, 0}, {high, -10}};
        for (const auto& e : expected) {
            const engine::Vector2 v = launch[e.unit];
            const float launched = JumpSpell::m_jumpAcceleration * multiplier * step;
            // 0.0174533 turns degrees into radians. With a step of 0.02 s and a multiplier of 1
            // the launch speed is 550 × 0.02 = 11, so a unit at 10 degrees should show about 10.8
            // upward and 1.9 to the left.
            EXPECT_NEAR(v.y, launched * std::cos(e.angle * 0.0174533f), 0.15f * multiplier) << e.angle;
            EXPECT_NEAR(v.x, -launched * std::sin(e.angle * 0.0174533f), 0.15f * multiplier) << e.angle;
            if (e.angle != 0) {
                EXPECT_GT(v.x * -e.angle, 0) << "a positive angle leans left, a negative one right";
            }
        }
        // Rebuilds the scene for the next multiplier. The loop has to end with SetUp, because
        // gtest calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

// The arrangement move is kinematic, so one step before its end a unit is exactly 96% of
// the way from where it was to its place (the overlaps of a stack resolve only afterwards).
void ExpectNearlyThere(const Quog* unit, engine::Vector2 from, engine::Vector2 target) {
    ASSERT_TRUE(unit->isArranging());
    // With a step of 0.02 s and a move of 0.5 s this is 1 - 0.04 = 0.96, the fraction of the way
    // covered one step before the end.
    const float t = 1.0f - engine::Time::kFixedDeltaTime / Quog::TimeToArrangeTower;
    const engine::Vector2 expected = from + (target - from) * t;
    EXPECT_NEAR(unit->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(unit->transform().position().y, expected.y, 1e-3f);
}

// A roof of terrain whose underside is at `underside`, across the whole arena.
void BuildRoof(float underside) {
    engine::GameObject* roof = engine::GameObject::Create("Roof");
    // The roof has to be on the terrain layer for the tower to take it as a ceiling.
    roof->SetLayer(BattleLayers::Terrain());
    // The box is 1 high and placed by its centre, so an underside at 2 puts the centre at 2.5.
    roof->transform().SetPosition({0, underside + 0.5f});
    roof->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
}

TEST_F(MovementSpellTest, UnderOpenSkyTheTowerStacksFromTheLowestUnit) {
    StartSpellMatch();
    Quog* big = UnitAt(0, {-3, 1.5f});
    big->UpgradeSize(false);
    big->UpgradeSize(false); // size 2, level 2
    Quog* small = UnitAt(0, {0, 0.5f});
    Quog* medium = UnitAt(0, {3, 1.0f});
    medium->UpgradeSize(false); // size 1.5, level 1
    Frame(20); // settle on the ground
    // The tower rises at the mean x of its units, from the height of the lowest centre.
    const float meanX = (Position(big).x + Position(small).x + Position(medium).x) / 3;
    const float base = std::min({Position(big).y, Position(small).y, Position(medium).y});
    EXPECT_EQ(TowerSpell::CeilingAbove({meanX, base}), TowerSpell::kOpenSky);

    const TowerSpell::Layout layout = TowerSpell::Plan({big, small, medium});
    EXPECT_FALSE(layout.squeezed);
    EXPECT_FLOAT_EQ(layout.base, base);
    ASSERT_EQ(layout.placements.size(), 3u);
    // Each unit sits above the one below by that lower unit's size: the small one of size 1 puts
    // the medium at base + 1, and the medium of size 1.5 puts the big one at base + 2.5. The field
    // next names the unit directly above.
    const struct {
        const Quog* unit;
        float y;
        const Quog* next;
    } expected[] = {{small, base, medium}, {medium, base + 1, big}, {big, base + 2.5f, nullptr}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.placements[i].quog, expected[i].unit) << "smallest first";
        EXPECT_NEAR(layout.placements[i].position.x, meanX, 1e-4f);
        EXPECT_NEAR(layout.placements[i].position.y, expected[i].y, 1e-4f) << i;
        EXPECT_EQ(layout.placements[i].next, expected[i].next);
    }

    // Starting points are read before the cast, since the expected positions are measured along
    // the path from them.
    std::vector<engine::Vector2> from;
    for (const auto& e : expected) from.push_back(Position(e.unit));
    ASSERT_TRUE(Cast(0, SpellID::Tower, {big, small, medium}, {0, 0}));
    // Rounded, not cut off, because a float quotient just under 25 would otherwise lose a step and
    // spoil the 96% check.
    const int steps = static_cast<int>(std::lround(Quog::TimeToArrangeTower / engine::Time::kFixedDeltaTime));
    Frame(steps - 1);
    for (size_t i = 0; i < 3; ++i) ExpectNearlyThere(expected[i].unit, from[i], {meanX, expected[i].y});
    Frame(3); // the springs come half a second after the move started
    for (const auto& e : expected) {
        // Each spring sits on the lower unit of a pair and is connected to the body of the one
        // above, so the top unit has none.
        const auto* spring = e.unit->gameObject()->GetComponent<engine::SpringJoint2D>();
        if (!e.next) {
            EXPECT_EQ(spring, nullptr) << "the top is tied to nothing";
            continue;
        }
        ASSERT_NE(spring, nullptr);
        EXPECT_EQ(spring->connectedBody(), e.next->GetRigidbody());
    }
    Frame(static_cast<int>(TowerSpell::SPRING_DURATION / engine::Time::kFixedDeltaTime) + 2);
    for (const auto& e : expected)
        EXPECT_EQ(e.unit->gameObject()->GetComponent<engine::SpringJoint2D>(), nullptr) << "springs last 5 s";
}

TEST_F(MovementSpellTest, UnderALowRoofTheTowerIsSqueezedIntoEqualSteps) {
    StartSpellMatch();
    BuildRoof(2.0f);
    std::vector<Quog*> units = {UnitAt(0, {-1, 0.5f}), UnitAt(0, {0.2f, 0.5f}), UnitAt(0, {1.4f, 0.5f})};
    Frame(10);
    const engine::Vector2 mean = (Position(units[0]) + Position(units[1]) + Position(units[2])) / 3.0f;
    const float base = std::min({Position(units[0]).y, Position(units[1]).y, Position(units[2]).y});

    const TowerSpell::Layout layout = TowerSpell::Plan(units);
    EXPECT_NEAR(layout.ceiling, 2.0f, 1e-3f) << "the roof's underside";
    EXPECT_TRUE(layout.squeezed) << "three units of height 1 do not fit in 1.5";
    ASSERT_EQ(layout.placements.size(), 3u);
    // The room between base and ceiling is shared out equally, whatever the units' height. From a
    // base of 0.5 to a roof at 2 the step is 0.5, so the units go to 1, 1.5 and 2, the last one
    // level with the ceiling.
    const float step = (layout.ceiling - base) / 3;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.placements[i].quog, units[i]) << "equal sizes keep their order";
        EXPECT_NEAR(layout.placements[i].position.x, mean.x, 1e-4f);
        EXPECT_NEAR(layout.placements[i].position.y, base + step * static_cast<float>(i + 1), 1e-4f)
            << "the first one step above the base";
        EXPECT_EQ(layout.placements[i].next, i + 1 < 3 ? units[i + 1] : nullptr);
    }

    std::vector<engine::Vector2> from;
    for (const Quog* unit : units) from.push_back(Position(unit));
    ASSERT_TRUE(Cast(0, SpellID::Tower, units, mean));
    const int steps = static_cast<int>(std::lround(Quog::TimeToArrangeTower / engine::Time::kFixedDeltaTime));
    Frame(steps - 1);
    // The cast must head for the same places that Plan gave beforehand.
    for (size_t i = 0; i < 3; ++i) ExpectNearlyThere(units[i], from[i], layout.placements[i].position);
}

TEST_F(MovementSpellTest, HalfAUnitOfOverhangStillCountsAsFitting) {
    const struct {
        float underside;
        bool squeezed;
    } cases[] = {{2.1f, false}, {1.9f, true}};
    for (const auto& c : cases) {
        StartSpellMatch();
        BuildRoof(c.underside);
        const std::vector<Quog*> units = {UnitAt(0, {-1, 0.5f}), UnitAt(0, {1, 0.5f})};
        Frame(10);
        const float base = std::min(Position(units[0]).y, Position(units[1]).y);
        const TowerSpell::Layout layout = TowerSpell::Plan(units);
        EXPECT_EQ(layout.squeezed, c.squeezed) << "two units of height 1 under a roof at " << c.underside;
        ASSERT_EQ(layout.placements.size(), 2u);
        const float room = c.underside - base;
        // Squeezed, the second unit ends at the roof's height and the first halfway to it;
        // otherwise they stand at the base and one unit above.
        const float second = c.squeezed ? base + room : base + 1;
        EXPECT_NEAR(layout.placements[0].position.y, c.squeezed ? base + room / 2 : base, 1e-3f);
        EXPECT_NEAR(layout.placements[1].position.y, second, 1e-3f);
        TearDown();
        SetUp();
    }
}

TEST_F(MovementSpellTest, MirrorSendsUnitsAcrossTheCastCentre) {
    StartSpellMatch();
    Quog* near = UnitAt(0, {2, 0.5f});
    Quog* far = UnitAt(0, {-3, 0.5f});
    // The heights are read only after the units have come to rest, because they are compared again
    // after the move.
    Frame(15);
    const float nearY = Position(near).y;
    const float farY = Position(far).y;
    // Only x is mirrored: 2 × 5 - 2 = 8, while y stays 1 and the centre's 7 is ignored.
    EXPECT_EQ(MirrorSpell::MirrorOf({2, 1}, {5, 7}), (engine::Vector2{8, 1}));

    ASSERT_TRUE(Cast(0, SpellID::Mirror, {near, far}, {5, 7}));
    EXPECT_TRUE(near->isArranging());
    // The body is kinematic during the move, so gravity and collisions do not push it off its
    // path.
    EXPECT_TRUE(near->GetRigidbody()->isKinematic());
    Frame(static_cast<int>(std::lround(Quog::TimeToArrangeMirror / engine::Time::kFixedDeltaTime)) + 5);
    EXPECT_FALSE(near->isArranging());
    EXPECT_NEAR(Position(near).x, 8, 0.02f);
    EXPECT_NEAR(Position(near).y, nearY, 0.02f) << "the height is kept";
    // The far unit started at -3, so it lands at 2 × 5 + 3 = 13, and the two have swapped their
    // left and right order.
    EXPECT_NEAR(Position(far).x, 13, 0.02f);
    EXPECT_NEAR(Position(far).y, farY, 0.02f);
}

TEST_F(MovementSpellTest, SlideLowersFrictionByAStepButNeverBelowZero) {
    StartSpellMatch();
    // Each cast takes off 0.3 and stops at 0. From 0.8 two casts leave 0.2; from 0.4 the first
    // leaves 0.1, the second reaches 0 and the third changes nothing.
    const struct {
        float start;
        int casts;
        float expected;
    } cases[] = {{0.4f, 1, 0.1f}, {0.2f, 1, 0.0f}, {0.3f, 1, 0.0f}, {0.8f, 2, 0.2f}, {0.4f, 3, 0.0f}};
    // Never a target, so its friction would change only if units shared one material.
    Quog* bystander = UnitAt(0, {-8, 0.5f});
    const float bystanderFriction = bystander->GetPhysics()->collider()->friction();
    float x = -4;
    for (const auto& c : cases) {
        Quog* unit = UnitAt(0, {x, 0.5f});
        x += 2;
        unit->GetPhysics()->SetFriction(c.start);
        for (int i = 0; i < c.casts; ++i) ASSERT_TRUE(Cast(0, SpellID::Slide, {unit}, Position(unit)));
        // The friction is held in three places, the unit's material, its collider and its saved
        // physics state, and a cast has to keep them in agreement.
        EXPECT_NEAR(unit->GetPhysics()->GetPhysicsMaterial()->friction(), c.expected, 1e-5f)
            << c.start << " after " << c.casts;
        EXPECT_NEAR(unit->GetPhysics()->collider()->friction(), c.expected, 1e-5f);
        EXPECT_NEAR(unit->GetState().physicsState.friction, c.expected, 1e-5f);
    }
    EXPECT_FLOAT_EQ(bystander->GetPhysics()->collider()->friction(), bystanderFriction) << "each unit has its own material";
    Frame(100);
    // The last living unit in the list is the one from the final case, taken down to 0 by its
    // three casts.
    EXPECT_NEAR(Side(0)->AliveQuogs.back()->GetPhysics()->collider()->friction(), 0.0f, 1e-5f) << "it never recovers";
}

} // namespace
} // namespace Tarvik::BattleTests

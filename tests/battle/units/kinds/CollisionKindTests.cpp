// The kinds that replace the unit's collision: the glutton's meals, the spike's sticking and
// the turtle's shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KindsTestSupport.h"
#include "battle/units/kinds/GluttonQuogCollision.h"
#include "battle/units/kinds/SpikeQuogCollision.h"
#include "engine/core/Log.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik::BattleTests {
namespace {

// Tests the collision of three kinds, partly by handing contacts straight to the component and
// partly by letting units fall and touch. Gluttons are fed fake plants that record each bite, and
// the tests read back area, growth, offspring and the eating look. Spikes get handmade ground
// contacts on both sides of their delay, then a landing by free fall. The turtle test sends bigger
// units in from the top and from the side and compares what becomes of the two turtles.
class GluttonTest : public BattleTest {
protected:
    // Stands in for a plant. The object is what the glutton watches for as long as it exists, and
    // eatenAt gets one speed for each bite, so an empty list means the plant was left alone.
    struct FakePlant {
        engine::GameObject* object = nullptr;
        std::vector<float> eatenAt;
    };
    // The callback holds the plant by reference, so the FakePlant must outlive each View made from
    // it.
    static GluttonQuogCollision::Plant View(FakePlant& plant, float area) {
        return {engine::Ref<engine::Object>(plant.object), area, [&plant](float speed) { plant.eatenAt.push_back(speed); }};
    }
};

TEST_F(GluttonTest, ItsAreaIsThePolygonsBoundsAndGrowsWithIt) {
    StartQuietMatch(QuogRaceID::Glutton);
    Quog* unit = FirstUnit(0);
    auto* glutton = dynamic_cast<GluttonQuogCollision*>(unit->GetCollision());
    ASSERT_NE(glutton, nullptr);
    // Upright in free fall, so the frame of growth neither tilts it nor presses it into the
    // ground: the box around it then scales with the body.
    unit->transform().SetPosition({0, 12});
    unit->transform().SetRotation(0);
    unit->SetVelocity({});
    if (auto* body = unit->GetComponent<engine::Rigidbody2D>()) body->SetAngularVelocity(0);
    Frame();
    const auto* polygon = unit->gameObject()->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr) << "the glutton's body is a polygon";
    const engine::Vector2 size = polygon->bounds().size();
    // The area is width times height of the box around the polygon, not the polygon's own area, so
    // turning the body would change it too.
    EXPECT_FLOAT_EQ(glutton->Area(), size.x * size.y);
    EXPECT_GT(glutton->Area(), 0.5f);
    const float small = glutton->Area();
    unit->SetSizeFactor(2);
    Frame();
    // Doubling the size factor doubles both sides of the box, which makes the area 2 * 2 = 4 times
    // as large.
    EXPECT_NEAR(glutton->Area(), 4 * small, 0.05f);
    EXPECT_FLOAT_EQ(GluttonQuogCollision::AreaOf(nullptr), 0);
}

TEST_F(GluttonTest, ItEatsPlantsSmallEnoughWholeAndOnlyChewsTheOthers) {
    StartQuietMatch(QuogRaceID::Glutton);
    // The limit depends on the glutton's own area, so it is worked out from a live unit. An area
    // of 1 would give 25 / 0.6, about 41.7; the last case would then offer 45.8 and be refused.
    const float threshold = [&] {
        auto* glutton = dynamic_cast<GluttonQuogCollision*>(FirstUnit(0)->GetCollision());
        return glutton->Area() * 25 / 0.6f; // largest plant area it eats at divider 25
    }();
    // The counts follow from the curves set below. 2.4 grows 2 and breeds 1.2, rounded to 1; 3.6
    // grows 4 and breeds 1.8, rounded to 2. 0.4 is still eaten, but both its counts round to 0.
    const struct {
        float area;
        bool eaten;
        int grows;     // area, rounded
        int offspring; // area / 2, rounded
    } cases[] = {
        {2.4f, true, 2, 1}, {3.6f, true, 4, 2}, {0.4f, true, 0, 0}, {threshold * 1.1f, false, 0, 0},
    };
    float x = -15;
    for (const auto& c : cases) {
        // x moves on before it is used, so the four units stand at -9, -3, 3 and 9, and each case
        // starts with a unit that has not eaten yet.
        Quog* unit = UnitAt(0, {x += 6, 0.6f});
        auto* glutton = dynamic_cast<GluttonQuogCollision*>(unit->GetCollision());
        // The first curve returns the area itself, the second returns half of it, and 25 is the
        // divider that the limit above was worked out with.
        glutton->SetSettings({engine::Curve::Linear(0, 0, 100, 100), engine::Curve::Linear(0, 0, 100, 50), 25});
        FakePlant plant{engine::GameObject::Create("Plant"), {}};
        // Counted just before the meal, because the units and offspring of earlier cases are
        // already on this side.
        const int count = CountOf(0);
        const float size = unit->sizeFactor();
        unit->currentHP = 1;
        EXPECT_FALSE(glutton->OnPlantCollision(View(plant, c.area))) << "a glutton never grazes";
        // A plant that is eaten gets exactly one bite, at speed 2; one that is too big gets none.
        EXPECT_EQ(plant.eatenAt, c.eaten ? std::vector<float>{2} : std::vector<float>{}) << c.area;
        // Each growth step adds 0.5 to the size factor, so the plant of 3.6 with its 4 steps adds
        // 2.
        EXPECT_FLOAT_EQ(unit->sizeFactor(), size + 0.5f * static_cast<float>(c.grows)) << c.area;
        EXPECT_EQ(CountOf(0) - count, c.offspring) << c.area;
        EXPECT_FLOAT_EQ(unit->currentHP, 1) << "no health from plants";
        // The eating look starts on touch, even for the plant that is too big to eat.
        EXPECT_TRUE(glutton->isEatingAnimationPlaying());
        EXPECT_FALSE(glutton->isIdleAnimating());
        EXPECT_TRUE(glutton->isEffectPlaying());
        ASSERT_NE(glutton->mouth(), nullptr);
        EXPECT_TRUE(glutton->mouth()->activeSelf());
    }
}

TEST_F(GluttonTest, TheEatingLookLastsUntilTheLastPlantTouchedIsGone) {
    StartQuietMatch(QuogRaceID::Glutton);
    Quog* unit = FirstUnit(0);
    auto* glutton = dynamic_cast<GluttonQuogCollision*>(unit->GetCollision());
    EXPECT_TRUE(glutton->isIdleAnimating());
    ASSERT_NE(glutton->mouth(), nullptr);
    EXPECT_FALSE(glutton->mouth()->activeSelf()) << "the mouth shows only while eating";

    FakePlant first{engine::GameObject::Create("Plant"), {}};
    FakePlant last{engine::GameObject::Create("Plant"), {}};
    // An area of a million is far over the limit, so neither plant is eaten and the test alone
    // decides when each one goes.
    glutton->OnPlantCollision(View(first, 1e6f));
    glutton->OnPlantCollision(View(last, 1e6f));
    // The second touch has replaced the plant being watched, so losing the first must not end the
    // look.
    engine::Destroy(first.object);
    Frame(3);
    EXPECT_TRUE(glutton->isEatingAnimationPlaying()) << "the last plant touched is still there";
    EXPECT_EQ(glutton->eatingAnimationStarts(), 2) << "each touch restarts the clip";

    engine::Destroy(last.object);
    Frame(2);
    EXPECT_FALSE(glutton->isEatingAnimationPlaying());
    EXPECT_TRUE(glutton->isIdleAnimating());
    EXPECT_FALSE(glutton->isEffectPlaying());
    EXPECT_FALSE(glutton->mouth()->activeSelf());
}

TEST_F(GluttonTest, BadDataAndUnreadablePlantsAreLoggedAndChangeNothing) {
    StartQuietMatch(QuogRaceID::Glutton);
    Quog* unit = FirstUnit(0);
    auto* glutton = dynamic_cast<GluttonQuogCollision*>(unit->GetCollision());
    engine::LogCapture log;
    // Only the divider is replaced at once: 0 is refused and 25 stands in for it. The two curves
    // are taken as given, and their values are checked when a meal reads them.
    glutton->SetSettings({engine::Curve::Constant(1e9f), engine::Curve::Constant(-3), 0});
    EXPECT_FLOAT_EQ(glutton->settings().grassDividerToEat, 25);
    EXPECT_TRUE(log.Contains("grass divider"));
    const int count = CountOf(0);
    // The grow curve asks for a billion steps. The meal stops at kMaxStepsPerMeal, each worth 0.5
    // on top of the starting size 1.
    glutton->GluttonQuogEat(1);
    EXPECT_TRUE(log.Contains("grow curve gave"));
    EXPECT_FLOAT_EQ(unit->sizeFactor(), 1 + 0.5f * GluttonQuogCollision::kMaxStepsPerMeal);
    EXPECT_EQ(CountOf(0), count) << "a negative count gives no offspring";

    // The reader is static and so shared by all gluttons. It is saved here and put back at the
    // end, or later tests would find none.
    const auto reader = GluttonQuogCollision::s_readTree;
    GluttonQuogCollision::s_readTree = nullptr;
    EXPECT_FALSE(glutton->OnTreeCollision(80, nullptr));
    EXPECT_TRUE(log.Contains("cannot read"));
    log.Clear();
    glutton->OnTreeCollision(80, nullptr);
    EXPECT_FALSE(log.Contains("cannot read")) << "said once, not every frame of contact";
    EXPECT_TRUE(glutton->isIdleAnimating());
    GluttonQuogCollision::s_readTree = reader;
}

class SpikeTest : public BattleTest {
protected:
    // Gives null for a unit whose collision is of another kind, so it is called with units of the
    // spike side only.
    static SpikeQuogCollision* Spike(Quog* unit) { return dynamic_cast<SpikeQuogCollision*>(unit->GetCollision()); }
};

TEST_F(SpikeTest, ItSticksToTerrainOnlyOutsideItsDelayWindows) {
    StartQuietMatch(QuogRaceID::Spike, QuogRaceID::Origin);
    const float delay = [&] { return Spike(FirstUnit(0))->timeAfterSticking(); }();
    // The units below drop from 15 and must stay in the air through the window.
    ASSERT_GT(delay, 0.1f);
    ASSERT_LT(delay, 1.5f);
    // The delay in fixed steps: 0.5 seconds at 0.02 a step would be 25.
    const int window = static_cast<int>(std::lround(delay / engine::Time::kFixedDeltaTime));
    // The cases stop two steps short of the window or go one past it, and leave out the boundary
    // step itself, where rounding would decide. The last two repeat this for the window that a
    // cast opens.
    const struct {
        int stepsBefore;
        bool afterCast;
        bool sticks;
    } cases[] = {{1, false, false},          {window - 2, false, false}, {window + 1, false, true},
                 {window - 2, true, false}, {window + 1, true, true}};
    float x = -16;
    for (const auto& c : cases) {
        Quog* unit = UnitAt(0, {x += 6, 15}); // high enough not to land meanwhile
        SpikeQuogCollision* spike = Spike(unit);
        if (c.afterCast) {
            // Waits out the window from the unit's creation, so that it can stick at all. The cast
            // then frees it and starts a second window, and stepsBefore counts from there.
            Frame(window + 2);
            // The contact is made by hand, so the unit sticks in mid-air.
            spike->OnContactBegin(ContactWith(Ground()));
            ASSERT_TRUE(spike->isStickedToTerrain());
            unit->playerManager()->SetManaPoints(1e6f);
            unit->playerManager()->ActiveSpellQuogs = {engine::Ref<Quog>(unit)};
            ASSERT_TRUE(unit->playerManager()->CastSpell(SpellID::Offspring, {x, 15}, 1));
            EXPECT_FALSE(spike->isStickedToTerrain()) << "a spell frees it";
            EXPECT_FALSE(unit->GetRigidbody()->isKinematic());
        }
        Frame(c.stepsBefore);
        // The unit contact comes before the ground contact; the other way round the spike might be
        // stuck already, and this check would tell nothing about units.
        spike->OnContactBegin(ContactWith(FirstUnit(1)->gameObject()));
        EXPECT_FALSE(spike->isStickedToTerrain()) << "units are not terrain";
        spike->OnContactBegin(ContactWith(Ground()));
        EXPECT_EQ(spike->isStickedToTerrain(), c.sticks) << c.stepsBefore << (c.afterCast ? " after a cast" : "");
        EXPECT_EQ(unit->GetRigidbody()->isKinematic(), c.sticks);
    }
}

TEST_F(SpikeTest, AStuckSpikeStaysPinnedWhereItLanded) {
    StartQuietMatch(QuogRaceID::Spike, QuogRaceID::Origin);
    // Dropped from high enough to land well after its delay.
    const float delay = Spike(FirstUnit(0))->timeAfterSticking();
    // Falling for t seconds covers 0.5 * 9.81 * t * t. A delay of 0.5 gives t = 0.8 and a drop of
    // about 3.14, so the landing comes 0.3 seconds after the window closes.
    const float drop = 0.5f * 9.81f * (delay + 0.3f) * (delay + 0.3f);
    Quog* unit = UnitAt(0, {0, 1 + drop});
    SpikeQuogCollision* spike = Spike(unit);
    for (int i = 0; i < 200 && !spike->isStickedToTerrain(); ++i) Frame();
    ASSERT_TRUE(spike->isStickedToTerrain());
    EXPECT_LT(unit->transform().position().y, 1.0f) << "stuck on landing";
    const engine::Vector2 pinned = spike->stickedPosition();

    // Speed and spin are forced on after the unit has stuck. The exact comparison below then shows
    // that it is held at the stored point and does not drift.
    unit->SetVelocity({6, 6});
    unit->GetRigidbody()->SetAngularVelocity(90);
    Frame(20);
    EXPECT_EQ(unit->transform().position(), pinned);
    EXPECT_TRUE(unit->GetRigidbody()->freezeRotation());
    EXPECT_FLOAT_EQ(unit->GetRigidbody()->linearDrag(), 0);
    EXPECT_FLOAT_EQ(unit->GetRigidbody()->angularDrag(), 0);

    // A unit landing within its delay does not stick, and resting is no new contact.
    Quog* early = UnitAt(0, {6, 0.6f});
    Frame(60);
    EXPECT_FALSE(Spike(early)->isStickedToTerrain());
    EXPECT_FALSE(early->GetRigidbody()->isKinematic());
}

class TurtleTest : public BattleTest {};

TEST_F(TurtleTest, ATurtleTouchedOnItsShellIsNotEatenUntilItsHolderGrows) {
    StartQuietMatch(QuogRaceID::Turtle, QuogRaceID::Origin);
    // Both turtles are held as Refs because either may be destroyed while the frames run, and a
    // plain pointer could not tell.
    const engine::Ref<Quog> turtle(UnitAt(0, {0, 0.45f}));
    const engine::Ref<Quog> sideTurtle(UnitAt(0, {8, 0.45f}));
    Frame(10);
    Quog* onTop = UnitAt(1, {0, 2.5f});
    onTop->SetSizeFactor(1.2f);
    Quog* fromSide = UnitAt(1, {10, 0.65f});
    fromSide->SetSizeFactor(1.2f);
    for (int i = 0; i < 40; ++i) {
        // The speed is set again before each frame so that nothing slows the approach, while y is
        // kept to let the unit fall normally. At 0.02 a step, 40 frames at speed 3 cover 2.4
        // units, enough to reach the turtle 2 units away.
        fromSide->SetVelocity({-3, fromSide->GetRigidbody()->velocity().y});
        Frame();
    }
    EXPECT_FALSE(sideTurtle) << "a touch on the side breaks through";
    ASSERT_TRUE(turtle && !turtle->IsKilled()) << "the shell holds a touch on its top";
    const auto& kept = onTop->GetCollision()->contacts();
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [turtle](const engine::Ref<Quog>& q) { return q == turtle; }));

    // No frame runs between this growth and the check, so the turtle is eaten through the contact
    // that was kept, not through a new touch.
    onTop->UpgradeSize(false);
    EXPECT_TRUE(turtle->IsKilled()) << "growing past a held shell eats it";
}

} // namespace
} // namespace Tarvik::BattleTests

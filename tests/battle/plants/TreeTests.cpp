// Edible plants: units inside feed and the plant shrinks one bite per feeder per frame, an
// eaten-up plant raises TreeOrBushEaten once and goes, a glutton's whole-plant eating raises
// nothing and feeds nobody meanwhile.
#include <gtest/gtest.h>

#include "battle/visuals/VisualsTestSupport.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/BattleLayers.h"
#include "battle/plants/PlantTemplates.h"
#include "battle/plants/Tree.h"
#include "battle/units/kinds/GluttonQuogCollision.h"
#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Tarvik::BattleTests {
namespace {

class TreeTest : public VisualsTest {
protected:
    void SetUp() override {
        VisualsTest::SetUp();
        m_eaten = KEventManager::EventManager::Instance().AddListener<GameEvents::TreeOrBushEaten>(
            [this](const GameEvents::TreeOrBushEaten&) { ++eatenEvents; });
    }
    void TearDown() override {
        m_eaten.Reset();
        VisualsTest::TearDown();
    }

    // A bush standing at x on the box arena's ground, with its plant object and Tree.
    Tree* PlantBush(float x) {
        engine::GameObject* root = PlantTemplates::Build(PlantKind::Bush);
        root->transform().SetPosition({x, 0});
        plantRoot = root;
        Tree* tree = root->GetComponentInChildren<Tree>();
        return tree;
    }
    // A unit resting inside the bush; its own meter does not fill in a quiet match.
    Quog* Feeder(int side, float x) {
        Quog* unit = UnitAt(side, {x, 0.5f});
        unit->currentHP = 0;
        return unit;
    }

    int eatenEvents = 0;
    engine::Ref<engine::GameObject> plantRoot;

private:
    engine::Subscription m_eaten;
};

TEST_F(TreeTest, EachFeederGainsHealthEveryFrameAndThePlantLosesOneBitePerFeeder) {
    GameManager* match = StartQuietMatch();
    Tree* tree = PlantBush(8);
    Quog* a = Feeder(0, 7.6f);
    Quog* b = Feeder(1, 8.4f);
    Frame(2); // the trigger reports the overlaps after the first step
    ASSERT_EQ(tree->touching().size(), 2u);
    const float hpA = a->currentHP, hpB = b->currentHP;
    const float scale = tree->PlantObject().localScale().x;
    const float leaves = match->leafConsumed();
    Frame();
    const float dt = engine::Time::kFixedDeltaTime;
    EXPECT_NEAR(a->currentHP - hpA, dt * 80, 1e-4f);
    EXPECT_NEAR(b->currentHP - hpB, dt * 80, 1e-4f);
    const float bite = 0.05f * dt;
    EXPECT_NEAR(tree->PlantObject().localScale().x, scale - 2 * bite, 1e-6f);
    EXPECT_NEAR(tree->PlantObject().localScale().y, scale - 2 * bite, 1e-6f);
    EXPECT_NEAR(match->leafConsumed() - leaves, 2 * bite, 1e-6f);
    EXPECT_EQ(eatenEvents, 0);
}

TEST_F(TreeTest, NobodyFeedsWhileThePlantIsOffOrTheMatchIsPreparing) {
    GameManager* match = StartQuietMatch();
    Tree* tree = PlantBush(8);
    Quog* unit = Feeder(0, 8);
    Frame(2);
    for (int off = 0; off < 2; ++off) {
        SCOPED_TRACE(off == 0 ? "inactive" : "preparing");
        tree->Active = off != 0;
        match->SetPreparingForTests(off == 1);
        const float hp = unit->currentHP;
        const float scale = tree->PlantObject().localScale().x;
        Frame(5);
        EXPECT_FLOAT_EQ(unit->currentHP, hp);
        EXPECT_FLOAT_EQ(tree->PlantObject().localScale().x, scale);
    }
}

TEST_F(TreeTest, EatenUpPlantRaisesTheEventOnceAndIsDestroyed) {
    StartQuietMatch();
    Tree* tree = PlantBush(8);
    Feeder(0, 8);
    Frame(2);
    // Less than a bite from the end: the next bite eats it up.
    const float bite = 0.05f * engine::Time::kFixedDeltaTime;
    tree->PlantObject().SetLocalScale({Tree::kEatenScale + 0.5f * bite, Tree::kEatenScale + 0.5f * bite});
    Frame();
    EXPECT_EQ(eatenEvents, 1);
    EXPECT_FALSE(plantRoot) << "the root is gone at the end of the frame";
    Frame(5);
    EXPECT_EQ(eatenEvents, 1);
}

TEST_F(TreeTest, EatenWholeItShrinksAwayWithoutEventOrFeeding) {
    GameManager* match = StartQuietMatch();
    Tree* tree = PlantBush(8);
    Quog* unit = Feeder(0, 8);
    Frame(2);
    const float leaves = match->leafConsumed();
    const float scale = tree->PlantObject().localScale().x;
    tree->GetEaten(2);
    tree->GetEaten(2); // already under way: no second process
    const float hp = unit->currentHP;
    Frame(10);
    ASSERT_TRUE(plantRoot);
    // The first step runs at once, then one at the end of every frame.
    EXPECT_NEAR(tree->PlantObject().localScale().x, scale - 11 * 2 * engine::Time::kFixedDeltaTime, 1e-4f);
    EXPECT_FLOAT_EQ(unit->currentHP, hp);
    Frame(30);
    EXPECT_FALSE(plantRoot);
    EXPECT_EQ(eatenEvents, 0);
    EXPECT_FLOAT_EQ(match->leafConsumed(), leaves);
}

TEST_F(TreeTest, AGluttonEatsAPlantItsAreaAllowsWholeAndFeedsOnTheMeal) {
    StartQuietMatch(QuogRaceID::Glutton);
    Tree* tree = PlantBush(8);
    Quog* glutton = Feeder(0, 8);
    auto* collision = dynamic_cast<GluttonQuogCollision*>(glutton->GetCollision());
    ASSERT_NE(collision, nullptr);
    ASSERT_GT(collision->Area(), tree->Area() * GluttonQuogCollision::kPlantAreaShare /
                                     collision->settings().grassDividerToEat);
    const float size = glutton->sizeFactor();
    const int units = CountOf(0);
    engine::LogCapture log;
    Frame(2);
    EXPECT_FALSE(log.Contains("cannot read"));
    EXPECT_TRUE(tree->gettingEaten());
    EXPECT_TRUE(collision->isEatingAnimationPlaying());
    // The meal is the curves at the plant's area: some growth or some offspring.
    EXPECT_TRUE(glutton->sizeFactor() > size || CountOf(0) > units);
    Frame(60);
    EXPECT_FALSE(plantRoot) << "eaten whole";
    EXPECT_EQ(eatenEvents, 0);
    EXPECT_FALSE(collision->isEatingAnimationPlaying());
}

TEST_F(TreeTest, AreaIsTheTriggerBoundsAndLeavingUnitsStopFeeding) {
    StartQuietMatch();
    Tree* tree = PlantBush(8);
    Quog* unit = Feeder(0, 8);
    Frame(2);
    // The bush trigger is 1.7 by 0.95 at full size.
    const float scale = tree->PlantObject().localScale().x;
    EXPECT_NEAR(tree->Area(), 1.7f * 0.95f * scale * scale, 1e-3f);
    ASSERT_EQ(tree->touching().size(), 1u);
    unit->transform().SetPosition({-8, 0.5f});
    Frame(2);
    EXPECT_TRUE(tree->touching().empty());
    const float hp = unit->currentHP;
    Frame(3);
    EXPECT_FLOAT_EQ(unit->currentHP, hp);
}

TEST_F(TreeTest, ArenaDataPlacesPlantsWithTheirFootOnTheGround) {
    MatchInfo::instance().playersInfos = {Participant(0), Participant(1)};
    GameplayScene::Build([] {
        engine::GameObject* arena = ArenaTemplates::Build("Battle/Arenas/LevelOne/0");
        return arena ? arena->GetComponent<Arena>() : nullptr;
    });
    Frame();
    const std::vector<Tree*> plants = engine::FindObjectsOfType<Tree>();
    ASSERT_EQ(plants.size(), 4u);
    for (const Tree* plant : plants) {
        const engine::Vector2 foot = plant->PlantObject().parent()->position();
        const engine::LayerMask terrain = engine::PhysicsLayers::MaskOf(BattleLayers::Terrain());
        EXPECT_NE(engine::Physics2D::OverlapPoint(foot + engine::Vector2{0, -0.15f}, terrain), nullptr);
        EXPECT_EQ(engine::Physics2D::OverlapPoint(foot + engine::Vector2{0, 0.3f}, terrain), nullptr);
    }
}

} // namespace
} // namespace Tarvik::BattleTests

// Spells that act on an area: the explosion's push, the attraction's pull and freeze, and the
// fog cloud of the spell and of an infection death.
#include <gtest/gtest.h>

#include "SpellKindsSupport.h"
#include "battle/spells/kinds/AttractSpell.h"
#include "battle/spells/kinds/ExplosionSpell.h"
#include "battle/spells/kinds/FogSpell.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"

namespace Tarvik::BattleTests {
namespace {

class AreaSpellTest : public SpellKindsTest {
protected:
    // Searches the whole world, so the counts below hold only while nothing else in the scene has
    // an effector.
    static std::vector<engine::PointEffector2D*> Effectors() {
        return engine::World::Get().FindObjectsOfType<engine::PointEffector2D>();
    }
};

TEST_F(AreaSpellTest, TheExplosionPushesEveryBodyInItsCircleAwayFromTheCentre) {
    StartSpellMatch();
    // Units hang still without gravity, so any speed they show later is the work of the blast.
    NoGravity();
    const engine::Vector2 centre{0, 8};
    const float scale = 2; // the area's radius
    // Far from the centre, the caster's own selected unit: the blast ignores the targets.
    Quog* caster = UnitAt(0, {9, 8});
    // Keeps each unit with its starting offset, which later gives the direction it should have
    // been pushed in.
    struct Inside {
        Quog* unit;
        engine::Vector2 offset;
    };
    // The offsets are 1.2, about 1.27 and 1.3 long, well within the radius of 2. The third unit
    // belongs to the caster's side, which shows that the blast does not spare its own.
    const std::vector<Inside> inside = {
        {UnitAt(1, centre + engine::Vector2{1.2f, 0}), {1.2f, 0}},
        {UnitAt(1, centre + engine::Vector2{-0.9f, 0.9f}), {-0.9f, 0.9f}},
        {UnitAt(0, centre + engine::Vector2{0, -1.3f}), {0, -1.3f}},
    };
    // At a distance of 4 it is twice the radius away, so it must not move.
    Quog* outside = UnitAt(1, centre + engine::Vector2{-4, 0});
    Frame();

    ASSERT_TRUE(Cast(0, SpellID::Explosion, {caster}, centre, scale));
    const std::vector<engine::PointEffector2D*> blasts = Effectors();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->forceMagnitude(), ExplosionSpell::explosionForce);
    EXPECT_EQ(blasts[0]->transform().position(), centre);
    // The spell's radius reaches the blast as the scale of its object.
    EXPECT_EQ(blasts[0]->transform().localScale(), (engine::Vector2{scale, scale}));

    Frame(6);
    EXPECT_TRUE(Effectors().empty()) << "the blast lasts " << ExplosionSpell::explosionTime << " s";
    for (const Inside& entry : inside) {
        const engine::Vector2 v = Velocity(entry.unit);
        const engine::Vector2 away = entry.offset / entry.offset.Length();
        EXPECT_GT(v.Length(), 5) << "a push of 250 for a few steps";
        // The dot product with the outward unit vector, divided by the speed, is the cosine of the
        // angle between the two. Above 0.99 the push is less than about 8 degrees off.
        EXPECT_GT((v.x * away.x + v.y * away.y) / v.Length(), 0.99f) << "straight away from the centre";
    }
    EXPECT_LT(Velocity(outside).Length(), 1e-3f);
    EXPECT_LT(Velocity(caster).Length(), 1e-3f);

    // The push stops with the blast: nothing speeds up afterwards.
    const float after = Velocity(inside[0].unit).Length();
    Frame(5);
    EXPECT_LE(Velocity(inside[0].unit).Length(), after + 1e-3f);
}

// Sets enemies and a friend at similar distances around one target, so that only their side can
// explain why some move and others do not.
TEST_F(AreaSpellTest, AttractPinsTheTargetAndPullsOnlyTheOtherSides) {
    StartSpellMatch();
    NoGravity();
    Quog* magnet = UnitAt(0, {0, 8});
    Quog* enemyRight = UnitAt(1, {1.3f, 8});
    Quog* enemyBelow = UnitAt(1, {0, 6.8f});
    Quog* friendLeft = UnitAt(0, {-1.3f, 8});
    Quog* enemyFar = UnitAt(1, {5, 8});
    Frame();
    magnet->SetVelocity({0, 2}); // it would drift if it were not pinned

    // The null stands for a target that has gone and must be skipped. The centre at 3, 3 lies away
    // from the magnet, so a pull toward the magnet cannot come from the cast point.
    ASSERT_TRUE(Cast(0, SpellID::Attract, {magnet, nullptr}, {3, 3}));
    const std::vector<engine::PointEffector2D*> pulls = Effectors();
    ASSERT_EQ(pulls.size(), 1u) << "one per present target";
    engine::PointEffector2D* pull = pulls[0];
    // A negative magnitude makes a point effector pull instead of push.
    EXPECT_EQ(pull->forceMagnitude(), -AttractSpell::attractForce);
    // As a child of the target, the pull stays centred on the unit.
    EXPECT_EQ(pull->transform().parent(), &magnet->transform());
    // The mask lets through only the layers of the other sides, which is why the friend on the
    // left stays where it is.
    EXPECT_EQ(pull->colliderMask(), Side(0)->otherQuogsLayer());
    EXPECT_EQ(pull->gameObject()->GetComponent<engine::CircleCollider2D>()->radius(), AttractSpell::attractRadius);
    // The freeze lasts as long as the pull, so the magnet cannot wander off while it attracts.
    EXPECT_NEAR(magnet->freezingTimer(), AttractSpell::attractTime, 1e-5f);

    const float rightBefore = Position(enemyRight).x;
    const float belowBefore = Position(enemyBelow).y;
    Frame(10);
    EXPECT_LT(Velocity(enemyRight).x, -0.5f) << "pulled toward the magnet";
    // This enemy starts below the magnet, so being pulled means rising.
    EXPECT_GT(Velocity(enemyBelow).y, 0.5f);
    EXPECT_LT(Position(enemyRight).x, rightBefore);
    EXPECT_GT(Position(enemyBelow).y, belowBefore);
    EXPECT_LT(Velocity(friendLeft).Length(), 1e-3f) << "its own side is left alone";
    EXPECT_LT(Velocity(enemyFar).Length(), 1e-3f) << "outside the circle";
    EXPECT_NEAR(Position(magnet).x, 0, 1e-4f) << "pinned";
    EXPECT_NEAR(Position(magnet).y, 8, 1e-4f);

    // Ten frames have already passed, so another full duration ends well after the pull and the
    // freeze.
    Frame(static_cast<int>(AttractSpell::attractTime / engine::Time::kFixedDeltaTime));
    EXPECT_TRUE(Effectors().empty()) << "the pull lasts " << AttractSpell::attractTime << " s";
    EXPECT_LE(magnet->freezingTimer(), 0);
}

TEST_F(AreaSpellTest, AttractWithoutTargetsDoesNothing) {
    StartSpellMatch();
    // The particles are made without being started, so finding them playing later shows that the
    // spell started them.
    const Made effects = RegisterEffect(AttractSpell::kEffect, [](engine::GameObject* go) {
        engine::GameObject* child = engine::GameObject::Create("particles");
        child->transform().SetParent(&go->transform(), false);
        child->AddComponent<engine::ParticleSystem>();
    });
    AttractSpell spell;
    // A list holding only a null counts as no targets: neither a pull nor the visual effect is
    // made.
    spell.Cast({nullptr}, {0, 0}, 1, true);
    EXPECT_TRUE(Effectors().empty());
    EXPECT_TRUE(effects->empty()) << "no effect either";

    Quog* unit = UnitAt(0, {0, 8});
    // The counterpart with a real unit shows that the registered effect does appear, so its
    // absence above means something.
    spell.Cast({unit}, {1, 2}, 1, true);
    ASSERT_EQ(effects->size(), 1u);
    engine::GameObject* effect = (*effects)[0].Get();
    EXPECT_EQ(effect->transform().position(), (engine::Vector2{1, 2})) << "at the cast centre";
    EXPECT_TRUE(effect->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    Frame(static_cast<int>(AttractSpell::kEffectLifetime / engine::Time::kFixedDeltaTime) + 2);
    EXPECT_FALSE((*effects)[0]) << "removed after 4 s";
}

// Fog art whose particles start red.
void DressFog(engine::GameObject* go) {
    engine::GameObject* child = engine::GameObject::Create("particles");
    child->transform().SetParent(&go->transform(), false);
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    // Red differs from both the faint white and the default, so a test can tell whether the spell
    // recoloured the cloud.
    particles->startColor = engine::Color{1, 0, 0, 1};
    particles->Play();
}

// The cloud must still exist, so tests check the reference itself once it may have been removed.
engine::ParticleSystem* ParticlesOf(const engine::Ref<engine::GameObject>& cloud) {
    return cloud->GetComponentInChildren<engine::ParticleSystem>(true);
}

TEST_F(AreaSpellTest, FogIsFaintForTheHumanAndEndsAfterItsTime) {
    StartSpellMatch();
    const Made fog = RegisterEffect(FogSpell::kEffect, DressFog);
    Quog* unit = UnitAt(0, {10, 1});
    // Side 0 is the human and side 1 the rival. The radii 1.5 and 2 have to give clouds scaled to
    // 4.5 and 6.
    ASSERT_TRUE(Cast(0, SpellID::Fog, {unit}, {-2, 4}, 1.5f));
    ASSERT_TRUE(Cast(1, SpellID::Fog, {FirstUnit(1)}, {3, 5}, 2));
    ASSERT_EQ(fog->size(), 2u);
    const auto& made = *fog;

    const engine::Color faint{1, 1, 1, 0.2f};
    // The member a of startColor is a whole colour here, not an alpha value, so the comparison
    // covers all four channels.
    EXPECT_EQ(ParticlesOf(made[0])->startColor.a, faint) << "the human sees through its own fog";
    EXPECT_EQ(ParticlesOf(made[1])->startColor.a, (engine::Color{1, 0, 0, 1})) << "a rival's fog keeps its colour";
    EXPECT_EQ(made[0]->transform().position(), (engine::Vector2{-2, 4})) << "at the cast centre";
    EXPECT_EQ(made[0]->transform().localScale(), (engine::Vector2{4.5f, 4.5f})) << "3 × the radius";
    EXPECT_EQ(made[1]->transform().localScale(), (engine::Vector2{6, 6}));

    // Stops just short of ten seconds to see the cloud still emitting; the ten frames after that
    // carry it past the limit.
    Frame(static_cast<int>(9.9f / engine::Time::kFixedDeltaTime));
    EXPECT_TRUE(ParticlesOf(made[0])->isEmitting());
    Frame(10);
    EXPECT_FALSE(ParticlesOf(made[0])->isEmitting()) << "emission stops after 10 s";
    ASSERT_TRUE(made[0]);
    // Emission has ended but the object lingers until its last particles fade, so the removal is
    // checked separately. The two spare frames cover the rounding down.
    Frame(static_cast<int>(HaltParticleSystemAfter::kLingerSeconds / engine::Time::kFixedDeltaTime) + 2);
    EXPECT_FALSE(made[0]) << "and the cloud is removed once its particles are gone";
}

TEST_F(AreaSpellTest, FogWithoutItsArtIsStillPaidFor) {
    StartSpellMatch();
    // A template that yields null imitates missing art. The cast must still succeed and be
    // counted, with no cloud left waiting to be halted.
    engine::Resources::RegisterTemplate(FogSpell::kEffect, [] { return static_cast<engine::GameObject*>(nullptr); });
    Quog* unit = UnitAt(0, {10, 1});
    EXPECT_TRUE(Cast(0, SpellID::Fog, {unit}, {0, 4}));
    EXPECT_EQ(Side(0)->SpellsUsed, 1);
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<HaltParticleSystemAfter>().empty());
}

TEST_F(AreaSpellTest, AnInfectionDeathLeavesAShortFaintPuff) {
    // The human's units are poisonous: the rival unit that eats one dies of it.
    StartSpellMatch(QuogRaceID::Poisonous, QuogRaceID::Origin);
    const Made fog = RegisterEffect(FogSpell::kEffect, DressFog);
    Quog* victim = UnitAt(0, {0, 0.5f});
    Quog* eater = UnitAt(1, {4, 0.5f});
    // Taken while the eater is alive: the reference turns false when the unit is destroyed,
    // whereas the plain pointer could no longer be used.
    const engine::Ref<Quog> eaterRef(eater);
    // Called directly, so the units need not touch. The eater stays near x 4, where the puff is
    // expected.
    eater->ConsumeOtherQuog(victim);
    ASSERT_TRUE(eater->isInfected());
    // The duration is read from the settings, so the test keeps up if the infection is made longer
    // or shorter.
    Frame(static_cast<int>(LocalSettings::GetFloat(Keys::Game::infectionDuration) / engine::Time::kFixedDeltaTime) + 2);
    EXPECT_FALSE(eaterRef) << "dead of the infection";
    ASSERT_EQ(fog->size(), 1u);
    const auto& made = *fog;
    EXPECT_NEAR(made[0]->transform().position().x, 4, 0.1f) << "where the unit died";
    EXPECT_EQ(made[0]->transform().localScale(), (engine::Vector2{1, 1}));
    // The colour follows the side that caused the infection, not the one that died: the victim's
    // poison was the human's, so the puff is faint.
    EXPECT_EQ(ParticlesOf(made[0])->startColor.a, (engine::Color{1, 1, 1, 0.3f})) << "infected by the human";
    Frame(static_cast<int>(1.1f / engine::Time::kFixedDeltaTime));
    EXPECT_FALSE(ParticlesOf(made[0])->isEmitting()) << "a one-second puff";
}

} // namespace
} // namespace Tarvik::BattleTests

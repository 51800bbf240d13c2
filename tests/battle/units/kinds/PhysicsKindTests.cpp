// The kinds that replace the unit's physics: the ghost's void, the hover's slow fall and the
// smog unit's clouds.
#include <gtest/gtest.h>

#include <cmath>

#include "KindsTestSupport.h"
#include "battle/arena/GameLayers.h"
#include "battle/units/kinds/GhostQuogPhysics.h"
#include "battle/units/kinds/HoverQuogPhysics.h"
#include "battle/units/kinds/HoverQuogVisual.h"
#include "battle/units/kinds/SmogQuogPhysics.h"
#include "battle/visuals/EffectTemplates.h"
#include "battle/visuals/HaltParticleSystemAfter.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvik::BattleTests {
namespace {

// Checks the physics of ghosts, hover units and smog units. Rules that depend on time are tested
// by turning a setting into a number of fixed steps and running frames to just short of it and
// then just past it. Rules about contacts mostly get handmade ones passed to OnContactBegin, so
// their speed and partner are known exactly. A ghost switches between solid and void: its timer
// takes it in, and a contact or a spell brings it out.
GhostQuogPhysics* Ghost(Quog* unit) { return dynamic_cast<GhostQuogPhysics*>(unit->GetPhysics()); }

// Fills the side's mana and makes the unit its only active one, then casts at the unit's own
// position. The side's former active list is replaced, and the result tells whether the cast went
// through.
bool CastOn(Quog* unit) {
    PlayerManager* side = unit->playerManager();
    side->SetManaPoints(1e6f);
    side->ActiveSpellQuogs = {engine::Ref<Quog>(unit)};
    return side->CastSpell(SpellID::Offspring, unit->transform().position(), 1);
}

class GhostTest : public BattleTest {};

TEST_F(GhostTest, AGhostGoesIntoTheVoidAfterItsTimeAndAContactBringsItBack) {
    StartQuietMatch(QuogRaceID::Ghost, QuogRaceID::Ghost);
    Quog* unit = UnitAt(0, {0, 0.5f});
    GhostQuogPhysics* ghost = Ghost(unit);
    ASSERT_NE(ghost, nullptr);
    const float voidTime = ghost->settings().timeAfterGoingToTheVoid;
    ASSERT_GT(voidTime, 0);
    // Converts the time to frames: 3 seconds at 0.02 a step would be 150.
    const int steps = static_cast<int>(std::lround(voidTime / engine::Time::kFixedDeltaTime));

    // Runs to five steps short of the time, and the seven frames further down end two steps past
    // it. With 150 steps that is 145 and then 152, which leaves room for rounding.
    Frame(steps - 5);
    EXPECT_FALSE(ghost->isInTheVoid()) << "resting on the ground is no new contact";
    EXPECT_EQ(unit->gameObject()->layer(), GameLayers::QuogPlayer(0)) << "a ghost starts on its side's layer";
    Frame(7);
    ASSERT_TRUE(ghost->isInTheVoid());
    EXPECT_EQ(unit->gameObject()->layer(), GameLayers::Layer("GhostQuog"));
    Frame(20);
    EXPECT_TRUE(ghost->isInTheVoid()) << "the ground it lies on is no new contact either";

    // Another ghost's touch brings it back only while every contact turns it opaque.
    Quog* other = UnitAt(1, {10, 0.5f});
    // False has to come first: that contact leaves the ghost in the void, so the pass with true
    // starts from the same state. In the other order it would have to be sent back in between.
    for (bool turnOpaque : {false, true}) {
        GhostQuogPhysics::Settings settings = ghost->settings();
        settings.turnOpaqueOnAllCollisions = turnOpaque;
        ghost->SetSettings(settings);
        ghost->OnContactBegin(ContactWith(other->gameObject()));
        EXPECT_EQ(ghost->isInTheVoid(), !turnOpaque) << "turnOpaqueOnAllCollisions " << turnOpaque;
    }
    EXPECT_EQ(unit->gameObject()->layer(), GameLayers::GhostQuogOpaque(0));
    // A restart puts the timer back to the full void time, not to zero.
    EXPECT_FLOAT_EQ(ghost->lastTimeCollision(), voidTime) << "leaving restarts the timer";

    // Anything that is not a ghost brings it back whatever the setting.
    GhostQuogPhysics::Settings settings = ghost->settings();
    settings.turnOpaqueOnAllCollisions = false;
    ghost->SetSettings(settings);
    // The loop above left the ghost solid, so it is sent back by hand before the ground touches
    // it.
    ghost->EnterTheVoid();
    ghost->OnContactBegin(ContactWith(Ground()));
    EXPECT_FALSE(ghost->isInTheVoid());

    // A second leave changes nothing and does not restart the timer.
    unit->QuogFixedStep();
    // The step just run has moved the timer off its full value, so a restart by the next call
    // would show.
    const float timer = ghost->lastTimeCollision();
    ghost->LeaveTheVoid();
    EXPECT_FLOAT_EQ(ghost->lastTimeCollision(), timer);
}

TEST_F(GhostTest, InTheVoidAGhostIsPassedThroughUntilASpellBringsItBack) {
    StartQuietMatch(QuogRaceID::Ghost, QuogRaceID::Origin);
    Quog* unit = UnitAt(0, {0, 0.5f});
    Frame(2);
    Ghost(unit)->EnterTheVoid();
    Quog* enemy = UnitAt(1, {0, 3});
    enemy->SetSizeFactor(2);
    // Taken before the frames run, since the enemy could destroy the ghost. The check looks at
    // this Ref first and uses the plain pointer only if it still holds.
    const engine::Ref<Quog> alive(unit);
    Frame(60);
    ASSERT_TRUE(alive && !unit->IsKilled()) << "the enemy fell through the ghost";
    EXPECT_LT(std::abs(enemy->transform().position().y - unit->transform().position().y), 1.2f)
        << "both lie on the ground, overlapping";
    EXPECT_TRUE(Ghost(unit)->isInTheVoid());

    ASSERT_TRUE(CastOn(unit));
    EXPECT_FALSE(Ghost(unit)->isInTheVoid()) << "a spell brings it back";
    const engine::Ref<Quog> ghost(unit);
    // The two already overlap, so a couple of frames are enough for them to meet. An emptied Ref
    // counts as killed too.
    Frame(2);
    EXPECT_TRUE(!ghost || ghost->IsKilled()) << "opaque again, it meets the bigger enemy";
}

TEST_F(GhostTest, ItsSpritesAndAlphaFadeWithTheVoid) {
    StartQuietMatch(QuogRaceID::Ghost);
    Quog* unit = UnitAt(0, {0, 0.5f});
    engine::GameObject* art = engine::GameObject::Create("Art");
    art->transform().SetParent(&unit->transform(), false);
    auto* sprite = art->AddComponent<engine::SpriteRenderer>();
    // Three different colour parts and a full alpha make it visible if the fade touched more than
    // the alpha.
    sprite->SetColor({0.2f, 0.4f, 0.6f, 1});
    GhostQuogPhysics* ghost = Ghost(unit);
    Frame();
    const float low = ghost->settings().alpha;
    const float time = ghost->settings().timeFading;
    ASSERT_GT(time, 0);
    const int frames = static_cast<int>(std::lround(time / engine::Time::kFixedDeltaTime));

    ghost->EnterTheVoid();
    EXPECT_FLOAT_EQ(ghost->alpha(), 1);
    Frame(frames / 2);
    // The fade is linear, so half the time gives the middle value: with a target of 0.2 that is (1
    // + 0.2) / 2 = 0.6. The tolerance also covers an odd frame count, which the division rounds
    // down.
    EXPECT_NEAR(ghost->alpha(), (1 + low) / 2, 0.03f);
    EXPECT_NEAR(sprite->color().a, (1 + low) / 2, 0.03f);
    Frame(frames);
    // The change in one frame. Going from 1 to 0.2 in 0.5 seconds at 0.02 a step gives 0.8 / 0.5 *
    // 0.02 = 0.032, which is how far the alpha may end up past its target.
    const float step = (1 - low) / time * engine::Time::kFixedDeltaTime;
    EXPECT_NEAR(ghost->alpha(), low, step + 1e-4f) << "may pass the target by one frame";
    EXPECT_NEAR(sprite->color().a, low, step + 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color().r, 0.2f) << "only the alpha fades";
    const float settled = ghost->alpha();
    Frame(5);
    EXPECT_FLOAT_EQ(ghost->alpha(), settled) << "the fade has ended";

    ghost->LeaveTheVoid();
    Frame(frames + 2);
    EXPECT_NEAR(ghost->alpha(), 1, step + 1e-4f);
    EXPECT_NEAR(sprite->color().a, 1, step + 1e-4f);

    // A fade of no length is a cut; a negative length is bad data.
    GhostQuogPhysics::Settings cut = ghost->settings();
    cut.timeFading = 0;
    ghost->SetSettings(cut);
    ghost->EnterTheVoid();
    // No frame runs after EnterTheVoid, so with a fade time of zero the alpha and the sprite must
    // be at the target at once, without the overshoot allowed above.
    EXPECT_FLOAT_EQ(ghost->alpha(), low);
    EXPECT_FLOAT_EQ(sprite->color().a, low);
    engine::LogCapture log;
    cut.timeFading = -1;
    cut.timeAfterGoingToTheVoid = 0;
    // Zero was accepted as a fade time but is refused as the time before the void. Both bad values
    // are logged and replaced by positive ones.
    ghost->SetSettings(cut);
    EXPECT_GT(ghost->settings().timeFading, 0);
    EXPECT_GT(ghost->settings().timeAfterGoingToTheVoid, 0);
    EXPECT_TRUE(log.Contains("fade time"));
    EXPECT_TRUE(log.Contains("time before the void"));
}

TEST_F(GhostTest, GhostAndSmogContactsDoNotEndAJumpsPush) {
    for (QuogRaceID race : {QuogRaceID::Ghost, QuogRaceID::Smog, QuogRaceID::Origin}) {
        // Each race needs a match of its own, so the fixture's setup and teardown are called by
        // hand around each pass.
        SetUp();
        StartQuietMatch(race);
        Quog* unit = UnitAt(0, {0, 3});
        Frame();
        // The flag is set by hand and the contact handed over directly, with no frame between, so
        // only OnContactBegin can clear it. Origin is the control: the same contact does end a
        // plain unit's push.
        unit->GetPhysics()->isJumping = true;
        unit->GetPhysics()->OnContactBegin(ContactWith(Ground(), {0, 0.5f}));
        EXPECT_EQ(unit->GetPhysics()->isJumping, race != QuogRaceID::Origin) << engine::EnumName(race);
        TearDown();
    }
}

class HoverTest : public BattleTest {};

TEST_F(HoverTest, AHoverUnitSinksSlowlyAndRightsItselfButRisesFreely) {
    StartQuietMatch(QuogRaceID::Hover, QuogRaceID::Origin);
    Quog* hover = UnitAt(0, {-5, 15});
    Quog* plain = UnitAt(1, {5, 15});
    // The speed gravity adds in one fixed step, about 0.196 at 0.02 a step. The velocity read
    // after a frame may be over the limit by this much.
    const float gravityStep = 9.81f * engine::Time::kFixedDeltaTime;
    for (int i = 0; i < 50; ++i) {
        Frame();
        EXPECT_GE(hover->GetRigidbody()->velocity().y, -HoverQuogPhysics::kMaxFallSpeed - gravityStep - 1e-3f) << i;
    }
    // At the top speed of 1 plus one step of gravity, 50 steps of 0.02 sink at most about 1.2
    // units. Free fall would cover about 4.9 in the same time.
    EXPECT_GT(hover->transform().position().y, 15 - 1.25f) << "about one unit in one second";
    EXPECT_LT(plain->transform().position().y, 12) << "a plain unit falls freely";

    auto* physics = hover->GetPhysics();
    hover->transform().SetRotation(90);
    hover->SetVelocity({0.5f, -3});
    // The step is called on its own from here on, so gravity adds nothing and the velocities can
    // be compared exactly.
    physics->PhysicsFixedStep();
    EXPECT_EQ(hover->GetRigidbody()->velocity(), (engine::Vector2{0.5f, -1}));
    // One step takes off 7 * 0.02 = 0.14 of the angle, so 90 becomes 77.4.
    EXPECT_NEAR(hover->transform().rotation(), 90 * (1 - 7 * engine::Time::kFixedDeltaTime), 1e-3f);
    hover->transform().SetRotation(350); // the short way round is up through 360
    hover->SetVelocity({0.5f, -3});
    physics->PhysicsFixedStep();
    // The remainder maps the angle to between -180 and 180, so 350 reads as -10 and one step
    // should give -8.6. Turning the long way would give 301, which reads as -59.
    EXPECT_NEAR(std::remainder(hover->transform().rotation(), 360.0f), -10 * (1 - 7 * engine::Time::kFixedDeltaTime), 1e-3f);

    hover->transform().SetRotation(45);
    hover->SetVelocity({0.5f, 6});
    physics->PhysicsFixedStep();
    EXPECT_EQ(hover->GetRigidbody()->velocity(), (engine::Vector2{0.5f, 6})) << "rising is not limited";
    // While the unit rises it is not righted either, so 45 degrees stays as it is.
    EXPECT_FLOAT_EQ(hover->transform().rotation(), 45);
}

TEST_F(HoverTest, TheFlyingClipFollowsTheVerticalSpeed) {
    StartQuietMatch(QuogRaceID::Hover);
    Quog* unit = UnitAt(0, {0, 10});
    auto* visual = dynamic_cast<HoverQuogVisual*>(unit->GetVisual());
    ASSERT_NE(visual, nullptr);
    // The rows run in order on one unit, each from the state the last one left. That is why 0
    // plays neither clip at first but plays the stop clip after a flight. Upward, 0.3 still flies
    // and 0.25 already stops.
    const struct {
        float vy;
        bool fly;
        bool stop;
    } cases[] = {{0, false, false}, {-0.5f, true, false}, {0.3f, true, false},
                 {0.25f, false, true}, {0.1f, false, true}, {-2, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        unit->SetVelocity({0, c.vy});
        // Called directly after the speed is set, so no frame can change the speed through gravity
        // first.
        visual->VisualUpdate();
        EXPECT_EQ(visual->IsPlaying(HoverQuogVisual::FlyAnimationName), c.fly) << c.vy;
        EXPECT_EQ(visual->IsPlaying(HoverQuogVisual::StopFlyAnimationName), c.stop) << c.vy;
    }
    // The flying clip has layer 2, and the idle clip goes on playing beside it.
    EXPECT_TRUE(visual->isIdleAnimating());
    EXPECT_EQ(visual->LayerOf(HoverQuogVisual::FlyAnimationName), 2);
}

class SmogTest : public BattleTest {};

// A smog cloud is a fog effect with its stop timer.
std::vector<engine::GameObject*> FogClouds() {
    std::vector<engine::GameObject*> clouds;
    for (HaltParticleSystemAfter* timer : engine::FindObjectsOfType<HaltParticleSystemAfter>())
        clouds.push_back(timer->gameObject());
    return clouds;
}

TEST_F(SmogTest, AHardKnockLeavesACloudAsBigAsTheKnockWasFast) {
    StartQuietMatch(QuogRaceID::Smog);
    EffectTemplates::RegisterAll();
    Quog* unit = UnitAt(0, {0, 0.5f});
    auto* smog = dynamic_cast<SmogQuogPhysics*>(unit->GetPhysics());
    ASSERT_NE(smog, nullptr);
    Frame(50); // the first units land from their spots: their clouds come and go first
    Frame(static_cast<int>((SmogQuogPhysics::kFogLifetime + HaltParticleSystemAfter::kLingerSeconds) /
                           engine::Time::kFixedDeltaTime) + 2);
    const float least = smog->minCollision();
    ASSERT_GT(least, 0);
    const std::size_t before = FogClouds().size();

    smog->OnContactBegin(ContactWith(Ground(), {0, least * 0.9f}));
    smog->OnContactBegin(ContactWith(Ground(), {0, least}));
    EXPECT_EQ(FogClouds().size(), before) << "only faster than the least speed";

    // A vector of length 5, so the knock below has 2.5 times the least speed. With a least speed
    // of 2 that is (3, 4) at speed 5, and the cloud's scale is kFogScale * 5.
    const engine::Vector2 knock{3, 4};
    smog->OnContactBegin(ContactWith(Ground(), knock * (least / 2)));
    ASSERT_EQ(FogClouds().size(), before + 1);
    const engine::Ref<engine::GameObject> cloud(FogClouds().back());
    const float size = SmogQuogPhysics::kFogScale * 5 * least / 2;
    EXPECT_EQ(cloud->transform().localScale(), (engine::Vector2{size, size}));
    auto* particles = cloud->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->startColor.a.a, SmogQuogPhysics::kFogPlayerAlpha) << "always the human's faint tint";
    EXPECT_EQ(cloud->transform().position(), unit->transform().position());

    // Stops five steps before the lifetime is over; the ten frames after that end five steps past
    // it.
    Frame(static_cast<int>(SmogQuogPhysics::kFogLifetime / engine::Time::kFixedDeltaTime) - 5);
    EXPECT_TRUE(particles->isEmitting());
    Frame(10);
    EXPECT_FALSE(particles->isEmitting()) << "it stops after its lifetime";
    Frame(static_cast<int>(HaltParticleSystemAfter::kLingerSeconds / engine::Time::kFixedDeltaTime) + 2);
    EXPECT_FALSE(cloud) << "and goes once its particles are gone";

    // Without its fog object a smog unit makes no cloud.
    engine::Destroy(smog->fogSpell()->gameObject());
    // Lets the destruction take effect before the next knock.
    Frame();
    // This knock has five times the least speed, so it is the absent fog object that prevents the
    // cloud, not a weak hit.
    smog->OnContactBegin(ContactWith(Ground(), knock * least));
    EXPECT_EQ(FogClouds().size(), before);
}

TEST_F(SmogTest, LandingFromAHeightMakesFog) {
    StartQuietMatch(QuogRaceID::Smog);
    EffectTemplates::RegisterAll();
    Quog* unit = UnitAt(0, {0, 6});
    const engine::GameObject* cloud = nullptr;
    for (int i = 0; i < 80 && !cloud; ++i) {
        Frame();
        // The units placed at the start make clouds as well when they land, so only a cloud within
        // 0.2 sideways of this unit counts.
        for (const engine::GameObject* c : FogClouds())
            if (std::abs(c->transform().position().x - unit->transform().position().x) < 0.2f) cloud = c;
    }
    ASSERT_NE(cloud, nullptr) << "a cloud where it landed";
    // The scale grows with the speed of the knock, so this asks for a landing faster than 5.
    // Falling freely for 5.5 units ends at about 10.4.
    EXPECT_GT(cloud->transform().localScale().x, SmogQuogPhysics::kFogScale * 5) << "a fall of several units is a hard knock";
}

} // namespace
} // namespace Tarvik::BattleTests

/*
 * Steps a particle system through known amounts of time and checks what comes out: how many
 * particles live, when a play ends, and how shapes, curves, gravity and simulation space shape
 * each particle. The fixture owns a fresh world with one quiet emitter, and a test changes only
 * the settings it needs before Play. Most tests call Simulate directly for exact steps; two go
 * through the world's Frame to check the path by which the game updates the system. The expected
 * numbers rest on one rule: a new particle has age 0 at the end of the step that emits it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting both before and after a test keeps objects from leaking into the next one.
        // Tests that create further objects leave them to TearDown.
        World::Reset();
        object = GameObject::Create("effect");
        system = object->AddComponent<ParticleSystem>();
        // A lifetime far longer than any run means nothing expires, so a plain count equals the
        // number emitted. Speed 0 and a point shape likewise keep motion out of tests that do not
        // ask for it.
        system->startLifetime = 100;
        system->startSpeed = 0;
        system->shape.type = ParticleShapeType::Point;
    }
    void TearDown() override { World::Reset(); }
    void Run(float seconds, float step = kFrame) {
        // Rounded, not truncated: the float quotient can land just under a whole number, and a
        // cast alone would then drop a step. 0.25 s at 1/60 gives 15 steps.
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) system->Simulate(step);
    }

    GameObject* object = nullptr;
    ParticleSystem* system = nullptr;
};

// A busy effect where every start value is random.
void MakeRandomEffect(ParticleSystem& s, uint64_t seed) {
    // The seed goes in before Play, so two systems given the same seed draw the same start values
    // in the same order.
    s.SetRandomSeed(seed);
    s.rateOverTime = 50;
    s.startLifetime = {0.5f, 1.5f};
    s.startSpeed = {1, 4};
    s.startSize = {0.1f, 0.3f};
    s.startRotation = {0, 360};
    s.startColor = ColorRange({1, 0, 0, 1}, {0, 0, 1, 1});
    s.shape = {ParticleShapeType::Cone, 0.5f, 30};
    s.gravityModifier = 0.5f;
}

std::vector<float> Fingerprint(const ParticleSystem& s) {
    std::vector<float> out;
    for (const Particle& p : s.particles()) {
        // Green and alpha are left out because both ends of the random colour range have green 0
        // and alpha 1, so they could not tell two runs apart.
        out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.size, p.rotation, p.color.r, p.color.b, p.lifetime});
    }
    return out;
}
} // namespace

TEST_F(ParticleTest, CountFollowsRateTimesTimePlusBursts) {
    struct Case {
        const char* label;
        float rate;
        float duration;
        bool looping;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    // Bursts count from the start of a cycle, and a burst due exactly when the run ends has not
    // fired yet. "Repeat each loop" over 2.5 s fires the burst of 2 at 0, 1 and 2 s and the burst
    // of 1 at 0.5 and 1.5 s: 6 + 2 = 8. "One cycle only" gives 4 × 1 s + 1 + 1 = 6, however long
    // it runs on.
    const std::vector<Case> cases = {
        {"rate only", 10, 5, true, {}, 1.0f, 10},
        {"fractional rate", 7.5f, 5, true, {}, 2.0f, 15},
        {"bursts in the first cycle", 10, 5, true, {{0, 5}, {0.5f, 3}}, 1.0f, 18},
        {"bursts before their time", 0, 5, true, {{0, 5}, {0.5f, 3}}, 0.4f, 5},
        {"bursts repeat each loop", 0, 1, true, {{0, 2}, {0.5f, 1}}, 2.5f, 8},
        {"one cycle only", 4, 1, false, {{0, 1}, {0.9f, 1}}, 3.0f, 6},
        {"a burst at the duration never comes", 0, 1, false, {{1, 5}}, 2.0f, 0},
    };
    for (const auto& c : cases) {
        // All cases share one system, and Play on a system that still emits does not restart its
        // cycle. Without this stop, a looping case would carry its particles and its clock into
        // the next.
        system->Stop(ParticleStopBehavior::StopEmittingAndClear);
        system->rateOverTime = c.rate;
        system->duration = c.duration;
        system->looping = c.looping;
        system->bursts = c.bursts;
        system->Play();
        Run(c.seconds);
        EXPECT_EQ(system->particleCount(), c.expected) << c.label;
    }
}

TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
    system->maxParticles = 12;
    system->rateOverTime = 100;
    // The burst alone asks for 50 and the rate keeps asking for more. Nothing dies within the
    // second, so the count has to sit exactly at the cap.
    system->bursts = {{0, 50}};
    system->Play();
    Run(1);
    EXPECT_EQ(system->particleCount(), 12);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    system->rateOverTime = 0;
    system->startLifetime = 0.5f;
    system->bursts = {{0, 4}};
    system->Play();
    Run(0.25f);
    EXPECT_EQ(system->particleCount(), 4);
    // 15 steps have run but the particle aged in only 14 of them: 14/60 s over a lifetime of 0.5 s
    // is 0.4667, which is 0.5 minus two frames.
    EXPECT_NEAR(system->particles()[0].NormalizedAge(), 0.5f - kFrame * 2, 1e-3f); // emitted in the first step
    // Brings the age to 26/60 = 0.433 s, just short of the lifetime; the six steps after that take
    // it to 32/60 = 0.533 s, past it.
    Run(0.2f);
    EXPECT_EQ(system->particleCount(), 4);
    Run(0.1f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying()); // looping: still emitting, only nothing to emit
}

TEST_F(ParticleTest, StopEmittingKeepsLiveParticlesWhileClearRemovesThem) {
    int stops = 0;
    system->stopAction = [&](ParticleSystem&) { ++stops; };
    system->startLifetime = 1;
    system->Play();
    Run(0.5f);
    const int live = system->particleCount();
    ASSERT_GT(live, 0);

    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    // The oldest particle is at most 0.7 s old here, below its lifetime of 1 s, so a changed count
    // could only come from emission or from a wrong removal.
    Run(0.2f);
    EXPECT_EQ(system->particleCount(), live); // none added, none expired yet
    // The last particles are emitted just before 0.5 s and expire by about 1.5 s; this run reaches
    // 1.7 s. Playing ends, and the stop action fires, only once they are gone.
    Run(1);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(stops, 1);
    // Idle steps after the end must not fire the stop action again.
    Run(1);
    EXPECT_EQ(stops, 1);

    system->Play();
    Run(0.5f);
    system->Clear(); // still emitting after a clear
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isEmitting());
    Run(0.5f);
    EXPECT_GT(system->particleCount(), 0);
    // Clearing leaves nothing to wait for, so the play ends and the stop action fires inside this
    // call, without another step.
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, NonLoopingPlayEndsAfterItsLastParticleAndReplaysCleanly) {
    int stops = 0;
    system->stopAction = [&](ParticleSystem&) { ++stops; };
    system->duration = 0.5f;
    system->looping = false;
    system->rateOverTime = 0;
    system->startLifetime = 0.3f;
    system->bursts = {{0, 3}};
    // The second pass checks that a finished system starts over from time 0: the burst at 0 has to
    // fire again, and the stop action once more.
    for (int play = 1; play <= 2; ++play) {
        system->Play();
        Run(0.1f);
        EXPECT_EQ(system->particleCount(), 3) << "play " << play;
        // Reaches 0.6 s. The particles are gone at about 0.3 s but the cycle lasts 0.5 s, so the
        // end needs both the cycle over and no particle left.
        Run(0.5f);
        EXPECT_FALSE(system->isEmitting()) << "play " << play;
        EXPECT_FALSE(system->isPlaying()) << "play " << play;
        EXPECT_EQ(stops, play);
    }
}

TEST_F(ParticleTest, PlayWhileEmittingDoesNotRestartTheCycle) {
    system->rateOverTime = 0;
    system->bursts = {{0, 1}};
    system->Play();
    Run(0.5f);
    // A restart here would fire the burst at 0 a second time and leave the clock at 0.5 s instead
    // of 1 s.
    system->Play();
    Run(0.5f);
    EXPECT_EQ(system->particleCount(), 1);
    EXPECT_NEAR(system->time(), 1.0f, 1e-4f);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndOtherSeedsDiffer) {
    auto* twin = GameObject::Create("twin")->AddComponent<ParticleSystem>();
    auto* other = GameObject::Create("other")->AddComponent<ParticleSystem>();
    MakeRandomEffect(*system, 1234);
    MakeRandomEffect(*twin, 1234);
    MakeRandomEffect(*other, 99);
    for (ParticleSystem* s : {system, twin, other}) {
        s->Play();
        for (int i = 0; i < 90; ++i) s->Simulate(kFrame);
    }
    ASSERT_GT(system->particleCount(), 30);
    // An exact comparison of floats is intended: equal seeds must give the same draws and the same
    // arithmetic, in the same particle order.
    EXPECT_EQ(Fingerprint(*system), Fingerprint(*twin));
    EXPECT_NE(Fingerprint(*system), Fingerprint(*other));
}

TEST_F(ParticleTest, NeverDrawsFromTheSharedGenerator) {
    // Two draws before the effect and two after must match four uninterrupted draws from the same
    // seed. A single draw by the particle system would shift the third value.
    Random::Seed(77);
    std::vector<uint64_t> drawn = {Random::NextBits(), Random::NextBits()};
    MakeRandomEffect(*system, 5);
    system->Play();
    for (int i = 0; i < 120; ++i) World::Get().Frame(kFrame); // through Update as in the game
    ASSERT_GT(system->particleCount(), 0);
    drawn.push_back(Random::NextBits());
    drawn.push_back(Random::NextBits());

    Random::Seed(77);
    std::vector<uint64_t> fresh;
    for (int i = 0; i < 4; ++i) fresh.push_back(Random::NextBits());
    EXPECT_EQ(drawn, fresh);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLifetimeCurves) {
    system->rateOverTime = 0;
    system->bursts = {{0, 1}};
    system->startLifetime = 1;
    system->startSize = 2;
    system->startColor = Color{1, 0.5f, 1, 1};
    system->colorOverLifetime = Gradient({{{1, 1, 1}, 0}, {{0, 1, 0}, 1}}, {{1, 0}, {0, 1}});
    system->sizeOverLifetime = Curve::Linear(0, 1, 1, 0);
    system->Play();
    // This step only emits; the particle does not age in it. The next step of 0.5 s therefore puts
    // it exactly halfway through its lifetime, whatever the length of this one.
    system->Simulate(0.01f); // emitted at age 0
    system->Simulate(0.5f);
    ASSERT_EQ(system->particleCount(), 1);
    const Particle& p = system->particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-5f);
    // Start size 2 times the curve's value of 0.5 at half life.
    EXPECT_NEAR(p.size, 1.0f, 1e-5f);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-5f);   // 1 × 0.5
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);   // 0.5 × 1
    EXPECT_NEAR(p.color.b, 0.5f, 1e-5f);   // 1 × 0.5
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    // The start colour stays as emitted and the curves are applied to it afresh; writing the
    // result back would compound the fade from step to step.
    EXPECT_EQ(p.startColor, (Color{1, 0.5f, 1, 1}));
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    system->rateOverTime = 0;
    system->startSpeed = 2;
    system->bursts = {{0, 40}};

    // Radius 3 and angle 45 are set on purpose: a point has to ignore both, start at the origin
    // and aim along +y.
    system->shape = {ParticleShapeType::Point, 3, 45};
    system->Play();
    system->Simulate(0.001f);
    ASSERT_EQ(system->particleCount(), 40);
    for (const Particle& p : system->particles()) {
        EXPECT_EQ(p.position, (Vector2{0, 0}));
        EXPECT_EQ(p.velocity, (Vector2{0, 2}));
    }

    // The burst sits at time 0, so the system must be stopped before Play can fire it again with
    // the new shape.
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    system->shape = {ParticleShapeType::Circle, 3, 0};
    system->Play();
    system->Simulate(0.001f);
    ASSERT_EQ(system->particleCount(), 40);
    for (const Particle& p : system->particles()) {
        EXPECT_LE(p.position.Length(), 3.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
        EXPECT_NEAR(Vector2::Cross(p.position, p.velocity), 0.0f, 1e-4f); // outward from the centre
    }

    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    system->shape = {ParticleShapeType::Cone, 1, 30};
    system->Play();
    system->Simulate(0.001f);
    bool left = false, right = false;
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.y, 0.0f, 1e-6f);
        EXPECT_LE(std::fabs(p.position.x), 1.0f);
        // x comes first in atan2, so the angle is measured from +y, the cone's axis, and grows
        // toward +x.
        const float tilt = std::atan2(p.velocity.x, p.velocity.y) * 180 / 3.14159265f;
        EXPECT_LE(std::fabs(tilt), 30.0f + 1e-3f);
        // The cone has radius 1, so x is also the fraction of the full 30 degrees: a particle at x
        // = 0.5 leaves at 15 degrees.
        EXPECT_NEAR(tilt, p.position.x * 30, 1e-2f); // more tilt nearer the ends
        left |= p.position.x < 0;
        right |= p.position.x > 0;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(ParticleTest, GravityPullsDownInTheWorldWhateverTheEmitterRotation) {
    // With the emitter turned a quarter, gravity applied along its own axes would show up in the
    // world's x velocity. The start speed is 0, so nothing else moves the particle.
    object->transform().SetLocalRotation(90);
    system->gravityModifier = 1;
    system->rateOverTime = 0;
    system->bursts = {{0, 1}};
    system->Play();
    system->Simulate(0.001f);
    system->Simulate(1);
    const Particle world = system->ToWorld(system->particles()[0]);
    EXPECT_NEAR(world.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereEmittedAndLocalOnesFollow) {
    object->transform().SetLocalPosition({5, 1});
    object->transform().SetLocalScale({2, 2});
    system->rateOverTime = 0;
    system->bursts = {{0, 1}};
    system->startSize = 0.5f;

    system->simulationSpace = ParticleSimulationSpace::World;
    system->Play();
    system->Simulate(0.001f);
    // Moving the emitter after the emission tells the two spaces apart: a world particle ignores
    // the move, a local one goes along.
    object->transform().SetLocalPosition({-3, 0});
    system->Simulate(0.1f);
    EXPECT_EQ(system->particles()[0].position, (Vector2{5, 1}));
    EXPECT_FLOAT_EQ(system->particles()[0].size, 1.0f); // scaled with the emitter when emitted

    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    system->simulationSpace = ParticleSimulationSpace::Local;
    system->Play();
    system->Simulate(0.001f);
    EXPECT_EQ(system->particles()[0].position, (Vector2{0, 0}));
    object->transform().SetLocalPosition({8, 2});
    // Locally the particle is still at the origin with size 0.5; ToWorld applies the emitter's
    // present position and scale, giving {8, 2} and 0.5 × 2 = 1.
    const Particle world = system->ToWorld(system->particles()[0]);
    EXPECT_EQ(world.position, (Vector2{8, 2}));
    EXPECT_FLOAT_EQ(world.size, 1.0f);
}

// Stopped, a system is passed by in the world's frames; playing (also when its stop action
// plays it again) it advances through them.
TEST_F(ParticleTest, TheWorldsFramesAdvanceItOnlyWhilePlaying) {
    system->duration = 0.2f;
    system->looping = false;
    system->rateOverTime = 0;
    system->startLifetime = 0.1f;
    system->bursts = {{0, 2}};
    int plays = 0;
    // Playing again from inside the stop action is allowed. The counter limits it to one replay,
    // otherwise the system would restart at every end.
    system->stopAction = [&](ParticleSystem& s) {
        if (++plays < 2) s.Play();
    };
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    };
    frames(3);
    EXPECT_FLOAT_EQ(system->time(), 0) << "not played yet";
    system->Play();
    frames(3);
    EXPECT_EQ(system->particleCount(), 2);
    EXPECT_GT(system->time(), 0);
    // The cycle of 0.2 s is about 12 frames, so 15 frames in total end the first play and leave
    // the second one a few frames old.
    frames(12); // the first play ends; its stop action plays again
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(system->isPlaying());
    frames(30);
    EXPECT_EQ(plays, 2);
    EXPECT_FALSE(system->isPlaying());
    const float stoppedAt = system->time();
    frames(5);
    EXPECT_FLOAT_EQ(system->time(), stoppedAt);
    // The system has to rejoin the world's updates after having dropped out of them.
    system->Play();
    frames(2);
    EXPECT_EQ(system->particleCount(), 2) << "played again after a stop";
}

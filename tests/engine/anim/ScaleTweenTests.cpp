/*
 * Plays scale tweens on an object and checks its scale at chosen moments. Play starts a tween and
 * Advance moves it on by hand, except in the last test, where a World frame does so. A pulse
 * multiplies the scale the object had at rest and has to give that scale back however it ends: by
 * finishing, by Stop or by the object being disabled.
 */
#include <gtest/gtest.h>

#include "engine/anim/ScaleTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class ScaleTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        object = GameObject::Create("button");
        // A rest scale other than 1 shows that the pulse multiplies: its peak of 1.2 gives 2.4
        // here, not 1.2.
        object->transform().SetLocalScale({2, 2});
    }
    void TearDown() override { World::Reset(); }
    GameObject* object = nullptr;
    Vector2 Scale() const { return object->transform().localScale(); }
};
} // namespace

TEST_F(ScaleTweenTest, PulseScalesFromTheRestScaleAndReturnsToIt) {
    auto* tween = object->AddComponent<ScaleTween>(ScaleTweenMode::Pulse);
    int completions = 0;
    tween->onComplete = [&] { ++completions; };
    tween->Play();
    tween->Advance(0.15f);
    EXPECT_NEAR(Scale().x, 2.4f, 1e-4f); // the default pulse peaks at 1.2
    // At 0.25 s the pulse is on its way back but not finished; the next step goes past its end.
    tween->Advance(0.1f);
    EXPECT_GT(Scale().x, 2.0f);
    tween->Advance(0.1f);
    EXPECT_EQ(Scale(), (Vector2{2, 2}));
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(completions, 1);
    // A finished tween ignores further time, so the callback does not run again.
    tween->Advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScaleTweenTest, ReplayDuringAPulseKeepsTheFirstRestScale) {
    auto* tween = object->AddComponent<ScaleTween>(ScaleTweenMode::Pulse);
    tween->Play();
    tween->Advance(0.15f);
    tween->Play(); // the object is at 2.4 now; it must not become the new rest
    tween->Advance(0.15f);
    // Taking 2.4 as the rest scale would give a peak of 2.88 here.
    EXPECT_NEAR(Scale().x, 2.4f, 1e-4f);
    tween->Advance(1);
    EXPECT_EQ(Scale(), (Vector2{2, 2}));
}

TEST_F(ScaleTweenTest, FromToFollowsTheCurveBetweenTheTwoScales) {
    auto* tween = object->AddComponent<ScaleTween>(ScaleTweenMode::FromTo);
    tween->from = {0, 0};
    tween->to = {1, 3};
    tween->Play();
    // Play sets the starting scale at once, before any Advance.
    EXPECT_EQ(Scale(), (Vector2{0, 0}));
    tween->Advance(0.15f);
    // Halfway through, the curve is at 0.5, and each axis goes its own way: 0 to 1 gives 0.5 and 0
    // to 3 gives 1.5.
    EXPECT_NEAR(Scale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Scale().y, 1.5f, 1e-4f);
    tween->Advance(1);
    EXPECT_EQ(Scale(), (Vector2{1, 3}));
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(ScaleTweenTest, LoopingPulseRunsUntilStoppedOrDisabled) {
    auto* tween = object->AddComponent<ScaleTween>(ScaleTweenMode::Pulse);
    tween->loop = true;
    tween->Play();
    // Three whole pulses of 0.3 s and half of a fourth, which ends at a peak again.
    tween->Advance(0.3f * 3 + 0.15f);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_NEAR(Scale().x, 2.4f, 1e-3f);
    tween->Stop();
    EXPECT_EQ(Scale(), (Vector2{2, 2}));

    tween->Play();
    tween->Advance(0.1f);
    // Disabling the object in the middle of a pulse acts like Stop: the rest scale returns and the
    // tween ends.
    object->SetActive(false);
    EXPECT_EQ(Scale(), (Vector2{2, 2}));
    EXPECT_FALSE(tween->isPlaying());
}

TEST_F(ScaleTweenTest, UnscaledPulseRunsWhileTheGameIsPaused) {
    auto* tween = object->AddComponent<ScaleTween>(ScaleTweenMode::Pulse);
    tween->unscaledTime = true;
    Time::SetTimeScale(0);
    tween->Play();
    // With a time scale of 0 the frame adds no scaled time, so only the unscaled 0.15 s can bring
    // the pulse to its peak.
    World::Get().Frame(0.15f);
    EXPECT_NEAR(Scale().x, 2.4f, 1e-4f);
}

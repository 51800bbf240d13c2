/*
 * Checks tween values, completion and lifetime at two levels. The first group calls Advance
 * directly on a Tween held by the test, so it needs no world. The second hands tweens to RunTween,
 * which attaches them to a host object and returns a handle; world frames then move them on.
 * Setters and completion callbacks write into locals captured by reference, and the checks read
 * those locals after each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One row of the shape table. When useCurve is set, Shaped installs its fixed curve and ignores
// ease, so the curve rows carry Ease::Linear just to fill the field.
struct ShapeCase {
    std::string label;
    Ease ease;
    bool useCurve;
    float at;       // seconds into a 2 s tween from 10 to 20
    float expected;
};

// The returned tween keeps a reference to out, so out has to outlive it.
Tween Shaped(const ShapeCase& c, float& out) {
    Tween t = Tween::OfFloat(10, 20, 2, [&out](float v) { out = v; });
    // Keys at 100..200 s: the tween must read the curve across its own key range.
    if (c.useCurve)
        t.SetCurve(Curve({{100, 0, 0, 0}, {150, 1, 0, 0}, {200, 0.5f, 0, 0}}));
    else
        t.SetEase(c.ease);
    return t;
}

// The world is shared between tests, so it is reset on both sides of each one; objects and running
// tweens from one test must not be moved by the frames of the next.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    static void Frame(float dt) { World::Get().Frame(dt); }
};

} // namespace

// Each time is below the 2 s duration, so no row may report done. Example: in-out cubic at 1.5 s
// is progress 0.75, eased to 1 - 0.5^3 / 2 = 0.9375, which gives 10 + 10 * 0.9375 = 19.375.
TEST(TweenValues, ValueAtTimeForEachShape) {
    const std::vector<ShapeCase> cases = {
        {"linear quarter", Ease::Linear, false, 0.5f, 12.5f},
        {"linear half", Ease::Linear, false, 1.0f, 15.0f},
        {"in quad half", Ease::InQuad, false, 1.0f, 12.5f},
        {"out quad half", Ease::OutQuad, false, 1.0f, 17.5f},
        {"in out quad quarter", Ease::InOutQuad, false, 0.5f, 11.25f},
        {"in out cubic three quarters", Ease::InOutCubic, false, 1.5f, 19.375f},
        {"out sine half", Ease::OutSine, false, 1.0f, 10 + 10 * 0.70710678f},
        {"out back overshoots", Ease::OutBack, false, 1.4f, 10 + 10 * 1.0801995f},
        // Smooth keys with flat tangents: halfway between two keys is their mean.
        {"curve first segment", Ease::Linear, true, 0.5f, 15.0f},
        {"curve peak", Ease::Linear, true, 1.0f, 20.0f},
        {"curve second segment", Ease::Linear, true, 1.5f, 17.5f},
    };
    for (const auto& c : cases) {
        // -1 lies outside every expected result, so a setter that is never called fails the check.
        float value = -1;
        Tween t = Shaped(c, value);
        t.Advance(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f) << c.label;
        EXPECT_FALSE(t.IsDone()) << c.label;
    }
}

TEST(TweenValues, EndAppliesTheEndValueAndCompletesOnce) {
    float value = 0;
    int completions = 0;
    Tween t = Tween::OfFloat(0, 1, 0.3f, [&](float v) { value = v; }).SetEase(Ease::OutBounce).OnComplete([&] {
        ++completions;
    });
    // Ten steps add up to 1 s for a 0.3 s tween. The surplus steps must neither complete it again
    // nor push elapsed past the duration.
    for (int i = 0; i < 10; ++i) t.Advance(0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FLOAT_EQ(t.elapsed(), 0.3f);
}

TEST(TweenValues, CurveEndValueIsItsLastKeyNotOne) {
    float value = 0;
    Tween t = Tween::OfFloat(0, 10, 1, [&](float v) { value = v; }).SetCurve(Curve::Linear(0, 0, 1, 0.5f));
    // Running past the end evaluates the curve at its last key, 0.5, so the result is 0 + 10 * 0.5
    // = 5 and not the nominal end value 10.
    t.Advance(5);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST(TweenValues, CancelStopsWithoutCompleting) {
    float value = 0;
    int completions = 0;
    Tween t = Tween::OfFloat(0, 1, 1, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    t.Advance(0.25f);
    t.Cancel();
    // Long enough to finish the tween had it still been live; the value must stay at the quarter
    // reached before Cancel.
    t.Advance(5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsDone());
    EXPECT_FALSE(t.IsCompleted());
}

TEST(TweenValues, ZeroDurationJumpsToTheEndOnFirstAdvance) {
    Vector2 value{};
    int completions = 0;
    Tween t = Tween::OfVector({1, 1}, {3, 5}, 0, [&](Vector2 v) { value = v; }).OnComplete([&] { ++completions; });
    // Even with no duration the tween is not done when built: the setter and the callback wait for
    // the first Advance, and a step of 0 is enough.
    EXPECT_FALSE(t.IsDone());
    t.Advance(0);
    EXPECT_EQ(value, (Vector2{3, 5}));
    EXPECT_EQ(completions, 1);
}

TEST(TweenValues, ColorLerpsEveryChannel) {
    Color value{};
    Tween t = Tween::OfColor({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 1, [&](Color c) { value = c; });
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(value.r, 0.5f);
    EXPECT_FLOAT_EQ(value.g, 0.25f);
    EXPECT_FLOAT_EQ(value.b, 0.125f);
    EXPECT_FLOAT_EQ(value.a, 0.5f);
}

TEST(TweenValues, CallbackMayReplaceTheTweenThatCalledIt) {
    float value = 0;
    Tween t;
    int completions = 0;
    t = Tween::OfFloat(0, 1, 0.1f, [&](float v) { value = v; }).OnComplete([&] {
        ++completions;
        // This assigns over the tween whose Advance is still on the call stack, so Advance must
        // not rely on its old state or callback after the call returns. The 0.1 s left over from
        // the 0.2 s step is not passed on: the new tween is still running, and 0.05 s later it is
        // halfway from 1 to 0.
        t = Tween::OfFloat(1, 0, 0.1f, [&](float v) { value = v; });
    });
    t.Advance(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsDone());
    t.Advance(0.05f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RunnerDrivesTransformTweensAndDropsThemWhenDone) {
    GameObject* o = GameObject::Create("box");
    o->transform().SetLocalScale({1, 1});
    int completions = 0;
    TweenHandle h = RunTween(o, Tween::ScaleTo(o, {3, 2}, 0.1f).OnComplete([&] { ++completions; }));
    EXPECT_TRUE(h.IsRunning());
    Frame(0.05f);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(o->transform().localScale().y, 1.5f, 1e-4f);
    Frame(0.05f);
    // One frame beyond the end, to show that the finished tween is dropped and its callback does
    // not fire again.
    Frame(0.05f);
    EXPECT_EQ(o->transform().localScale(), (Vector2{3, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(o->GetComponent<TweenRunner>()->runningCount(), 0);
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroWhileUnscaledOnesRun) {
    GameObject* o = GameObject::Create("host");
    float scaled = 0, unscaled = 0;
    RunTween(o, Tween::OfFloat(0, 1, 1, [&](float v) { scaled = v; }));
    // Same tween as the one above except for its clock, so the two 0.25 s frames bring it to 0.5
    // while the scaled one stays at 0.
    RunTween(o, Tween::OfFloat(0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaledTime());
    Time::SetTimeScale(0);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, HandleCancelsARunningTween) {
    GameObject* o = GameObject::Create("host");
    o->transform().SetLocalPosition({0, 0});
    TweenHandle h = RunTween(o, Tween::MoveTo(o, {10, 0}, 1));
    Frame(0.5f);
    h.Cancel();
    Frame(0.5f);
    EXPECT_NEAR(o->transform().localPosition().x, 5.0f, 1e-4f);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsWithoutItsCallback) {
    GameObject* host = GameObject::Create("host");
    GameObject* target = GameObject::Create("target");
    int completions = 0;
    TweenHandle h = RunTween(host, Tween::RotateTo(target, 90, 1).OnComplete([&] { ++completions; }));
    Frame(0.1f);
    Destroy(target);
    Frame(0.1f); // destroyed at the end of this frame
    // Long enough to complete the 1 s rotation. The host and its runner are still alive, so it is
    // the loss of the target that ends the tween.
    Frame(2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TweenTest, CompletionCanChainANewTweenOnTheSameRunner) {
    GameObject* o = GameObject::Create("host");
    o->transform().SetLocalPosition({0, 0});
    // The callback adds a tween to the runner while that runner is finishing another. Two frames
    // cover each 0.1 s move, and the fifth leaves one to spare.
    RunTween(o, Tween::MoveTo(o, {1, 0}, 0.1f).OnComplete([o] { RunTween(o, Tween::MoveTo(o, {1, 4}, 0.1f)); }));
    for (int i = 0; i < 5; ++i) Frame(0.05f);
    EXPECT_EQ(o->transform().localPosition(), (Vector2{1, 4}));
}

TEST_F(TweenTest, RunTweenWithoutHostWarnsAndRunsNothing) {
    LogCapture log;
    // The null setter is never called, because without a host nothing is started; the caller still
    // gets a handle it can query.
    TweenHandle h = RunTween(nullptr, Tween::OfFloat(0, 1, 1, nullptr));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RunTween needs an object"));
}

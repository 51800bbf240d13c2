/*
 * Drives an Animator through small state machines and checks its state, pose, channels and events.
 * Most tests call Advance with chosen steps, so state times can be worked out by hand; one goes
 * through World frames instead. Parameters set between steps take effect at the next Advance,
 * which moves the clip on and may then take a transition, while Play switches state at once. Tests
 * outside the fixture build their own controller and reset the World themselves at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// idle (loop, 1 s), run (loop, 0.5 s), jump (once, 0.5 s), land (once, 0.25 s).
std::shared_ptr<AnimatorController> MakeController() {
    auto idle = MakeClip("idle", 1, true);
    idle->AddTrack(AnimatedProperty::PositionX, Curve::Linear(0, 0, 1, 10));
    auto run = MakeClip("run", 0.5f, true);
    auto jump = MakeClip("jump", 0.5f, false);
    // Both jump curves span the clip's own 0.5 s, so at normalized time 0.9 the scale is 1.9 and
    // eyeOpen is 0.1.
    jump->AddTrack(AnimatedProperty::ScaleY, Curve::Linear(0, 1, 0.5f, 2));
    jump->AddChannel("eyeOpen", Curve::Linear(0, 1, 0.5f, 0));
    auto land = MakeClip("land", 0.25f, false);

    auto c = std::make_shared<AnimatorController>();
    c->AddState("idle", idle).AddState("run", run).AddState("jump", jump).AddState("land", land);
    c->AddParameter("jump", AnimatorParameterType::Trigger);
    c->AddParameter("running", AnimatorParameterType::Bool);
    c->AddParameter("speed", AnimatorParameterType::Float);
    // Starts at 3 so that the transition on lives == 0 below stays quiet until a test sets the
    // value.
    c->AddParameter("lives", AnimatorParameterType::Int, 3);
    // The fields are the source, the target, the conditions, whether an exit time must be reached,
    // and that time in clip lengths. With false the last number is not waited for: idle goes to
    // jump long before its end.
    c->AddTransition({"idle", "jump", {{"jump", AnimatorConditionMode::If, 0}}, false, 1});
    c->AddTransition({"idle", "run", {{"running", AnimatorConditionMode::If, 0}}, false, 1});
    c->AddTransition({"run", "idle", {{"running", AnimatorConditionMode::IfNot, 0}}, false, 1});
    // No condition, only an exit time: jump leaves for land once it has played through, 0.5 s
    // after it began.
    c->AddTransition({"jump", "land", {}, true, 1});
    c->AddTransition({"land", "idle", {}, true, 1});
    // An empty source stands for any state.
    c->AddTransition({"", "idle", {{"lives", AnimatorConditionMode::Equals, 0}}, false, 1});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Each test gets a fresh object with its own controller, so changed parameters and states do
    // not pass from one test to the next.
    void SetUp() override {
        World::Reset();
        object = GameObject::Create("unit");
        animator = object->AddComponent<Animator>();
        animator->SetController(MakeController());
    }
    void TearDown() override { World::Reset(); }
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndWritesItsPose) {
    EXPECT_EQ(State(), "idle");
    animator->Advance(0.25f);
    // The x track runs from 0 to 10 over 1 s, so 0.25 s gives 2.5.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 2.5f);
    EXPECT_EQ(object->transform().localScale(), (Vector2{1, 1})); // no scale track in idle
}

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
    animator->Advance(0.1f);
    animator->SetTrigger("jump");
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "jump");
    // The step that takes the transition does not also move the new state forward: jump starts at
    // exactly 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0f);
    // jump → land → idle by exit times; the trigger must not fire a second jump.
    animator->Advance(0.5f);
    // Reaching the exit time exactly is enough, since 0.5 s is the full length of jump.
    EXPECT_EQ(State(), "land");
    animator->Advance(0.25f);
    EXPECT_EQ(State(), "idle");
    // Back in idle, where a trigger that was still set would cause another jump in this step.
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
    animator->SetBool("running", true);
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "run");
    animator->SetTrigger("jump"); // run has no jump transition: the trigger stays set
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "run");
    animator->SetBool("running", false);
    animator->Advance(0.1f);
    // The trigger is still set and idle could use it, but this step has already taken the
    // transition from run to idle. The jump follows in the next one.
    EXPECT_EQ(State(), "idle");
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "jump");

    animator->Play("idle");
    animator->SetTrigger("jump");
    // Withdraws the trigger before any Advance has seen it, so idle stays.
    animator->ResetTrigger("jump");
    animator->Advance(0.1f);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
    animator->SetBool("running", true);
    EXPECT_TRUE(animator->GetBool("running"));
    // A hundredth of a second is enough, because this transition has no exit time to wait for.
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "run");
    animator->Advance(0.01f);
    // The value is still true, and the way back to idle needs it to be false.
    EXPECT_EQ(State(), "run");
    animator->SetBool("running", false);
    animator->Advance(0.01f);
    EXPECT_EQ(State(), "idle");
}

TEST_F(AnimatorTest, ExitTimeHoldsTheStateUntilReached) {
    animator->Play("jump");
    animator->Advance(0.45f);
    EXPECT_EQ(State(), "jump");
    // 0.45 s of a 0.5 s clip is 0.9, still short of the exit time 1.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.9f, 1e-5f);
    EXPECT_NEAR(object->transform().localScale().y, 1.9f, 1e-4f);
    EXPECT_NEAR(animator->GetChannel("eyeOpen"), 0.1f, 1e-4f);
    // The total is now 0.5 s, which reaches the exit time.
    animator->Advance(0.05f);
    EXPECT_EQ(State(), "land");
}

TEST(AnimatorExitTime, ExitTimeWithAConditionNeedsBoth) {
    World::Reset();
    auto loop = std::make_shared<AnimationClip>("spin", 1, true);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("spin", loop).AddState("done", std::make_shared<AnimationClip>("done", 1, false));
    c->AddParameter("finish", AnimatorParameterType::Bool);
    // 1.5: halfway through the second loop.
    c->AddTransition({"spin", "done", {{"finish", AnimatorConditionMode::If, 0}}, true, 1.5f});
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    a->SetController(c);
    a->SetBool("finish", true);
    // The condition holds but 1.4 loops is short of 1.5, so the state stays.
    a->Advance(1.4f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "spin");
    a->SetBool("finish", false);
    // Now at 1.6 loops, past the exit time, but the condition is false.
    a->Advance(0.2f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "spin");
    a->SetBool("finish", true);
    // The exit time was passed in an earlier step and still counts. The state can leave as soon as
    // the condition holds as well, here at 1.61 loops.
    a->Advance(0.01f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "done");
    World::Reset();
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryOtherState) {
    for (const char* from : {"jump", "land"}) {
        // The round before left lives at 0, which would send the new state to idle in its first
        // step.
        animator->SetInt("lives", 3);
        animator->Play(from);
        // Too short for jump or land to reach its exit time, so only the any-state transition can
        // end it below.
        animator->Advance(0.01f);
        ASSERT_EQ(State(), from);
        animator->SetInt("lives", 0);
        animator->Advance(0.01f);
        EXPECT_EQ(State(), "idle") << from;
        // It does not restart the idle state it leads to.
        animator->Advance(0.3f);
        // lives is still 0 here, so a transition from idle to itself would keep setting the time
        // back to 0. Instead, 0.3 s of the 1 s clip has passed.
        EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-4f) << from;
    }
}

// Normalized time is speed * seconds / clip length. Loops keep the fraction: idle at speed 2 for
// 0.6 s is 1.2, which gives 0.2. One-off clips stop at 1: land for 3 s would be 12.
TEST_F(AnimatorTest, NormalizedTimeWrapsForLoopsAndClampsOtherwise) {
    struct Case {
        const char* state;
        float speed;
        float advance;
        float normalized;
    };
    const std::vector<Case> cases = {
        {"idle", 1, 0.25f, 0.25f},  {"idle", 1, 2.25f, 0.25f}, {"idle", 2, 0.6f, 0.2f},
        {"run", 1, 0.75f, 0.5f},    {"land", 1, 0.1f, 0.4f},   {"land", 1, 0.2f, 0.8f},
        {"jump", 0.5f, 0.5f, 0.5f}, {"land", 1, 3.0f, 1.0f},
    };
    // No transitions out of these states for the test.
    auto bare = std::make_shared<AnimatorController>();
    // Copies the states alone. With the transitions, land would move on to idle at its end and the
    // clamped value 1 could not be seen.
    for (const auto& s : animator->controller()->states()) bare->AddState(s.name, s.clip, s.speed);
    animator->SetController(bare);
    for (const auto& c : cases) {
        animator->SetSpeed(c.speed);
        // Starts the state from the beginning, so time left over from the case before does not
        // count.
        animator->Play(c.state);
        animator->Advance(c.advance);
        const AnimatorStateInfo info = animator->GetCurrentStateInfo();
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-4f) << c.state << " after " << c.advance;
        EXPECT_EQ(info.loop, std::string(c.state) == "idle" || std::string(c.state) == "run") << c.state;
    }
}

TEST_F(AnimatorTest, PlayAtANormalizedTimeAndEndOfANonLoopingState) {
    animator->Play("idle", 0.5f);
    // There is no Advance in between: Play writes the pose itself. Half of the 0 to 10 track is 5.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 5.0f);
    auto bare = std::make_shared<AnimatorController>();
    // Index 2 is jump because MakeController adds it third. A change to the order there would pick
    // another clip here.
    bare->AddState("jump", animator->controller()->states()[2].clip);
    animator->SetController(bare);
    // Setting a controller enters its first state, so jump runs without a Play.
    EXPECT_TRUE(animator->IsPlaying("jump"));
    animator->Advance(0.5f);
    // A finished one-off state no longer counts as playing, although it is still the current
    // state.
    EXPECT_FALSE(animator->IsPlaying("jump"));
    EXPECT_EQ(State(), "jump"); // it holds its last pose
    EXPECT_FLOAT_EQ(object->transform().localScale().y, 2.0f);

    // Makes the state loop although its clip was made as a one-off. 0.75 s is then 1.5 rounds, so
    // the time wraps to 0.5 instead of stopping at 1.
    animator->SetStateLoop("jump", true);
    animator->Play("jump");
    animator->Advance(0.75f);
    EXPECT_TRUE(animator->IsPlaying("jump"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);

    animator->Stop();
    EXPECT_FALSE(animator->isPlaying());
    // After Stop there is no current state, and the name is empty.
    EXPECT_EQ(State(), "");
}

TEST(AnimatorEvents, EventsFireOncePerLoopAndOnceAtTheEndOfAOneOff) {
    World::Reset();
    auto loop = std::make_shared<AnimationClip>("loop", 1, true);
    // One event lies at the very start and one in the middle, so both the first step and the wrap
    // from one loop to the next are covered.
    loop->AddEvent(0, "start").AddEvent(0.5f, "mid");
    auto once = std::make_shared<AnimationClip>("once", 0.5f, false);
    once->AddEvent(0.5f, "OnAnimationFinished");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("loop", loop).AddState("once", once);
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    a->SetController(c);

    std::vector<std::string> fired;
    auto s1 = a->OnEvent("start", [&] { fired.push_back("start"); });
    auto s2 = a->OnEvent("mid", [&] { fired.push_back("mid"); });
    auto s3 = a->OnEvent("OnAnimationFinished", [&] { fired.push_back("end"); });

    // 24 steps of 0.125 s add up to exactly 3 s, as 0.125 has an exact binary form. Playback ends
    // right on the start of a fourth loop, and that "start" has not fired yet.
    for (int i = 0; i < 24; ++i) a->Advance(0.125f); // three loops in small steps
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "mid", "start", "mid", "start", "mid"}));

    fired.clear();
    a->Play("loop");
    // Play has set the time back to 0, so this step passes the starts at 0, 1 and 2 s and the
    // middles at 0.5, 1.5 and 2.5 s.
    a->Advance(2.6f); // one long frame still fires each loop's events in order
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "mid", "start", "mid", "start", "mid"}));

    fired.clear();
    a->Play("once");
    // Runs for 1 s, twice the clip's length. The event sits on the last moment, so it must neither
    // be missed there nor repeat while the state holds its end.
    for (int i = 0; i < 10; ++i) a->Advance(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"end"}));

    fired.clear();
    s3.Reset(); // an unsubscribed listener is not called
    a->Play("once");
    a->Advance(1);
    EXPECT_TRUE(fired.empty());
    World::Reset();
}

TEST(AnimatorEvents, HandlerThatPlaysAnotherStateEndsThePass) {
    World::Reset();
    auto clip = std::make_shared<AnimationClip>("a", 1, true);
    clip->AddEvent(0.2f, "first").AddEvent(0.4f, "second");
    auto other = std::make_shared<AnimationClip>("b", 1, true);
    other->AddTrack(AnimatedProperty::Rotation, Curve::Constant(45));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("a", clip).AddState("b", other);
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    a->SetController(c);
    int seconds = 0;
    // Changes the state from inside the dispatch. The step of 0.5 s below covers both events of
    // "a", but "second" at 0.4 s must be dropped once "b" is playing.
    auto s1 = a->OnEvent("first", [&] { a->Play("b"); });
    auto s2 = a->OnEvent("second", [&] { ++seconds; });
    a->Advance(0.5f);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "b");
    // The constant rotation of "b" shows that the new state's pose is in place when Advance
    // returns, not a late write from "a".
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localRotation(), 45.0f);
    World::Reset();
}

TEST(AnimatorEvents, AHandlerDroppedDuringADispatchIsNotCalledInIt) {
    World::Reset();
    auto clip = std::make_shared<AnimationClip>("a", 1, true);
    clip->AddEvent(0.2f, "hit");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("a", clip);
    auto* a = GameObject::Create("x")->AddComponent<Animator>();
    a->SetController(c);
    std::vector<std::string> fired;
    // Declared ahead of the first handler, which captures it by reference, and filled only after
    // that handler is registered. This order makes the first handler run first, so it can cancel
    // the other in time.
    Subscription second;
    auto first = a->OnEvent("hit", [&] {
        fired.push_back("first");
        second.Reset(); // its owner goes away in the middle of the dispatch
    });
    second = a->OnEvent("hit", [&] { fired.push_back("second"); });
    a->Advance(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    // The Reset ended only the second subscription; the first stays active although its own
    // handler was running.
    EXPECT_FALSE(second.Active());
    EXPECT_TRUE(first.Active());
    World::Reset();
}

TEST_F(AnimatorTest, RunsFromTheFrameLoop) {
    World::Get().Frame(0.02f);
    World::Get().Frame(0.02f);
    // Two frames of 0.02 s in a clip of 1 s give 0.04.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.04f, 1e-5f);
    animator->SetUnscaledTime(true);
    // Scaled time stands still from here on, so the step to 0.06 can only come from unscaled time.
    Time::SetTimeScale(0);
    World::Get().Frame(0.02f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.06f, 1e-5f);
}

TEST(AnimatorSetup, BadDefinitionsAndCallsAreLoggedAndIgnored) {
    World::Reset();
    LogCapture log;
    auto c = std::make_shared<AnimatorController>();
    // A state may have no clip, so the first call succeeds. The second is refused for its repeated
    // name, which leaves one state.
    c->AddState("a", nullptr).AddState("a", nullptr);
    c->AddParameter("flag", AnimatorParameterType::Bool).AddParameter("amount", AnimatorParameterType::Float);
    // Each of these four transitions breaks one rule: an unknown target, an unknown parameter, a
    // Float tested with If, and neither a condition nor an exit time. None of them is added.
    c->AddTransition({"a", "missing", {{"flag", AnimatorConditionMode::If, 0}}, false, 1});
    c->AddTransition({"a", "a", {{"nope", AnimatorConditionMode::If, 0}}, false, 1});
    c->AddTransition({"a", "a", {{"amount", AnimatorConditionMode::If, 0}}, false, 1});
    c->AddTransition({"a", "a", {}, false, 1});
    EXPECT_EQ(c->states().size(), 1u);
    EXPECT_TRUE(c->transitions().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already has a state \"a\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names an unknown state"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown parameter \"nope\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Float parameter \"amount\" with If"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a condition or an exit time"));

    auto* a = GameObject::Create("u")->AddComponent<Animator>();
    a->SetController(c);
    // Drops the messages from the definitions, so the checks below see only those from the calls
    // on the animator.
    log.Clear();
    a->SetBool("missing", true);
    // The parameter exists but is a Bool, so this call logs another warning than the unknown name
    // does.
    a->SetTrigger("flag");
    a->Play("nowhere");
    a->SetSpeed(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no parameter \"missing\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"flag\" on \"u\" is a Bool"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"nowhere\""));
    // The refused calls change nothing: the speed stays 1 and the state stays "a".
    EXPECT_FLOAT_EQ(a->speed(), 1.0f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "a");
    World::Reset();
}

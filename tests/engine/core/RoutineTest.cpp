/*
 * Runs routines frame by frame, at 1/60 s a frame, and checks at which point of a frame they
 * start, resume, end and are freed. Components write short markers into text, either the shared
 * g_log or a trace of their own, and a test compares that text with the expected order. SetUp
 * resets the World and then empties the log, so the frame numbers in the markers start from 0. The
 * later, table-driven part compares routines started by a component with routines started through
 * the World without an owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "TableCases.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

// As a local of a routine it lives in the coroutine frame, so its destructor sets the flag at the
// moment that frame is destroyed, even when the body never returns. The flag has to outlive the
// frame.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

class Runner : public Component {
public:
    bool frameFreed = false;
    bool ready = false;

    Routine Waits() {
        g_log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await Seconds(0.1f);
        g_log.push_back("seconds@" + std::to_string(Time::frameCount()));
        // The condition reads ready through this and is looked at again on later frames; ready set
        // between frames 8 and 9 gives the marker until@9.
        co_await Until([this] { return ready; });
        g_log.push_back("until@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        g_log.push_back("end-of-frame");
    }

    Routine Child() {
        g_log.push_back("child-begin");
        co_await NextFrame();
        g_log.push_back("child-end");
    }
    Routine Parent() {
        g_log.push_back("parent-begin");
        // Child runs at once up to its own wait, inside this await, and when it ends Parent goes
        // on in the same pass instead of a frame later.
        co_await Child();
        g_log.push_back("parent-after-child");
    }

    Routine Forever() {
        Guard g{&frameFreed};
        for (;;) co_await NextFrame();
    }

protected:
    // Marks the LateUpdate phase in the log, so a routine's marker before or after it shows in
    // which part of the frame it ran.
    void LateUpdate() override { g_log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        g_log.clear();
    }
    void TearDown() override { World::Reset(); }
    static void Frame() { World::Get().Frame(1.0f / 60.0f); }
};
} // namespace

TEST_F(RoutineTest, WaitsForSecondsConditionAndEndOfFrame) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    r->StartRoutine(r->Waits());
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin@0"})); // runs at once up to its first wait
    auto steps = [] {
        std::vector<std::string> out;
        for (auto& s : g_log)
            if (s != "late") out.push_back(s);
        return out;
    };
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(steps().size(), 1u); // 5/60 s < 0.1 s
    Frame();                       // 6/60 s reaches 0.1 s
    EXPECT_EQ(steps().back(), "seconds@6");
    Frame();
    Frame();
    EXPECT_EQ(steps().back(), "seconds@6");
    r->ready = true;
    g_log.clear();
    Frame();
    // Routines resume after Update, before LateUpdate; end-of-frame waits come after LateUpdate.
    EXPECT_EQ(g_log, (std::vector<std::string>{"until@9", "late", "end-of-frame"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    auto handle = r->StartRoutine(r->Parent());
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    EXPECT_TRUE(handle.IsRunning());
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"child-end", "parent-after-child", "late"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, OwnerDestructionStopsAndFreesTheRoutine) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    bool freed = false;
    // The flag is passed as a parameter because a coroutine copies its parameters into its frame.
    // A capture would live in the lambda object, a temporary that is gone after this statement,
    // while the body is resumed in later frames.
    auto handle = r->StartRoutine([](bool* flag) -> Routine {
        Guard g{flag};
        for (;;) co_await NextFrame();
    }(&freed));
    Frame();
    EXPECT_TRUE(handle.IsRunning());
    Destroy(r->gameObject());
    Frame();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DeactivationStopsAndHandleStopWorks) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    auto h = r->StartRoutine(r->Forever());
    Frame();
    // Takes effect inside the call: the coroutine frame is already freed on the next line, with no
    // Frame between.
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(r->frameFreed);
    EXPECT_FALSE(h.IsRunning());

    r->gameObject()->SetActive(true);
    r->frameFreed = false;
    auto h2 = r->StartRoutine(r->Forever());
    h2.Stop();
    EXPECT_TRUE(r->frameFreed);
    h2.Stop(); // stopping twice is harmless
}

TEST_F(RoutineTest, PausedRoutineDoesNotAdvance) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    auto h = r->StartRoutine(r->Parent());
    // Parent has by now run into Child's wait. Pausing the outer handle holds the nested routine
    // too, so the two frames add just their late markers.
    h.Pause();
    Frame();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent-begin", "child-begin", "late", "late"}));
    h.Resume();
    Frame();
    EXPECT_EQ(g_log.back(), "late");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    auto* r = GameObject::Create()->AddComponent<Runner>();
    r->gameObject()->SetActive(false);
    auto h = r->StartRoutine(r->Forever());
    EXPECT_FALSE(h.IsRunning());
}

// ---- when a routine first runs: started by a component versus with no owner ----

namespace {
enum class StartPoint { BeforeFrames, InUpdate, InLateUpdate, InsideARoutine };

// The expected text reads from left to right in time. With R0 S the first run came inside the
// start call; with S U1 R1 the call returned first and the routine ran in frame 1's pass, between
// Update and LateUpdate.
struct FirstRunCase {
    const char* name;
    StartPoint where;
    bool owned;
    // U<n>: Update of frame n, L<n>: LateUpdate, R<n>: the routine's first run, S: the start returned.
    const char* expected;
};

class Starter : public Component {
public:
    StartPoint where = StartPoint::BeforeFrames;
    bool owned = true;
    std::string trace;

    void Begin() {
        if (owned)
            StartRoutine(Body());
        else
            World::Get().StartRoutine(nullptr, Body());
        Note("S");
    }
    Routine Body() {
        Note("R" + std::to_string(Time::frameCount()));
        for (;;) co_await NextFrame();
    }
    Routine StartsInside() {
        // Started before the first frame, this wait ends in the routine pass of frame 1, so Begin
        // is called while that pass is under way.
        co_await NextFrame();
        Begin();
    }

protected:
    void Update() override {
        Note("U" + std::to_string(Time::frameCount()));
        if (where == StartPoint::InUpdate && Time::frameCount() == 1) Begin();
    }
    void LateUpdate() override {
        Note("L" + std::to_string(Time::frameCount()));
        if (where == StartPoint::InLateUpdate && Time::frameCount() == 1) Begin();
    }

private:
    void Note(const std::string& s) { trace += (trace.empty() ? "" : " ") + s; }
};

class RoutineFirstRunTest : public Tarvik::Tests::TableTest<RoutineTest, FirstRunCase> {};
} // namespace

TEST_P(RoutineFirstRunTest, FirstRunsWhereItsOwnerSays) {
    const FirstRunCase& c = GetParam();
    auto* s = GameObject::Create()->AddComponent<Starter>();
    s->where = c.where;
    s->owned = c.owned;
    if (c.where == StartPoint::BeforeFrames) s->Begin();
    if (c.where == StartPoint::InsideARoutine) s->StartRoutine(s->StartsInside());
    Frame();
    Frame();
    EXPECT_EQ(s->trace, c.expected);
}

// A late update comes after the routine pass of its frame, so the ownerless start in L1 has to
// wait for frame 2 and gives S U2 R2.
const FirstRunCase kFirstRunCases[] = {
    {"before any frame, by a component", StartPoint::BeforeFrames, true, "R0 S U1 L1 U2 L2"},
    {"before any frame, no owner", StartPoint::BeforeFrames, false, "S U1 R1 L1 U2 L2"},
    {"in update, by a component", StartPoint::InUpdate, true, "U1 R1 S L1 U2 L2"},
    {"in update, no owner", StartPoint::InUpdate, false, "U1 S R1 L1 U2 L2"},
    {"in late update, by a component", StartPoint::InLateUpdate, true, "U1 L1 R1 S U2 L2"},
    {"in late update, no owner", StartPoint::InLateUpdate, false, "U1 L1 S U2 R2 L2"},
    {"inside a routine, by a component", StartPoint::InsideARoutine, true, "U1 R1 S L1 U2 L2"},
    // The pass that started it is under way: the first run waits for the next frame's pass.
    {"inside a routine, no owner", StartPoint::InsideARoutine, false, "U1 S L1 U2 R2 L2"},
};
INSTANTIATE_TEST_SUITE_P(, RoutineFirstRunTest, ::testing::ValuesIn(kFirstRunCases), Tarvik::Tests::CaseName{});

TEST_F(RoutineTest, OwnerlessRoutineStoppedOrPausedBeforeItsFirstRun) {
    // The frame owns a copy of the token, so the token's expiry tells the frame was freed,
    // whether or not the body ever ran.
    bool ran = false;
    auto body = [](std::shared_ptr<int> token [[maybe_unused]], bool* ran) -> Routine {
        *ran = true;
        for (;;) co_await NextFrame();
    };
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> frame = token;
    // Moving the token in leaves the copy in the coroutine frame as the sole owner, so the weak
    // pointer expires exactly when that frame is freed.
    auto stopped = World::Get().StartRoutine(nullptr, body(std::move(token), &ran));
    EXPECT_TRUE(stopped.IsRunning());
    stopped.Stop();
    // Gives the pass a chance to run the stopped routine, which would set ran.
    Frame();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(frame.expired()) << "the never-run frame is still freed";
    EXPECT_FALSE(stopped.IsRunning());

    token = std::make_shared<int>(0);
    frame = token;
    auto paused = World::Get().StartRoutine(nullptr, body(std::move(token), &ran));
    paused.Pause();
    Frame();
    Frame();
    EXPECT_FALSE(ran);
    paused.Resume();
    Frame();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(paused.IsRunning());
    paused.Stop();
    EXPECT_TRUE(frame.expired());
}

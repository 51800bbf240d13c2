#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
std::vector<std::string> g_log;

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
        co_await Child();
        g_log.push_back("parent-after-child");
    }

    Routine Forever() {
        Guard g{&frameFreed};
        for (;;) co_await NextFrame();
    }

protected:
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

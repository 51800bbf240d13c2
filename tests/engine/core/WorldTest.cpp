/*
 * Checks the life of objects and components in the World: the order of callbacks within a frame,
 * deferred destruction, activation, fixed steps, lookup and transforms. Recorder components append
 * id and callback name to the shared g_calls, and a test clears that list just before the step it
 * wants to see, then compares it. A frame runs Start, FixedUpdate, Update and LateUpdate, each
 * over the components before the next begins, and ends with the destructions asked for. Frame
 * times are chosen to let a fixed step happen or not, since FixedUpdate would show up in the list
 * as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    std::string id;
    // Hooks let a test act from inside a callback; they run after the entry is written, so what
    // they cause shows up behind it.
    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onDestroy;
    explicit Recorder(std::string i) : id(std::move(i)) {}

protected:
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override {
        g_calls.push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy(this);
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        // Cleared after the reset, since a reset may itself tear down objects whose OnDisable and
        // OnDestroy write here.
        g_calls.clear();
    }
    void TearDown() override { World::Reset(); }
    // The default time equals one fixed step. Tests pass 0.001f where FixedUpdate should stay out
    // of the log.
    static void Frame(float dt = 0.02f) { World::Get().Frame(dt); }
    static Recorder* Make(const std::string& id) {
        // On an active object Awake and OnEnable have already run when this returns, so they are
        // in the log before a frame has run.
        return GameObject::Create(id)->AddComponent<Recorder>(id);
    }
};
} // namespace

TEST_F(WorldTest, CallbacksRunInCreationOrderAcrossObjects) {
    Make("a");
    Make("b");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    Frame(0.02f); // exactly one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                 "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Recorder* a = Make("a");
    Frame();
    a->onUpdate = [](Recorder* self) {
        // Awake and OnEnable run inside AddComponent, but Start, Update and LateUpdate wait for
        // the next frame, though a's own LateUpdate is still to come in this one.
        self->gameObject()->AddComponent<Recorder>("late");
        self->onUpdate = nullptr;
    };
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(WorldTest, DestroyDuringCallbackIsDeferredIdempotentAndEmptiesHandles) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Ref<Recorder> refB(b);
    Ref<GameObject> refObjB(b->gameObject());
    Frame();
    // Three requests for the same target, the last for the component itself: they must lead to a
    // single OnDisable and OnDestroy. b comes after a in the pass, so its Update is still ahead
    // when it is marked.
    a->onUpdate = [b](Recorder*) {
        Destroy(b->gameObject());
        Destroy(b->gameObject());
        Destroy(b);
    };
    g_calls.clear();
    Frame(0.001f);
    // b is skipped after being marked, then torn down once at the end of the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refObjB);
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(WorldTest, HandleStaysValidUntilEndOfFrame) {
    Recorder* a = Make("a");
    Ref<Recorder> ref(a);
    Destroy(a->gameObject());
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->IsBeingDestroyed());
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(WorldTest, HandlesFirstMadeDuringTeardownEmptyWithTheirTarget) {
    // Nothing held a handle to these before: the first ones are made after the destruction
    // was asked for, and in the target's own OnDestroy.
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Frame();
    Ref<Recorder> self;
    Ref<GameObject> selfObject;
    // Makes handles while their target is being torn down. Emptying has to cover these too,
    // although they did not exist when the teardown began.
    b->onDestroy = [&](Recorder* r) {
        self = r;
        selfObject = r->gameObject();
    };
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    // Made after the request but before the teardown: valid for now, empty after the frame.
    Ref<Recorder> asked(a);
    Ref<GameObject> askedObject(a->gameObject());
    EXPECT_TRUE(asked);
    Frame();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(askedObject);
    EXPECT_FALSE(self);
    EXPECT_FALSE(selfObject);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenFirst) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c");
    child->transform().SetParent(&parent->transform());
    Ref<Recorder> childRef(child);
    g_calls.clear();
    Destroy(parent->gameObject());
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(WorldTest, AChildOrComponentAlsoAskedForGoesOnceWithItsParent) {
    // The parent is asked for first: its child and a component of the child go with it, and
    // their own requests find nothing left to destroy.
    Recorder* parent = Make("p");
    Recorder* child = Make("c");
    child->transform().SetParent(&parent->transform());
    Recorder* extra = child->gameObject()->AddComponent<Recorder>("x");
    Frame();
    g_calls.clear();
    Destroy(parent->gameObject());
    Destroy(child->gameObject());
    Destroy(extra);
    Frame(0.001f);
    // On one object, OnDisable goes to its components before the first OnDestroy: c, x, then c, x.
    // The child is finished before p begins.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "x.OnDisable", "c.OnDestroy", "x.OnDestroy",
                                                 "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(WorldTest, InactiveObjectsDeferAwakeAndSkipCallbacks) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    // Awake is held back while the object is inactive and comes together with OnEnable on
    // activation.
    auto* r = go->AddComponent<Recorder>("x");
    EXPECT_TRUE(g_calls.empty());
    Frame();
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    g_calls.clear();
    go->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.OnDisable"}));
    g_calls.clear();
    // The component is already off through its object, so this adds no second OnDisable; the empty
    // log below covers that too.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_TRUE(g_calls.empty()); // disabled component: no OnEnable
    Frame();
    EXPECT_TRUE(g_calls.empty()); // and no Start or Update
}

TEST_F(WorldTest, ParentDeactivationReachesChildren) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c");
    child->transform().SetParent(&parent->transform());
    g_calls.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    // Deactivation goes from parent to child, the reverse of destruction. The child's own flag
    // stays true, so activating the parent alone brings it back.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::Create()->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60.0f);
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s. Rounding in the sums
    // can shift one step in or out of the second.
    EXPECT_NEAR(c->steps, 50, 1);
    // Scale 0 stops scaled time and with it the fixed steps, while unscaled time runs on and gets
    // ahead.
    Time::SetTimeScale(0);
    const int before = c->steps;
    for (int i = 0; i < 30; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(c->steps, before);
    EXPECT_GT(Time::unscaledTime(), Time::time());
    Time::SetTimeScale(1);
    c->steps = 0;
    Frame(1.0f); // a long frame catches up only a few steps
    EXPECT_EQ(c->steps, World::kMaxFixedStepsPerFrame);
}

TEST_F(WorldTest, FindByTypeNameAndTag) {
    Recorder* a = Make("alpha");
    Recorder* b = Make("beta");
    b->gameObject()->SetTag("Finger");
    EXPECT_EQ(World::Get().Find("beta"), b->gameObject());
    EXPECT_EQ(World::Get().FindWithTag("Finger"), b->gameObject());
    EXPECT_EQ(FindObjectOfType<Recorder>(), a);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
    // Inactive objects are passed over unless the argument is true, so the first match changes
    // from a to b.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), b);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), a);
    Destroy(b->gameObject());
    EXPECT_EQ(World::Get().Find("beta"), nullptr);
}

TEST_F(WorldTest, TransformComposesParentPose) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    p->transform().SetPosition({10, 0});
    p->transform().SetRotation(90);
    p->transform().SetLocalScale({2, 2});
    // Passing false keeps the local values instead of the world pose, so the child takes on the
    // parent's turn and scale.
    c->transform().SetParent(&p->transform(), false);
    c->transform().SetLocalPosition({1, 0});
    // Scale first, then turn, then shift: (1, 0) doubled is (2, 0), turned by 90 degrees (0, 2),
    // and moved by the parent's position (10, 2).
    const Vector2 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    c->transform().SetPosition({0, 0});
    EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(c->transform().position().y, 0, 1e-4);
    // Reparenting with worldPositionStays keeps the world pose.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 0, 1e-4);
    // The child's local scale was 1 under a parent of 2, so its own scale has to become 2 to look
    // the same without one.
    EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-4);
}

TEST_F(WorldTest, AParentTurnedAgainMovesItsChildAtOnce) {
    // The parent's turn is kept between queries; every way of turning it must show.
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform(), false);
    c->transform().SetLocalPosition({1, 0});
    const auto expectChildAt = [&](Vector2 at) {
        EXPECT_NEAR(c->transform().position().x, at.x, 1e-5);
        EXPECT_NEAR(c->transform().position().y, at.y, 1e-5);
    };
    expectChildAt({1, 0});
    p->transform().SetLocalRotation(90);
    expectChildAt({0, 1});
    p->transform().SetRotation(180);
    expectChildAt({-1, 0});
    // -0.0f compares equal to 0.0f but has other bits. After a turn of 180 it must still replace
    // the kept value, bringing the child back to (1, 0).
    p->transform().SetLocalRotation(-0.0f);
    expectChildAt({1, 0});
}

TEST_F(WorldTest, ApplicationNotificationsReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* active = GameObject::Create()->AddComponent<Listener>();
    auto* inactive = GameObject::Create()->AddComponent<Listener>();
    inactive->gameObject()->SetActive(false);
    Frame();
    World::Get().NotifyPause(true);
    World::Get().NotifyPause(false);
    World::Get().NotifyFocus(false);
    World::Get().NotifyQuit();
    EXPECT_EQ(active->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_TRUE(inactive->seen.empty());
}

TEST_F(WorldTest, ObjectDestroyedBeforeItsComponentsStartIsForgotten) {
    // Made and destroyed inside one Update: freed at the end of that frame before any Start.
    Recorder* a = Make("a");
    Frame();
    a->onUpdate = [](Recorder* self) {
        // The new component gets Awake and OnEnable here and is then waiting for its Start when
        // the request marks it.
        Destroy(Make("short")->gameObject());
        self->onUpdate = nullptr;
    };
    Frame();
    // The second frame is the one that would start it, had the freed component stayed in the
    // waiting list.
    Frame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "short.Start"), 0);
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(WorldTest, ResetTearsDownObjectsWhoseDestructionIsPending) {
    Recorder* r = Make("pending");
    Destroy(r->gameObject());
    g_calls.clear();
    // No frame has run since the request, so the reset has to do the teardown, and do it once.
    World::Reset();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"pending.OnDisable", "pending.OnDestroy"}));
}

namespace {
// No per-frame callbacks of its own.
class Quiet : public Component {
public:
    std::string id;
    explicit Quiet(std::string i) : id(std::move(i)) {}

protected:
    void Start() override { g_calls.push_back(id + ".Start"); }
};
// Below a type that leaves Update and LateUpdate to the base, it implements them.
class LoudQuiet : public Quiet {
public:
    using Quiet::Quiet;

protected:
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};
class LateOnly : public Component {
protected:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
} // namespace

TEST_F(WorldTest, PerFrameCallbacksReachEveryTypeThatImplementsThem) {
    GameObject::Create("q1")->AddComponent<Quiet>("q1");
    GameObject* mixed = GameObject::Create("mixed");
    mixed->AddComponent<LoudQuiet>("loud");
    mixed->AddComponent<Quiet>("q2");
    mixed->AddComponent<LateOnly>();
    Make("r");
    Frame();
    g_calls.clear();
    for (int i = 0; i < 3; ++i) Frame(0.02f);
    // Nothing from q1 or q2 appears, as they have no per-frame callbacks. loud, q2 and the late
    // component share an object made before r, so they come ahead of r in a phase.
    const std::vector<std::string> frame = {"r.FixedUpdate", "loud.Update", "r.Update", "loud.LateUpdate",
                                            "late.LateUpdate", "r.LateUpdate"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(g_calls, expected);

    // Types learned as quiet stay quiet for new instances; a new loud one is heard at once.
    GameObject::Create("q3")->AddComponent<Quiet>("q3");
    GameObject::Create("loud2")->AddComponent<LoudQuiet>("loud2");
    g_calls.clear();
    Frame(0.001f);
    // Starts come in creation order, and loud2 joins behind r, since it was made later. 0.001 s
    // adds no fixed step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"q3.Start", "loud2.Start", "loud.Update", "r.Update", "loud2.Update",
                                                 "loud.LateUpdate", "late.LateUpdate", "r.LateUpdate", "loud2.LateUpdate"}));
}

TEST_F(WorldTest, ManyDestructionsKeepTheSurvivorsInOrder) {
    // Destructions of started, unstarted and lone components, over several frames, so entries
    // move when the lists are compacted.
    using Calls = std::vector<std::string>;
    const auto each = [](const Calls& ids, const std::string& callback) {
        Calls out;
        for (const std::string& id : ids) out.push_back(id + "." + callback);
        return out;
    };
    // Builds the expected log of one frame: starts, then a whole Update pass, a whole LateUpdate
    // pass, and OnDisable with OnDestroy for each destroyed id. FixedUpdate is left out, so it
    // fits frames too short for a fixed step.
    const auto frame = [&](const Calls& starts, const Calls& running, const Calls& destroyed) {
        Calls out = each(starts, "Start");
        for (const char* callback : {"Update", "LateUpdate"})
            for (const std::string& call : each(running, callback)) out.push_back(call);
        for (const std::string& id : destroyed)
            for (const char* callback : {"OnDisable", "OnDestroy"}) out.push_back(id + "." + callback);
        return out;
    };
    std::vector<Recorder*> all;
    for (int i = 0; i < 8; ++i) all.push_back(Make("o" + std::to_string(i)));
    Frame(0.001f);
    Destroy(all[1]->gameObject());
    Destroy(all[4]);
    Recorder* fresh = Make("fresh");
    // Never gets a Start, but as it was awake and enabled it still gets OnDisable and OnDestroy.
    Destroy(Make("gone")->gameObject());
    g_calls.clear();
    Frame(0.001f);
    // o4 goes first although o1 was asked for earlier: single components are torn down before
    // whole objects.
    EXPECT_EQ(g_calls, frame({"fresh"}, {"o0", "o2", "o3", "o5", "o6", "o7", "fresh"}, {"o4", "o1", "gone"}));

    Destroy(all[7]->gameObject());
    Destroy(all[0]->gameObject());
    Make("newest");
    Destroy(fresh->gameObject());
    g_calls.clear();
    Frame(0.001f);
    // Objects go in the order of the requests, not of creation, hence o7 before o0.
    EXPECT_EQ(g_calls, frame({"newest"}, {"o2", "o3", "o5", "o6", "newest"}, {"o7", "o0", "fresh"}));
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, frame({}, {"o2", "o3", "o5", "o6", "newest"}, {}));
    EXPECT_EQ(World::Get().ObjectCount(), 6u) << "o4's object stays without its component";
}

// Components that could not start wait behind the pass's scan mark; whatever way they become
// runnable (enabled, their object or a parent activated, in a callback or between frames),
// they still start before their first Update, in creation order.
TEST_F(WorldTest, WaitingComponentsStartOnceRunnableInCreationOrder) {
    Recorder* early = Make("early");
    // Already awake and enabled once, but switched off before its first frame, so its Start stays
    // due.
    early->SetEnabled(false);
    Recorder* parent = Make("parent");
    Recorder* child = Make("child");
    child->transform().SetParent(&parent->transform());
    parent->gameObject()->SetActive(false);
    Recorder* late = Make("late");
    late->SetEnabled(false);
    Recorder* trigger = Make("trigger");
    Frame();
    for (int i = 0; i < 3; ++i) Frame(); // passes over the waiting ones
    g_calls.clear();

    // Enabled between frames, behind components that already started.
    late->SetEnabled(true);
    // Enabled in the opposite order to creation, so the expected log shows that creation decides
    // who starts first.
    early->SetEnabled(true);
    g_calls.clear(); // their OnEnable
    Frame(0.01f); // no fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                 "trigger.Update", "early.LateUpdate", "late.LateUpdate",
                                                 "trigger.LateUpdate"}))
        << "both start before their first Update; Updates in creation order";

    // Activated through the parent from inside an Update: the subtree starts next frame.
    trigger->onUpdate = [parent](Recorder* self) {
        // The trigger's Update is under way, after the start phase of this frame, so parent and
        // child get their Start at the beginning of the next one.
        parent->gameObject()->SetActive(true);
        self->onUpdate = nullptr;
    };
    Frame(0.01f);
    g_calls.clear();
    Frame(0.01f);
    ASSERT_GE(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], "parent.Start");
    EXPECT_EQ(g_calls[1], "child.Start");
}

namespace {
// A recorder that can step out of the Update pass.
class Sleeper : public Recorder {
public:
    using Recorder::Recorder;
    using Component::SetUpdateIdle;
};
} // namespace

// An idle component misses only its Update, keeps its place in the pass (through compactions
// too), and is called again in the very pass that wakes it, if its turn is still to come.
TEST_F(WorldTest, IdleComponentsMissOnlyTheirUpdateAndKeepTheirPlace) {
    Recorder* first = Make("first");
    auto* sleeper = GameObject::Create("sleeper")->AddComponent<Sleeper>("sleeper");
    Recorder* last = Make("last");
    Frame(0.001f);
    // Leaves the component enabled: FixedUpdate and LateUpdate go on, as the log below shows, and
    // no OnDisable is written.
    sleeper->SetUpdateIdle(true);
    g_calls.clear();
    Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.FixedUpdate", "sleeper.FixedUpdate", "last.FixedUpdate",
                                                 "first.Update", "last.Update", "first.LateUpdate",
                                                 "sleeper.LateUpdate", "last.LateUpdate"}));

    // Woken by an earlier Update: called in this pass, in its place. Sent idle by a later one:
    // already called.
    first->onUpdate = [sleeper](Recorder*) { sleeper->SetUpdateIdle(false); };
    // last comes after sleeper in the pass, so sleeper has had its Update and the change is felt
    // from the next frame on.
    last->onUpdate = [sleeper](Recorder*) { sleeper->SetUpdateIdle(true); };
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "sleeper.Update", "last.Update", "first.LateUpdate",
                                                 "sleeper.LateUpdate", "last.LateUpdate"}));
    first->onUpdate = nullptr;
    last->onUpdate = nullptr;

    // Destructions enough to compact the lists; the idle one stays idle, then wakes in place.
    std::vector<Recorder*> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(Make("c" + std::to_string(i)));
    Frame(0.001f);
    // Twelve of the fifteen recorders go at the end of the next frame, and the three that remain
    // must keep their order.
    for (Recorder* r : crowd) Destroy(r->gameObject());
    Frame(0.001f);
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "last.Update", "first.LateUpdate", "sleeper.LateUpdate",
                                                 "last.LateUpdate"}));
    // Woken between frames, it returns to its place between first and last instead of joining at
    // the end.
    sleeper->SetUpdateIdle(false);
    g_calls.clear();
    Frame(0.001f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Update", "sleeper.Update", "last.Update", "first.LateUpdate",
                                                 "sleeper.LateUpdate", "last.LateUpdate"}));
}

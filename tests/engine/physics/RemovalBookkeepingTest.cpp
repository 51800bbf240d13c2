// Removing objects from a touching pile, in many orders, while contacts are live: every side
// that stays hears one exit per enter, nothing ever names a collider after its destruction,
// and the renderer list and contact receivers stay exact. Run under ASan, a stale entry also
// shows as a read of freed memory.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "PhysicsTestSupport.h"
#include "engine/render/Renderer.h"
#include "TableCases.h"

using namespace physics_test;

namespace {

// Colliders destroyed in a finished frame; an event naming one is a stale pair.
std::set<const Collider2D*>& Gone() {
    static std::set<const Collider2D*> gone;
    return gone;
}

// Counts enters and exits per kind and other collider, and fails on an event about a gone
// collider. The rings do not meet each other, so each (kind, other) names one pair.
using PairOf = std::pair<bool, const Collider2D*>; // trigger, the other side
class Ledger : public Component {
public:
    std::map<PairOf, int> enters, exits;
    int events = 0;
    // Set by the tests: destroys the other side's object from inside the callback.
    bool destroyOtherOnStay = false;

    bool Balanced() const {
        for (const auto& [other, n] : enters)
            if (exits.count(other) == 0 || exits.at(other) != n) return false;
        return exits.size() == enters.size();
    }

protected:
    void OnCollisionEnter2D(const Collision2D& c) override { Enter({false, c.collider}); }
    void OnCollisionStay2D(const Collision2D& c) override {
        Check(c.collider);
        const Ledger* other = c.gameObject ? c.gameObject->GetComponent<Ledger>() : nullptr;
        if (destroyOtherOnStay && other && !other->destroyOtherOnStay) Destroy(c.gameObject);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Exit({false, c.collider}); }
    void OnTriggerEnter2D(Collider2D* other) override { Enter({true, other}); }
    void OnTriggerStay2D(Collider2D* other) override { Check(other); }
    void OnTriggerExit2D(Collider2D* other) override { Exit({true, other}); }

private:
    void Check(const Collider2D* other) {
        ++events;
        EXPECT_EQ(Gone().count(other), 0u) << "a pair outlived its collider";
    }
    void Enter(PairOf other) {
        Check(other.second);
        EXPECT_EQ(enters[other], exits[other]) << "entered twice without an exit";
        ++enters[other];
    }
    void Exit(PairOf other) {
        Check(other.second);
        ++exits[other];
        EXPECT_EQ(enters[other], exits[other]) << "an exit without an enter";
    }
};

class TestRenderer : public Renderer {
public:
    void Draw(const CameraView&) override {}
};

std::vector<const Renderer*> Listed() {
    std::vector<const Renderer*> listed;
    for (const Renderer* r : Renderer::All()) listed.push_back(r);
    return listed;
}

struct Unit {
    GameObject* object;
    Ref<GameObject> handle;
    std::vector<const Collider2D*> colliders; // the body's circle and the child's trigger
    Ledger* ledger;
    TestRenderer* renderer;
};

enum class Order { Creation, Reverse, Shuffled, EveryOtherFirst, FromContactCallbacks };

struct RemovalCase {
    const char* name;
    Order order;
    int perFrame; // objects destroyed per frame
};

class RemovalBookkeepingTest : public Tarvik::Tests::TableTest<PhysicsTest, RemovalCase> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Gone().clear();
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        Gone().clear();
    }

    // A walled pit with a pile of balls, each with a trigger ring on a child object and a
    // renderer; settled until they all touch.
    std::vector<Unit> Pile(int count) {
        constexpr int kRingLayer = 8;
        PhysicsLayers::IgnoreLayerCollision(kRingLayer, kRingLayer);
        Ground(0, 0, 8);
        for (float x : {-4.0f, 4.0f}) {
            auto* wall = Object("wall", {x, 5})->AddComponent<BoxCollider2D>();
            wall->SetSize({1, 10});
        }
        std::vector<Unit> units;
        for (int i = 0; i < count; ++i) {
            Rigidbody2D* rb = Ball("ball" + std::to_string(i), {-3.0f + 0.8f * static_cast<float>(i % 8), 1.0f + 0.8f * static_cast<float>(i / 8)}, 0.4f);
            GameObject* go = rb->gameObject();
            GameObject* ring = GameObject::Create("ring");
            ring->SetLayer(kRingLayer);
            ring->transform().SetParent(&go->transform(), false);
            auto* trigger = ring->AddComponent<CircleCollider2D>();
            trigger->SetRadius(0.55f);
            trigger->SetIsTrigger(true);
            units.push_back({go, go, {go->GetComponent<Collider2D>(), trigger}, go->AddComponent<Ledger>(),
                             go->AddComponent<TestRenderer>()});
        }
        Step(90);
        return units;
    }

    static void ExpectRenderersAre(const std::vector<Unit>& units) {
        std::vector<const Renderer*> expected;
        for (const Unit& u : units) expected.push_back(u.renderer);
        EXPECT_EQ(Listed(), expected) << "live renderers, in creation order";
        EXPECT_EQ(Renderer::All().size(), expected.size());
    }
};

TEST_P(RemovalBookkeepingTest, RemovedUnitsLeaveNoStalePairReceiverOrRenderer) {
    const RemovalCase& c = GetParam();
    std::vector<Unit> units = Pile(32);
    for (const Unit& u : units) ASSERT_GT(u.ledger->events, 0) << "the pile touches before the removals";

    // Every fourth unit stays; the others go in the case's order.
    std::vector<Unit> kept, doomed;
    for (size_t i = 0; i < units.size(); ++i) (i % 4 == 0 ? kept : doomed).push_back(units[i]);
    switch (c.order) {
    case Order::Creation: break;
    case Order::Reverse: std::reverse(doomed.begin(), doomed.end()); break;
    case Order::Shuffled: std::shuffle(doomed.begin(), doomed.end(), std::mt19937(11)); break;
    case Order::EveryOtherFirst: {
        std::vector<Unit> reordered;
        for (size_t start : {0, 1})
            for (size_t i = start; i < doomed.size(); i += 2) reordered.push_back(doomed[i]);
        doomed = reordered;
        break;
    }
    case Order::FromContactCallbacks: break;
    }

    if (c.order == Order::FromContactCallbacks) {
        // The kept units eat whatever they touch, from inside the dispatch.
        for (const Unit& u : kept) u.ledger->destroyOtherOnStay = true;
        for (Unit& u : doomed) u.object->GetComponent<Rigidbody2D>()->SetVelocity({0, -1}); // keep the pile awake
        for (int frame = 0; frame < 400 && !doomed.empty(); ++frame) {
            Step();
            std::erase_if(doomed, [](const Unit& u) {
                if (u.handle) return false;
                Gone().insert(u.colliders.begin(), u.colliders.end());
                return true;
            });
            // Units the kept ones never reach go the plain way, a few at a time.
            if (frame > 100)
                for (size_t i = 0; i < std::min<size_t>(2, doomed.size()); ++i) Destroy(doomed[i].object);
        }
        ASSERT_TRUE(doomed.empty());
    } else {
        for (size_t i = 0; i < doomed.size(); i += static_cast<size_t>(c.perFrame)) {
            const size_t end = std::min(doomed.size(), i + static_cast<size_t>(c.perFrame));
            for (size_t j = i; j < end; ++j) Destroy(doomed[j].object);
            Step();
            for (size_t j = i; j < end; ++j) Gone().insert(doomed[j].colliders.begin(), doomed[j].colliders.end());
            // Between removals the rest keeps touching and hearing stays.
            Step(2);
        }
    }
    ExpectRenderersAre(kept);

    // Every destroyed partner said goodbye exactly once.
    for (const Unit& u : kept)
        for (const Collider2D* gone : Gone())
            for (bool trigger : {false, true}) {
                const PairOf pair(trigger, gone);
                EXPECT_EQ(u.ledger->enters[pair], u.ledger->exits[pair]) << u.object->name();
            }

    // Pulled apart, the survivors end what is left and nothing more.
    for (size_t i = 0; i < kept.size(); ++i) {
        kept[i].object->transform().SetPosition({100.0f + 10.0f * static_cast<float>(i), 50});
        kept[i].object->GetComponent<Rigidbody2D>()->SetVelocity({});
    }
    Step(3);
    for (const Unit& u : kept) EXPECT_TRUE(u.ledger->Balanced()) << u.object->name();

    // The pile can be rebuilt on the same world: fresh pairs, fresh renderers.
    const int before = kept.front().ledger->events;
    for (size_t i : {0, 1}) {
        kept[i].object->transform().SetPosition({0, 1.0f + static_cast<float>(i)});
        kept[i].object->GetComponent<Rigidbody2D>()->SetVelocity({});
    }
    Step(60);
    EXPECT_GT(kept.front().ledger->events, before);
    const PairOf balls{false, kept[1].colliders[0]};
    EXPECT_EQ(kept.front().ledger->enters[balls], kept.front().ledger->exits[balls] + 1);
}

const RemovalCase kRemovalCases[] = {
    {"creation order, one per frame", Order::Creation, 1},
    {"reverse order, three per frame", Order::Reverse, 3},
    {"shuffled, all at once", Order::Shuffled, 1000},
    {"shuffled, five per frame", Order::Shuffled, 5},
    {"every other first, two per frame", Order::EveryOtherFirst, 2},
    {"from contact callbacks", Order::FromContactCallbacks, 0},
};
INSTANTIATE_TEST_SUITE_P(, RemovalBookkeepingTest, ::testing::ValuesIn(kRemovalCases), Tarvik::Tests::CaseName{});

class ReceiverCacheTest : public PhysicsTest {};

// Toggling a listener on one object, as eyelids and highlights do every frame, must neither
// silence nor wake listeners elsewhere, and a listener added or removed counts at once.
TEST_F(ReceiverCacheTest, EachObjectSeesItsOwnListenersChangeAtOnce) {
    Ground(0);
    Rigidbody2D* a = Ball("a", {-1, 0.5f});
    Rigidbody2D* b = Ball("b", {1, 0.5f});
    auto* heardA = a->gameObject()->AddComponent<ContactRecorder>();
    auto* heardB = b->gameObject()->AddComponent<ContactRecorder>();
    Step(5);
    ASSERT_EQ(heardA->Count("CollisionEnter"), 1);
    ASSERT_EQ(heardB->Count("CollisionEnter"), 1);

    for (int frame = 0; frame < 10; ++frame) {
        heardA->SetEnabled(frame % 2 == 1);
        const int a0 = heardA->Count("CollisionStay"), b0 = heardB->Count("CollisionStay");
        a->SetVelocity({0.5f, 0}); // keeps both awake, so stays flow
        b->SetVelocity({-0.5f, 0});
        Step();
        EXPECT_EQ(heardA->Count("CollisionStay") - a0, frame % 2 == 1 ? 1 : 0) << frame;
        EXPECT_EQ(heardB->Count("CollisionStay") - b0, 1) << frame;
    }

    // A listener added mid-contact hears the next stay; a destroyed one hears nothing more.
    auto* late = a->gameObject()->AddComponent<ContactRecorder>();
    a->SetVelocity({0.5f, 0});
    Step();
    EXPECT_EQ(late->Count("CollisionStay"), 1);
    Destroy(heardB);
    b->SetVelocity({-0.5f, 0});
    Step(2);
    EXPECT_FALSE(b->gameObject()->GetComponent<ContactRecorder>());
}

// The renderer list keeps creation order across removals and the gaps they leave.
TEST(InstancesTest, ListStaysInCreationOrderThroughRemovalsAndNewcomers) {
    World::Reset();
    std::vector<TestRenderer*> live;
    for (int i = 0; i < 12; ++i) live.push_back(GameObject::Create("r")->AddComponent<TestRenderer>());
    // Most go, so the next newcomer closes the gaps.
    for (int i : {0, 2, 3, 5, 6, 7, 9, 11}) Destroy(live[static_cast<size_t>(i)]->gameObject());
    World::Get().Frame(0);
    std::vector<const Renderer*> expected{live[1], live[4], live[8], live[10]};
    EXPECT_EQ(Listed(), expected);
    for (int i = 0; i < 3; ++i) expected.push_back(GameObject::Create("n")->AddComponent<TestRenderer>());
    Destroy(const_cast<Renderer*>(expected[1])->gameObject());
    World::Get().Frame(0);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Renderer::All().size(), expected.size());
    World::Reset();
    EXPECT_EQ(Renderer::All().size(), 0u);
}

} // namespace

namespace {
// Asks for its object's destruction from a fixed step, so later catch-up steps of the same
// frame still meet the doomed colliders before the end-of-frame destruction.
class DestroyInFixedStep : public Component {
public:
    bool armed = false;

protected:
    void FixedUpdate() override {
        if (!armed) return;
        armed = false;
        Destroy(gameObject());
    }
};
} // namespace

class CatchUpRemovalTest : public RemovalBookkeepingTest {};

// The doomed colliders leave the world in the catch-up steps, not in the destruction: the
// pairs they ended there must not keep contacts Box2D has freed, and each partner hears one exit.
TEST_F(CatchUpRemovalTest, AskedForInAFixedStepAndSteppedAgainBeforeTheEndOfTheFrame) {
    std::vector<Unit> units = Pile(16);
    std::vector<DestroyInFixedStep*> doomed;
    for (size_t i = 1; i < units.size(); i += 2) doomed.push_back(units[i].object->AddComponent<DestroyInFixedStep>());
    Step();
    for (DestroyInFixedStep* d : doomed) d->armed = true;
    World::Get().Frame(3.5f * Time::kFixedDeltaTime); // three steps in one frame
    std::vector<Unit> kept;
    for (size_t i = 0; i < units.size(); ++i) {
        if (i % 2 == 0) {
            kept.push_back(units[i]);
            continue;
        }
        EXPECT_FALSE(units[i].handle) << "gone at the end of the frame";
        Gone().insert(units[i].colliders.begin(), units[i].colliders.end());
    }
    Step(5);
    ExpectRenderersAre(kept);
    for (const Unit& u : kept)
        for (const Collider2D* gone : Gone())
            for (bool trigger : {false, true}) {
                const PairOf pair(trigger, gone);
                EXPECT_EQ(u.ledger->enters[pair], u.ledger->exits[pair]) << u.object->name();
            }
}

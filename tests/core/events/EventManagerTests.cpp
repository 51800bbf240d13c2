/*
 * Pins down the delivery rules of the process-wide event bus. Tests subscribe through Bus(), raise
 * events and compare a shared log, so call order is checked along with the calls. AddListener
 * returns a Subscription token that owns the registration, and because the bus outlives each test,
 * those tokens are also what clears it for the next one. The middle part changes the listener list
 * while a delivery is running; the last parts cover listeners destroyed at various moments and the
 * game's own event classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventManager.h"
#include "core/events/GameEvents.h"
#include "engine/core/Log.h"

using KEventManager::EventManager;
using KEventManager::GameEvent;
using engine::Subscription;

namespace {

// Event classes local to these tests, so the shared bus holds nothing else for them.
struct Ping : GameEvent {
    int value = 0;
};
struct Pong : GameEvent {};
struct BaseEvent : GameEvent {};
struct DerivedEvent : BaseEvent {};

EventManager& Bus() { return EventManager::Instance(); }

// A listener object that records what it heard into a shared log.
struct Recorder {
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void OnPing(const Ping& e) { log.push_back(name + ":" + std::to_string(e.value)); }
    void OnPong(const Pong&) { log.push_back(name + ":pong"); }
    std::string name;
    std::vector<std::string>& log;
};

Ping MakePing(int value) {
    Ping e;
    e.value = value;
    return e;
}

using Log = std::vector<std::string>;

TEST(EventManagerTest, InstanceIsOneBus) {
    // A listener added through one call to Instance hears an event raised through another.
    int heard = 0;
    const Subscription token = EventManager::Instance().AddListener<Ping>([&heard](const Ping& e) { heard += e.value; });
    EventManager::Instance().Raise(MakePing(3));
    EXPECT_EQ(heard, 3);
}

TEST(EventManagerTest, RaiseWithoutListenersDoesNothing) {
    engine::LogCapture capture;
    Bus().Raise(MakePing(1));
    EXPECT_TRUE(capture.Lines().empty());
}

// The subscription order b, a, c differs from the order in which the objects were created, so only
// registration order can produce this log.
TEST(EventManagerTest, DeliversInRegistrationOrderWithThePayload) {
    Log log;
    Recorder a("a", log), b("b", log), c("c", log);
    Subscription sb = Bus().AddListener<Ping>(&b, &Recorder::OnPing);
    Subscription sa = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Subscription sc = Bus().AddListener<Ping>(&c, &Recorder::OnPing);
    Bus().Raise(MakePing(7));
    EXPECT_EQ(log, (Log{"b:7", "a:7", "c:7"}));
}

// A base class listener does not hear derived events, so code that wants both has to subscribe to
// both.
TEST(EventManagerTest, DispatchesOnTheExactClassOnly) {
    int baseHeard = 0, derivedHeard = 0, pingHeard = 0;
    Subscription s1 = Bus().AddListener<BaseEvent>([&](const BaseEvent&) { ++baseHeard; });
    Subscription s2 = Bus().AddListener<DerivedEvent>([&](const DerivedEvent&) { ++derivedHeard; });
    Subscription s3 = Bus().AddListener<Ping>([&](const Ping&) { ++pingHeard; });

    DerivedEvent derived;
    const BaseEvent& asBase = derived; // the run-time class decides, not the static type
    Bus().Raise(asBase);
    EXPECT_EQ(baseHeard, 0);
    EXPECT_EQ(derivedHeard, 1);

    Bus().Raise(BaseEvent{});
    EXPECT_EQ(baseHeard, 1);
    EXPECT_EQ(derivedHeard, 1);
    EXPECT_EQ(pingHeard, 0);
}

// Object and method together identify a member listener. The second AddListener finds the existing
// registration and returns another token for it, so one raise gives one call.
TEST(EventManagerTest, SameMemberHandlerAddedTwiceIsRegisteredOnce) {
    Log log;
    Recorder a("a", log);
    Subscription first = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Subscription second = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"a:1"}));

    // One removal unregisters it, and both tokens see that.
    Bus().RemoveListener<Ping>(&a, &Recorder::OnPing);
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
}

TEST(EventManagerTest, DoubleAddKeepsListenerUntilLastTokenGoes) {
    Log log;
    Recorder a("a", log);
    Subscription first = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    {
        // Dies at the end of this block while the first token lives on. The registration must stay
        // until the last token goes, which is the Reset() below.
        Subscription second = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    }
    Bus().Raise(MakePing(1));
    first.Reset();
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"a:1"}));
}

TEST(EventManagerTest, ResubscribingIntoTheSameMemberKeepsTheListener) {
    // The pattern "m_sub = AddListener(...)" run twice must not drop the listener.
    Log log;
    Recorder a("a", log);
    Subscription sub = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    // The right side runs first and joins the existing registration; only then does the assignment
    // drop the old token. If dropping any one token removed the listener, the new token would be
    // left with nothing.
    sub = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_TRUE(sub.Active());
}

TEST(EventManagerTest, DifferentObjectsOrMethodsAreDifferentListeners) {
    Log log;
    Recorder a("a", log), b("b", log);
    Subscription s1 = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Subscription s2 = Bus().AddListener<Ping>(&b, &Recorder::OnPing);
    Subscription s3 = Bus().AddListener<Pong>(&a, &Recorder::OnPong);
    // Two identical lambdas are still two listeners.
    const auto lambda = [&log](const Ping&) { log.push_back("lambda"); };
    Subscription s4 = Bus().AddListener<Ping>(lambda);
    Subscription s5 = Bus().AddListener<Ping>(lambda);
    Bus().Raise(MakePing(3));
    Bus().Raise(Pong{});
    EXPECT_EQ(log, (Log{"a:3", "b:3", "lambda", "lambda", "a:pong"}));
}

// Both removals miss, one by object and one by event class, and a's registration must not be hit
// by accident.
TEST(EventManagerTest, RemovingAnUnknownListenerChangesNothing) {
    Log log;
    Recorder a("a", log), stranger("x", log);
    Subscription sa = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Bus().RemoveListener<Ping>(&stranger, &Recorder::OnPing);
    Bus().RemoveListener<Pong>(&a, &Recorder::OnPong);
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"a:1"}));
    EXPECT_TRUE(sa.Active());
}

TEST(EventManagerTest, DroppedTokenUnsubscribes) {
    Log log;
    Recorder a("a", log);
    {
        Subscription s = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
        Bus().Raise(MakePing(1));
    }
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"a:1"}));

    // The same listener can subscribe again afterwards.
    Subscription again = Bus().AddListener<Ping>(&a, &Recorder::OnPing);
    Bus().Raise(MakePing(3));
    EXPECT_EQ(log, (Log{"a:1", "a:3"}));
}

// Ownership moves with the token, so the end of the inner block does not unsubscribe anything.
TEST(EventManagerTest, MovedTokenKeepsTheSubscription) {
    int heard = 0;
    Subscription outer;
    {
        Subscription inner = Bus().AddListener<Ping>([&](const Ping&) { ++heard; });
        outer = std::move(inner);
        EXPECT_FALSE(inner.Active()); // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    }
    EXPECT_TRUE(outer.Active());
    Bus().Raise(MakePing(0));
    EXPECT_EQ(heard, 1);

    // Assigning over a live token drops the old subscription.
    outer = Bus().AddListener<Ping>([&](const Ping&) { heard += 10; });
    Bus().Raise(MakePing(0));
    EXPECT_EQ(heard, 11);
}

// An empty function and a null object are turned away on registration, so the mistake appears
// where it is made and not at some later raise. The caller gets an inactive token.
TEST(EventManagerTest, EmptyListenersAreRefusedWithALogLine) {
    engine::LogCapture capture;
    Subscription s1 = Bus().AddListener<Ping>(EventManager::EventDelegate<Ping>{});
    Recorder* nobody = nullptr;
    Subscription s2 = Bus().AddListener<Ping>(nobody, &Recorder::OnPing);
    EXPECT_FALSE(s1.Active());
    EXPECT_FALSE(s2.Active());
    EXPECT_EQ(capture.Count("refused an empty listener"), 2);
    Bus().Raise(MakePing(0)); // nothing registered, nothing to crash on
}

// ---- changes during a delivery ----

TEST(EventManagerTest, ListenerAddedDuringDeliveryFirstHearsTheNextRaise) {
    Log log;
    Recorder late("late", log);
    Subscription lateSub;
    Subscription adder = Bus().AddListener<Ping>([&](const Ping& e) {
        log.push_back("adder:" + std::to_string(e.value));
        if (!lateSub.Active()) lateSub = Bus().AddListener<Ping>(&late, &Recorder::OnPing);
    });
    Bus().Raise(MakePing(1));
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"adder:1", "adder:2", "late:2"}));
}

// The same rule for removal: the victim still gets value 1 because its object and its token are
// alive. From value 2 on it is gone, and the remover's second attempt finds nothing to remove.
TEST(EventManagerTest, ListenerRemovedDuringDeliveryIsStillCalledInIt) {
    Log log;
    Recorder victim("victim", log);
    Subscription remover = Bus().AddListener<Ping>([&](const Ping&) {
        log.push_back("remover");
        Bus().RemoveListener<Ping>(&victim, &Recorder::OnPing);
    });
    Subscription victimSub = Bus().AddListener<Ping>(&victim, &Recorder::OnPing);
    Bus().Raise(MakePing(1));
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"remover", "victim:1", "remover"}));
}

// Unsubscribes by object and method while it still holds its token, so the token has to notice a
// removal it did not make.
struct SelfRemover {
    explicit SelfRemover(Log& l) : log(l) {}
    void OnPing(const Ping& e) {
        log.push_back("self:" + std::to_string(e.value));
        Bus().RemoveListener<Ping>(this, &SelfRemover::OnPing);
    }
    Log& log;
    Subscription sub;
};

// The neighbours on both sides must be called exactly once for value 1; removing an entry from the
// list being walked could skip the one after it.
TEST(EventManagerTest, SelfUnsubscribeDoesNotDisturbTheRest) {
    Log log;
    Recorder before("before", log), after("after", log);
    SelfRemover self(log);
    Subscription s1 = Bus().AddListener<Ping>(&before, &Recorder::OnPing);
    self.sub = Bus().AddListener<Ping>(&self, &SelfRemover::OnPing);
    Subscription s3 = Bus().AddListener<Ping>(&after, &Recorder::OnPing);
    Bus().Raise(MakePing(1));
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"before:1", "self:1", "after:1", "before:2", "after:2"}));
    EXPECT_FALSE(self.sub.Active());
}

TEST(EventManagerTest, ResettingOwnTokenInsideTheHandlerIsSafe) {
    int heard = 0, after = 0;
    // Declared before it is assigned because the lambda captures it by reference and uses it only
    // once an event arrives.
    Subscription sub;
    sub = Bus().AddListener<Ping>([&](const Ping&) {
        ++heard;
        sub.Reset(); // destroys the registration whose function is running
    });
    Subscription s2 = Bus().AddListener<Ping>([&](const Ping&) { ++after; });
    Bus().Raise(MakePing(1));
    Bus().Raise(MakePing(2));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(after, 2);
}

// Raise() is a plain nested call. Value 2 reaches a and b in full before b gets value 1, so a
// listener can see events in another order than they were first raised.
TEST(EventManagerTest, NestedRaiseIsDeliveredBeforeTheOuterGoesOn) {
    Log log;
    Recorder b("b", log), pongs("p", log);
    Subscription s1 = Bus().AddListener<Ping>([&](const Ping& e) {
        log.push_back("a:" + std::to_string(e.value));
        // Limits the nesting to one level; without the condition the handler would raise its own
        // event endlessly.
        if (e.value == 1) {
            Bus().Raise(Pong{});
            Bus().Raise(MakePing(2)); // same class, re-entered
        }
    });
    Subscription s2 = Bus().AddListener<Ping>(&b, &Recorder::OnPing);
    Subscription s3 = Bus().AddListener<Pong>(&pongs, &Recorder::OnPong);
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"a:1", "p:pong", "a:2", "b:2", "b:1"}));
}

// The exception passes through Raise() to its caller, and listeners after the throwing one miss
// that event. The second raise shows that no half-finished delivery is left behind.
TEST(EventManagerTest, ThrowingListenerEndsTheDeliveryAndReachesTheRaiser) {
    Log log;
    Recorder first("first", log), last("last", log);
    Subscription s1 = Bus().AddListener<Ping>(&first, &Recorder::OnPing);
    Subscription s2 = Bus().AddListener<Ping>([](const Ping& e) {
        if (e.value == 1) throw std::runtime_error("boom");
    });
    Subscription s3 = Bus().AddListener<Ping>(&last, &Recorder::OnPing);
    EXPECT_THROW(Bus().Raise(MakePing(1)), std::runtime_error);
    EXPECT_EQ(log, (Log{"first:1"}));

    // The bus is intact afterwards.
    Bus().Raise(MakePing(2));
    EXPECT_EQ(log, (Log{"first:1", "first:2", "last:2"}));
}

// ---- destroyed listeners ----

struct Owned {
    Owned(std::string n, Log& l) : log(l), name(std::move(n)) {
        // Subscribes in the constructor body, when log and name are already set up, so the handler
        // finds them ready.
        sub = Bus().AddListener<Ping>(this, &Owned::OnPing);
    }
    void OnPing(const Ping&) { log.push_back(name); }
    Log& log;
    std::string name;
    // Members are destroyed in reverse order, so the token goes while log and name still exist.
    Subscription sub; // last member: unsubscribes before the rest goes
};

TEST(EventManagerTest, ListenerDestroyedBeforeARaiseIsNeverCalled) {
    Log log;
    auto gone = std::make_unique<Owned>("gone", log);
    Owned stays("stays", log);
    gone.reset();
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"stays"}));
}

// The only link between the victim's destruction and the bus is its token. A token dropped in
// mid-delivery has to silence the listener at once, unlike RemoveListener, which leaves it in the
// running delivery.
TEST(EventManagerTest, ListenerDestroyedDuringADeliveryIsNotCalledLaterInIt) {
    Log log;
    std::unique_ptr<Owned> victim;
    Subscription killer = Bus().AddListener<Ping>([&](const Ping&) {
        log.push_back("killer");
        victim.reset(); // an unsafe call to it would be a use-after-free under ASan
    });
    // Created after the killer has subscribed, so the killer is called first and the victim is
    // still waiting for its turn when it is destroyed.
    victim = std::make_unique<Owned>("victim", log);
    Owned survivor("survivor", log);
    Bus().Raise(MakePing(1));
    EXPECT_EQ(log, (Log{"killer", "survivor"}));
}

TEST(EventManagerTest, RemovedThenDestroyedDuringADeliveryIsNotCalled) {
    // Removal alone keeps it in the running delivery; destruction on top silences it.
    Log log;
    std::unique_ptr<Owned> victim;
    Subscription killer = Bus().AddListener<Ping>([&](const Ping&) {
        // After this call the registration is off the list, yet the running delivery would still
        // reach the victim. Its token must therefore keep its hold on the registration, so that
        // the reset on the next line can stop the call.
        Bus().RemoveListener<Ping>(victim.get(), &Owned::OnPing);
        victim.reset();
    });
    victim = std::make_unique<Owned>("victim", log);
    Bus().Raise(MakePing(1));
    EXPECT_TRUE(log.empty());
}

// Holds a reference to the pointer that owns it. Resetting that pointer in the handler ends the
// object, its token included, while the bus is still inside the call.
struct SelfDestroyer {
    explicit SelfDestroyer(std::unique_ptr<SelfDestroyer>& h) : holder(h) {
        sub = Bus().AddListener<Ping>(this, &SelfDestroyer::OnPing);
    }
    void OnPing(const Ping&) { holder.reset(); } // touches nothing after this
    std::unique_ptr<SelfDestroyer>& holder;
    Subscription sub;
};

TEST(EventManagerTest, ListenerMayDestroyItselfInItsHandler) {
    std::unique_ptr<SelfDestroyer> holder;
    // The holder is still empty while the constructor runs. That is enough, because the
    // constructor only binds the reference; the handler reads it after this assignment is done.
    holder = std::make_unique<SelfDestroyer>(holder);
    int after = 0;
    Subscription s = Bus().AddListener<Ping>([&](const Ping&) { ++after; });
    Bus().Raise(MakePing(1));
    Bus().Raise(MakePing(2));
    EXPECT_EQ(holder, nullptr);
    // The listener behind the destroyed one hears both raises, so the first delivery went on to
    // its end.
    EXPECT_EQ(after, 2);
}

// ---- the game's catalogue ----

struct MatchListener {
    // Stores a copy, since the reference is only good during the handler and the test looks at the
    // fields after the raise.
    void OnMatchPlayed(const Tarvik::GameEvents::MatchPlayed& e) { heard.push_back(e); }
    std::vector<Tarvik::GameEvents::MatchPlayed> heard;
};

TEST(EventManagerTest, CarriesCataloguePayloadsWithTheirFields) {
    using namespace Tarvik::GameEvents;
    MatchListener listener;
    Subscription s = Bus().AddListener<MatchPlayed>(&listener, &MatchListener::OnMatchPlayed);
    int quogEaten = 0;
    Subscription s2 = Bus().AddListener<QuogEaten>([&](const QuogEaten&) { ++quogEaten; });

    MatchPlayed e;
    // The defaults are checked before any field is set, because code that raises this event may
    // fill in only some of them.
    EXPECT_FALSE(e.victory);
    EXPECT_EQ(e.quogsAmount, 0);
    e.victory = true;
    e.quogsAmount = 12;
    e.enemiesQuogsAmount = {3, 0};
    e.playersDamaged = 1;
    Bus().Raise(e);
    Bus().Raise(TreeOrBushEaten{}); // a field-less payload of another class

    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(listener.heard[0].victory);
    EXPECT_EQ(listener.heard[0].quogsAmount, 12);
    EXPECT_EQ(listener.heard[0].enemiesQuogsAmount, (std::vector<int>{3, 0}));
    EXPECT_EQ(quogEaten, 0);
}

} // namespace

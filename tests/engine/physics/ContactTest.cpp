/*
 * Lets small scenes run for a fixed number of steps and compares the contact events that recorders
 * collected with the expected sequence. The tests cover who is told about a contact, what the
 * event carries, and what happens when colliders, bodies or listeners change while touching.
 * Kinds() without an argument leaves out the stay events, so it shows just the beginnings and ends
 * of contacts; stays are counted separately because there is one per step of an awake contact.
 * Scene changes made between steps show up as events in the next Step, so the order of changes and
 * steps matters in every sequence here.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {
class ContactTest : public PhysicsTest {};

using Kinds = std::vector<std::string>;
} // namespace

TEST_F(ContactTest, CollisionEnterAndExitArriveOnceEachWithWorldContactPoints) {
    BoxCollider2D* ground = Ground(0);
    auto* groundRecorder = ground->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody2D* ball = Ball("ball", {3, 2});
    // Recorders sit on both objects because each side gets its own version of the same contact,
    // with collider and otherCollider swapped.
    auto* ballRecorder = ball->gameObject()->AddComponent<ContactRecorder>();

    Step(60);
    ASSERT_EQ(ballRecorder->Count("CollisionEnter"), 1);
    ASSERT_EQ(groundRecorder->Count("CollisionEnter"), 1);
    EXPECT_GT(ballRecorder->Count("CollisionStay"), 10);

    const Collision2D& seenByBall = ballRecorder->First("CollisionEnter")->collision;
    EXPECT_EQ(seenByBall.collider, ground);
    EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
    // The ground has a collider but no body, so the body field is null while gameObject is still
    // filled. Listeners have to go through gameObject when the other side may be static.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.otherRigidbody, ball);
    EXPECT_EQ(seenByBall.gameObject, ground->gameObject());
    ASSERT_FALSE(seenByBall.contacts.empty());
    // Contact points are in world space, hence x = 3 under the ball rather than 0.
    for (const ContactPoint2D& p : seenByBall.contacts) {
        EXPECT_NEAR(p.point.x, 3.0f, 0.05f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(p.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "from the ground toward the ball";
    }
    // The ball fell about 1.5 units: it met the ground at roughly sqrt(2 g h).
    EXPECT_NEAR(seenByBall.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.6f);

    const Collision2D& seenByGround = groundRecorder->First("CollisionEnter")->collision;
    EXPECT_EQ(seenByGround.collider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(seenByGround.rigidbody, ball);
    EXPECT_EQ(seenByGround.gameObject, ball->gameObject());
    ASSERT_FALSE(seenByGround.contacts.empty());
    // Both normal and relative velocity flip for the other receiver, since each event is told from
    // its receiver's point of view.
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -seenByBall.relativeVelocity.y, 1e-4f);

    ball->SetVelocity({0, 20}); // leaves the ground
    Step(10);
    EXPECT_EQ(ballRecorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    EXPECT_EQ(groundRecorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    // Once the shapes are apart there are no points to report, so an exit handler must not index
    // into contacts.
    EXPECT_TRUE(ballRecorder->events.back().collision.contacts.empty());
}

TEST_F(ContactTest, TriggersReportEnterStayExitWithTheOtherCollider) {
    GameObject* zoneObject = Object("zone", {0, 0});
    auto* zone = zoneObject->AddComponent<BoxCollider2D>();
    zone->SetSize({2, 2});
    zone->SetIsTrigger(true);
    auto* zoneRecorder = zoneObject->AddComponent<ContactRecorder>();

    Physics2D::SetGravity({0, 0});
    Rigidbody2D* ball = Ball("ball", {-3, 0}, 0.25f);
    auto* ballRecorder = ball->gameObject()->AddComponent<ContactRecorder>();
    // The zone spans x from -1 to 1 and the ball has radius 0.25, so they overlap while its centre
    // goes from -1.25 to 1.25: 2.5 units at speed 5.
    ball->SetVelocity({5, 0}); // through the zone in about 0.5 s

    Step(100);
    EXPECT_EQ(zoneRecorder->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    EXPECT_EQ(ballRecorder->Kinds(), (Kinds{"TriggerEnter", "TriggerExit"}));
    EXPECT_GT(zoneRecorder->Count("TriggerStay"), 5);
    EXPECT_EQ(zoneRecorder->First("TriggerEnter")->other, ball->GetComponent<Collider2D>());
    EXPECT_EQ(ballRecorder->First("TriggerEnter")->other, zone);
    EXPECT_EQ(zoneRecorder->Count("CollisionEnter"), 0);
    // Speed is unchanged only because gravity is off and the zone does not act on the ball.
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(ContactTest, OnlyActiveAndEnabledComponentsHearContacts) {
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 1});
    auto* on = ball->gameObject()->AddComponent<ContactRecorder>();
    // Both recorders share one object, so the enabled state of the component is all that separates
    // them.
    auto* off = ball->gameObject()->AddComponent<ContactRecorder>();
    off->SetEnabled(false);
    Step(30);
    EXPECT_EQ(on->Count("CollisionEnter"), 1);
    EXPECT_TRUE(off->events.empty());
}

TEST_F(ContactTest, BodyObjectHearsContactsOfItsChildColliders) {
    Ground(0);
    GameObject* unit = Object("unit", {0, 2});
    unit->AddComponent<Rigidbody2D>();
    auto* unitRecorder = unit->AddComponent<ContactRecorder>();
    GameObject* feet = Object("feet");
    feet->transform().SetParent(&unit->transform(), false);
    // The child has a collider but no body of its own and therefore belongs to the parent's body.
    // The contact is sent to the collider's object and to the body's object.
    feet->AddComponent<BoxCollider2D>();
    auto* feetRecorder = feet->AddComponent<ContactRecorder>();
    Step(60);
    EXPECT_EQ(unitRecorder->Count("CollisionEnter"), 1);
    EXPECT_EQ(feetRecorder->Count("CollisionEnter"), 1);
    // On the parent, otherCollider names the child collider that touched, which is how a unit can
    // tell its parts apart.
    EXPECT_EQ(unitRecorder->First("CollisionEnter")->collision.otherCollider, feet->GetComponent<Collider2D>());
}

TEST_F(ContactTest, DestroyingAnObjectMidContactSendsExitWhileItCanStillBeRead) {
    BoxCollider2D* ground = Ground(0);
    auto* groundRecorder = ground->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody2D* ball = Ball("ball", {0, 0.6f});
    ball->gameObject()->SetTag("Box");
    std::string seenTag;
    Rigidbody2D* seenBody = nullptr;
    // The handler reads the other object during the exit itself. That works only if the event is
    // sent before the destroyed object is released.
    groundRecorder->onEvent = [&](const std::string& kind, const Collision2D* c) {
        if (kind != "CollisionExit") return;
        seenTag = c->gameObject->tag(); // must not dangle
        seenBody = c->rigidbody;
    };
    Step(20);
    ASSERT_EQ(groundRecorder->Count("CollisionEnter"), 1);
    Destroy(ball->gameObject());
    Step(); // destroyed at the end of this frame
    EXPECT_EQ(groundRecorder->Count("CollisionExit"), 1);
    EXPECT_EQ(seenTag, "Box");
    // Only the pointer's value is compared. The ball is gone after the step above and must not be
    // dereferenced here.
    EXPECT_EQ(seenBody, ball);
    // Further steps must not report the end of this contact again.
    Step(5);
    EXPECT_EQ(groundRecorder->Count("CollisionExit"), 1);
    EXPECT_EQ(groundRecorder->Count("CollisionEnter"), 1);
}

TEST_F(ContactTest, DestroyingOnlyTheColliderTellsBothObjects) {
    BoxCollider2D* ground = Ground(0);
    auto* groundRecorder = ground->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody2D* ball = Ball("ball", {0, 0.6f});
    auto* ballRecorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(20);
    // The body lives on without its collider, so here both sides still exist to be told, unlike
    // when the whole object is destroyed.
    Destroy(ball->GetComponent<CircleCollider2D>());
    Step();
    EXPECT_EQ(groundRecorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    EXPECT_EQ(ballRecorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit"}));
    Step(30);
    EXPECT_LT(ball->transform().position().y, -0.5f) << "no collider left: it falls through";
}

TEST_F(ContactTest, DisablingAColliderEndsItsContactsAndReenablingStartsThemAgain) {
    BoxCollider2D* ground = Ground(0);
    auto* groundRecorder = ground->gameObject()->AddComponent<ContactRecorder>();
    Physics2D::SetGravity({0, 0});
    // The radius is 0.5, so at 0.49 the ball overlaps the ground by 0.01. That makes a contact
    // even with gravity off.
    Rigidbody2D* ball = Ball("ball", {0, 0.49f});
    auto* circle = ball->GetComponent<CircleCollider2D>();
    Step(2);
    circle->SetEnabled(false);
    // The step between off and on is what makes the change visible; each state has to be seen by a
    // step to give an event.
    Step();
    circle->SetEnabled(true);
    Step();
    EXPECT_EQ(groundRecorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit", "CollisionEnter"}));

    // Off and on again between two steps is no change at all.
    groundRecorder->events.clear();
    circle->SetEnabled(false);
    circle->SetEnabled(true);
    Step(3);
    EXPECT_EQ(groundRecorder->Kinds(), Kinds{});
    // One stay per step shows that the contact went on through the toggle, rather than ending and
    // restarting unreported.
    EXPECT_EQ(groundRecorder->Count("CollisionStay"), 3);
}

TEST_F(ContactTest, ScaleChangeRebuildsTheFixtureWithoutExitOrEnter) {
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 0.5f});
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(30);
    ASSERT_EQ(recorder->Kinds(), (Kinds{"CollisionEnter"}));
    const float restY = ball->transform().position().y;

    const int staysBefore = recorder->Count("CollisionStay");
    // The radius doubles from 0.5 to 1 while the centre is still near 0.5, so the larger circle
    // starts deep in the ground and needs the steps below to be pushed out.
    ball->transform().SetLocalScale({2, 2});
    Step(10);
    EXPECT_EQ(recorder->Count("CollisionStay"), staysBefore + 10) << "the rebuilt fixture keeps touching";
    Step(50);
    EXPECT_EQ(recorder->Kinds(), (Kinds{"CollisionEnter"}));
    // The bigger circle rests one radius higher and covers more.
    EXPECT_NEAR(ball->transform().position().y, restY + 0.5f, 0.05f);
    auto* circle = ball->GetComponent<CircleCollider2D>();
    EXPECT_NEAR(circle->bounds().size().x, 2.0f, 1e-4f);
    // 0.9 from the centre lies inside the new radius of 1 but outside the old 0.5, so queries must
    // use the rebuilt shape too.
    EXPECT_TRUE(circle->OverlapPoint(ball->transform().position() + Vector2{0.9f, 0}));
}

TEST_F(ContactTest, BodyTypeChangeInsideAContactCallbackIsAppliedAfterTheStep) {
    Ground(0);
    // The crate's top is at y = 1, so the ball comes to rest on it with its centre near 1.5 and
    // touches the crate, not the ground.
    Rigidbody2D* base = Crate("base", {0, 0.5f}, {2, 1});
    Rigidbody2D* ball = Ball("ball", {0, 2});
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    recorder->onEvent = [&](const std::string& kind, const Collision2D* c) {
        if (kind == "CollisionEnter" && c->rigidbody == base) {
            // Called while the step is still handing out contacts. The request has to be accepted
            // here and take effect afterwards without ending the contact.
            ball->SetIsKinematic(true);
            ball->SetVelocity({});
        }
    };
    Step(60);
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_EQ(recorder->Count("CollisionEnter"), 1);
    // Kinematic against dynamic keeps touching: no exit, no second enter.
    EXPECT_EQ(recorder->Count("CollisionExit"), 0);
    EXPECT_GT(recorder->Count("CollisionStay"), 30);
    const float y = ball->transform().position().y;
    Step(10);
    // Exact equality is right: a kinematic body with zero velocity must not drift even by a
    // rounding error.
    EXPECT_EQ(ball->transform().position().y, y) << "kinematic: gravity no longer moves it";
}

TEST_F(ContactTest, TriggerSwitchWhileOverlappingExitsOneKindAndEntersTheOther) {
    BoxCollider2D* ground = Ground(0);
    Physics2D::SetGravity({0, 0});
    // Overlaps the ground by 0.05, enough to stay in touch across the switch.
    Rigidbody2D* ball = Ball("ball", {0, 0.45f});
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(2);
    ball->GetComponent<Collider2D>()->SetIsTrigger(true);
    // Drops any speed the solver gave the ball while pushing it out, so that it does not leave the
    // ground before the trigger contact is seen.
    ball->SetVelocity({});
    Step(2);
    // The old kind is closed before the new one opens, so a listener does not see both kinds of
    // contact open at once.
    EXPECT_EQ(recorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit", "TriggerEnter"}));
    EXPECT_EQ(recorder->First("TriggerEnter")->other, ground);
    // As a trigger it sinks through: nothing holds it up under gravity.
    Physics2D::SetGravity({0, -9.81f});
    ball->SetVelocity({0, -1});
    Step(60);
    EXPECT_LT(ball->transform().position().y, -1.0f);
    EXPECT_EQ(recorder->Kinds(), (Kinds{"CollisionEnter", "CollisionExit", "TriggerEnter", "TriggerExit"}));
}

TEST_F(ContactTest, DispatchOrderIsStableAcrossPairs) {
    // Three balls land in the same step; each run reports them in creation order.
    auto run = [this] {
        ResetAll();
        BoxCollider2D* ground = Ground(0);
        auto* recorder = ground->gameObject()->AddComponent<ContactRecorder>();
        std::vector<Collider2D*> balls;
        // Creation order differs from left-to-right order on purpose: sorting by x would report 1,
        // 2, 0.
        for (float x : {4.0f, -4.0f, 0.0f}) balls.push_back(Ball("ball", {x, 1})->GetComponent<Collider2D>());
        Step(30);
        std::vector<int> order;
        for (const auto& e : recorder->events)
            if (e.kind == "CollisionEnter")
                order.push_back(static_cast<int>(std::find(balls.begin(), balls.end(), e.other) - balls.begin()));
        return order;
    };
    EXPECT_EQ(run(), (std::vector<int>{0, 1, 2}));
    // The second run starts from a reset scene; getting the same answer shows that the order does
    // not hang on leftovers or on memory addresses.
    EXPECT_EQ(run(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ContactTest, SleepingPairsSendNoStayUntilWoken) {
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 0.5f});
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(150); // well past the time a resting body needs to fall asleep
    const int stays = recorder->Count("CollisionStay");
    Step(20);
    // A sleeping pair is still touching but sends nothing, so a listener must not take missing
    // stays for the end of a contact.
    EXPECT_EQ(recorder->Count("CollisionStay"), stays);
    ball->AddForce({0, -1}); // wakes it, still resting on the ground
    Step(5);
    EXPECT_EQ(recorder->Count("CollisionStay"), stays + 5);
    // Falling asleep and waking up are neither an exit nor an enter.
    EXPECT_EQ(recorder->Kinds(), (Kinds{"CollisionEnter"}));

    // A change of gravity wakes sleepers too.
    Step(150);
    // Gravity now points up. A ball that stayed asleep would remain at its resting height.
    Physics2D::SetGravity({0, 9.81f});
    Step(30);
    EXPECT_GT(ball->transform().position().y, 1.0f);
}

TEST_F(ContactTest, ListenersThatAppearMidContactHearTheNextStays) {
    // Nobody listens to this pair's stays at first; one that is added and one that is enabled
    // later must still hear them from the next step on.
    Ground(0);
    Rigidbody2D* ball = Ball("ball", {0, 0.5f});
    auto* early = ball->gameObject()->AddComponent<ContactRecorder>();
    early->SetEnabled(false);
    Step(5);
    EXPECT_TRUE(early->events.empty());

    auto* added = ball->gameObject()->AddComponent<ContactRecorder>();
    Step(3);
    // The list includes stays here and holds nothing else: a late listener gets no enter made up
    // for a contact that began before it.
    EXPECT_EQ(added->Kinds(true), (Kinds{"CollisionStay", "CollisionStay", "CollisionStay"}));
    EXPECT_FALSE(added->events.back().collision.contacts.empty());
    // This recorder was there from the start but disabled, so it missed the enter for good and
    // also begins with a stay.
    early->SetEnabled(true);
    Step(3);
    EXPECT_EQ(early->Kinds(true), (Kinds{"CollisionStay", "CollisionStay", "CollisionStay"}));
    EXPECT_EQ(added->Count("CollisionStay"), 6);
}

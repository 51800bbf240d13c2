/*
 * Checks how named layers and the collision matrix decide which objects touch and which ones a
 * query finds. The fixture names three layers after the reset, and the tests then go from the bare
 * tables, through the filtering of contacts in a stepped scene, to masks on ray and point queries.
 * Several tests change a layer or the matrix while fixtures are already touching or asleep,
 * because a filter read only at creation would pass the simpler tests. Names and matrix are static
 * state shared by the whole process, so each test relies on the reset around it.
 */
#include <algorithm>

#include "PhysicsTestSupport.h"

using namespace physics_test;

namespace {
class LayerTest : public PhysicsTest {
protected:
    // The base call must come first: its reset clears the layer names, so names set before it
    // would be lost.
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(PhysicsLayers::SetLayerName(11, "Terrain"));
        ASSERT_TRUE(PhysicsLayers::SetLayerName(20, "QuogPlayer0"));
        ASSERT_TRUE(PhysicsLayers::SetLayerName(21, "QuogPlayer1"));
    }
};
} // namespace

TEST_F(LayerTest, NamesMapToFixedNumbersAndMasks) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Terrain"), 11);
    EXPECT_EQ(PhysicsLayers::LayerToName(21), "QuogPlayer1");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nowhere"), -1);
    // Layer 5 is a valid number without a name, while 32 lies past the last layer, 31. Both give
    // an empty name, so an empty result alone does not tell the two apart.
    EXPECT_EQ(PhysicsLayers::LayerToName(5), "");
    EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
    EXPECT_EQ(PhysicsLayers::GetMask({"Terrain", "QuogPlayer0"}), (1u << 11) | (1u << 20));
    // The unsigned literal matters here, because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(PhysicsLayers::MaskOf(31), 1u << 31);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);

    LogCapture log;
    // An unknown name adds no bit and costs a warning, but the known names beside it still count.
    EXPECT_EQ(PhysicsLayers::GetMask({"Terrain", "Nowhere"}), 1u << 11);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nowhere'"));
    EXPECT_FALSE(PhysicsLayers::SetLayerName(32, "TooFar"));
    EXPECT_FALSE(PhysicsLayers::SetLayerName(12, "Terrain")) << "names are unique";
    EXPECT_EQ(PhysicsLayers::NameToLayer("Terrain"), 11);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already names layer 11"));
}

TEST_F(LayerTest, MatrixIsSymmetricAndEditableByRow) {
    EXPECT_TRUE(PhysicsLayers::LayersCollide(20, 21));
    PhysicsLayers::IgnoreLayerCollision(20, 21);
    // Asked with the layers swapped, so that a matrix which stored only the one direction would
    // fail.
    EXPECT_FALSE(PhysicsLayers::LayersCollide(21, 20));
    EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(20, 21));
    EXPECT_TRUE(PhysicsLayers::LayersCollide(20, 20));
    // This replaces the whole row of layer 11: only bit 20 stays set, so 11 stops colliding with
    // 21 and also with itself. The next line reads the pair from the side of layer 20, which must
    // have changed too.
    PhysicsLayers::SetLayerCollisionMask(11, PhysicsLayers::MaskOf(20));
    EXPECT_TRUE(PhysicsLayers::LayersCollide(20, 11));
    EXPECT_FALSE(PhysicsLayers::LayersCollide(21, 11));
    EXPECT_FALSE(PhysicsLayers::LayersCollide(11, 11));
    EXPECT_EQ(PhysicsLayers::GetLayerCollisionMask(11), PhysicsLayers::MaskOf(20));
    // A layer number out of range collides with nothing.
    EXPECT_FALSE(PhysicsLayers::LayersCollide(40, 0));
    // The reset restores the full matrix and forgets the names as well, hence the -1 for a name
    // that the fixture had set.
    PhysicsLayers::Reset();
    EXPECT_TRUE(PhysicsLayers::LayersCollide(21, 11));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Terrain"), -1);
}

TEST_F(LayerTest, MatrixBlocksCollisionsBetweenIgnoredLayers) {
    PhysicsLayers::IgnoreLayerCollision(11, 21);
    Ground(0, 11);
    Rigidbody2D* blocked = Ball("ghost", {-2, 1}, 0.5f, 21);
    Rigidbody2D* held = Ball("solid", {2, 1}, 0.5f, 20);
    auto* recorder = blocked->gameObject()->AddComponent<ContactRecorder>();
    Step(60);
    // The ground's top is at 0 and the radius is 0.5, so a resting centre sits at 0.5. The ball on
    // the ignored layer must have dropped clean through the box, which reaches down only to -1.
    EXPECT_NEAR(held->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(blocked->transform().position().y, -2.0f);
    EXPECT_TRUE(recorder->events.empty()) << "no contact, no trigger either";
}

TEST_F(LayerTest, LayerChangeAtRunTimeRefilters) {
    Ground(0, 11);
    Rigidbody2D* ball = Ball("ball", {0, 1}, 0.5f, 20);
    auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
    PhysicsLayers::IgnoreLayerCollision(11, 21);
    Step(40);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    ball->gameObject()->SetLayer(21); // now ignored by the terrain
    Step(40);
    EXPECT_LT(ball->transform().position().y, -1.0f);
    // Kinds() leaves out the stays, so the list shows one enter and one exit: the layer change has
    // to end the live contact properly, not merely let the ball sink.
    EXPECT_EQ(recorder->Kinds(), (std::vector<std::string>{"CollisionEnter", "CollisionExit"}));
}

TEST_F(LayerTest, MatrixChangeAtRunTimeRefiltersLiveFixtures) {
    Ground(0, 11);
    Rigidbody2D* ball = Ball("ball", {0, 1}, 0.5f, 20);
    Step(40);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    // No object changes here, only the matrix, so the fixtures that already exist must be filtered
    // again.
    PhysicsLayers::IgnoreLayerCollision(11, 20);
    Step(40);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(LayerTest, QueriesUseTheLayerMask) {
    Ground(0, 11);
    // Made static so that it hangs at y = 3 between the ray's start and the ground. The unmasked
    // ray meets its top at 3.5 first, and the masked one has to pass through it.
    Ball("unit", {0, 3}, 0.5f, 20)->SetBodyType(RigidbodyType2D::Static);
    const LayerMask terrain = PhysicsLayers::GetMask({"Terrain"});
    const RaycastHit2D any = Physics2D::Raycast({0, 10}, Vector2::Down());
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->gameObject()->name(), "unit");
    const RaycastHit2D ground = Physics2D::Raycast({0, 10}, Vector2::Down(), Physics2D::kInfinity, terrain);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground.collider->gameObject()->name(), "ground");
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, Vector2::Down(), Physics2D::kInfinity, PhysicsLayers::GetMask({"QuogPlayer1"})));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 3}, terrain), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0, -0.5f}, terrain), nullptr);
}

TEST_F(LayerTest, LayerChangeWakesSleepersToMeetTheirNewPartners) {
    // A ball rests asleep inside a body on a layer it ignores; when either of them moves to a
    // layer they collide on, or the matrix lets their layers collide, they must meet at once,
    // not when something else wakes the ball.
    enum class Changes { Ball, OtherBall, StaticBox, Matrix };
    for (const Changes changes : {Changes::Ball, Changes::OtherBall, Changes::StaticBox, Changes::Matrix}) {
        SCOPED_TRACE(static_cast<int>(changes));
        // The loop runs inside a single SetUp, so each case clears the world itself. This drops
        // the fixture's layer names too, which is why the rest uses numbers only.
        ResetAll();
        PhysicsLayers::IgnoreLayerCollision(20, 21);
        Ground(0, 11);
        Rigidbody2D* ball = Ball("ball", {0, 0.5f}, 0.5f, 20);
        auto* recorder = ball->gameObject()->AddComponent<ContactRecorder>();
        GameObject* other = nullptr;
        if (changes == Changes::StaticBox) {
            // The box spans x from 0.1 to 1.1 and the ball from -0.5 to 0.5, so they overlap from
            // the start while their layers ignore each other.
            other = Object("box", {0.6f, 0.5f}, 21);
            other->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        } else {
            other = Ball("other", {0.3f, 0.5f}, 0.5f, 21)->gameObject();
        }
        Step(150);
        ASSERT_EQ(recorder->Kinds(), (std::vector<std::string>{"CollisionEnter"})) << "only the ground so far";
        const int stays = recorder->Count("CollisionStay");
        Step(10);
        // An awake body in contact reports a stay each step, so a count that stands still over ten
        // steps shows that the ball sleeps.
        ASSERT_EQ(recorder->Count("CollisionStay"), stays) << "the balls have gone to sleep";

        if (changes == Changes::Ball)
            ball->gameObject()->SetLayer(21);
        else if (changes == Changes::Matrix)
            PhysicsLayers::IgnoreLayerCollision(20, 21, false);
        else
            other->SetLayer(20);
        Step(1);
        ASSERT_EQ(recorder->Count("CollisionEnter"), 2);
        // The first enter belongs to the ground, so the search runs from the back to find the
        // newest one.
        const auto entered = std::find_if(recorder->events.rbegin(), recorder->events.rend(),
                                          [](const ContactEvent& e) { return e.kind == "CollisionEnter"; });
        EXPECT_EQ(entered->other->gameObject(), other);
        Step(40);
        // Centres that begin 0.3 or 0.6 apart should end about 1 apart, the sum of two radii or of
        // a radius and half the box. The limit of 0.9 leaves room for the solver's remaining
        // overlap.
        EXPECT_GT(Vector2::Distance(ball->transform().position(), other->transform().position()), 0.9f)
            << "pushed apart";
    }
}

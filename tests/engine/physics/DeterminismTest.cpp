/*
 * Plays the same busy scene twice in one process and requires the final transforms to match bit
 * for bit. RunScene resets everything, builds and steps the scene, then reduces the bodies to one
 * hash, so a difference in contact order, solver order or leftover state shows up as a different
 * number.
 */
#include <cstdint>
#include <cstring>

#include "PhysicsTestSupport.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace physics_test;

namespace {
class DeterminismTest : public PhysicsTest {
protected:
    // FNV-1a over the bits of every transform, in creation order.
    static std::uint64_t HashTransforms(const std::vector<Rigidbody2D*>& bodies) {
        // Hashing the raw bits rather than rounded values makes a difference in the last bit of a
        // float count. Bytes are taken by shifting, lowest first, so the order does not depend on
        // the machine.
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float f) {
            std::uint32_t bits;
            // Copies the bits, since reading a float through an integer pointer is undefined
            // behaviour.
            std::memcpy(&bits, &f, sizeof(bits));
            for (int i = 0; i < 4; ++i) {
                h ^= (bits >> (8 * i)) & 0xFFu;
                h *= 1099511628211ull;
            }
        };
        for (Rigidbody2D* rb : bodies) {
            mix(rb->transform().position().x);
            mix(rb->transform().position().y);
            mix(rb->transform().rotation());
        }
        return h;
    }

    // A pile of mixed bodies on uneven terrain with an explosion, a spring and contact callbacks
    // that change the scene.
    static std::uint64_t RunScene(int steps) {
        ResetAll();
        GameObject* terrain = Object("terrain", {0, 0});
        terrain->AddComponent<PolygonCollider2D>()->SetPoints(
            {{-10, -2}, {10, -2}, {10, 3}, {6, 0.5f}, {2, 1}, {-2, 0}, {-6, 1.5f}, {-10, 3}});
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 24; ++i) {
            // Eight columns and three rows: i = 10 is column 2, row 1, at (-3.8, 5.5). Odd indices
            // are balls, even ones crates.
            const Vector2 at{-8.0f + static_cast<float>(i % 8) * 2.1f, 4.0f + static_cast<float>(i / 8) * 1.5f};
            Rigidbody2D* rb = i % 2 ? Ball("ball", at, 0.4f) : Crate("crate", at, {0.8f, 0.6f});
            auto* recorder = rb->gameObject()->AddComponent<ContactRecorder>();
            // rb is captured by value because the loop variable is gone when the callback runs.
            // Every new contact throws the body up again, so the order of callbacks feeds back
            // into the motion.
            recorder->onEvent = [rb](const std::string& kind, const Collision2D*) {
                if (kind == "CollisionEnter") rb->AddForce({0, 30}, ForceMode2D::Impulse);
            };
            bodies.push_back(rb);
        }
        bodies[0]->gameObject()->AddComponent<SpringJoint2D>()->SetConnectedBody(bodies[5]);
        for (int s = 0; s < steps; ++s) {
            // Changes in mid-run put creation, delayed destruction and, at step 80, a rebuilt
            // shape under the same test.
            if (s == 40) {
                GameObject* blast = Object("blast", {0, 3});
                auto* area = blast->AddComponent<CircleCollider2D>();
                area->SetRadius(4);
                area->SetIsTrigger(true);
                blast->AddComponent<PointEffector2D>()->SetForceMagnitude(200);
                Destroy(blast, 0.05f);
            }
            if (s == 80) bodies[3]->transform().SetLocalScale({1.5f, 1.5f});
            Step();
        }
        return HashTransforms(bodies);
    }
};
} // namespace

TEST_F(DeterminismTest, SameSceneGivesIdenticalTransforms) {
    const std::uint64_t first = RunScene(150);
    const std::uint64_t second = RunScene(150);
    EXPECT_EQ(first, second);
    // One step less must give another hash; otherwise a hash that ignored its input would pass the
    // check above.
    EXPECT_NE(first, RunScene(149)) << "the hash does see the motion";
}

#pragma once
// The Box2D side of the physics layer. Only the physics sources include this header.
//
// [SECTION] One step: sync (attachments, teleports, geometry, layers, materials, joints),
//           effectors, b2World::Step, deferred requests, write-back, contact dispatch.
// [SECTION] Contacts: Box2D's begin/end adjust a per-collider-pair list of touching contacts;
//           after the step each pair is compared with what was last reported, so a fixture that
//           is rebuilt, or a body whose type changes, keeps its contact without exit/enter.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class PointEffector2D;
class Rigidbody2D;
class SpringJoint2D;
class Transform;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    static PhysicsWorld& Get();

    Vector2 gravity() const { return m_gravity; }
    void SetGravity(Vector2 gravity);
    bool queriesHitTriggers = true;

    // True inside b2World::Step, when Box2D refuses structural changes.
    bool IsLocked() const { return m_world && m_world->IsLocked(); }
    // Runs fn after the current step when locked, else now; skipped if owner is gone by then.
    void RunUnlocked(Component* owner, std::function<void()> fn);

    // ---- components ----
    void Register(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Register(SpringJoint2D* joint);
    void Register(PointEffector2D* effector);
    void Unregister(Rigidbody2D* body);
    void Unregister(Collider2D* collider);
    void Unregister(SpringJoint2D* joint);
    void Unregister(PointEffector2D* effector);

    void EnableBody(Rigidbody2D* body);
    // leaving: the body's object is being destroyed now, so colliders that go with it are
    // forgotten right after and their contact bookkeeping is not worth keeping.
    void DisableBody(Rigidbody2D* body, bool leaving = false);
    void ApplyBodySettings(Rigidbody2D* body);
    void ApplyBodyType(Rigidbody2D* body);
    void ApplyMass(Rigidbody2D* body);

    void AttachCollider(Collider2D* collider);
    // leaving: the collider is being destroyed now and is forgotten right after.
    void DetachCollider(Collider2D* collider, bool leaving = false);
    // The collider is being destroyed: its reported contacts exit now.
    void ForgetCollider(Collider2D* collider);
    void RebuildFixtures(Collider2D* collider);
    void ApplyTrigger(Collider2D* collider);
    void ApplyDensity(Collider2D* collider);
    void ApplyMaterial(Collider2D* collider);
    bool OverlapPoint(const Collider2D* collider, Vector2 point) const;

    // Waits while a body is missing; warnOnce logs a joint that has no Rigidbody2D at all.
    void CreateJoint(SpringJoint2D* joint, bool warnOnce = false);
    void DestroyJoint(SpringJoint2D* joint);
    void ApplyJointSettings(SpringJoint2D* joint);

    // ---- the step ----
    void Step(float dt);
    void Reset();

    // The Box2D world itself, null until something is simulated (benchmarks clone it).
    const b2World* world() const { return m_world.get(); }

    // ---- queries ----
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask, bool all);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask);

private:
    struct TouchPoint {
        Vector2 point;
        Vector2 normal; // from pair.a toward pair.b
        float separation = 0;
        float normalImpulse = 0;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct ContactPair {
        PairKey key;             // the two serials, lower first
        Collider2D* a = nullptr; // lower serial; null once a side was destroyed (dropped at dispatch)
        Collider2D* b = nullptr;
        std::vector<b2Contact*> touching;
        bool reported = false;
        bool reportedTrigger = false;
        bool began = false; // touched since the last dispatch
        std::vector<TouchPoint> enterPoints;
        Vector2 enterRelativeVelocity; // b's minus a's
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        // Its points in m_eventPoints, so building events allocates nothing once warm.
        size_t firstPoint;
        size_t pointCount;
        Vector2 relativeVelocity;
    };

    PhysicsWorld() = default;
    b2World& EnsureWorld();
    void InstallStepper();
    void DropWorldIfUnused();
    bool Unused() const;
    b2Body* Ground();

    // Sync before the step.
    void Sync();
    void SyncBody(Rigidbody2D* body);
    void SyncCollider(Collider2D* collider);
    // Layer and material, checked every step.
    void SyncFilter(Collider2D* collider);
    // The latest change stamp among the transforms the collider's geometry depends on.
    std::uint64_t ChainStamp(const Collider2D* collider) const;
    void ApplyEffectors(float dt);
    void WriteBack();
    void RunDeferred();
    // Closes the gaps that unregistered bodies and colliders left, keeping the order.
    void CompactLists();
    // Bodies and colliders whose transforms, layer or life changed are synced; the others
    // have nothing to sync. MarkAll: every one, after a reset or a material change.
    void MarkDirty(Rigidbody2D* body);
    void MarkDirty(Collider2D* collider);
    void Unmark(Rigidbody2D* body);
    void Unmark(Collider2D* collider);
    // Watches the transform and its ancestors.
    static void WatchChain(Transform* t);
    // Marks the components under the transforms reported since the last sync.
    void CollectReported();
    void FindNewContactsNow();
    void WakeOverlapping(b2Body* body);

    Rigidbody2D* FindAttachedBody(const Collider2D* collider) const;
    const Transform* FrameOf(const Collider2D* collider) const;
    void Signature(const Collider2D* collider, float out[6]) const;
    void RefreshChain(Collider2D* collider) const;
    bool ChainChanged(const Collider2D* collider) const;
    void CreateFixtures(Collider2D* collider);
    void DestroyFixtures(Collider2D* collider);

    // Contacts.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    // The pair of the two colliders, if they have one.
    ContactPair* FindPair(const PairKey& key);
    void Dispatch();
    // The step's verdict on one pair: queues its events; false when the pair is over.
    bool Review(ContactPair& pair);
    static void Link(ContactPair& pair);
    static void Unlink(ContactPair& pair);
    // Appends the pair's points after the step to m_eventPoints; returns how many.
    size_t AppendLivePoints(const ContactPair& pair);
    Vector2 RelativeVelocity(const Collider2D* a, const Collider2D* b) const;
    // Some active component on either side may hear a Stay of this pair.
    bool WantsStay(const ContactPair& pair, bool trigger) const;
    // The stay callbacks some active component on the collider's or its body's object may hear.
    std::uint16_t StaysHeard(Collider2D* collider) const;
    void Deliver(const Event& event);
    void DeliverSide(const Event& event, bool sideA);

    bool Accepts(const Collider2D* collider, LayerMask mask) const;
    static Rigidbody2D* BodyFor(const Collider2D* collider);

    Vector2 m_gravity{0, -9.81f};
    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
    // Registration order, with gaps (null) where one left since the last step.
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_dirtyBodies; // null where one left
    std::vector<Collider2D*> m_dirtyColliders;
    std::vector<Transform*> m_reported;
    bool m_syncAll = true;
    size_t m_liveBodies = 0;
    size_t m_liveColliders = 0;
    size_t m_listGaps = 0;
    std::vector<SpringJoint2D*> m_joints;
    std::vector<PointEffector2D*> m_effectors;
    // Pairs in key order, so dispatch order is stable; pairs that begin in a step wait in
    // m_newPairs and join during the step's dispatch. Each collider lists its partners, so
    // a destroyed one finds its pairs without a search.
    std::vector<ContactPair> m_pairs;
    std::map<PairKey, ContactPair> m_newPairs;
    // Buffers reused from step to step.
    std::vector<Event> m_events;
    std::vector<TouchPoint> m_eventPoints;
    // One collision record per depth of nested delivery, refilled for each callback.
    std::vector<std::unique_ptr<Collision2D>> m_collisions;
    size_t m_deliverDepth = 0;
    std::uint64_t m_dispatches = 0; // dispatches so far, for answers cached per dispatch
    std::vector<std::pair<int, Rigidbody2D*>> m_writeOrder;
    std::vector<std::pair<Ref<Component>, std::function<void()>>> m_deferred;
    std::uint64_t m_appliedMatrixVersion = 0;
    // Whether any material changed since the last sync, and the count then.
    bool m_materialsChanged = true;
    std::uint64_t m_seenMaterialChanges = 0;
    bool m_inStep = false;
    const Collider2D* m_leaving = nullptr; // its fixtures' ending contacts need no bookkeeping
};

} // namespace engine

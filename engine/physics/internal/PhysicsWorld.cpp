/*
 * Runs the 2D physics of the scene by mirroring bodies, colliders, joints and effectors into a
 * Box2D world and carrying poses and contact events back. A step first syncs what changed into
 * Box2D, adds effector forces, lets Box2D solve, runs the work that was put off while the world
 * was locked, writes poses back to the transforms and then calls the contact callbacks. Contacts
 * are gathered per collider pair during the solve, keyed by serial numbers, and turned into enter,
 * stay and exit events afterwards. Changes that Box2D forbids while locked go through a deferred
 * queue. Queries read the same world and order their results, so the broad phase's own order does
 * not show.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

// Calls the protected contact callbacks of components.
class PhysicsDispatch {
public:
    using Bits = Component::CallbackBits;
    // Phase indexes the tables as 0 enter, 1 stay, 2 exit, and callers pass the Phase enum cast to
    // int, so the enum's order and these arrays must agree. Bit(true, 1) gives kTriggerStay.
    static constexpr Bits Bit(bool trigger, int phase) {
        constexpr Bits collision[3] = {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit};
        constexpr Bits triggers[3] = {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit};
        return trigger ? triggers[phase] : collision[phase];
    }
    // True when the component's type is known to leave this callback to the base.
    static bool Skips(const Component* c, Bits bit) { return c->Skips(bit); }
    // Some active component of the object may implement the callback.
    static bool AnyReceiver(const GameObject* object, Bits bit) { return (Receivers(object) & bit) != 0; }
    // A null object has no receivers, so callers can pass the absent second object of a contact
    // side without a check.
    static Bits Receivers(const GameObject* object) { return object ? object->Receivers() : 0; }
    static void CollisionEnter(Component* c, const Collision2D& k) { c->OnCollisionEnter2D(k); }
    static void CollisionStay(Component* c, const Collision2D& k) { c->OnCollisionStay2D(k); }
    static void CollisionExit(Component* c, const Collision2D& k) { c->OnCollisionExit2D(k); }
    static void TriggerEnter(Component* c, Collider2D* other) { c->OnTriggerEnter2D(other); }
    static void TriggerStay(Component* c, Collider2D* other) { c->OnTriggerStay2D(other); }
    static void TriggerExit(Component* c, Collider2D* other) { c->OnTriggerExit2D(other); }
};

namespace {
// Bodies and colliders draw from one counter, raised before use, so the first serial is 1. Serials
// are not reused, which lets them order query results and key contact pairs where pointer order
// would differ between runs.
std::uint64_t g_nextSerial = 0;
constexpr Vector2 kDefaultGravity{0, -9.81f};
// Circles whose scaled radius falls below this get no fixture.
constexpr float kMinRadius = 1e-4f;
// Hulls with less area than this, after scaling, get no fixture either.
constexpr float kMinPolygonArea = 1e-5f;
// How far ahead a walk over scattered components asks for the next ones' memory.
constexpr size_t kLookAhead = 8;

// The pointer was stored in CreateFixtures. A fixture without user data gives null, and the
// contact and query callbacks test for that.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The fixture carries its collider's layer in the group index, so the contact filter reads no
// collider; our filter is the only reader. A layer outside 0..31 is kept as -1 (collides with none).
b2Filter LayerFilter(int layer) {
    // Layer 5 becomes group 5 and layer 40 becomes -1. Box2D's usual meaning of the group index
    // does not apply, since ShouldCollide replaces the default filter.
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(layer >= 0 && layer < PhysicsLayers::kCount ? layer : -1);
    return filter;
}

// Dynamic falls under the default case, as does a value outside the enum.
b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

// Counter-clockwise for positive degrees: (1, 0) turned by 90 gives (0, 1).
Vector2 RotateDegrees(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Lets a lambda serve as Box2D's query callback. The functor returns true to go on to the next
// fixture and false to stop the query.
template <class F>
struct QueryAdapter final : b2QueryCallback {
    explicit QueryAdapter(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};
// Reports fixtures whose broad-phase boxes overlap the given box. Those boxes are padded, so a
// report means "maybe near", and callers that need a true overlap test the shapes themselves.
template <class F>
void Query(const b2World& world, const b2AABB& box, F fn) {
    QueryAdapter<F> adapter(std::move(fn));
    world.QueryAABB(&adapter, box);
}

// Welds points as Box2D does and keeps the hull, so b2PolygonShape::Set cannot fail.
bool MakePolygon(const std::vector<Vector2>& points, b2PolygonShape& out) {
    // Points nearer than half the linear slop to one already kept are dropped; the earlier point
    // stays. With the usual slop of 0.005, two corners 0.001 apart become one. Box2D would weld
    // them inside Set as well, and could then be left with fewer than three.
    std::vector<Vector2> welded;
    const float weld = 0.5f * b2_linearSlop;
    for (Vector2 p : points) {
        bool unique = true;
        for (Vector2 q : welded)
            if ((p - q).SqrLength() < weld * weld) unique = false;
        if (unique) welded.push_back(p);
    }
    // Fewer than three corners, more than Box2D's vertex limit or hardly any area means no
    // polygon. The caller must then skip the shape, as out is left untouched.
    const std::vector<Vector2> hull = ConvexHull(welded);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || PolygonSignedArea(hull) < kMinPolygonArea)
        return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
    out.Set(v, static_cast<int32>(hull.size()));
    return true;
}

// Components added by a callback wait for the next contact; none are removed during dispatch
// (destruction is deferred), so indices stay valid.
// Components whose type leaves the callback to the base are not called: that call does nothing.
template <class F>
void ForEachReceiver(GameObject* object, PhysicsDispatch::Bits callback, F&& call) {
    // The second object of a contact side is null when the collider has no body or sits on the
    // body's own object.
    if (!object) return;
    const size_t count = object->components().size();
    for (size_t i = 0; i < count && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!PhysicsDispatch::Skips(c, callback) && c->isActiveAndEnabled()) call(c);
    }
}


// A kinematic body counts as moving while awake; a static body, or no body at all, does not.
// Review uses this to keep sleeping pairs from sending stays.
bool Moving(const b2Body* body) { return body && body->GetType() != b2_staticBody && body->IsAwake(); }

// The number of ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it and treats
// depth 0 as a pose no parent can change.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}
} // namespace

// One instance for the whole program, built on first use.
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// ---- world ----

b2World& PhysicsWorld::EnsureWorld() {
    if (!m_world) {
        m_world = std::make_unique<b2World>(ToB2(m_gravity));
        m_world->SetContactListener(this);
        m_world->SetContactFilter(this);
        m_world->SetDestructionListener(this);
        m_world->SetAllowSleeping(true);
        // Bodies collide discretely: no continuous sweep; walls are thick enough for unit speeds.
        m_world->SetContinuousPhysics(false);
        // A new world holds no contacts filtered by an older matrix, so the current version counts
        // as applied. Syncing everything then rebuilds the bodies and fixtures of all components
        // that are still registered.
        m_appliedMatrixVersion = PhysicsLayers::matrixVersion();
        m_syncAll = true;
    }
    return *m_world;
}

void PhysicsWorld::InstallStepper() {
    // World::Reset forgets the stepper, so every physics component that wakes installs it again.
    World::Get().SetPhysicsStepper([](float dt) { PhysicsWorld::Get().Step(dt); });
}

// The live counts are asked rather than the lists, because an unregistered body or collider leaves
// a null entry behind until CompactLists closes the gap.
bool PhysicsWorld::Unused() const {
    return m_liveBodies == 0 && m_liveColliders == 0 && m_joints.empty() && m_effectors.empty();
}

void PhysicsWorld::DropWorldIfUnused() {
    // A fresh world for the next scene keeps runs independent of what came before.
    if (!Unused() || !m_world || IsLocked()) return;
    // Pairs hold contact pointers into the world, so they go before it. The body and collider
    // lists contain nothing but null gaps here, as both live counts are zero, and can be emptied
    // together with the gap count.
    m_pairs.clear();
    m_newPairs.clear();
    m_deferred.clear();
    m_ground = nullptr;
    m_world.reset();
    m_bodies.clear();
    m_colliders.clear();
    m_dirtyBodies.clear();
    m_dirtyColliders.clear();
    m_listGaps = 0;
    m_syncAll = true;
}

// A static body at the origin without rotation, made on first need. Its local frame equals world
// coordinates, which is why a joint without a connected body can use connectedAnchor directly as a
// world point.
b2Body* PhysicsWorld::Ground() {
    if (!m_ground) {
        b2BodyDef def;
        m_ground = EnsureWorld().CreateBody(&def);
    }
    return m_ground;
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // Kept even without a world, since EnsureWorld hands it to the next one it makes.
    m_gravity = gravity;
    if (!m_world) return;
    m_world->SetGravity(ToB2(gravity));
    // Sleeping bodies would not notice the new pull.
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Runs fn at once when Box2D accepts changes, else queues it for RunDeferred. The owner is held
// through a Ref, so queued work is dropped if the owner is gone by then. Callers pass their own
// method again, so its guards are checked afresh against the state at that later time.
void PhysicsWorld::RunUnlocked(Component* owner, std::function<void()> fn) {
    if (!IsLocked()) {
        fn();
        return;
    }
    m_deferred.emplace_back(Ref<Component>(owner), std::move(fn));
}

void PhysicsWorld::RunDeferred() {
    // The queue is moved out first: work that runs now may queue more without disturbing this
    // loop.
    auto deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& [owner, fn] : deferred)
        if (owner) fn();
}

void PhysicsWorld::FindNewContactsNow() {
    // Box2D only looks for new pairs after the solver; looking now lets a body whose type or
    // filter changed touch again within the next step, so its contacts show no gap.
    if (m_world && !IsLocked()) const_cast<b2ContactManager&>(m_world->GetContactManager()).FindNewContacts();
}

void PhysicsWorld::WakeOverlapping(b2Body* body) {
    // Static and kinematic fixtures that appear or move are not seen by sleeping bodies.
    if (!m_world || !body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            Query(*m_world, f->GetAABB(i), [body](b2Fixture* other) {
                // The body itself is skipped. Waking an awake body or meeting the same one through
                // several fixtures does no harm.
                b2Body* b = other->GetBody();
                if (b != body && b->GetType() == b2_dynamicBody) b->SetAwake(true);
                return true;
            });
}

// ---- registration ----

void PhysicsWorld::Register(Rigidbody2D* body) {
    // Repeated calls do nothing, so a component holds one slot and one serial per registration.
    // Registering again after Unregister gives a new, higher serial.
    if (body->m_registered) return;
    body->m_registered = true;
    body->m_serial = ++g_nextSerial;
    // The slot is the index in m_bodies. Unregister uses it to clear the entry without a search,
    // and Sync sorts by it to get registration order.
    body->m_slot = m_bodies.size();
    m_bodies.push_back(body);
    ++m_liveBodies;
    // Ancestors are watched too, because moving a parent moves this body. The flag set above must
    // come before MarkDirty, which ignores unregistered components.
    WatchChain(&body->transform());
    MarkDirty(body);
    InstallStepper();
}
void PhysicsWorld::Register(Collider2D* collider) {
    if (collider->m_registered) return;
    collider->m_registered = true;
    collider->m_serial = ++g_nextSerial;
    collider->m_slot = m_colliders.size();
    m_colliders.push_back(collider);
    ++m_liveColliders;
    WatchChain(&collider->transform());
    // Marks it for the next Sync, which attaches the collider if nothing has done so by then.
    MarkDirty(collider);
    InstallStepper();
}
void PhysicsWorld::Register(SpringJoint2D* joint) {
    if (joint->m_registered) return;
    joint->m_registered = true;
    // Joints have no dirty list: Sync offers them all to CreateJoint, which returns early for
    // those already linked.
    m_joints.push_back(joint);
    InstallStepper();
}
void PhysicsWorld::Register(PointEffector2D* effector) {
    if (effector->m_registered) return;
    effector->m_registered = true;
    m_effectors.push_back(effector);
    InstallStepper();
}

void PhysicsWorld::Unregister(Rigidbody2D* body) {
    if (!body->m_registered) return;
    body->m_registered = false;
    Unmark(body);
    // The entry is cleared, not erased, so the slots of the others stay right and a loop by index
    // over the list is not shifted. CompactLists closes the gap later.
    m_bodies[body->m_slot] = nullptr;
    --m_liveBodies;
    ++m_listGaps;
    DropWorldIfUnused();
}
void PhysicsWorld::Unregister(Collider2D* collider) {
    if (!collider->m_registered) return;
    collider->m_registered = false;
    // Takes it off the dirty list as well, so the next Sync finds no pointer to a collider that
    // has left.
    Unmark(collider);
    m_colliders[collider->m_slot] = nullptr;
    --m_liveColliders;
    ++m_listGaps;
    DropWorldIfUnused();
}
void PhysicsWorld::Unregister(SpringJoint2D* joint) {
    if (!joint->m_registered) return;
    joint->m_registered = false;
    std::erase(m_joints, joint);
    DropWorldIfUnused();
}
void PhysicsWorld::Unregister(PointEffector2D* effector) {
    if (!effector->m_registered) return;
    effector->m_registered = false;
    std::erase(m_effectors, effector);
    DropWorldIfUnused();
}

// ---- bodies ----

void PhysicsWorld::EnableBody(Rigidbody2D* rb) {
    // Already simulated, inactive or unregistered bodies are left alone, so calling this twice is
    // harmless.
    if (!rb->m_registered || !rb->isActiveAndEnabled() || rb->m_body) return;
    if (IsLocked()) return RunUnlocked(rb, [this, rb] { EnableBody(rb); });
    b2World& world = EnsureWorld();
    const Transform& t = rb->transform();
    b2BodyDef def;
    def.type = ToB2Type(rb->m_type);
    def.position = ToB2(t.position());
    // Transforms keep degrees and Box2D keeps radians; angular velocity is converted the same way.
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = ToB2(rb->m_velocity);
    def.angularVelocity = rb->m_angularVelocity * kDegToRad;
    def.linearDamping = rb->m_linearDrag;
    def.angularDamping = rb->m_angularDrag;
    def.gravityScale = rb->m_gravityScale;
    def.fixedRotation = rb->m_freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->m_body = world.CreateBody(&def);
    // Recording the pose keeps the next SyncBody from taking the starting position for a teleport.
    // Clearing m_writtenBack makes the next WriteBack write this body even if Box2D does not move
    // it.
    rb->m_lastPosition = t.position();
    rb->m_lastRotation = t.rotation();
    rb->m_writtenBack = false;
    rb->m_depth = Depth(t);
    // Colliders at or below this object move onto the new body; no other collider's body changes.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->m_registered && c->m_body && FindAttachedBody(c) != c->m_attached) {
            // Detaching must come first, as AttachCollider returns early for a collider that still
            // has a body. Colliders that have none yet find this one when they attach themselves.
            DetachCollider(c);
            AttachCollider(c);
        }
    // Needed even when no collider moved: a mass set by hand must reach a body without shapes too.
    ApplyMass(rb);
}

void PhysicsWorld::DisableBody(Rigidbody2D* rb, bool leaving) {
    if (!rb->m_body) return;
    if (IsLocked()) return RunUnlocked(rb, [this, rb, leaving] { DisableBody(rb, leaving); });
    // The velocities are saved in the component, and EnableBody gives them back when the body is
    // simulated again.
    rb->m_velocity = FromB2(rb->m_body->GetLinearVelocity());
    rb->m_angularVelocity = rb->m_body->GetAngularVelocity() * kRadToDeg;
    // A copy, because DetachCollider erases from rb->m_colliders while this loop runs. The same
    // copy serves the re-attaching below.
    const std::vector<Collider2D*> colliders = rb->m_colliders;
    for (Collider2D* c : colliders) DetachCollider(c, leaving && c->IsBeingDestroyed());
    m_world->DestroyBody(rb->m_body); // joints on it say goodbye
    // Cleared before the colliders are attached again, or FindAttachedBody would still choose this
    // body. AttachCollider skips those that are inactive or unregistered.
    rb->m_body = nullptr;
    // Colliders still in play fall back to another body or their own; no other collider's body changes.
    for (Collider2D* c : colliders) AttachCollider(c);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody2D* rb) {
    if (!rb->m_body) return;
    if (IsLocked()) return RunUnlocked(rb, [this, rb] { ApplyBodySettings(rb); });
    b2Body* b = rb->m_body;
    b->SetLinearDamping(rb->m_linearDrag);
    b->SetAngularDamping(rb->m_angularDrag);
    b->SetGravityScale(rb->m_gravityScale);
    // Box2D recomputes the mass from the fixtures when fixed rotation changes, which would lose a
    // mass set by hand, so it is applied again.
    if (b->IsFixedRotation() != rb->m_freezeRotation) {
        b->SetFixedRotation(rb->m_freezeRotation);
        ApplyMass(rb);
    }
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D* rb) {
    if (!rb->m_body) return;
    if (IsLocked()) return RunUnlocked(rb, [this, rb] { ApplyBodyType(rb); });
    const b2BodyType type = ToB2Type(rb->m_type);
    if (rb->m_body->GetType() == type) return;
    // Box2D drops the body's contacts and resets its mass on a type change. ApplyMass restores a
    // mass set by hand, and the search for contacts lets overlapping pairs touch again in the next
    // step.
    rb->m_body->SetType(type);
    ApplyMass(rb);
    FindNewContactsNow();
}

// Gives a dynamic body its mass: from the fixtures' densities with auto mass, else m_mass with the
// shapes' centre and a scaled inertia. Must run again after whatever makes Box2D recompute mass,
// such as adding or removing fixtures. Static and kinematic bodies have no mass to set.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->m_body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (IsLocked()) return RunUnlocked(rb, [this, rb] { ApplyMass(rb); });
    // Starting from the fixtures' own values keeps repeated calls from scaling an already scaled
    // inertia.
    b->ResetMassData();
    if (rb->m_useAutoMass) return;
    float shapeMass = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData fm;
        f->GetMassData(&fm);
        shapeMass += fm.mass;
    }
    b2MassData md;
    b->GetMassData(&md);
    b2MassData wanted;
    wanted.mass = rb->m_mass;
    if (shapeMass > 0) {
        // Same shape, other mass: the inertia about the centre scales with it.
        const float c2 = b2Dot(md.center, md.center);
        // Box2D gives inertia about the body's origin, so the share due to the centre's offset is
        // taken off, the rest scaled, and the offset added for the new mass. With mass 2, inertia
        // 5 and centre (1, 0), 3 remains; for mass 6 that becomes 3 * 3 + 6 * 1 = 15.
        const float centreInertia = md.I - md.mass * c2;
        wanted.center = md.center;
        wanted.I = centreInertia * (rb->m_mass / md.mass) + rb->m_mass * c2;
    } else {
        // Without shape mass there is nothing to scale: the mass sits at the origin, and zero
        // inertia means torques do not turn the body.
        wanted.center.SetZero();
        wanted.I = 0;
    }
    b->SetMassData(&wanted);
}

// ---- colliders ----

Rigidbody2D* PhysicsWorld::FindAttachedBody(const Collider2D* collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. Bodies that are
    // disabled or not yet in Box2D are passed over: with a disabled body on the parent and a live
    // one on the root, the collider goes to the root's.
    for (const Transform* t = &collider->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()))
                if (rb->m_body && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// The transform whose pose the Box2D body carries: the Rigidbody2D's object when attached to one,
// else the collider's own.
const Transform* PhysicsWorld::FrameOf(const Collider2D* collider) const {
    return collider->m_frame ? collider->m_frame : &collider->transform();
}

// Writes origin, x axis and y axis of the map from collider space to the body's frame. A child at
// local (2, 0) with scale (3, 1), unrotated under an unscaled body, gives origin (2, 0) and axes
// (3, 0) and (0, 1). CreateFixtures bakes this into the shapes, and SyncCollider compares it to
// see whether they are out of date.
void PhysicsWorld::Signature(const Collider2D* collider, float out[6]) const {
    // The local-to-body map is affine: its origin and two axes. Built from local values only,
    // so it stays bit-identical while the body turns.
    const Transform* frame = FrameOf(collider);
    auto map = [&](Vector2 q) {
        const Transform* t = &collider->transform();
        // Climbs from the collider to the frame, applying scale, rotation and offset of each
        // level. When both are the same transform the loop does nothing.
        while (t && t != frame) {
            q = t->localPosition() + RotateDegrees(Vector2::Scale(q, t->localScale()), t->localRotation());
            t = t->parent();
        }
        // The frame adds its world scale, because a Box2D body has none. Its position and rotation
        // are left out, as the body applies those itself.
        return Vector2::Scale(q, frame->lossyScale());
    };
    const Vector2 o = map({0, 0}), ax = map({1, 0}) - o, ay = map({0, 1}) - o;
    const float values[6] = {o.x, o.y, ax.x, ax.y, ay.x, ay.y};
    std::memcpy(out, values, sizeof(values));
}

// Records the ancestors, nearest first and without the own transform, for ChainChanged to compare.
void PhysicsWorld::RefreshChain(Collider2D* collider) const {
    collider->m_chain.clear();
    for (const Transform* t = collider->transform().parent(); t; t = t->parent()) collider->m_chain.push_back(t);
}

bool PhysicsWorld::ChainChanged(const Collider2D* collider) const {
    size_t i = 0;
    for (const Transform* t = collider->transform().parent(); t; t = t->parent(), ++i)
        if (i >= collider->m_chain.size() || collider->m_chain[i] != t) return true;
    // Catches a chain that became shorter: recorded A, B and now just A ends with i = 1 against a
    // size of 2.
    return i != collider->m_chain.size();
}

// Puts an active collider into the simulation, on the nearest body above it or, without one, on a
// static body of its own. Returns early if it already has a body, so callers that want another
// body must detach first.
void PhysicsWorld::AttachCollider(Collider2D* c) {
    if (!c->m_registered || !c->isActiveAndEnabled() || c->m_body) return;
    if (IsLocked()) return RunUnlocked(c, [this, c] { AttachCollider(c); });
    b2World& world = EnsureWorld();
    Rigidbody2D* rb = FindAttachedBody(c);
    // BodyFor falls back to this reference, so a collider that now stands alone must not go on
    // naming its former body.
    c->m_detachedFrom.Reset();
    if (rb) {
        c->m_body = rb->m_body;
        c->m_attached = rb;
        c->m_frame = &rb->transform();
        rb->m_colliders.push_back(c);
    } else {
        // A default body definition is static. The pose is remembered so that SyncCollider moves
        // this body only after the transform has changed.
        const Transform& t = c->transform();
        b2BodyDef def;
        def.position = ToB2(t.position());
        def.angle = t.rotation() * kDegToRad;
        c->m_ownBody = c->m_body = world.CreateBody(&def);
        c->m_lastPosition = t.position();
        c->m_lastRotation = t.rotation();
    }
    RefreshChain(c);
    // Set before CreateFixtures, which reads it for the fixtures' filter. The frame must be known
    // by then too, since the signature is measured against it.
    c->m_appliedLayer = c->gameObject()->layer();
    if (c->m_appliedLayer < 0 || c->m_appliedLayer >= PhysicsLayers::kCount)
        Log::Warning("Collider on '" + c->name() + "': layer " + std::to_string(c->m_appliedLayer) +
                     " is outside 0..31, so it collides with nothing");
    CreateFixtures(c);
    // Sets the mass again, as the new fixtures made Box2D recompute it from densities.
    if (rb) ApplyMass(rb);
}

// Takes the collider out of Box2D and clears its links to the body. With leaving set, the contacts
// that end here are not taken out of their pairs one by one, as the caller clears those pairs
// itself.
void PhysicsWorld::DetachCollider(Collider2D* c, bool leaving) {
    if (!c->m_body) return;
    if (IsLocked()) return RunUnlocked(c, [this, c, leaving] { DetachCollider(c, leaving); });
    // ForgetCollider drops a leaving collider's pairs by its partner list, right after.
    if (leaving) m_leaving = c;
    // EndContact is called from within this, which is why m_leaving has to be set before and reset
    // after.
    DestroyFixtures(c);
    if (c->m_ownBody) m_world->DestroyBody(c->m_ownBody);
    m_leaving = nullptr;
    c->m_ownBody = nullptr;
    c->m_body = nullptr;
    Rigidbody2D* rb = c->m_attached;
    c->m_attached = nullptr;
    c->m_frame = nullptr;
    // Exit events are delivered after the detaching, and through this they can still name the body
    // the collider was on.
    c->m_detachedFrom = rb;
    if (rb) {
        std::erase(rb->m_colliders, c);
        // A body that goes in the same destruction needs no new mass.
        if (!(leaving && rb->IsBeingDestroyed())) ApplyMass(rb);
    }
}

// Removes a collider for good. It leaves Box2D first, then its pairs are closed and partners are
// told, and it is unregistered last, so callbacks still see it registered and with its serial.
void PhysicsWorld::ForgetCollider(Collider2D* c) {
    DetachCollider(c, true);
    // The other sides hear of the end now, while this collider can still be read, in key
    // order as the dispatch would tell them.
    struct Ended {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
    };
    std::vector<Ended> ended;
    for (Collider2D* partner : c->m_partners) {
        std::erase(partner->m_partners, c);
        const PairKey key = c->m_serial < partner->m_serial ? PairKey{c->m_serial, partner->m_serial}
                                                            : PairKey{partner->m_serial, c->m_serial};
        if (const auto added = m_newPairs.find(key); added != m_newPairs.end()) {
            // A pair not yet dispatched never announced an enter, so it disappears without an
            // exit.
            m_newPairs.erase(added);
            continue;
        }
        ContactPair* p = FindPair(key);
        if (!p || !p->a) continue;
        // The exit uses the kind that was reported at the enter, so a pair that entered as a
        // trigger also ends as one, whatever the flags say now.
        if (p->reported) ended.push_back({key, p->a, p->b, p->reportedTrigger});
        // Clearing the sides leaves the entry in place, so m_pairs keeps its order and no other
        // pair moves.
        p->a = p->b = nullptr; // the dispatch drops it
        p->touching.clear();
    }
    c->m_partners.clear();
    std::sort(ended.begin(), ended.end(), [](const Ended& x, const Ended& y) { return x.key < y.key; });
    // Delivered at once, possibly from within a callback of a running dispatch; DeliverSide keeps
    // a separate record per depth for that. No points are passed, so m_eventPoints is not read.
    for (const Ended& e : ended) Deliver({Phase::Exit, e.trigger, e.a, e.b, 0, 0, RelativeVelocity(e.a, e.b)});
    Unregister(c);
}

// Builds the Box2D fixtures from the collider's local shapes. Needs the body, frame and applied
// layer set and the world unlocked. Shapes that scaling has shrunk to nothing are skipped, so a
// collider can have a body and no fixtures; it stays under sync and gets them when its scale grows
// again.
void PhysicsWorld::CreateFixtures(Collider2D* c) {
    std::vector<ColliderShape> shapes;
    c->BuildLocalShapes(shapes);
    Signature(c, c->m_signature);
    c->m_shapeDirty = false;
    const Vector2 o{c->m_signature[0], c->m_signature[1]};
    const Vector2 ax{c->m_signature[2], c->m_signature[3]};
    const Vector2 ay{c->m_signature[4], c->m_signature[5]};
    // Shapes are baked in the body's frame with the signature just stored, so fixtures and
    // signature agree.
    auto map = [&](Vector2 q) { return o + ax * q.x + ay * q.y; };

    b2FixtureDef def;
    def.density = c->m_density;
    def.friction = c->friction();
    def.restitution = c->bounciness();
    def.isSensor = c->m_isTrigger;
    def.filter = LayerFilter(c->m_appliedLayer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (const ColliderShape& shape : shapes) {
        if (shape.points.empty()) continue;
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        if (shape.kind == ColliderShape::Kind::Circle) {
            circle.m_p = ToB2(map(shape.points[0]));
            // A circle cannot become an ellipse, so the longer axis decides: radius 0.5 with axes
            // of length 3 and 1 gives 1.5.
            circle.m_radius = shape.radius * std::max(ax.Length(), ay.Length());
            // Written as a negated test so that a NaN radius is skipped too.
            if (!(circle.m_radius >= kMinRadius)) continue;
            def.shape = &circle;
        } else if (shape.kind == ColliderShape::Kind::Polygon) {
            std::vector<Vector2> mapped;
            for (Vector2 p : shape.points) mapped.push_back(map(p));
            if (!MakePolygon(mapped, polygon)) continue; // scaled down to nothing
            def.shape = &polygon;
        } else {
            if (shape.points.size() < 2) continue;
            const Vector2 a = map(shape.points[0]), b = map(shape.points[1]);
            // Box2D treats lengths under the linear slop as zero, and such an edge has no usable
            // direction.
            if ((b - a).Length() < b2_linearSlop) continue;
            edge.SetTwoSided(ToB2(a), ToB2(b));
            def.shape = &edge;
        }
        // Box2D clones the shape, so the local circle, polygon and edge may go out of scope.
        c->m_fixtures.push_back(c->m_body->CreateFixture(&def));
    }
    // The values above came from the current material and transforms; noting both keeps the next
    // sync from applying them again.
    c->m_appliedMaterial = c->m_material.get();
    c->m_appliedMaterialVersion = c->m_material ? c->m_material->version() : 0;
    c->m_syncedStamp = Transform::LatestStamp();
    if (c->m_body->GetType() == b2_dynamicBody)
        c->m_body->SetAwake(true);
    else
        WakeOverlapping(c->m_body);
}

// Box2D reports fixtures to SayGoodbye when it destroys a whole body, not for a direct
// DestroyFixture, so the list does not change under this loop and is cleared by hand.
void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    for (b2Fixture* f : c->m_fixtures) c->m_body->DestroyFixture(f); // touching contacts end here
    c->m_fixtures.clear();
}

void PhysicsWorld::RebuildFixtures(Collider2D* c) {
    MarkDirty(c);
    if (!c->m_body) return;
    if (IsLocked()) return RunUnlocked(c, [this, c] { RebuildFixtures(c); });
    // The new fixtures' contacts are found before the next step's collision pass, so a pair that
    // still touches is seen as staying.
    DestroyFixtures(c);
    CreateFixtures(c);
    // Removing and adding fixtures resets the mass to the densities' sum; this brings back a mass
    // set by hand.
    if (c->m_attached) ApplyMass(c->m_attached);
}

void PhysicsWorld::ApplyTrigger(Collider2D* c) {
    if (!c->m_body) return;
    if (IsLocked()) return RunUnlocked(c, [this, c] { ApplyTrigger(c); });
    // The contacts live on through the switch. Review notices that the kind differs from the
    // reported one and sends an exit of the old kind and an enter of the new.
    for (b2Fixture* f : c->m_fixtures) f->SetSensor(c->m_isTrigger);
    if (c->m_body->GetType() != b2_dynamicBody) WakeOverlapping(c->m_body);
}

void PhysicsWorld::ApplyDensity(Collider2D* c) {
    if (!c->m_body) return;
    if (IsLocked()) return RunUnlocked(c, [this, c] { ApplyDensity(c); });
    for (b2Fixture* f : c->m_fixtures) f->SetDensity(c->m_density);
    // SetDensity by itself leaves the body's mass as it was; ApplyMass recomputes it.
    if (c->m_attached) ApplyMass(c->m_attached);
}

void PhysicsWorld::ApplyMaterial(Collider2D* c) {
    // The material is recorded even without a body. A collider that is attached later takes its
    // values in CreateFixtures.
    c->m_appliedMaterial = c->m_material.get();
    c->m_appliedMaterialVersion = c->m_material ? c->m_material->version() : 0;
    if (!c->m_body) return;
    const float friction = c->friction(), bounciness = c->bounciness();
    for (b2Fixture* f : c->m_fixtures) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    // Contacts mix the two fixtures' values when they begin; live ones are mixed again.
    for (b2ContactEdge* e = c->m_body->GetContactList(); e; e = e->next)
        if (ColliderOf(e->contact->GetFixtureA()) == c || ColliderOf(e->contact->GetFixtureB()) == c) {
            // A body's contact list also holds those of other colliders on it, hence the test for
            // this one on either side.
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

bool PhysicsWorld::OverlapPoint(const Collider2D* c, Vector2 point) const {
    // False for a collider without fixtures. Box2D edges contain no points, so a collider made of
    // edges gives false as well.
    for (b2Fixture* f : c->m_fixtures)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

// ---- joints ----

namespace {
void ConfigureSpring(b2DistanceJoint* joint, float frequency, float dampingRatio, float length) {
    joint->SetLength(length);
    if (frequency > 0) {
        float stiffness = 0, damping = 0;
        // Turns frequency and damping ratio into stiffness and damping for the masses of the two
        // bodies. For 1 Hz and mass 2 against the static ground, stiffness is 2 * (2 * pi)^2,
        // about 79.
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint->GetBodyA(), joint->GetBodyB());
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
        // The wide limits leave the spring alone to pull the anchors to the rest length.
        joint->SetMinLength(0);
        joint->SetMaxLength(Physics2D::kMaxRayDistance);
    } else {
        // No spring: a rigid link at the distance.
        joint->SetStiffness(0);
        joint->SetDamping(0);
        joint->SetMinLength(length);
        joint->SetMaxLength(length);
    }
}
} // namespace

// Links the joint in Box2D once all it needs is there. Sync calls this before each solve, so a
// joint that returns early without being marked broken is tried again, while a broken one waits
// for a new link.
void PhysicsWorld::CreateJoint(SpringJoint2D* j, bool warnOnce) {
    if (!j->m_registered || !j->isActiveAndEnabled() || j->m_joint || j->m_broken) return;
    if (IsLocked()) return RunUnlocked(j, [this, j] { CreateJoint(j); });
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    if (!own) {
        if (warnOnce && !j->m_warnedNoBody)
            Log::Warning("SpringJoint2D on '" + j->name() + "' needs a Rigidbody2D on the same object");
        // Remembers that the warning was given, as this is reached in each sync while the body is
        // absent.
        j->m_warnedNoBody = j->m_warnedNoBody || warnOnce;
        return;
    }
    Rigidbody2D* other = j->m_connected.Get();
    if (j->m_hasConnected && !other) {
        j->m_broken = true; // the connected body died before the joint could be made
        return;
    }
    if (other == own) {
        Log::Error("SpringJoint2D on '" + j->name() + "' is connected to its own body; it stays unlinked");
        // Marking it broken stops the retries, and with them a repeated error message.
        j->m_broken = true;
        return;
    }
    if (!own->m_body || (other && !other->m_body)) return; // waits for the bodies to be simulated
    b2DistanceJointDef def;
    def.bodyA = own->m_body;
    def.bodyB = other ? other->m_body : Ground();
    def.localAnchorA = ToB2(j->m_anchor);
    def.localAnchorB = ToB2(j->m_connectedAnchor);
    def.collideConnected = false;
    // Measured at the moment of linking and stored in m_distance, so distance() then gives the
    // real rest length.
    if (j->m_autoConfigureDistance)
        j->m_distance = b2Distance(def.bodyA->GetWorldPoint(def.localAnchorA), def.bodyB->GetWorldPoint(def.localAnchorB));
    // Box2D needs a positive length: anchors lying on each other give 0, which is raised to the
    // linear slop.
    def.length = std::max(j->m_distance, b2_linearSlop);
    def.minLength = def.maxLength = def.length;
    // SayGoodbye finds the component through this when Box2D removes the joint along with a body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    j->m_joint = m_world->CreateJoint(&def);
    ApplyJointSettings(j);
}

// Box2D does not report a joint that is destroyed directly, so the pointer is cleared here. The
// joint is not marked broken, and CreateJoint may link it again.
void PhysicsWorld::DestroyJoint(SpringJoint2D* j) {
    if (!j->m_joint || !m_world) return;
    if (IsLocked()) return RunUnlocked(j, [this, j] { DestroyJoint(j); });
    m_world->DestroyJoint(j->m_joint);
    j->m_joint = nullptr;
}

void PhysicsWorld::ApplyJointSettings(SpringJoint2D* j) {
    if (!j->m_joint) return;
    ConfigureSpring(static_cast<b2DistanceJoint*>(j->m_joint), j->m_frequency, j->m_dampingRatio,
                    std::max(j->m_distance, b2_linearSlop));
    // Sleeping bodies would not react to a new length or stiffness.
    j->m_joint->GetBodyA()->SetAwake(true);
    j->m_joint->GetBodyB()->SetAwake(true);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Box2D frees a joint with either of its bodies; the component must never touch it again.
    if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) {
        j->m_joint = nullptr;
        j->m_broken = true;
    }
}

// Reached when a body is destroyed with fixtures still on it; the collider must not keep pointers
// to freed fixtures.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) std::erase(c->m_fixtures, fixture);
}

// ---- the step ----

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    // Brings Box2D in line with the component: leaves the simulation, enters it, or takes over a
    // pose that code has set.
    if (!rb->isActiveAndEnabled()) return DisableBody(rb);
    if (!rb->m_body) return EnableBody(rb);
    const Transform& t = rb->transform();
    // Only a re-parenting changes it, and that marks the body for this sync.
    rb->m_depth = Depth(t);
    const Vector2 p = t.position();
    const float r = t.rotation();
    // An exact comparison is enough, since WriteBack records the values as the transform returns
    // them. Rounding between degrees and radians therefore does not look like a move.
    if (p == rb->m_lastPosition && r == rb->m_lastRotation) return;
    // Moved by code since the last step: teleport.
    rb->m_body->SetTransform(ToB2(p), r * kDegToRad);
    rb->m_lastPosition = p;
    rb->m_lastRotation = r;
    rb->m_writtenBack = false;
    if (rb->m_body->GetType() == b2_dynamicBody)
        rb->m_body->SetAwake(true);
    else
        WakeOverlapping(rb->m_body);
}

// Gives the newest change that can alter the fixtures. Say the collider has pose stamp 7 and shape
// stamp 3, the body's object pose 20 and shape 5: the result is 7, because the 20 is just the body
// moving and bakes nothing anew.
std::uint64_t PhysicsWorld::ChainStamp(const Collider2D* c) const {
    // The geometry on a body depends on the poses and scales below the body's object and on
    // the scales from there up; a re-parenting stamps the transform that moved.
    const Transform* frame = FrameOf(c);
    std::uint64_t stamp = 0;
    bool below = true;
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        if (t == frame) below = false;
        stamp = std::max(stamp, below ? std::max(t->poseStamp(), t->shapeStamp()) : t->shapeStamp());
    }
    return stamp;
}

// Brings one collider up to date, cheapest checks first: whether it is simulated, whether its
// chain changed, where its own body stands, whether the baked geometry still fits, and last the
// layer and material.
void PhysicsWorld::SyncCollider(Collider2D* c) {
    if (!c->m_body && !c->enabled()) return; // a switched-off one waits for its OnEnable
    if (!c->isActiveAndEnabled()) return DetachCollider(c);
    if (!c->m_body) return AttachCollider(c);
    // On a body, nothing below needs a look while no transform of its chain changed.
    if (!c->m_ownBody && !c->m_shapeDirty && ChainStamp(c) <= c->m_syncedStamp) return SyncFilter(c);
    if (ChainChanged(c)) {
        // Changed ancestors may lead to another body. If the body is still the same, recording the
        // new chain is enough here, and the signature below catches changed geometry.
        if (FindAttachedBody(c) != c->m_attached) {
            DetachCollider(c);
            return AttachCollider(c);
        }
        RefreshChain(c);
    }
    c->m_syncedStamp = Transform::LatestStamp();
    if (c->m_ownBody) {
        const Transform& t = c->transform();
        const Vector2 p = t.position();
        const float r = t.rotation();
        if (p != c->m_lastPosition || r != c->m_lastRotation) {
            c->m_ownBody->SetTransform(ToB2(p), r * kDegToRad);
            c->m_lastPosition = p;
            c->m_lastRotation = r;
            // A static body that moves is not noticed by sleeping dynamic ones near it.
            WakeOverlapping(c->m_ownBody);
        }
    }
    float signature[6];
    Signature(c, signature);
    // Compared bit by bit; a difference without meaning costs no more than one rebuild.
    if (c->m_shapeDirty || std::memcmp(signature, c->m_signature, sizeof(signature)) != 0) RebuildFixtures(c);
    // Comes last because rebuilt fixtures still use the recorded layer, which this updates if the
    // object's layer has changed.
    SyncFilter(c);
}

void PhysicsWorld::SyncFilter(Collider2D* c) {
    const int layer = c->gameObject()->layer();
    if (layer != c->m_appliedLayer) {
        c->m_appliedLayer = layer;
        for (b2Fixture* f : c->m_fixtures) f->SetFilterData(LayerFilter(layer)); // refilters its contacts
        // Sleeping bodies would not meet the new layer's partners until something woke them.
        if (c->m_body->GetType() == b2_dynamicBody)
            c->m_body->SetAwake(true);
        else
            WakeOverlapping(c->m_body);
    }
    // The pointer shows a swapped material and the version an edited one. Versions are read just
    // in syncs where some material changed.
    const PhysicsMaterial2D* material = c->m_material.get();
    if (material != c->m_appliedMaterial ||
        (m_materialsChanged && material && material->version() != c->m_appliedMaterialVersion))
        ApplyMaterial(c);
}

void PhysicsWorld::CompactLists() {
    // Once the gaps are a quarter of the lists, so each removal pays a like share.
    if (m_listGaps * 4 < m_bodies.size() + m_colliders.size()) return;
    // With 16 entries, 3 gaps are left alone (12 < 16) and 4 are closed.
    m_listGaps = 0;
    size_t kept = 0;
    for (Rigidbody2D* rb : m_bodies)
        if (rb) {
            // Entries move forward in place and keep their order, so slots still follow
            // registration. The write position never passes the read position, so nothing is
            // overwritten unread.
            rb->m_slot = kept;
            m_bodies[kept++] = rb;
        }
    m_bodies.resize(kept);
    kept = 0;
    for (Collider2D* c : m_colliders)
        if (c) {
            c->m_slot = kept;
            m_colliders[kept++] = c;
        }
    m_colliders.resize(kept);
}

void PhysicsWorld::MarkDirty(Rigidbody2D* rb) {
    // The slot doubles as the "already marked" flag, so a component is in the list at most once
    // however often it is marked.
    if (!rb->m_registered || rb->m_dirtySlot != Rigidbody2D::kNotDirty) return;
    rb->m_dirtySlot = m_dirtyBodies.size();
    m_dirtyBodies.push_back(rb);
}
void PhysicsWorld::MarkDirty(Collider2D* c) {
    if (!c->m_registered || c->m_dirtySlot != Collider2D::kNotDirty) return;
    c->m_dirtySlot = m_dirtyColliders.size();
    m_dirtyColliders.push_back(c);
}
void PhysicsWorld::Unmark(Rigidbody2D* rb) {
    if (rb->m_dirtySlot == Rigidbody2D::kNotDirty) return;
    // Cleared in place like the main lists, since erasing would shift the dirty slots of those
    // behind it. Sync skips the nulls.
    m_dirtyBodies[rb->m_dirtySlot] = nullptr;
    rb->m_dirtySlot = Rigidbody2D::kNotDirty;
}
void PhysicsWorld::Unmark(Collider2D* c) {
    if (c->m_dirtySlot == Collider2D::kNotDirty) return;
    m_dirtyColliders[c->m_dirtySlot] = nullptr;
    c->m_dirtySlot = Collider2D::kNotDirty;
}

void PhysicsWorld::WatchChain(Transform* t) {
    // The whole chain: a re-parented transform is watched already, its new ancestors are not.
    for (; t; t = t->parent()) t->Watch();
}

void PhysicsWorld::CollectReported() {
    // Fetches the transforms that changed since the last call. Entries can be null and are
    // skipped.
    Transform::TakeReported(m_reported);
    std::vector<Transform*> stack;
    for (Transform* reported : m_reported) {
        if (!reported) continue;
        WatchChain(reported);
        // What moved carries its subtree; only watched transforms lead to physics components.
        stack.push_back(reported);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (const auto& component : t->gameObject()->components()) {
                // Marking twice has no effect, so overlapping subtrees in the reports do no harm.
                if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()))
                    MarkDirty(rb);
                else if (auto* c = dynamic_cast<Collider2D*>(component.get()))
                    MarkDirty(c);
            }
            for (Transform* child : t->children())
                if (child->watched()) stack.push_back(child);
        }
    }
    m_reported.clear();
}

// Carries changes made by code into Box2D before the solve. Order matters: bodies, then colliders
// that attach to them, then the layer matrix over the finished fixtures, then joints that need
// both bodies, and last the search for new contacts.
void PhysicsWorld::Sync() {
    EnsureWorld();
    CompactLists();
    m_materialsChanged = PhysicsMaterial2D::changes() != m_seenMaterialChanges;
    m_seenMaterialChanges = PhysicsMaterial2D::changes();
    CollectReported();
    // Bodies first, so colliders see where their bodies are; each list in registration order.
    // Those synced here may be marked again for the next step.
    const auto take = [](auto& dirty, auto& all, bool everyOne) {
        // The list is emptied and the marks reset before the syncing starts, so a component marked
        // during it goes onto the fresh list and is seen in the next step.
        auto list = std::move(dirty);
        dirty.clear();
        for (auto* x : list)
            if (x) x->m_dirtySlot = std::remove_pointer_t<decltype(x)>::kNotDirty;
        // Returns a copy of the full list, gaps included; the loops below skip null entries and
        // those no longer registered.
        if (everyOne) return all;
        std::erase(list, nullptr);
        // Registration order fixes the order in which Box2D objects are made, whatever order the
        // changes came in.
        std::sort(list.begin(), list.end(), [](const auto* x, const auto* y) { return x->m_slot < y->m_slot; });
        return list;
    };
    // A changed material marks no collider, so all are visited to find its users.
    const bool everyOne = m_syncAll || m_materialsChanged;
    m_syncAll = false;
    for (Rigidbody2D* rb : take(m_dirtyBodies, m_bodies, everyOne))
        if (rb && rb->m_registered) SyncBody(rb);
    for (Collider2D* c : take(m_dirtyColliders, m_colliders, everyOne))
        if (c && c->m_registered) SyncCollider(c);
    if (m_appliedMatrixVersion != PhysicsLayers::matrixVersion()) {
        m_appliedMatrixVersion = PhysicsLayers::matrixVersion();
        // Sleepers may have new partners now: they meet at once, as on a layer change.
        for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
            if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
        }
    }
    for (size_t i = 0; i < m_joints.size(); ++i) CreateJoint(m_joints[i], true);
    FindNewContactsNow();
}

// Pushes dynamic bodies that overlap an effector's trigger areas. Runs after Sync, so areas and
// bodies are where their transforms say, and before the solve, which uses up the forces.
void PhysicsWorld::ApplyEffectors(float dt) {
    for (size_t e = 0; e < m_effectors.size(); ++e) {
        PointEffector2D* effector = m_effectors[e];
        if (!effector->isActiveAndEnabled()) continue;
        const Vector2 source = effector->transform().position();
        std::vector<Rigidbody2D*> targets;
        for (Collider2D* area : effector->gameObject()->GetComponents<Collider2D>()) {
            if (!area->isActiveAndEnabled() || !area->m_isTrigger || !area->m_body) continue;
            for (b2Fixture* f : area->m_fixtures) {
                Query(*m_world, f->GetAABB(0), [&](b2Fixture* g) {
                    Collider2D* other = ColliderOf(g);
                    // Triggers are not pushed, nor is anything on the area's own body.
                    if (!other || other->m_isTrigger || g->GetBody() == f->GetBody()) return true;
                    Rigidbody2D* rb = other->m_attached;
                    if (!rb || !rb->m_body || rb->m_type != RigidbodyType2D::Dynamic) return true;
                    if ((PhysicsLayers::MaskOf(other->gameObject()->layer()) & effector->m_colliderMask) == 0) return true;
                    // A body with several colliders, or one in several areas of the effector, is
                    // pushed once.
                    if (std::find(targets.begin(), targets.end(), rb) != targets.end()) return true;
                    // The query compared padded boxes; this tests the real shapes.
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                      g->GetBody()->GetTransform()))
                        targets.push_back(rb);
                    return true;
                });
            }
        }
        // The query's order depends on the broad phase, so targets are put in serial order for
        // repeatable results.
        std::sort(targets.begin(), targets.end(),
                  [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->m_serial < b->m_serial; });
        for (Rigidbody2D* rb : targets) {
            b2Body* b = rb->m_body;
            const Vector2 offset = FromB2(b->GetWorldCenter()) - source;
            const float length = offset.Length();
            // The floor keeps the division below from blowing up near the source. With force 10
            // and scaled distance 2, the linear mode gives 5 and the squared one 2.5.
            const float d = std::max(length * effector->m_distanceScale, PointEffector2D::kMinDistance);
            float magnitude = effector->m_forceMagnitude;
            if (effector->m_forceMode == EffectorForceMode2D::InverseLinear) magnitude /= d;
            if (effector->m_forceMode == EffectorForceMode2D::InverseSquared) magnitude /= d * d;
            // A positive magnitude pushes away from the source and a negative one pulls. A body
            // right at the source has no direction and gets no force.
            if (length > 1e-6f && magnitude != 0) b->ApplyForceToCenter(ToB2(offset / length * magnitude), true);
            // Dividing by 1 + dt * drag slows without ever reversing, however large the drag: dt
            // 0.02 and drag 5 leave about 0.91 of the speed.
            if (effector->m_drag > 0) b->SetLinearVelocity((1.0f / (1.0f + dt * effector->m_drag)) * b->GetLinearVelocity());
            if (effector->m_angularDrag > 0)
                b->SetAngularVelocity(b->GetAngularVelocity() / (1.0f + dt * effector->m_angularDrag));
        }
    }
}

// Copies the poses from Box2D to the transforms. A nested body is written even when Box2D left it
// alone, because its parent's write has just carried it along.
void PhysicsWorld::WriteBack() {
    // Parents first, so a nested body's world pose is set under its parent's new one.
    auto& order = m_writeOrder;
    order.clear();
    for (size_t i = 0; i < m_bodies.size(); ++i) {
        // The bodies are read one by one from all over the heap: ask for them a few ahead.
        if (i + kLookAhead < m_bodies.size() && m_bodies[i + kLookAhead])
            __builtin_prefetch(&m_bodies[i + kLookAhead]->m_body);
        Rigidbody2D* rb = m_bodies[i];
        if (rb && rb->m_body && rb->m_body->GetType() != b2_staticBody) order.emplace_back(rb->m_depth, rb);
    }
    const auto byDepth = [](const auto& a, const auto& b) { return a.first < b.first; };
    // The order rarely needs sorting, and the check is cheaper. The stable sort keeps registration
    // order among bodies of equal depth.
    if (!std::is_sorted(order.begin(), order.end(), byDepth)) std::stable_sort(order.begin(), order.end(), byDepth);
    // The step's own results need no sync before the next step.
    Transform::MuteReports(true);
    for (auto& [depth, rb] : order) {
        const b2Vec2& p = rb->m_body->GetPosition();
        const float angle = rb->m_body->GetAngle();
        // A root body that Box2D left where it was last written holds that pose already.
        if (depth == 0 && rb->m_writtenBack && p.x == rb->m_writtenX && p.y == rb->m_writtenY &&
            angle == rb->m_writtenAngle)
            continue;
        Transform& t = rb->transform();
        t.SetPosition(FromB2(p));
        t.SetRotation(angle * kRadToDeg);
        // Read back from the transform rather than taken from Box2D, so the next SyncBody compares
        // like with like and sees no false move.
        rb->m_lastPosition = t.position();
        rb->m_lastRotation = t.rotation();
        rb->m_writtenBack = true;
        // Box2D's raw values are kept as well; the test above compares with them to skip root
        // bodies at rest.
        rb->m_writtenX = p.x;
        rb->m_writtenY = p.y;
        rb->m_writtenAngle = angle;
    }
    Transform::MuteReports(false);
}

void PhysicsWorld::Step(float dt) {
    // Without registered components no world is made. Once something is registered, Sync creates
    // it.
    if (!m_world && Unused()) return;
    Sync();
    ApplyEffectors(dt);
    m_world->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    // Must wait until the solve has unlocked the world, and comes before WriteBack so that bodies
    // made or removed here are counted.
    RunDeferred();
    WriteBack();
    // Last, so callbacks see the final poses and may change the world directly.
    Dispatch();
}

// Drops the world but keeps the registrations. All pointers into Box2D are cleared by hand, as
// destroying a b2World does not call the destruction listener. With m_syncAll set, the next step
// builds bodies, colliders and joints again.
void PhysicsWorld::Reset() {
    for (Rigidbody2D* rb : m_bodies)
        if (rb) {
            rb->m_body = nullptr;
            rb->m_colliders.clear();
        }
    for (Collider2D* c : m_colliders)
        if (c) {
            c->m_body = c->m_ownBody = nullptr;
            c->m_attached = nullptr;
            c->m_frame = nullptr;
            c->m_fixtures.clear();
            c->m_partners.clear();
            c->m_syncedStamp = 0;
        }
    // Not marked broken, so CreateJoint links them again in the new world.
    for (SpringJoint2D* j : m_joints) j->m_joint = nullptr;
    for (Rigidbody2D* rb : m_dirtyBodies)
        if (rb) rb->m_dirtySlot = Rigidbody2D::kNotDirty;
    for (Collider2D* c : m_dirtyColliders)
        if (c) c->m_dirtySlot = Collider2D::kNotDirty;
    m_dirtyBodies.clear();
    m_dirtyColliders.clear();
    m_syncAll = true;
    m_pairs.clear();
    m_newPairs.clear();
    m_deferred.clear();
    m_ground = nullptr;
    m_world.reset();
    m_gravity = kDefaultGravity;
    queriesHitTriggers = true;
}

// ---- contacts ----

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!ColliderOf(a) || !ColliderOf(b)) return true;
    // The group indices hold the layers written by LayerFilter.
    return PhysicsLayers::LayersCollide(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

// The velocity of b as seen from a: (1, 0) for a and (-2, 0) for b give (-3, 0). Spin is left out,
// and a collider without a body counts as still.
Vector2 PhysicsWorld::RelativeVelocity(const Collider2D* a, const Collider2D* b) const {
    const Vector2 va = a->m_body ? FromB2(a->m_body->GetLinearVelocity()) : Vector2{};
    const Vector2 vb = b->m_body ? FromB2(b->m_body->GetLinearVelocity()) : Vector2{};
    return vb - va;
}

// Called by Box2D for two fixtures that start to touch. Colliders may have several fixtures, so
// contacts are collected in one pair per collider couple, and no callback is made here because the
// world may be locked.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // The lower serial becomes a, so a couple has one key whichever way round Box2D names it.
    const bool swapped = a->m_serial > b->m_serial;
    if (swapped) std::swap(a, b);
    const PairKey key{a->m_serial, b->m_serial};
    // Partners have a pair and others none: most beginning pairs are new, and the shorter
    // partner list tells so without a search.
    const bool aShorter = a->m_partners.size() <= b->m_partners.size();
    const std::vector<Collider2D*>& partners = aShorter ? a->m_partners : b->m_partners;
    const bool linked = std::find(partners.begin(), partners.end(), aShorter ? b : a) != partners.end();
    ContactPair* found = linked ? FindPair(key) : nullptr;
    // New pairs wait in m_newPairs: inserting into m_pairs would move the others and cost a shift
    // per contact.
    ContactPair& pair = found ? *found : m_newPairs[key];
    if (!found) {
        pair.key = key;
        pair.a = a;
        pair.b = b;
        Link(pair);
    }
    pair.touching.push_back(contact);
    // The enter has been told already, so a further contact of the same pair needs no start data.
    if (pair.reported) return;
    if (!pair.began) pair.enterRelativeVelocity = RelativeVelocity(a, b); // before the solver resolves it
    pair.began = true;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from its fixture A to B. It is flipped when the sides were swapped, so
    // it runs from a to b in the pair.
    const Vector2 normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
    // Kept in case the contact ends within this step, when its manifold can no longer be read. The
    // impulse is 0, as the solver has not acted yet.
    for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i)
        pair.enterPoints.push_back({FromB2(wm.points[i]), normal, wm.separations[i], 0});
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    // For a collider that is leaving, ForgetCollider clears the whole pair right afterwards.
    if (!a || !b || a == m_leaving || b == m_leaving) return;
    if (a->m_serial > b->m_serial) std::swap(a, b);
    // Box2D may free the contact after this, so its pointer must go. The pair itself stays until
    // Dispatch: if the colliders touch again before then, no exit is sent.
    if (ContactPair* pair = FindPair({a->m_serial, b->m_serial})) std::erase(pair->touching, contact);
}

// Adds the pair's current contact points to m_eventPoints and returns how many. Called after the
// solve, so the impulses are those of this step.
size_t PhysicsWorld::AppendLivePoints(const ContactPair& pair) {
    const size_t before = m_eventPoints.size();
    for (b2Contact* contact : pair.touching) {
        const b2Manifold* m = contact->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const bool swapped = ColliderOf(contact->GetFixtureA()) != pair.a;
        const Vector2 normal = swapped ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int32 i = 0; i < m->pointCount; ++i)
            m_eventPoints.push_back({FromB2(wm.points[i]), normal, wm.separations[i], m->points[i].normalImpulse});
    }
    return m_eventPoints.size() - before;
}

PhysicsWorld::ContactPair* PhysicsWorld::FindPair(const PairKey& key) {
    // m_pairs is sorted by key, which this search and the merge in Dispatch rely on. Pairs begun
    // since the last dispatch are looked up separately.
    const auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                     [](const ContactPair& p, const PairKey& k) { return p.key < k; });
    if (it != m_pairs.end() && it->key == key) return &*it;
    const auto added = m_newPairs.find(key);
    return added != m_newPairs.end() ? &added->second : nullptr;
}

// A pair stands in the partner lists of both colliders for as long as it exists. BeginContact
// trusts them to tell whether there is a pair, so Link and Unlink must match.
void PhysicsWorld::Link(ContactPair& pair) {
    pair.a->m_partners.push_back(pair.b);
    pair.b->m_partners.push_back(pair.a);
}

void PhysicsWorld::Unlink(ContactPair& pair) {
    std::erase(pair.a->m_partners, pair.b);
    std::erase(pair.b->m_partners, pair.a);
}

void PhysicsWorld::Dispatch() {
    // Events are built first: callbacks may change bodies and end contacts. The pairs that
    // began in this step join in key order first.
    std::vector<Event>& events = m_events;
    events.clear();
    m_eventPoints.clear();
    // A new number makes the answers cached by StaysHeard in the last dispatch invalid.
    ++m_dispatches;
    if (!m_newPairs.empty()) {
        // They join in place from the back: only the pairs after the first newcomer move.
        size_t old = m_pairs.size();
        m_pairs.resize(old + m_newPairs.size());
        size_t at = m_pairs.size();
        for (auto added = m_newPairs.rbegin(); added != m_newPairs.rend(); ++added) {
            // Merges from the back. Old keys 2, 5, 9 with new 4, 7: 9 moves to the end, 7 goes
            // before it, 5 moves up, 4 goes before it, and 2 stays where it is.
            for (; old > 0 && added->first < m_pairs[old - 1].key; --old) m_pairs[--at] = std::move(m_pairs[old - 1]);
            m_pairs[--at] = std::move(added->second);
        }
        m_newPairs.clear();
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_pairs.size(); ++i) {
        // The pairs lie in a row but their colliders do not: ask for those a few pairs ahead.
        if (i + kLookAhead < m_pairs.size()) {
            const ContactPair& ahead = m_pairs[i + kLookAhead];
            if (ahead.a) {
                __builtin_prefetch(&ahead.a->m_isTrigger);
                __builtin_prefetch(&ahead.b->m_isTrigger);
            }
        }
        if (!Review(m_pairs[i])) continue;
        // Pairs that remain close the gaps in order. Events hold colliders and point indices
        // rather than references to pairs, so this moving does not affect them.
        if (kept != i) m_pairs[kept] = std::move(m_pairs[i]);
        ++kept;
    }
    m_pairs.resize(kept);
    // Callbacks cannot start another dispatch, so the list stays as built.
    for (const Event& e : events) Deliver(e);
}

// Compares what a pair does now with what was last reported, adds the matching events and returns
// whether the pair is kept.
bool PhysicsWorld::Review(ContactPair& p) {
    if (!p.a) return false; // a side was destroyed and heard its exit then
    std::vector<Event>& events = m_events;
    const bool touching = !p.touching.empty();
    const bool trigger = p.a->m_isTrigger || p.b->m_isTrigger;
    bool erase = false;
    // Triggers report no contact points.
    const auto live = [&] { return trigger ? 0 : AppendLivePoints(p); };
    const auto enterPoints = [&] {
        m_eventPoints.insert(m_eventPoints.end(), p.enterPoints.begin(), p.enterPoints.end());
        return p.enterPoints.size();
    };
    // Points are noted by index, since m_eventPoints may move in memory as it grows.
    const size_t first = m_eventPoints.size();
    if (touching) {
        if (!p.reported) {
            size_t count = live();
            // If the live manifolds hold no points, those saved at the beginning stand in, so the
            // enter still says where.
            if (count == 0 && !trigger) count = enterPoints();
            events.push_back({Phase::Enter, trigger, p.a, p.b, first, count, p.enterRelativeVelocity});
        } else if (p.reportedTrigger != trigger) {
            // Switched between trigger and solid while overlapping.
            events.push_back({Phase::Exit, p.reportedTrigger, p.a, p.b, first, 0, RelativeVelocity(p.a, p.b)});
            const size_t count = live();
            events.push_back({Phase::Enter, trigger, p.a, p.b, first, count, RelativeVelocity(p.a, p.b)});
        } else if ((Moving(p.a->m_body) || Moving(p.b->m_body)) && WantsStay(p, trigger)) {
            // Resting piles that went to sleep cost nothing, and so do pairs nobody listens to.
            const size_t count = live();
            events.push_back({Phase::Stay, trigger, p.a, p.b, first, count, RelativeVelocity(p.a, p.b)});
        }
        p.reported = true;
        p.reportedTrigger = trigger;
    } else if (!p.reported && p.began) {
        // Touched and parted within one step: still one enter and one exit.
        const size_t count = trigger ? 0 : enterPoints();
        events.push_back({Phase::Enter, trigger, p.a, p.b, first, count, p.enterRelativeVelocity});
        events.push_back({Phase::Exit, trigger, p.a, p.b, first, 0, RelativeVelocity(p.a, p.b)});
        erase = true;
    } else {
        // Exit is sent in the kind last reported, even if the trigger flag has changed since.
        if (p.reported) events.push_back({Phase::Exit, p.reportedTrigger, p.a, p.b, first, 0, RelativeVelocity(p.a, p.b)});
        erase = true;
    }
    // These describe one step and must not leak into the next.
    p.began = false;
    p.enterPoints.clear();
    // Has to happen while both sides are still set, before Dispatch overwrites or drops the entry.
    if (erase) Unlink(p);
    return !erase;
}

// Either side's listener is enough, as the event is delivered to both. Skipping the rest saves
// gathering their points.
bool PhysicsWorld::WantsStay(const ContactPair& pair, bool trigger) const {
    const PhysicsDispatch::Bits callback = PhysicsDispatch::Bit(trigger, static_cast<int>(Phase::Stay));
    return ((StaysHeard(pair.a) | StaysHeard(pair.b)) & callback) != 0;
}

// Returns which stay callbacks, collision or trigger, are heard by the collider's object or its
// body's object. The answer is cached in the collider because it can be part of many pairs.
std::uint16_t PhysicsWorld::StaysHeard(Collider2D* c) const {
    // Asked once per dispatch: nothing enables or disables a component while pairs are reviewed.
    if (c->m_staysAskedIn == m_dispatches) return c->m_staysHeard;
    constexpr PhysicsDispatch::Bits stays = PhysicsDispatch::Bit(false, static_cast<int>(Phase::Stay)) |
                                            PhysicsDispatch::Bit(true, static_cast<int>(Phase::Stay));
    GameObject* own = c->gameObject();
    PhysicsDispatch::Bits heard = PhysicsDispatch::Receivers(own) & stays;
    // The body's object through the cached frame: the body itself need not be read.
    const Rigidbody2D* body = c->m_frame ? nullptr : BodyFor(c);
    GameObject* bodyObject = c->m_frame ? c->m_frame->gameObject() : body ? body->gameObject() : nullptr;
    if (bodyObject != own) heard |= PhysicsDispatch::Receivers(bodyObject) & stays;
    c->m_staysAskedIn = m_dispatches;
    c->m_staysHeard = heard;
    return heard;
}

void PhysicsWorld::Deliver(const Event& event) {
    // Side a, with the lower serial, hears first.
    DeliverSide(event, true);
    DeliverSide(event, false);
}

// Tells one side of a pair about the other. Receivers are the collider's object and, if different,
// the object of its body, so no object is called twice for one event.
void PhysicsWorld::DeliverSide(const Event& event, bool sideA) {
    Collider2D* self = sideA ? event.a : event.b;
    Collider2D* other = sideA ? event.b : event.a;
    GameObject* own = self->gameObject();
    Rigidbody2D* selfBody = BodyFor(self);
    Rigidbody2D* otherBody = BodyFor(other);
    GameObject* bodyObject = selfBody ? selfBody->gameObject() : nullptr;
    // The body's object hears of its child colliders' contacts too.
    GameObject* objects[2] = {own, bodyObject != own ? bodyObject : nullptr};

    const PhysicsDispatch::Bits callback = PhysicsDispatch::Bit(event.trigger, static_cast<int>(event.phase));
    // Saves filling the record when nobody listens.
    if (!PhysicsDispatch::AnyReceiver(objects[0], callback) && !PhysicsDispatch::AnyReceiver(objects[1], callback)) return;
    if (event.trigger) {
        for (GameObject* object : objects)
            ForEachReceiver(object, callback, [&](Component* c) {
                switch (event.phase) {
                case Phase::Enter: PhysicsDispatch::TriggerEnter(c, other); break;
                case Phase::Stay: PhysicsDispatch::TriggerStay(c, other); break;
                case Phase::Exit: PhysicsDispatch::TriggerExit(c, other); break;
                }
            });
        return;
    }
    // A callback may end contacts whose exits are delivered at once: each depth has its record.
    if (m_collisions.size() <= m_deliverDepth) m_collisions.push_back(std::make_unique<Collision2D>());
    Collision2D& collision = *m_collisions[m_deliverDepth];
    // Lowers the depth again on leaving the function, also when a callback throws.
    struct Depth {
        size_t& depth;
        ~Depth() { --depth; }
    } depth{++m_deliverDepth};
    // Seen from the receiver: collider is the other side and otherCollider its own.
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = otherBody;
    collision.otherRigidbody = selfBody;
    collision.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
    // Stored as b minus a, which for side a is the other's velocity less its own. Negating it for
    // side b gives both the same meaning.
    collision.relativeVelocity = sideA ? event.relativeVelocity : -event.relativeVelocity;
    collision.contacts.clear();
    for (size_t i = 0; i < event.pointCount; ++i) {
        const TouchPoint& p = m_eventPoints[event.firstPoint + i];
        // The stored normal runs from a to b. Flipping it for side a makes it point from the other
        // collider towards the receiver on both sides.
        collision.contacts.push_back({p.point, sideA ? -p.normal : p.normal, p.separation, p.normalImpulse});
    }
    for (GameObject* object : objects)
        ForEachReceiver(object, callback, [&](Component* c) {
            switch (event.phase) {
            case Phase::Enter: PhysicsDispatch::CollisionEnter(c, collision); break;
            case Phase::Stay: PhysicsDispatch::CollisionStay(c, collision); break;
            case Phase::Exit: PhysicsDispatch::CollisionExit(c, collision); break;
            }
        });
}

// ---- queries ----

Rigidbody2D* PhysicsWorld::BodyFor(const Collider2D* c) {
    // A collider that was just disabled or destroyed still names the body it was on.
    return c->m_attached ? c->m_attached : c->m_detachedFrom.Get();
}

// The common filter of the queries: a live collider whose layer is in the mask, with triggers
// counted only if queriesHitTriggers is on.
bool PhysicsWorld::Accepts(const Collider2D* c, LayerMask mask) const {
    return c && c->isActiveAndEnabled() && (PhysicsLayers::MaskOf(c->gameObject()->layer()) & mask) != 0 &&
           (queriesHitTriggers || !c->m_isTrigger);
}

// Returns hits sorted by distance, and just the first of them unless all is set. Colliders that
// contain the origin come first at distance 0, because Box2D's ray passes over a shape it starts
// inside.
std::vector<RaycastHit2D> PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                                bool all) {
    std::vector<RaycastHit2D> hits;
    if (!m_world) return hits;
    const Vector2 dir = direction.Normalized();
    if (dir == Vector2{}) {
        Log::Warning("Physics2D::Raycast: the direction is zero; nothing is hit");
        return hits;
    }
    // An infinite distance is allowed and cut to the maximum; NaN, zero and negative ones hit
    // nothing.
    if (std::isnan(distance) || distance <= 0) return hits;
    const float length = std::min(distance, Physics2D::kMaxRayDistance);

    // Colliders around the origin are hit at once.
    for (Collider2D* c : OverlapPointAll(origin, mask))
        hits.push_back({c, c->m_attached, origin, -dir, 0, 0});

    struct Candidate {
        Collider2D* collider;
        b2Fixture* fixture;
        float fraction;
        Vector2 normal;
    };
    std::vector<Candidate> candidates;
    struct Callback final : b2RayCastCallback {
        PhysicsWorld* self;
        LayerMask mask;
        bool all;
        std::vector<Candidate>* out;
        float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // -1 tells Box2D to ignore this fixture and carry on with the ray as it is.
            if (!self->Accepts(c, mask)) return -1;
            out->push_back({c, f, fraction, FromB2(normal)});
            // 1 keeps the ray at full length so all hits are found. Returning the fraction
            // shortens it to this hit, so farther fixtures are no longer reported.
            return all ? 1.0f : fraction;
        }
    } callback;
    callback.self = this;
    callback.mask = mask;
    callback.all = all;
    callback.out = &candidates;
    const Vector2 end = origin + dir * length;
    m_world->RayCast(&callback, ToB2(origin), ToB2(end));
    // Nearest fixture per collider, ties to the first created.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->m_serial < b.collider->m_serial;
    });
    for (const Candidate& cand : candidates) {
        // Skips colliders hit at the origin and farther fixtures of one already listed; the sort
        // above brought the nearest fixture first.
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == cand.collider; });
        if (seen) continue;
        // Cast again over a short ray for precision on long casts.
        const float near = cand.fraction * length;
        b2RayCastInput input;
        input.p1 = ToB2(origin);
        input.p2 = ToB2(origin + dir * (near + 1.0f));
        input.maxFraction = 1.0f;
        b2RayCastOutput output;
        RaycastHit2D hit{cand.collider, cand.collider->m_attached, {}, cand.normal, near, cand.fraction};
        // If the second cast misses, the values of the first one stand.
        if (cand.fixture->RayCast(&output, input, 0)) {
            hit.distance = output.fraction * (near + 1.0f);
            hit.normal = FromB2(output.normal);
        }
        hit.point = origin + dir * hit.distance;
        // Relative to the length after the cut to the maximum, not to the distance passed in.
        hit.fraction = hit.distance / length;
        hits.push_back(hit);
    }
    // Sorted again, since the second cast may have changed the order of close hits.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->m_serial < b.collider->m_serial;
    });
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

// Returns the colliders containing the point, in serial order. The tiny box merely finds
// candidates, and TestPoint decides. A collider with several matching fixtures is listed once.
std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (!m_world) return out;
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    Query(*m_world, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (Accepts(c, mask) && std::find(out.begin(), out.end(), c) == out.end() && f->TestPoint(p)) out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->m_serial < b->m_serial; });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    // Zero, negative and NaN radii all become a point query.
    if (!(radius > 0)) return OverlapPointAll(center, mask);
    std::vector<Collider2D*> out;
    if (!m_world) return out;
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    // The circle is already in world coordinates, so it is tested with an identity transform.
    // Unlike the point query, this also finds edges.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = ToB2(center - Vector2{radius, radius});
    box.upperBound = ToB2(center + Vector2{radius, radius});
    Query(*m_world, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (Accepts(c, mask) && std::find(out.begin(), out.end(), c) == out.end() &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->m_serial < b->m_serial; });
    return out;
}

} // namespace engine

/*
 * Stores the spring's settings and has the physics world create, update or destroy the joint
 * behind them. Changes to the connected body or the anchors rebuild the joint through Relink,
 * while distance, frequency and damping go through ApplyJointSettings without a rebuild. OnEnable
 * and OnDisable create and destroy the joint; OnDestroy destroys it before unregistering.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

SpringJoint2D::~SpringJoint2D() = default;

void SpringJoint2D::Awake() { PhysicsWorld::Get().Register(this); }
void SpringJoint2D::OnEnable() { PhysicsWorld::Get().CreateJoint(this); }
void SpringJoint2D::OnDisable() { PhysicsWorld::Get().DestroyJoint(this); }
void SpringJoint2D::OnDestroy() {
    PhysicsWorld::Get().DestroyJoint(this);
    PhysicsWorld::Get().Unregister(this);
}

void SpringJoint2D::Relink() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.DestroyJoint(this);
    // Cleared between the two calls, so CreateJoint sees a joint that is not marked broken.
    m_broken = false;
    world.CreateJoint(this);
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connected = body;
    // Null is accepted, and the flag records which case was chosen.
    m_hasConnected = body != nullptr;
    Relink();
}

void SpringJoint2D::SetAnchor(Vector2 anchor) {
    m_anchor = anchor;
    // With no joint the anchor is only stored, so setting it does not clear m_broken, unlike
    // SetConnectedBody.
    if (m_joint) Relink();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 anchor) {
    m_connectedAnchor = anchor;
    if (m_joint) Relink();
}

// Only the flag changes here; the stored distance and an existing joint are left alone.
void SpringJoint2D::SetAutoConfigureDistance(bool autoConfigure) { m_autoConfigureDistance = autoConfigure; }

void SpringJoint2D::SetDistance(float distance) {
    // The negated test catches NaN along with negative values: both -2 and NaN become 0.
    if (!(distance >= 0)) {
        Log::Warning("SpringJoint2D on '" + name() + "': distance " + std::to_string(distance) + " is not valid; using 0");
        distance = 0;
    }
    m_distance = distance;
    // A distance set by hand switches automatic distance off, even when the value was replaced by
    // 0.
    m_autoConfigureDistance = false;
    PhysicsWorld::Get().ApplyJointSettings(this);
}

void SpringJoint2D::SetFrequency(float hertz) {
    if (!(hertz >= 0)) {
        Log::Warning("SpringJoint2D on '" + name() + "': frequency " + std::to_string(hertz) + " is not valid; using 0");
        hertz = 0;
    }
    m_frequency = hertz;
    PhysicsWorld::Get().ApplyJointSettings(this);
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    if (!(ratio >= 0)) {
        Log::Warning("SpringJoint2D on '" + name() + "': damping ratio " + std::to_string(ratio) + " is not valid; using 0");
        ratio = 0;
    }
    m_dampingRatio = ratio;
    PhysicsWorld::Get().ApplyJointSettings(this);
}

} // namespace engine

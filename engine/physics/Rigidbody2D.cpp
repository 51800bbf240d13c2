/*
 * Keeps a body's settings and passes changes on to the physics world, which applies them to the
 * Box2D body. Velocities are read from the live body when there is one and from stored values
 * otherwise. Forces are not stored, so without a dynamic body they are dropped. Angular velocities
 * are converted between the degrees used here and Box2D's radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() { PhysicsWorld::Get().Register(this); }
void Rigidbody2D::OnEnable() { PhysicsWorld::Get().EnableBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().DisableBody(this, IsBeingDestroyed()); }
void Rigidbody2D::OnDestroy() {
    PhysicsWorld::Get().DisableBody(this);
    PhysicsWorld::Get().Unregister(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    PhysicsWorld::Get().ApplyBodyType(this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    // False gives Dynamic whatever the type was before, so it also turns a static body dynamic.
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vector2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Stored even when a body exists, though velocity() reads the stored value only without one.
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    // 180 degrees per second reaches Box2D as about 3.14 radians per second.
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

float Rigidbody2D::mass() const {
    // Box2D reports mass 0 for static and kinematic bodies, so for those, and without a body, the
    // set value is returned, even with useAutoMass on.
    if (m_body && m_body->GetType() == b2_dynamicBody) return m_body->GetMass();
    return m_mass;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN is refused as well. A refused value leaves useAutoMass
    // as it was.
    if (!(mass > 0)) {
        Log::Warning("Rigidbody2D on '" + name() + "': mass " + std::to_string(mass) + " is not positive; kept " +
                     std::to_string(m_mass));
        return;
    }
    m_mass = mass;
    m_useAutoMass = false;
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    m_useAutoMass = autoMass;
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    // Negative values and NaN become 0 without a log line.
    m_linearDrag = drag > 0 ? drag : 0;
    PhysicsWorld::Get().ApplyBodySettings(this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    m_angularDrag = drag > 0 ? drag : 0;
    PhysicsWorld::Get().ApplyBodySettings(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    PhysicsWorld::Get().ApplyBodySettings(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    PhysicsWorld::Get().ApplyBodySettings(this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    // The true argument wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        m_body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (!m_body) return;
    // Only the rotation is applied, not the position: on a body turned by 90 degrees, (1,0)
    // becomes (0,1). AddForce then checks the body type.
    AddForce(FromB2(m_body->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        m_body->ApplyAngularImpulse(torque, true);
    else
        m_body->ApplyTorque(torque, true);
}

} // namespace engine

/*
 * Drives a unit's rigid body: scaled pushes, a delayed jump with a sideways push and spin in the
 * air, friction changes, and the freezing and thawing of motion. The jump routine applies its
 * force once and raises isJumping; FixedUpdate then keeps pushing until a contact clears the flag.
 * Setup must come first: without a body the force and motion calls do nothing, and without a
 * collider the friction is left alone.
 */
#include "battle/units/QuogPhysics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik {

void QuogPhysics::Setup(engine::Rigidbody2D* body, engine::Collider2D* collider,
                        std::shared_ptr<const engine::PhysicsMaterial2D> materialTemplate) {
    m_body2d = body;
    m_collider2d = collider;
    m_physicsMaterialTemplate = std::move(materialTemplate);
    // Without a template the collider still gets a newly created material, so SetFriction has one
    // to change.
    if (m_collider2d)
        m_collider2d->SetSharedMaterial(m_physicsMaterialTemplate ? m_physicsMaterialTemplate->Clone()
                                                                  : engine::PhysicsMaterial2D::Create("Quog"));
}

// Scaling by mass makes the same acceleration move light and heavy bodies alike: mass 2 and
// acceleration 3 give a force of 2 × 3 × 50 = 300.
void QuogPhysics::AddForce(engine::Vector2 acceleration, bool relative) {
    if (!m_body2d) return;
    const float mass = m_body2d->mass();
    if (relative)
        m_body2d->AddRelativeForce(acceleration * (mass * kForceFactor));
    else
        m_body2d->AddForce({0, acceleration.y * mass * kForceFactor});
}

void QuogPhysics::Jump(float delay, float acceleration, float angle, float airborneAcceleration,
                       float angularAcceleration) {
    StartRoutine(JumpRoutine(delay, acceleration, angle, airborneAcceleration, angularAcceleration));
}

engine::Routine QuogPhysics::JumpRoutine(float delay, float acceleration, float angle, float airborneAcceleration,
                                         float angularAcceleration) {
    co_await engine::Seconds(delay);
    // Checked after the wait, where the body is first used; without one the routine ends with no
    // force, no dust and no airborne state.
    if (!m_body2d) co_return;
    // The up vector is turned counter-clockwise, so a positive angle jumps to the left: 90 degrees
    // gives about (-1, 0). kForceFactor is not applied here, unlike in AddForce.
    const engine::Vector2 force = RotateVector({0, 1}, angle) * (m_body2d->mass() * acceleration);
    m_body2d->AddForce(force);
    // The dust puff is art; without its template the jump is silent.
    if (engine::Resources::HasTemplate("Effects/ParticleEffectJump"))
        if (engine::GameObject* effect = engine::Resources::Instantiate("Effects/ParticleEffectJump")) {
            effect->transform().SetPosition(transform().position());
            effect->transform().SetRotation(0);
            engine::Destroy(effect, 10.0f);
        }
    // A jump straight up leans to the left.
    const float sign = force.x > 0 ? 1.0f : -1.0f;
    // The push and the spin take the sign of the horizontal force: a value of 4 stays 4 on a jump
    // to the right and becomes -4 on one to the left.
    m_airborneAcceleration = sign * airborneAcceleration;
    m_angularAcceleration = sign * angularAcceleration;
    isJumping = true;
}

void QuogPhysics::FixedUpdate() {
    if (!isJumping || !m_body2d) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Only the sideways push is multiplied by mass; the torque is not, so a heavier body of the
    // same shape spins up more slowly.
    m_body2d->AddForce({m_body2d->mass() * m_airborneAcceleration * dt, 0});
    m_body2d->AddTorque(m_angularAcceleration * dt);
}

// The contact is not examined, so touching another unit ends the airborne push just as landing
// does.
void QuogPhysics::OnContactBegin(const engine::Collision2D&) { isJumping = false; }

void QuogPhysics::SetFriction(float friction) {
    if (!m_collider2d) return;
    if (const auto& material = m_collider2d->sharedMaterial()) material->SetFriction(friction);
    // Off and on again, so the engine takes the new friction on live contacts too.
    m_collider2d->SetEnabled(false);
    m_collider2d->SetEnabled(true);
}

std::shared_ptr<engine::PhysicsMaterial2D> QuogPhysics::GetPhysicsMaterial() const {
    return m_collider2d ? m_collider2d->sharedMaterial() : nullptr;
}

QuogPhysics::State QuogPhysics::GetState() const {
    State state;
    // A missing collider leaves friction at 0, which TakeAfter applies like any other value.
    if (m_collider2d) state.friction = m_collider2d->friction();
    if (m_body2d) {
        state.velocity = m_body2d->velocity();
        state.angularVelocity = m_body2d->angularVelocity();
    }
    return state;
}

void QuogPhysics::TakeAfter(const State& state, bool mimic) {
    SetFriction(state.friction);
    if (mimic && m_body2d) {
        m_body2d->SetVelocity(state.velocity);
        m_body2d->SetAngularVelocity(state.angularVelocity);
    }
}

void QuogPhysics::Pause() {
    if (!m_body2d) return;
    // Saved first, because the lines below clear the motion. Pair each Pause with a Resume:
    // pausing twice in a row would store the zeroed velocities.
    m_savedVelocity = m_body2d->velocity();
    m_savedAngularVelocity = m_body2d->angularVelocity();
    m_body2d->SetVelocity({});
    m_body2d->SetAngularVelocity(0);
    m_body2d->SetIsKinematic(true);
}

void QuogPhysics::Resume() {
    if (!m_body2d) return;
    m_body2d->SetIsKinematic(false);
    // Nothing clears the saved values, so Resume gives the body whatever Pause stored last,
    // however long ago.
    m_body2d->SetVelocity(m_savedVelocity);
    m_body2d->SetAngularVelocity(m_savedAngularVelocity);
}

void QuogPhysics::SetKinematic(bool kinematic) {
    if (!m_body2d) return;
    if (kinematic) {
        m_body2d->SetIsKinematic(true);
        m_body2d->SetAngularVelocity(0);
        m_body2d->SetAngularDrag(0);
    } else {
        m_body2d->SetIsKinematic(false);
    }
}

engine::Vector2 QuogPhysics::RotateVector(engine::Vector2 v, float degrees) {
    // The factor is π / 180, turning degrees into the radians that cos and sin expect.
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace Tarvik

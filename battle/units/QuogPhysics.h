#pragma once
// The unit's body: its own friction material, forces, the jump with its airborne push,
// pause and resume, and the kinematic switch of the arrangement moves.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

namespace Tarvik {

class QuogPhysics : public engine::Component {
public:
    struct State {
        float friction = 0;
        engine::Vector2 velocity;
        float angularVelocity = 0;
    };

    // Forces are given as accelerations; the battle tuning assumes 50 physics steps a second.
    static constexpr float kForceFactor = 50.0f;

    // Links the body and collider and gives the collider its own copy of the template's
    // material, so a friction change stays with this unit. Called by the unit template.
    void Setup(engine::Rigidbody2D* body, engine::Collider2D* collider,
               std::shared_ptr<const engine::PhysicsMaterial2D> materialTemplate);

    // relative: acceleration × mass × 50 in the body's axes; otherwise only the vertical part,
    // in world axes.
    void AddForce(engine::Vector2 acceleration, bool relative);
    void Jump(float delay, float acceleration, float angle, float airborneAcceleration, float angularAcceleration);
    engine::Routine JumpRoutine(float delay, float acceleration, float angle, float airborneAcceleration,
                                float angularAcceleration);

    void SetFriction(float friction);
    std::shared_ptr<engine::PhysicsMaterial2D> GetPhysicsMaterial() const;
    State GetState() const;
    // Friction always; velocities only when mimicking.
    void TakeAfter(const State& state, bool mimic);

    void Pause();
    // Also leaves a kinematic arrangement move dynamic.
    void Resume();
    // Kinematic also zeroes angular velocity and angular drag (the drag is not restored).
    void SetKinematic(bool kinematic);

    // Counter-clockwise by degrees.
    static engine::Vector2 RotateVector(engine::Vector2 v, float degrees);

    virtual void OnContactBegin(const engine::Collision2D& contact);
    // Per physics step through the unit; kinds override it.
    virtual void PhysicsFixedStep() {}
    // A spell was cast on this unit; kinds override it.
    virtual void OnSpellCasted() {}

    engine::Rigidbody2D* body() const { return m_body2d; }
    engine::Collider2D* collider() const { return m_collider2d; }
    bool isJumping = false;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& contact) override { OnContactBegin(contact); }

private:
    std::shared_ptr<const engine::PhysicsMaterial2D> m_physicsMaterialTemplate;
    engine::Collider2D* m_collider2d = nullptr;
    engine::Rigidbody2D* m_body2d = nullptr;
    engine::Vector2 m_savedVelocity;
    float m_savedAngularVelocity = 0;
    float m_airborneAcceleration = 0;
    float m_angularAcceleration = 0;
};

} // namespace Tarvik

#pragma once
// A 2D rigid body. The body follows the transform: a transform moved by code teleports the
// body before the next step, and the step's result is written back to the transform.
// Angles and angular velocities are in degrees, like the transform. Contact callbacks run after
// the step, so type, mass and collider changes made there apply at once; any change Box2D could
// not take mid-step is queued and applied right after it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    // True: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // With useAutoMass the mass comes from the colliders' density and area; otherwise it is
    // the set value (the colliders' shapes still give the centre and the inertia).
    float mass() const;
    // Turns useAutoMass off. Values that are not positive are logged and ignored.
    void SetMass(float mass);
    bool useAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool autoMass);

    float linearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World axes. Forces act over the next step; impulses change the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The body's own axes.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    bool m_useAutoMass = false;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_freezeRotation = false;
    Vector2 m_velocity{};          // kept while there is no body
    float m_angularVelocity = 0;   // degrees per second, kept while there is no body

    // Simulation state, owned by the physics world.
    std::uint64_t m_serial = 0;
    bool m_registered = false;
    b2Body* m_body = nullptr;
    std::vector<Collider2D*> m_colliders; // attached, in attach order
    Vector2 m_lastPosition{};  // transform pose as last synced with the body
    float m_lastRotation = 0;
    // The Box2D pose last written back, so a body that did not move is not written again.
    bool m_writtenBack = false;
    float m_writtenX = 0, m_writtenY = 0, m_writtenAngle = 0;
    int m_depth = 0; // ancestors of its transform, as of its last sync
    size_t m_slot = 0; // index in the physics world's list
    size_t m_dirtySlot = kNotDirty; // index in its list of those the next sync looks at
    static constexpr size_t kNotDirty = static_cast<size_t>(-1);
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, {Dynamic, "Dynamic"}, {Kinematic, "Kinematic"}, {Static, "Static"})
ENGINE_ENUM_NAMES(engine::ForceMode2D, {Force, "Force"}, {Impulse, "Impulse"})

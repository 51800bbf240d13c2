#pragma once
// Pushes away from (positive magnitude) or pulls toward (negative) this object's position every
// dynamic body that overlaps a trigger collider on the same object and has a solid collider on a
// layer in colliderMask. Bodies are affected once per step however many colliders overlap.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

// How the force falls off with the scaled distance d: constant, magnitude / d, magnitude / d².
enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

class PointEffector2D : public Component {
public:
    // Distances below this count as this, so a body at the centre gets a finite force.
    static constexpr float kMinDistance = 0.01f;

    float forceMagnitude() const { return m_forceMagnitude; }
    void SetForceMagnitude(float magnitude) { m_forceMagnitude = magnitude; }
    EffectorForceMode2D forceMode() const { return m_forceMode; }
    void SetForceMode(EffectorForceMode2D mode) { m_forceMode = mode; }
    // Multiplies the distance before the falloff.
    float distanceScale() const { return m_distanceScale; }
    void SetDistanceScale(float scale) { m_distanceScale = scale; }
    // Velocity damping applied to affected bodies, per second.
    float drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag < 0 ? 0 : drag; }
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag < 0 ? 0 : drag; }
    LayerMask colliderMask() const { return m_colliderMask; }
    void SetColliderMask(LayerMask mask) { m_colliderMask = mask; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    float m_forceMagnitude = 0;
    EffectorForceMode2D m_forceMode = EffectorForceMode2D::Constant;
    float m_distanceScale = 1;
    float m_drag = 0;
    float m_angularDrag = 0;
    LayerMask m_colliderMask = PhysicsLayers::kAllLayers;
    bool m_registered = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::EffectorForceMode2D, {Constant, "Constant"}, {InverseLinear, "InverseLinear"},
                  {InverseSquared, "InverseSquared"})

#pragma once
// A spring between this object's Rigidbody2D and a connected one (or a fixed world point when
// there is none). When either body goes away the joint is gone for good: it reads as broken
// until SetConnectedBody links it again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

class SpringJoint2D : public Component {
public:
    ~SpringJoint2D() override;

    Rigidbody2D* connectedBody() const { return m_connected.Get(); }
    // Null links to the world point connectedAnchor. Re-links a broken joint.
    void SetConnectedBody(Rigidbody2D* body);

    // In the own body's frame (position and rotation, no scale).
    Vector2 anchor() const { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    // In the connected body's frame, or in world coordinates without a connected body.
    Vector2 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);

    // When on, the rest distance is measured between the anchors as the joint is made.
    bool autoConfigureDistance() const { return m_autoConfigureDistance; }
    void SetAutoConfigureDistance(bool autoConfigure);
    float distance() const { return m_distance; }
    // Also turns autoConfigureDistance off, so the value stays.
    void SetDistance(float distance);

    // Oscillations per second; 0 makes the link rigid.
    float frequency() const { return m_frequency; }
    void SetFrequency(float hertz);
    // 0 springs freely, 1 is critically damped.
    float dampingRatio() const { return m_dampingRatio; }
    void SetDampingRatio(float ratio);

    // A body the joint linked was destroyed or disabled.
    bool isBroken() const { return m_broken; }
    // The joint is in the simulation now.
    bool isConnected() const { return m_joint != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Relink();

    Ref<Rigidbody2D> m_connected;
    bool m_hasConnected = false; // a connected body was given (it may be gone since)
    Vector2 m_anchor{};
    Vector2 m_connectedAnchor{};
    bool m_autoConfigureDistance = true;
    float m_distance = 1.0f;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;

    bool m_registered = false;
    bool m_broken = false;
    bool m_warnedNoBody = false;
    b2Joint* m_joint = nullptr;
};

} // namespace engine

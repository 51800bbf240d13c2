#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; the radius scales with the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    // Negative values are logged and clamped to 0.
    void SetRadius(float radius);

protected:
    void BuildLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine

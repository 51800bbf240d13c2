/*
 * Keeps a circle's radius valid and describes it as one centre point plus an unscaled radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    // The negated comparison also catches NaN, which radius < 0 would let through.
    if (!(radius >= 0)) {
        Log::Warning("CircleCollider2D on '" + name() + "': radius " + std::to_string(radius) + " is not valid; using 0");
        radius = 0;
    }
    m_radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildLocalShapes(std::vector<ColliderShape>& out) const {
    out.push_back({ColliderShape::Kind::Circle, {offset()}, m_radius});
}

} // namespace engine

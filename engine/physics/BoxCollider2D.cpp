/*
 * Keeps a box's size valid and turns it into one four-cornered polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    // Written as a negated >= so that NaN is caught too: (NaN, 2) becomes (0, 2).
    if (!(size.x >= 0) || !(size.y >= 0)) {
        Log::Warning("BoxCollider2D on '" + name() + "': size (" + std::to_string(size.x) + ", " +
                     std::to_string(size.y) + ") is not valid; negative sides become 0");
        size = {size.x >= 0 ? size.x : 0, size.y >= 0 ? size.y : 0};
    }
    m_size = size;
    ShapeChanged();
}

void BoxCollider2D::BuildLocalShapes(std::vector<ColliderShape>& out) const {
    const Vector2 h = m_size * 0.5f, o = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (3, 0) runs from (2, -0.5) to
    // (4, 0.5).
    out.push_back({ColliderShape::Kind::Polygon, {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + h, o + Vector2{-h.x, h.y}}, 0});
}

} // namespace engine

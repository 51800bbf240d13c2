#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, turned and scaled with the object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    // Negative sizes are logged and clamped to 0.
    void SetSize(Vector2 size);

protected:
    void BuildLocalShapes(std::vector<ColliderShape>& out) const override;

private:
    Vector2 m_size{1, 1};
};

} // namespace engine

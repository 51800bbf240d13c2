/*
 * Connects a collider component to the PhysicsWorld singleton, which does the simulating.
 * Lifecycle callbacks and setters pass it the collider itself, so a setter stores its new value
 * before making the call. bounds() is worked out here instead, from BuildLocalShapes() and the
 * current transform, and so does not depend on the collider being simulated.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::Awake() { PhysicsWorld::Get().Register(this); }
void Collider2D::OnEnable() { PhysicsWorld::Get().AttachCollider(this); }
// The flag separates destruction from a plain disable, because their contacts exit at different
// times.
void Collider2D::OnDisable() { PhysicsWorld::Get().DetachCollider(this, IsBeingDestroyed()); }
void Collider2D::OnDestroy() { PhysicsWorld::Get().ForgetCollider(this); }

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    m_shapeDirty = true;
    PhysicsWorld::Get().RebuildFixtures(this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    PhysicsWorld::Get().ApplyTrigger(this);
}

void Collider2D::SetDensity(float density) {
    // Negated so that NaN also becomes 0.
    if (!(density >= 0)) {
        Log::Warning("Collider on '" + name() + "': density " + std::to_string(density) + " is not valid; using 0");
        density = 0;
    }
    m_density = density;
    PhysicsWorld::Get().ApplyDensity(this);
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    m_material = std::move(material);
    PhysicsWorld::Get().ApplyMaterial(this);
}

float Collider2D::friction() const { return m_material ? m_material->friction() : PhysicsMaterial2D::kDefaultFriction; }
float Collider2D::bounciness() const {
    return m_material ? m_material->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return m_attached; }

Bounds2D Collider2D::bounds() const {
    std::vector<ColliderShape> shapes;
    BuildLocalShapes(shapes);
    const Transform& t = transform();
    const Vector2 scale = t.lossyScale();
    // A circle stays a circle under uneven scale: with scale (2, -3), a radius of 0.5 becomes 1.5.
    const float radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    bool any = false;
    Bounds2D b{t.position(), t.position()};
    auto add = [&](Vector2 lo, Vector2 hi) {
        // The first piece replaces the starting box instead of growing it; otherwise a collider
        // with a large offset would have bounds stretched back to the object's position.
        if (!any) {
            b = {lo, hi};
            any = true;
            return;
        }
        b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
        b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
    };
    for (const ColliderShape& s : shapes) {
        if (s.kind == ColliderShape::Kind::Circle) {
            if (s.points.empty()) continue;
            const Vector2 c = t.TransformPoint(s.points[0]);
            const float r = s.radius * radiusScale;
            add(c - Vector2{r, r}, c + Vector2{r, r});
        } else {
            for (Vector2 p : s.points) {
                // Corners are transformed before the minimum and maximum are taken, so a unit
                // square turned 45 degrees gets a box about 1.41 wide.
                const Vector2 w = t.TransformPoint(p);
                add(w, w);
            }
        }
    }
    return b;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const { return PhysicsWorld::Get().OverlapPoint(this, worldPoint); }

} // namespace engine

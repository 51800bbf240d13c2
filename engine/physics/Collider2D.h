#pragma once
// Base of the 2D colliders. A collider joins the nearest enabled Rigidbody2D on its object or
// an ancestor; without one it is static in its own right. Its geometry follows the object's
// position, rotation and (lossy) scale, rebuilt when they change without any exit/enter.
// Contacts: a disabled collider's contacts exit after the next step (off and on again before it
// is no change at all). A destroyed collider's contacts exit at once, during the destruction,
// so the other side still reads a live collider, body and object; components that are being
// destroyed hear nothing. Stay is not sent while neither body of a pair is awake.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Transform;

// Axis-aligned box in world coordinates.
struct Bounds2D {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
};

// One piece of a collider's geometry in its object's local space (offset applied, unscaled).
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points; // circle: the centre; polygon: a convex piece; edge: two ends
    float radius = 0;            // circles only
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    bool isTrigger() const { return m_isTrigger; }
    // May be switched at any time; an overlap in progress exits as one kind and enters as the other.
    void SetIsTrigger(bool trigger);

    // Mass per unit area, for a body that takes its mass from its colliders. Negative is clamped to 0.
    float density() const { return m_density; }
    void SetDensity(float density);

    // Null means the default friction 0.4 and bounciness 0.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // The body this collider moves with; null when it is static on its own.
    Rigidbody2D* attachedRigidbody() const;
    // World box around the geometry, enabled or not (an empty box at the object's position when
    // there is none). Polygons count their convex pieces, circles their scaled radius.
    Bounds2D bounds() const;
    // Whether the world point lies inside this collider; false while it is not simulated.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The geometry in local space; called whenever the fixtures are (re)built.
    virtual void BuildLocalShapes(std::vector<ColliderShape>& out) const = 0;
    // Subclasses call this after a change of their own geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector2 m_offset{};
    bool m_isTrigger = false;
    float m_density = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> m_material;

    // Simulation state, owned by the physics world.
    std::uint64_t m_serial = 0;
    bool m_registered = false;
    b2Body* m_body = nullptr;    // the body the fixtures are on
    std::uint64_t m_staysAskedIn = 0; // the dispatch that last asked who hears its stays
    std::uint16_t m_staysHeard = 0;   // its answer, in component callback bits
    b2Body* m_ownBody = nullptr; // our own static body when no Rigidbody2D carries us
    Rigidbody2D* m_attached = nullptr;
    const Transform* m_frame = nullptr; // the attached body's transform, read every step
    Ref<Rigidbody2D> m_detachedFrom; // while detached: the body it was on, for exit records
    std::vector<b2Fixture*> m_fixtures;
    bool m_shapeDirty = false;
    float m_signature[6] = {};   // local-to-body mapping the fixtures were built with
    int m_appliedLayer = 0;
    const PhysicsMaterial2D* m_appliedMaterial = nullptr;
    std::uint64_t m_appliedMaterialVersion = 0;
    std::vector<const Transform*> m_chain; // ancestors when attached, to notice re-parenting
    std::uint64_t m_syncedStamp = 0;       // transform stamp when the geometry was last checked
    std::vector<Collider2D*> m_partners;   // the other side of each contact pair
    size_t m_slot = 0;                     // index in the physics world's list
    size_t m_dirtySlot = kNotDirty;        // index in its list of those the next sync looks at
    static constexpr size_t kNotDirty = static_cast<size_t>(-1);
    Vector2 m_lastPosition{};   // own body's pose as last synced
    float m_lastRotation = 0;
};

} // namespace engine

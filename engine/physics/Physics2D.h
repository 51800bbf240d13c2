#pragma once
// World settings and queries of the 2D physics. Queries see the colliders as of the last
// physics step (plus any created since); a transform moved in between counts from the next step.
#include <limits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0; // distance / the length cast
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // An unlimited ray is cast this far.
    static constexpr float kMaxRayDistance = 100000.0f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Whether queries report trigger colliders (on at first).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Nearest collider on the layers of the mask along the ray. A ray that starts inside a
    // collider hits it at distance 0 with the normal against the direction.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                LayerMask layerMask = PhysicsLayers::kAllLayers);
    // Every collider hit, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                LayerMask layerMask = PhysicsLayers::kAllLayers);
    // The first created of the colliders containing the point.
    static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = PhysicsLayers::kAllLayers);
    // In creation order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask layerMask = PhysicsLayers::kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask layerMask = PhysicsLayers::kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     LayerMask layerMask = PhysicsLayers::kAllLayers);

    // Drops the simulation (live components are rebuilt at the next step) and restores the
    // default gravity (0, -9.81) and queriesHitTriggers. Layers are PhysicsLayers::Reset's.
    static void Reset();
};

} // namespace engine

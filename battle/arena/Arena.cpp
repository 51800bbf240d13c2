/*
 * Keeps one arena per scene and answers questions about its geometry. Awake claims the shared
 * instance, Start applies the physics settings only for the arena holding it, and OnDestroy gives
 * it up. CollectShapes fills the lists that Start and ComputeArenaBounds read, so it has to run
 * before them.
 */
#include "battle/arena/Arena.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"

namespace Tarvik {

void Arena::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
}

void Arena::Start() {
    // A later arena waits for its destruction at the end of the frame; it must not touch physics.
    if (s_instance.Get() != this) return;
    engine::Physics2D::SetGravity(m_gravity);
    if (!m_physicsMaterial) return;
    for (const auto& collider : m_allGroundColliders)
        if (collider) collider->SetSharedMaterial(m_physicsMaterial);
}

void Arena::OnDestroy() {
    // A rejected duplicate ends here too; without the check it would clear the kept arena's claim.
    if (s_instance.Get() == this) s_instance.Reset();
}

void Arena::CollectShapes() {
    m_colliders.clear();
    m_allGrounds.clear();
    m_allGroundColliders.clear();
    for (engine::PolygonCollider2D* collider : gameObject()->GetComponentsInChildren<engine::PolygonCollider2D>(true))
        m_colliders.emplace_back(collider);
    for (engine::PolygonRenderer* ground : gameObject()->GetComponentsInChildren<engine::PolygonRenderer>(true)) {
        m_allGrounds.emplace_back(ground);
        // A ground without a collider is still listed as ground, so the two ground lists can
        // differ in length and must not be paired by index.
        if (auto* collider = ground->gameObject()->GetComponent<engine::PolygonCollider2D>())
            m_allGroundColliders.emplace_back(collider);
    }
}

namespace {

// A child is listed before its own children, so an object nested under a spot counts as a spot as
// well.
void CollectDescendants(const engine::Transform& parent, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : parent.children()) {
        out.push_back(child);
        CollectDescendants(*child, out);
    }
}

} // namespace

std::vector<engine::Transform*> Arena::Spots() const {
    std::vector<engine::Transform*> spots;
    if (m_startingSpotsTransform) CollectDescendants(m_startingSpotsTransform->transform(), spots);
    return spots;
}

std::optional<std::vector<engine::Transform*>> Arena::Spots2P() const {
    if (!m_startingSpotsTransformTwoPlayer) return std::nullopt;
    std::vector<engine::Transform*> spots;
    CollectDescendants(m_startingSpotsTransformTwoPlayer->transform(), spots);
    return spots;
}

engine::Bounds2D Arena::ComputeArenaBounds() const {
    bool any = false;
    engine::Bounds2D bounds;
    for (const auto& collider : m_colliders) {
        if (!collider) continue;
        for (int path = 0; path < collider->pathCount(); ++path)
            for (const engine::Vector2 point : collider->GetPath(path)) {
                // The first point seeds both corners, otherwise the origin would be pulled in: (2,
                // 3) and (5, 1) give min (2, 1) and max (5, 3), not min (0, 0).
                if (!any) {
                    bounds = {point, point};
                    any = true;
                    continue;
                }
                bounds.min = {std::min(bounds.min.x, point.x), std::min(bounds.min.y, point.y)};
                bounds.max = {std::max(bounds.max.x, point.x), std::max(bounds.max.y, point.y)};
            }
    }
    return bounds;
}

} // namespace Tarvik

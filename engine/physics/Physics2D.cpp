/*
 * Static front to the PhysicsWorld singleton: settings and queries are passed straight on, and no
 * state is kept here. The single-result queries run the same world query as their All versions and
 * take the front entry, so they rely on the order the world returns.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
    auto hits = PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask, false);
    // A miss gives a default hit, whose null collider makes it test false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    auto all = PhysicsWorld::Get().OverlapPointAll(point, layerMask);
    // The whole list is gathered even for one answer; its creation order makes the front entry the
    // first created.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask) {
    return PhysicsWorld::Get().OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask layerMask) {
    auto all = PhysicsWorld::Get().OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask layerMask) {
    return PhysicsWorld::Get().OverlapCircleAll(center, radius, layerMask);
}

void Physics2D::Reset() { PhysicsWorld::Get().Reset(); }

} // namespace engine

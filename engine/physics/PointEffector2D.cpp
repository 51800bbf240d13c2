/*
 * Enters the effector in the physics world on Awake and removes it on OnDestroy.
 */
#include "engine/physics/PointEffector2D.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

void PointEffector2D::Awake() { PhysicsWorld::Get().Register(this); }
void PointEffector2D::OnDestroy() { PhysicsWorld::Get().Unregister(this); }

} // namespace engine

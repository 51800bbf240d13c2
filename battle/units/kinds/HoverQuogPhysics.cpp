#include "battle/units/kinds/HoverQuogPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tarvik {

void HoverQuogPhysics::PhysicsFixedStep() {
    engine::Rigidbody2D* rb = body();
    if (!rb) return;
    const engine::Vector2 v = rb->velocity();
    if (!(v.y < -kMaxFallSpeed)) return;
    rb->SetVelocity({v.x, -kMaxFallSpeed});
    // Turning about one axis, the spherical blend toward no rotation is a blend of the angle
    // along the shorter way round.
    const float t = std::clamp(kUprightRate * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    const float angle = std::remainder(transform().rotation(), 360.0f);
    transform().SetRotation(angle * (1 - t));
}

} // namespace Tarvik

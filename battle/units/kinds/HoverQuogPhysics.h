#pragma once
// The hover unit's body: it never falls faster than one unit per second and rights itself
// while it sinks. Rising is not limited.
#include "battle/units/QuogPhysics.h"

namespace Tarvik {

class HoverQuogPhysics : public QuogPhysics {
public:
    static constexpr float kMaxFallSpeed = 1.0f;
    // Share of the way to upright per second of sinking.
    static constexpr float kUprightRate = 7.0f;

    void PhysicsFixedStep() override;
};

} // namespace Tarvik

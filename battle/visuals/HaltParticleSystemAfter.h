#pragma once
// Ends a one-shot effect that is not pooled (fog clouds): after the given seconds its first
// particle system stops emitting, the particles already out live on, and 10 s later the
// effect object is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tarvik {

class HaltParticleSystemAfter : public engine::Component {
public:
    static constexpr float kLingerSeconds = 10;

    void Setup(float seconds);

private:
    engine::Routine Halt(float seconds);
};

} // namespace Tarvik

#include "ui/widgets/Simple2DRotator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Tarvik {

void Simple2DRotator::Update() {
    // Kept in one turn, so a long spin does not lose precision.
    const float angle = std::fmod(transform().localRotation() + m_speed * engine::Time::deltaTime(), 360.0f);
    transform().SetLocalRotation(angle);
}

} // namespace Tarvik

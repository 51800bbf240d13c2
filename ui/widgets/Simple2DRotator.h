#pragma once
// Spins its object about the z axis at a constant speed (loading rings, shine rays).
#include "engine/core/Component.h"

namespace Tarvik {

class Simple2DRotator : public engine::Component {
public:
    float speed() const { return m_speed; }
    void SetSpeed(float degreesPerSecond) { m_speed = degreesPerSecond; }

protected:
    void Update() override;

private:
    float m_speed = 90;
};

} // namespace Tarvik

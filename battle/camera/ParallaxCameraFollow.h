#pragma once
// A background layer that follows the main camera at a fraction of its motion: factor 1 moves
// with the camera (the layer seems infinitely far), 0 stays put like the arena.
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace Tarvik {

class ParallaxCameraFollow : public engine::Component {
public:
    float m_parallaxFactor = 1;

protected:
    // Picks the main camera as it is when the layer first runs.
    void Start() override;
    // After the camera has moved this frame.
    void LateUpdate() override;

private:
    // NOLINTBEGIN(readability-identifier-naming): established names
    engine::Ref<engine::GameObject> transformToFollow;
    engine::Vector2 lastKnownPos;
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Tarvik

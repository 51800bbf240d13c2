/*
 * Start remembers the main camera and its position, and LateUpdate moves the layer by the camera's
 * displacement since the previous frame times the factor.
 */
#include "battle/camera/ParallaxCameraFollow.h"

#include "core/util/U.h"
#include "engine/render/Camera.h"

namespace Tarvik {

void ParallaxCameraFollow::Start() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        U::LogWarning("ParallaxCameraFollow: no main camera for layer \"" + gameObject()->name() +
                             "\"; it stays where it is");
        return;
    }
    transformToFollow = camera->gameObject();
    lastKnownPos = camera->transform().position();
}

void ParallaxCameraFollow::LateUpdate() {
    engine::GameObject* followed = transformToFollow.Get();
    if (!followed) return;
    const engine::Vector2 now = followed->transform().position();
    // At factor 0.5 a camera step of 2 units moves the layer by 1.
    transform().Translate((now - lastKnownPos) * m_parallaxFactor);
    lastKnownPos = now;
}

} // namespace Tarvik

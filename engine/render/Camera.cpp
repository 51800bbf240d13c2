/*
 * Converts points between the world and the screen and picks the camera the game looks through.
 * CameraView holds the maths on plain numbers; Camera::View() fills one from the transform, the
 * orthographic size and the display's current size, so each conversion made through a Camera
 * follows a window resize at once.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"

namespace engine {
Vector2 CameraView::WorldToScreen(Vector2 world) const {
    const Vector2 local = Vector2::Rotate(world - position, -rotation);
    // With the default 540x960 view and size 5 a unit is 960 / 10 = 96 pixels, so a point one unit
    // right of an unrotated camera lands at (270 + 96, 480).
    return pixelSize * 0.5f + local * PixelsPerUnit();
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
    // Undoes WorldToScreen in reverse order: centre, scale, then rotation.
    const Vector2 local = (screen - pixelSize * 0.5f) / PixelsPerUnit();
    return position + Vector2::Rotate(local, rotation);
}

namespace {
bool InUse(const Camera* c) {
    const GameObject* go = c->gameObject();
    return c->enabled() && !c->IsBeingDestroyed() && go && !go->IsBeingDestroyed() && go->activeInHierarchy();
}
} // namespace

Camera* Camera::main() {
    // Mostly one camera is in use: found without searching the scene.
    Camera* only = nullptr;
    for (Camera* c : All())
        if (InUse(c)) {
            if (only) {
                only = nullptr;
                break;
            }
            only = c;
        }
    if (only) return only;
    // None, or several: the first tagged one in scene order, else the first one.
    Camera* first = nullptr;
    for (Camera* c : World::Get().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Error("Camera orthographic size must be above zero, got " + std::to_string(size));
        return;
    }
    m_orthographicSize = size;
}

Vector2 Camera::pixelSize() const { return Display::size(); }

float Camera::aspect() const {
    const Vector2 s = pixelSize();
    return s.x / s.y;
}

CameraView Camera::View() const {
    return {transform().position(), transform().rotation(), m_orthographicSize, pixelSize()};
}

} // namespace engine

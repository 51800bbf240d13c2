#pragma once
// The battle camera: the player drags it, flings it with inertia and zooms it with the wheel or
// two fingers; the match controller and the tutorial move it along x, with or without its
// curve. Bounds derived from the arena hold the view inside. One per battle scene: the first
// controller is kept, any later one destroys its own object, and destroying the kept one
// clears `instance`.
//
// Drags are started and ended from outside (SetCameraMovement): the HUD's background calls it,
// and only touches that no other UI took reach the background, so presses on buttons and
// spell placement never drag the camera.
#include <functional>
#include <utility>

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Tarvik {

class Arena;

class CamController : public engine::Component {
public:

    // The kept controller of the scene; null when there is none.
    static CamController* instance() { return s_instance.Get(); }

    // Authoring data. The curve's last key's time is a curved move's duration; its value is the
    // share of the way covered. The speed is in world units per second.
    engine::Curve _cameraAnimationCurve{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
    float m_camSpeedWithoutAnimCurve = 1;

    // Starts a move along x from the camera's position to position.x; the target's y is not
    // used. Without the curve the move runs rightward at m_camSpeedWithoutAnimCurve and ends at
    // once when the camera is already at or right of the target.
    void AnimateTo(engine::Vector2 position, bool useAnimationCurve);

    // Drag, wheel and pinch off or on; moves still run.
    void LockCameraMovement() { m_blockMovement = true; }
    void UnlockCameraMovement() { m_blockMovement = false; }
    void SetEnableBlockMovement(bool block) { m_blockMovement = block; }
    void SetEnableBlockZoom(bool block) { m_blockZoom = block; }
    void SetPinchEnable(bool enable) { m_pinchEnabled = enable; }
    // Starts (true) or ends a drag, grabbing the world point under the pointer now.
    void SetCameraMovement(bool touchDown);

    void SetBounds(float left, float right, float bottom, float top);
    // SetBounds from the arena's box widened by the "game.camera.mapLimit*" settings and the
    // arena's own auxiliary thresholds, as a match and the sandbox set them.
    void SetBoundsFromArena(const Arena& arena);

    bool IsCameraAnimating() const { return m_isCameraAnimating; }
    bool boundsSet() const { return m_boundsSet; }
    bool movementBlocked() const { return m_blockMovement; }
    bool pinchEnabled() const { return m_pinchEnabled; }
    // (left, right) and (bottom, top).
    std::pair<float, float> HorizontalBounds() const { return m_horizontalBounds; }
    std::pair<float, float> VerticalBounds() const { return m_verticalBounds; }

    // Changes the orthographic size by -0.01 x amount within the zoom settings and, when it
    // changed, shifts the camera toward zoomTowards (a world point).
    void ZoomOrthoCamera(engine::Vector2 zoomTowards, float amount);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 PointerWorldPoint() const;
    std::pair<float, float> ZoomLimits() const;
    float InertiaDampenFactor() const;
    void StepMove();
    void PinchZoom();
    void Drag();
    void ClampToBounds();

    float m_zoomMultiplier = 0.01f;
    bool m_touchDown = false;
    bool m_blockZoom = false;
    bool m_blockMovement = false;
    engine::Vector2 m_lastTouchMove;
    float m_cameraAnimationTimer = 0;
    bool m_usingAnimationCurve = false;
    bool m_isCameraAnimating = false;
    engine::Vector2 m_cameraStartAnimPos;
    engine::Vector2 m_cameraEndAnimPos;
    std::pair<float, float> m_horizontalBounds{0, 0};
    std::pair<float, float> m_verticalBounds{0, 0};
    bool m_boundsSet = false;
    bool m_pinchEnabled = true;
    engine::Vector2 m_camMoveDirection;

    engine::Ref<engine::Camera> m_camera;
    // Bad tuning is reported once per camera, not every frame it is read.
    mutable bool m_reportedBadZoomLimits = false;
    mutable bool m_reportedBadDampen = false;
    bool m_reportedNoCamera = false;

    static inline engine::Ref<CamController> s_instance;
};

} // namespace Tarvik

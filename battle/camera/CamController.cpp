/*
 * Each frame Update picks a single source of camera motion, in a fixed order: a scripted move, a
 * block, the wheel, a pinch, a drag or leftover inertia. It then holds the result inside the
 * bounds. AnimateTo, SetCameraMovement and SetBounds only store state that a later Update acts on.
 * Dragging rests on m_lastTouchMove, the world point held under the pointer, which goes stale when
 * something else moves the camera. Tuning values are read from the settings at each use, with
 * built-in defaults in place of bad ones.
 */
#include "battle/camera/CamController.h"

#include "battle/sandbox/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/arena/Arena.h"
#include "battle/match/MatchState.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Tarvik {
namespace {

// The data asset's values, also used when the store holds none or bad ones.
constexpr float kDefaultMinZoom = 3;
constexpr float kDefaultMaxZoom = 7;
constexpr float kDefaultDampen = 0.8f;

// The tolerance grows with the values but never falls below 1e-6, so comparing with 0 still works.
// Near 5 it is 5e-6: 5 and 5.000004 count as equal.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

// The first touch when a finger or the mouse button is down, else the mouse.
engine::Vector2 PointerScreenPosition() {
    const auto& touches = engine::Input::touches();
    return touches.empty() ? engine::Input::mousePosition() : touches.front().position;
}

} // namespace


void CamController::Awake() {
    if (s_instance && s_instance.Get() != this) {
        // This leaves before s_instance is touched, so the first controller stays the kept one.
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    m_camera = GetComponent<engine::Camera>();
}

void CamController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the kept controller.
    if (s_instance.Get() == this) s_instance.Reset();
}

// The answer depends on where the camera is now, so the same screen point gives another world
// point after each move or zoom.
engine::Vector2 CamController::PointerWorldPoint() const {
    if (const engine::Camera* camera = m_camera.Get()) return camera->ScreenToWorldPoint(PointerScreenPosition());
    return transform().position();
}

std::pair<float, float> CamController::ZoomLimits() const {
    const float lo = LocalSettings::GetValue<float>(Keys::Game::Camera::minCamZoom, kDefaultMinZoom);
    const float hi = LocalSettings::GetValue<float>(Keys::Game::Camera::maxCamZoom, kDefaultMaxZoom);
    // NaN fails these comparisons too. The order lo <= hi matters because std::clamp in
    // ZoomOrthoCamera is undefined without it. One bad value replaces both: 4 and 2 give 3 to 7,
    // not 4 to 7.
    if (lo > 0 && hi >= lo && std::isfinite(hi)) return {lo, hi};
    if (!m_reportedBadZoomLimits) {
        m_reportedBadZoomLimits = true;
        U::LogError("CamController: \"" + std::string(Keys::Game::Camera::minCamZoom.id) + "\" " +
                           std::to_string(lo) + " and \"" + std::string(Keys::Game::Camera::maxCamZoom.id) + "\" " +
                           std::to_string(hi) + " are no zoom range; using 3 to 7");
    }
    return {kDefaultMinZoom, kDefaultMaxZoom};
}

float CamController::InertiaDampenFactor() const {
    const float f = LocalSettings::GetValue<float>(Keys::Game::Camera::camInertiaDampenFactor, kDefaultDampen);
    // At 1 or more a fling would never stop.
    if (f >= 0 && f < 1) return f;
    if (!m_reportedBadDampen) {
        m_reportedBadDampen = true;
        U::LogError("CamController: \"" + std::string(Keys::Game::Camera::camInertiaDampenFactor.id) + "\" " +
                           std::to_string(f) + " is outside [0, 1); using 0.8");
    }
    return kDefaultDampen;
}

void CamController::AnimateTo(engine::Vector2 position, bool useAnimationCurve) {
    // A call during a running move restarts it from wherever the camera is now, with the timer
    // back at zero.
    m_cameraStartAnimPos = transform().position();
    m_cameraEndAnimPos = {position.x, m_cameraStartAnimPos.y};
    m_usingAnimationCurve = useAnimationCurve;
    m_cameraAnimationTimer = 0;
    m_isCameraAnimating = true;
}

void CamController::SetCameraMovement(bool touchDown) {
    m_touchDown = touchDown;
    // Releasing leaves m_camMoveDirection alone, so the last drag step becomes the fling in the
    // next Update.
    m_lastTouchMove = PointerWorldPoint();
}

void CamController::SetBounds(float left, float right, float bottom, float top) {
    m_horizontalBounds = {left, right};
    m_verticalBounds = {bottom, top};
    m_boundsSet = true;
}

void CamController::SetBoundsFromArena(const Arena& arena) {
    namespace Cam = Keys::Game::Camera;
    const engine::Bounds2D b = arena.ComputeArenaBounds();
    // The thresholds are added with their sign, so the left and bottom ones widen the box only
    // when negative. An arena edge at -10 with thresholds -2 and -1 gives a left bound of -13.
    SetBounds(b.min.x + LocalSettings::GetFloat(Cam::mapLimitLeftThreshold) + arena.AuxiliarLeftCamLimitThreshold(),
              b.max.x + LocalSettings::GetFloat(Cam::mapLimitRightThreshold) + arena.AuxiliarRightCamLimitThreshold(),
              b.min.y + LocalSettings::GetFloat(Cam::mapLimitBottomThreshold) + arena.AuxiliarBottomCamLimitThreshold(),
              b.max.y + LocalSettings::GetFloat(Cam::mapLimitTopThreshold) + arena.AuxiliarTopCamLimitThreshold());
}

void CamController::ZoomOrthoCamera(engine::Vector2 zoomTowards, float amount) {
    engine::Camera* camera = m_camera.Get();
    // A NaN amount would pass through the clamp and end up in both the size and the position.
    if (!camera || !std::isfinite(amount)) return;
    const auto [lo, hi] = ZoomLimits();
    const float oldSize = camera->orthographicSize();
    // A positive amount shrinks the view, which zooms in: with limits 3 to 7, size 5 and amount
    // 100 give 5 - 0.01 * 100 = 4.
    const float newSize = std::clamp(oldSize - m_zoomMultiplier * amount, lo, hi);
    // At a zoom limit the size no longer changes. Without this return, further wheel turns would
    // still push the camera toward the pointer.
    if (Approximately(newSize, oldSize)) return;
    camera->SetOrthographicSize(newSize);
    engine::Transform& t = transform();
    const engine::Vector2 pos = t.position();
    t.SetPosition(pos + (zoomTowards - pos) * (m_zoomMultiplier * amount / newSize));
}

void CamController::Update() {
    // A second controller only waits for its removal at the end of the frame.
    if (s_instance.Get() != this) return;
    // The camera may have been absent in Awake, so it is looked up again here. PinchZoom and
    // ClampToBounds use m_camera unchecked and rely on this test having passed.
    if (!m_camera) {
        m_camera = GetComponent<engine::Camera>();
        if (!m_camera) {
            if (!m_reportedNoCamera)
                U::LogError("CamController: object \"" + gameObject()->name() + "\" has no camera to drive");
            m_reportedNoCamera = true;
            return;
        }
    }
    const MatchState* match = MatchState::Current();
    if (!Sandbox::instance() && !(match && match->gameHasStarted())) return;

    bool movedByCode = false;
    const engine::Vector2 wheel = engine::Input::mouseScrollDelta();
    int touchesDown = 0;
    // A touch in its Ended phase is still in the list but no longer counts as a finger.
    for (const engine::Touch& touch : engine::Input::touches()) touchesDown += touch.phase != engine::TouchPhase::Ended;

    // An ended match is paused too, yet its winner move must still play.
    if (m_isCameraAnimating && match && (!match->isPaused() || match->gameHasEnded())) {
        StepMove();
        movedByCode = true;
    } else if (m_blockMovement) {
        // Keeping the grab point current while blocked stops a held finger from making the camera
        // jump once the block is lifted.
        m_lastTouchMove = PointerWorldPoint();
    } else if (!Approximately(wheel.y, 0) && !m_blockZoom) {
        ZoomOrthoCamera(PointerWorldPoint(), wheel.y);
    } else if (touchesDown == 2 && m_pinchEnabled && !m_blockZoom) {
        PinchZoom();
    } else if (m_touchDown) {
        Drag();
    } else {
        engine::Transform& t = transform();
        // The first frame after release repeats the last drag step in full and later ones shrink
        // it. At factor 0.8 a step of 1 goes on as 0.8, 0.64 and so on, nearing 5 units in all.
        // The decay is per frame, not per second.
        t.SetPosition(t.position() + m_camMoveDirection);
        m_camMoveDirection *= InertiaDampenFactor();
    }

    // This comes after every branch because a zoom changes the allowed range as well as the
    // position.
    ClampToBounds();
    // A finger held through a move keeps dragging from where the move left the camera
    // instead of pulling it back.
    if (movedByCode) m_lastTouchMove = PointerWorldPoint();
}

void CamController::StepMove() {
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime();
    if (m_usingAnimationCurve) {
        m_cameraAnimationTimer += dt;
        const auto& keys = _cameraAnimationCurve.Keys();
        // An empty curve has duration 0, so the move lands on its target in the first step.
        const float duration = keys.empty() ? 0 : keys.back().time;
        if (m_cameraAnimationTimer >= duration) {
            t.SetPosition(m_cameraEndAnimPos);
            m_isCameraAnimating = false;
        } else {
            // A curve that overshoots is cut to the range 0 to 1, so the camera stays between
            // start and target.
            const float k = std::clamp(_cameraAnimationCurve.Evaluate(m_cameraAnimationTimer), 0.0f, 1.0f);
            t.SetPosition(engine::Vector2::Lerp(m_cameraStartAnimPos, m_cameraEndAnimPos, k));
        }
        return;
    }
    // At speed 1 and a frame of 0.02 seconds the step is 0.02: a target 0.05 away is approached by
    // 0.02, one 0.01 away is hit exactly.
    const float step = m_camSpeedWithoutAnimCurve * dt;
    engine::Vector2 pos = t.position();
    // Only rightward: a camera already at or past the target (an arena too narrow for the
    // bounds to let it get there) ends the move instead of pushing on for ever.
    if (m_cameraEndAnimPos.x - pos.x < step) {
        pos.x = m_cameraEndAnimPos.x;
        m_isCameraAnimating = false;
    } else {
        pos.x += step;
    }
    t.SetPosition(pos);
}

void CamController::PinchZoom() {
    // This ends the drag, so the finger left after a pinch does not drag until
    // SetCameraMovement(true) comes again.
    m_touchDown = false;
    std::vector<const engine::Touch*> down;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended) down.push_back(&touch);
    // Indexing without a check holds because Update calls this only with exactly two touches down.
    const engine::Vector2 p0 = down[0]->position, p1 = down[1]->position;
    // Subtracting each finger's movement gives the previous positions. Fingers now 200 apart that
    // were 180 apart give an amount of 20, which takes 0.2 off the size.
    const engine::Vector2 q0 = p0 - down[0]->deltaPosition, q1 = p1 - down[1]->deltaPosition;
    // Spreading the fingers gives a positive amount, which zooms in.
    const float amount = (p0 - p1).Length() - (q0 - q1).Length();
    ZoomOrthoCamera(m_camera->ScreenToWorldPoint((q0 + q1) * 0.5f), amount);
}

void CamController::Drag() {
    engine::Transform& t = transform();
    // Moving by the grabbed point minus the point now under the pointer brings the grabbed point
    // back under it. Grabbed at x 2 and now over 1.5, the camera moves right by 0.5.
    const engine::Vector2 delta = m_lastTouchMove - PointerWorldPoint();
    const engine::Vector2 old = t.position();
    const bool vertical = LocalSettings::GetBool(Keys::Debug::verticalScroll);
    const engine::Vector2 next{old.x + delta.x, vertical ? old.y + delta.y : old.y};
    // With vertical scrolling off the y part is zero, so a fling stays horizontal too.
    m_camMoveDirection = next - old;
    t.SetPosition(next);
    // The camera has just moved, so the point must be read again, or the next frame would count
    // this step twice.
    m_lastTouchMove = PointerWorldPoint();
}

void CamController::ClampToBounds() {
    if (!m_boundsSet) return;
    // The half-height bounds both axes.
    const float s = m_camera->orthographicSize();
    engine::Transform& t = transform();
    engine::Vector2 p = t.position();
    // Bounds 0 to 20 at size 5 allow x from 5 to 15. When the box is too narrow, say 0 to 8, the
    // limits cross at 5 and 3 and the outer max makes the lower one win, giving 5. std::clamp
    // would be undefined there.
    p.x = std::max(m_horizontalBounds.first + s, std::min(p.x, m_horizontalBounds.second - s));
    p.y = std::max(m_verticalBounds.first + s, std::min(p.y, m_verticalBounds.second - s));
    t.SetPosition(p);
}

} // namespace Tarvik

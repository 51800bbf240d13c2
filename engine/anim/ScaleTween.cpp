/*
 * Samples a curve at the elapsed seconds and writes the result to the object's local scale. Play
 * resets the clock and writes the first sample; each frame then adds its time in Advance, which
 * loops or ends the play. A pulse multiplies the scale captured at its start.
 */
#include "engine/anim/ScaleTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

ScaleTween::ScaleTween() : ScaleTween(ScaleTweenMode::Pulse) {}

ScaleTween::ScaleTween(ScaleTweenMode m)
    : mode(m), curve(m == ScaleTweenMode::Pulse ? DefaultPulseCurve() : DefaultFromToCurve()) {}

Curve ScaleTween::DefaultPulseCurve() { return Curve({{0, 1, 0, 0}, {0.15f, 1.2f, 0, 0}, {0.3f, 1, 0, 0}}); }

Curve ScaleTween::DefaultFromToCurve() { return Curve::Linear(0, 0, 0.3f, 1); }

float ScaleTween::duration() const { return curve.Empty() ? 0.0f : std::max(0.0f, curve.Keys().back().time); }

void ScaleTween::Play() {
    // Read in mid-pulse, the scale would include the curve's factor: a rest scale of 1 caught at
    // 1.2 would become the new rest.
    if (mode == ScaleTweenMode::Pulse && !m_playing) m_restScale = transform().localScale();
    m_playing = true;
    m_elapsed = 0;
    ApplyAt(0);
}

void ScaleTween::Stop() {
    if (!m_playing) return;
    m_playing = false;
    if (mode == ScaleTweenMode::Pulse) transform().SetLocalScale(m_restScale);
}

void ScaleTween::Advance(float seconds) {
    if (!m_playing) return;
    if (std::isfinite(seconds) && seconds > 0) m_elapsed += seconds;
    const float length = duration();
    if (m_elapsed < length) {
        ApplyAt(m_elapsed);
        return;
    }
    if (loop && length > 0) {
        // Keeps the overshoot: 0.35 s on a 0.3 s curve goes on at 0.05. Zero length is kept out,
        // as fmod by 0 gives NaN.
        m_elapsed = std::fmod(m_elapsed, length);
        ApplyAt(m_elapsed);
        return;
    }
    m_elapsed = length;
    ApplyAt(length);
    m_playing = false;
    if (mode == ScaleTweenMode::Pulse) transform().SetLocalScale(m_restScale);
    // Called last, with the rest scale back and the play over, so a callback can call Play again.
    if (onComplete) onComplete();
}

void ScaleTween::ApplyAt(float time) {
    const float f = curve.Evaluate(time);
    if (mode == ScaleTweenMode::Pulse)
        transform().SetLocalScale(m_restScale * f);
    else
        transform().SetLocalScale(Vector2::Lerp(from, to, f));
}

void ScaleTween::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ScaleTween::OnDisable() { Stop(); }

} // namespace engine

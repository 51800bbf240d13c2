#pragma once
// Animates its object's local scale along a curve when played.
//
// FromTo: scale = lerp(from, to, curve(t)). Pulse (for UI): scale = rest scale × curve(t),
// where the rest scale is the one the object had when played; the rest scale comes back at
// the end, on Stop and when the object is switched off. The curve's time is in seconds and its
// last key's time is the duration.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class ScaleTweenMode { FromTo, Pulse };

class ScaleTween final : public Component {
public:
    ScaleTween();
    explicit ScaleTween(ScaleTweenMode mode);

    ScaleTweenMode mode = ScaleTweenMode::Pulse;
    Curve curve;
    Vector2 from{0, 0};
    Vector2 to{1, 1};
    bool loop = false;
    bool unscaledTime = false;
    // Runs once each time a non-looping play reaches its end.
    std::function<void()> onComplete;

    // Restarts from the curve's start. A pulse played while pulsing keeps its first rest scale.
    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    float elapsed() const { return m_elapsed; }
    float duration() const;
    // Advances a running play; Update calls it with the frame time.
    void Advance(float seconds);

    // 1 → 1.2 → 1 over 0.3 s.
    static Curve DefaultPulseCurve();
    // 0 → 1 over 0.3 s.
    static Curve DefaultFromToCurve();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ApplyAt(float time);

    bool m_playing = false;
    float m_elapsed = 0;
    Vector2 m_restScale{1, 1};
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ScaleTweenMode, {FromTo, "FromTo"}, {Pulse, "Pulse"})

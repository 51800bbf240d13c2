#pragma once
// Tweens: a value driven from a start to an end over a duration, shaped by an ease or a curve.
//
// A Tween is a plain value. Either advance it yourself from your component's Update
// (`m_pop.Tick()`), or hand it to its object's runner, which ticks it every frame and drops
// it when it ends; runner tweens die with their object:
//
//   engine::RunTween(gameObject(), engine::Tween::ScaleTo(gameObject(), {1.2f, 1.2f}, 0.25f)
//                                      .SetEase(engine::Ease::OutBack)
//                                      .OnComplete([this] { m_popped = true; }));
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

class Tween {
public:
    // Receives the shaped factor: 0 at the start, 1 at the end (curves and OutBack may overshoot).
    using Apply = std::function<void(float factor)>;

    // An inert tween that is already done.
    Tween() = default;
    // A duration of 0 or less jumps to the end on the first advance.
    Tween(float duration, Apply apply);

    // Lerps (unclamped) from `from` to `to` and hands each value to `set`.
    static Tween OfFloat(float from, float to, float duration, std::function<void(float)> set);
    static Tween OfVector(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set);
    static Tween OfColor(Color from, Color to, float duration, std::function<void(Color)> set);
    // Local transform values. The start value is read now; once the object is destroyed the
    // tween ends quietly, without its completion callback.
    static Tween ScaleTo(GameObject* target, Vector2 to, float duration);
    static Tween MoveTo(GameObject* target, Vector2 toLocalPosition, float duration);
    static Tween RotateTo(GameObject* target, float toLocalDegrees, float duration);

    // The ease and the curve replace each other; the default is Linear.
    Tween& SetEase(Ease ease);
    // Sampled across the curve's own key range: progress 0 reads the first key's time, 1 the last.
    Tween& SetCurve(Curve curve);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);

    // Moves on by `seconds` and applies the value. Reaching the end applies the end value,
    // then runs the completion callback once.
    void Advance(float seconds);
    // Advances by this frame's scaled or unscaled time, as the tween was set up.
    void Tick();
    // Stops where it is; the completion callback does not run.
    void Cancel();

    bool IsDone() const { return m_state != State::Running; }
    bool IsCompleted() const { return m_state == State::Completed; }
    bool usesUnscaledTime() const { return m_unscaled; }
    float elapsed() const { return m_elapsed; }
    float duration() const { return m_duration; }
    // The shaped factor at a progress in [0, 1].
    float FactorAt(float progress) const;

private:
    enum class State { Running, Completed, Cancelled };
    void Finish();

    State m_state = State::Cancelled;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_unscaled = false;
    Ease m_ease = Ease::Linear;
    std::optional<Curve> m_curve;
    Apply m_apply;
    std::function<void()> m_onComplete;
    // Set by the transform tweens: the tween ends once this object is gone.
    Ref<GameObject> m_target;
    bool m_hasTarget = false;
};

// A weak handle to a tween run by a runner; empty handles are fine to use.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}
    bool IsRunning() const;
    void Cancel() const;

private:
    std::weak_ptr<Tween> m_tween;
};

// Ticks its object's tweens once a frame in Update (paused while the object is inactive).
class TweenRunner final : public Component {
public:
    TweenHandle Run(Tween tween);
    void CancelAll();
    int runningCount() const;

protected:
    void Update() override;

private:
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

// Runs the tween on host's TweenRunner, adding one when it has none. Null host: nothing runs.
TweenHandle RunTween(GameObject* host, Tween tween);

} // namespace engine

/*
 * Runs timed interpolations: a tween turns elapsed time into progress, progress into a factor by
 * ease or curve, and hands the factor to a stored function that sets the value. Time comes in
 * through Advance, and a play ends in Finish or by cancelling. A runner component owns the tweens
 * started on an object and ticks them in its update, while handles refer to them weakly and can
 * outlive them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// t is not clamped, so an overshooting factor goes past b: from 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
Tween NoTarget() {
    Log::Warning("Transform tween without a target object; it does nothing");
    return {};
}
} // namespace

// A negative or non-finite duration becomes 0; the tween still waits for its first Advance, which
// completes it.
Tween::Tween(float duration, Apply apply)
    : m_state(State::Running), m_duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f),
      m_apply(std::move(apply)) {
    if (!std::isfinite(duration)) Log::Warning("Tween duration is not a finite number; it ends at once");
}

Tween Tween::OfFloat(float from, float to, float duration, std::function<void(float)> set) {
    return Tween(duration, [=, set = std::move(set)](float f) {
        if (set) set(Lerp(from, to, f));
    });
}

Tween Tween::OfVector(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set) {
    return Tween(duration, [=, set = std::move(set)](float f) {
        if (set) set(Vector2::Lerp(from, to, f));
    });
}

Tween Tween::OfColor(Color from, Color to, float duration, std::function<void(Color)> set) {
    return Tween(duration, [=, set = std::move(set)](float f) {
        if (set) set(Lerp(from, to, f));
    });
}

Tween Tween::ScaleTo(GameObject* target, Vector2 to, float duration) {
    if (!target) return NoTarget();
    // The start is read here, not at the first tick, so a scale set in between is overwritten.
    const Vector2 from = target->transform().localScale();
    Ref<GameObject> ref(target);
    Tween t(duration, [=](float f) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalScale(Vector2::Lerp(from, to, f));
    });
    t.m_target = ref;
    t.m_hasTarget = true;
    return t;
}

Tween Tween::MoveTo(GameObject* target, Vector2 to, float duration) {
    if (!target) return NoTarget();
    const Vector2 from = target->transform().localPosition();
    Ref<GameObject> ref(target);
    Tween t(duration, [=](float f) {
        if (GameObject* o = ref.Get()) o->transform().SetLocalPosition(Vector2::Lerp(from, to, f));
    });
    t.m_target = ref;
    t.m_hasTarget = true;
    return t;
}

Tween Tween::RotateTo(GameObject* target, float to, float duration) {
    if (!target) return NoTarget();
    const float from = target->transform().localRotation();
    Ref<GameObject> ref(target);
    Tween t(duration, [=](float f) {
        // Plain number interpolation, with no search for the shorter way round: 350 to 10 is at
        // 180 for a factor of 0.5.
        if (GameObject* o = ref.Get()) o->transform().SetLocalRotation(Lerp(from, to, f));
    });
    t.m_target = ref;
    t.m_hasTarget = true;
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    m_ease = ease;
    // FactorAt prefers a curve whenever there is one, so without this reset the new ease would be
    // ignored.
    m_curve.reset();
    return *this;
}

Tween& Tween::SetCurve(Curve curve) {
    m_curve = std::move(curve);
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return *this;
}

float Tween::FactorAt(float progress) const {
    if (!m_curve) return ApplyEase(m_ease, progress);
    const auto& keys = m_curve->Keys();
    if (keys.empty()) return 0;
    const float p = std::clamp(std::isnan(progress) ? 0.0f : progress, 0.0f, 1.0f);
    const float t0 = keys.front().time;
    const float t1 = keys.back().time;
    // Fits the curve to the tween whatever its key times: keys from 1 to 3 at progress 0.25 are
    // read at 1.5.
    return m_curve->Evaluate(t0 + (t1 - t0) * p);
}

void Tween::Advance(float seconds) {
    if (m_state != State::Running) return;
    // m_hasTarget tells a tween that never had a target from one whose target is gone; the latter
    // is cancelled without its completion callback.
    if (m_hasTarget && !m_target) {
        m_state = State::Cancelled;
        return;
    }
    if (std::isfinite(seconds) && seconds > 0) m_elapsed += seconds;
    if (m_elapsed >= m_duration) {
        Finish();
        return;
    }
    if (m_apply) m_apply(FactorAt(m_elapsed / m_duration));
}

void Tween::Tick() { Advance(m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Tween::Cancel() {
    if (m_state == State::Running) m_state = State::Cancelled;
}

void Tween::Finish() {
    m_elapsed = m_duration;
    // Set before the calls below, so a Cancel made inside them has no effect.
    m_state = State::Completed;
    if (m_apply) m_apply(FactorAt(1));
    // The callback may replace this very tween (a member reassigned), so touch nothing after it.
    auto callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (callback) callback();
}

bool TweenHandle::IsRunning() const {
    const auto t = m_tween.lock();
    return t && !t->IsDone();
}

void TweenHandle::Cancel() const {
    if (const auto t = m_tween.lock()) t->Cancel();
}

TweenHandle TweenRunner::Run(Tween tween) {
    auto shared = std::make_shared<Tween>(std::move(tween));
    m_tweens.push_back(shared);
    return TweenHandle(shared);
}

void TweenRunner::CancelAll() {
    // Clearing alone would not do during Update, whose snapshot still holds these tweens and would
    // go on ticking them.
    for (const auto& t : m_tweens) t->Cancel();
    m_tweens.clear();
}

int TweenRunner::runningCount() const {
    // Cancelled tweens stay listed until the next clean-up in Update, so the list's size could be
    // too high.
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return !t->IsDone(); }));
}

void TweenRunner::Update() {
    // Callbacks may start tweens on this runner: tick a snapshot, then drop the finished ones.
    const auto snapshot = m_tweens;
    // A tween started by a callback is not in the snapshot, so its first tick comes with the next
    // Update.
    for (const auto& t : snapshot) t->Tick();
    std::erase_if(m_tweens, [](const auto& t) { return t->IsDone(); });
}

TweenHandle RunTween(GameObject* host, Tween tween) {
    if (!host) {
        Log::Warning("RunTween needs an object to run on; the tween does not run");
        return {};
    }
    auto* runner = host->GetComponent<TweenRunner>();
    // The runner is added on first use and shared by the host's later tweens.
    if (!runner) runner = host->AddComponent<TweenRunner>();
    return runner->Run(std::move(tween));
}

} // namespace engine

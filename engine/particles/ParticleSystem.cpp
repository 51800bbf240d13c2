/*
 * Advances a particle effect by time steps. Each step ages and moves the live particles, then
 * emits new ones, then checks whether the play is over. m_emitting covers the emission phase,
 * while m_playing stays on until the last particle is gone; FinishIfDone() alone turns it off.
 * Random values come from m_random, so the order and number of draws decide what a seed produces.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Float drift in summed frame times must not lose a particle owed exactly (10/s × 1 s = 10).
constexpr double kRateSlack = 1e-4;
// A very long frame over a tiny looping cycle: give up after this many cycles.
constexpr int kMaxCyclesPerStep = 256;

uint64_t NextDefaultSeed() {
    static uint64_t count = 0;
    return 0x51ed2701ULL + 0x9e3779b97f4a7c15ULL * ++count;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

Color ColorRange::Draw(ParticleRandom& random) const {
    if (IsConstant()) return a;
    const float t = random.Value();
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Stopped, its Update does nothing: the pass passes it by until it plays.
ParticleSystem::ParticleSystem() : m_random(NextDefaultSeed()) { SetUpdateIdle(true); }

void ParticleSystem::Play() {
    if (m_emitting) return;
    m_playing = true;
    SetUpdateIdle(false);
    m_emitting = true;
    m_time = 0;
    m_rateCarry = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    m_emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_particles.clear();
    FinishIfDone();
}

void ParticleSystem::Clear() {
    m_particles.clear();
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    // m_playing is cleared before the action runs, so a play ends once and a Play() from inside
    // the action starts from a stopped system.
    if (!m_playing || m_emitting || !m_particles.empty()) return;
    m_playing = false;
    SetUpdateIdle(true);
    // The action may play the system again; nothing runs after it.
    if (stopAction) stopAction(*this);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (!m_playing) return;
    // Negative, NaN or infinite time counts as 0: nothing moves or is emitted, but sizes and
    // colours are still refreshed.
    const float dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    // Ageing first frees room under maxParticles and leaves particles emitted in this step at age
    // 0.
    AgeParticles(dt);
    if (m_emitting) EmitOver(dt);
    FinishIfDone();
}

void ParticleSystem::AgeParticles(float dt) {
    std::erase_if(m_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    Vector2 gravity = kGravity * gravityModifier;
    // Local velocities are turned with the object by ToWorld(), so gravity is turned back first to
    // stay downward in the world. At a rotation of 90 degrees, (0, -9.81) becomes (-9.81, 0) here.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = Rotate(gravity, -transform().rotation());
    for (Particle& p : m_particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.NormalizedAge();
        // Worked out from the start value each time, so the curve's factor does not compound.
        p.size = sizeOverLifetime ? p.startSize * sizeOverLifetime->Evaluate(t) : p.startSize;
        p.color = colorOverLifetime ? Multiply(p.startColor, colorOverLifetime->Evaluate(t)) : p.startColor;
    }
}

void ParticleSystem::EmitOver(float dt) {
    const float cycle = std::isfinite(duration) ? std::max(duration, kMinDuration) : kMinDuration;
    const double rate = std::isfinite(rateOverTime) ? std::max(0.0f, rateOverTime) : 0.0;
    float remaining = dt;
    // Splits the step at cycle ends. At 0.9 s into a looping 1 s cycle, a 0.3 s step runs as 0.1
    // s, then 0.2 s of the next cycle. Time left after the cycle limit is dropped.
    for (int cycles = 0; m_emitting && remaining > 0 && cycles < kMaxCyclesPerStep;) {
        const float step = std::min(remaining, std::max(0.0f, cycle - m_time)); // 0 when the duration shrank mid-cycle
        const float from = m_time;
        const float to = m_time + step;

        m_rateCarry += rate * step;
        // At 10/s, a 0.25 s step owes 2.5: two are emitted and 0.5 is carried, so the next such
        // step emits 3. The slack can take owed above the carry, hence the clamp at 0.
        const double owed = std::floor(m_rateCarry + kRateSlack);
        m_rateCarry = std::max(0.0, m_rateCarry - owed);
        for (double i = 0; i < owed; ++i) EmitOne();
        // Half-open, so a burst on the border of two steps comes only in the later one.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to)
                for (int i = 0; i < b.count; ++i) EmitOne();

        m_time = to;
        remaining -= step;
        if (m_time >= cycle) {
            if (looping) {
                m_time = 0;
                ++cycles;
            } else {
                m_time = cycle;
                m_emitting = false;
            }
        }
    }
}

float ParticleSystem::ScaleFactor() const {
    const Vector2 s = transform().lossyScale();
    // A particle has one size, so the axis scales are averaged without sign: (2, -4) gives 3.
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    // A fixed order of draws keeps a seed's effect the same whatever the settings' values.
    Particle p;
    p.lifetime = startLifetime.Draw(m_random);
    const float speed = startSpeed.Draw(m_random);
    p.startSize = startSize.Draw(m_random);
    p.rotation = startRotation.Draw(m_random);
    p.startColor = startColor.Draw(m_random);

    Vector2 position{}, direction{0, 1};
    switch (shape.type) {
    case ParticleShapeType::Point: break;
    case ParticleShapeType::Circle: {
        // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the disc.
        const float r = shape.radius * std::sqrt(m_random.Value());
        const float a = m_random.Value() * 2 * std::numbers::pi_v<float>;
        direction = {std::cos(a), std::sin(a)};
        position = direction * r;
        break;
    }
    case ParticleShapeType::Cone: {
        // One draw sets both place and tilt: with radius 1 and angle 25, s = -0.5 starts at x =
        // -0.5, leaning 12.5 degrees left.
        const float s = m_random.Range(-1, 1);
        const float tilt = s * shape.angle * kDegToRad;
        position = {s * shape.radius, 0};
        direction = {std::sin(tilt), std::cos(tilt)};
        break;
    }
    }
    if (!(p.lifetime > 0)) return; // drawn anyway, so the sequence does not depend on it

    if (simulationSpace == ParticleSimulationSpace::World) {
        position = transform().TransformPoint(position);
        direction = transform().TransformDirection(direction);
        p.startSize *= ScaleFactor();
        p.rotation += transform().rotation();
    }
    p.position = position;
    p.velocity = direction * speed;
    p.size = sizeOverLifetime ? p.startSize * sizeOverLifetime->Evaluate(0) : p.startSize;
    p.color = colorOverLifetime ? Multiply(p.startColor, colorOverLifetime->Evaluate(0)) : p.startColor;
    m_particles.push_back(p);
}

Particle ParticleSystem::ToWorld(const Particle& particle) const {
    // EmitOne() already applied the transform to world particles; a second time would displace
    // them.
    if (simulationSpace == ParticleSimulationSpace::World) return particle;
    Particle out = particle;
    out.position = transform().TransformPoint(particle.position);
    out.velocity = transform().TransformDirection(particle.velocity);
    out.rotation = particle.rotation + transform().rotation();
    out.size = particle.size * ScaleFactor();
    out.startSize = particle.startSize * ScaleFactor();
    return out;
}

} // namespace engine

#pragma once
// CPU particle effects. The system only simulates; the renderer reads particles() each frame.
//
// Life of a play: Play() starts emitting (rate over time plus bursts, within each cycle of
// `duration` seconds, cycles repeating while `looping`). Emission ends at the end of a
// non-looping cycle or on Stop(). The system keeps playing until its last particle dies,
// then isPlaying() turns false and the stop action runs once. Playing again restarts the
// cycle, the bursts and the stop action cleanly.
//
// Angles are degrees, like the transform. Local space: particles live in the object's frame
// (ToWorld() places one in the world). World space: they are placed in the world when emitted
// (position, direction and size follow the object then) and do not follow it afterwards.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/particles/Gradient.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

// A constant, or a value drawn uniformly between two.
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float constant) : min(constant), max(constant) {} // NOLINT: constants read naturally
    constexpr FloatRange(float a, float b) : min(a), max(b) {}
    bool IsConstant() const { return min == max; }
    // A constant takes no draw.
    float Draw(ParticleRandom& random) const { return IsConstant() ? min : random.Range(min, max); }
};

// A constant colour, or one blended between two by a random factor.
struct ColorRange {
    Color a{1, 1, 1, 1};
    Color b{1, 1, 1, 1};
    ColorRange() = default;
    ColorRange(Color constant) : a(constant), b(constant) {} // NOLINT: constants read naturally
    ColorRange(Color first, Color second) : a(first), b(second) {}
    bool IsConstant() const { return a == b; }
    Color Draw(ParticleRandom& random) const;
};

enum class ParticleShapeType { Point, Circle, Cone };

// Point: from the origin straight along the object's up. Circle: from anywhere inside the
// radius, outward from the centre. Cone: from the base line of half-width `radius` across the
// origin, along up tilted by up to `angle` degrees (more tilt nearer the ends).
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;
};

enum class ParticleSimulationSpace { Local, World };
// StopEmitting lets live particles finish; StopEmittingAndClear removes them too.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// `count` particles at `time` seconds into each cycle (times at or past the duration never come).
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct Particle {
    Vector2 position;
    Vector2 velocity;
    float rotation = 0;
    float size = 1;      // start size × size over lifetime
    Color color;         // start colour × colour over lifetime
    float startSize = 1;
    Color startColor;
    float age = 0;
    float lifetime = 1;
    float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public Component {
public:
    static constexpr Vector2 kGravity{0, -9.81f};
    // Shorter cycles count as this long, so a zero duration cannot spin the emitter.
    static constexpr float kMinDuration = 0.05f;

    ParticleSystem();

    // Main
    float duration = 5;
    bool looping = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    ColorRange startColor;
    float gravityModifier = 0;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    // Emission
    float rateOverTime = 10; // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    // Over lifetime, by normalized age; none means unchanged.
    std::optional<Gradient> colorOverLifetime;
    std::optional<Curve> sizeOverLifetime;
    // Runs once when a play ends (emission over and no particle left).
    std::function<void(ParticleSystem&)> stopAction;

    // Starts emitting. While already emitting it does nothing; while only finishing (stopped
    // with particles alive) it restarts emission and keeps those particles.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle; emission goes on if it was on.
    void Clear();
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return m_time; }

    // Particles in the simulation space, oldest first.
    std::span<const Particle> particles() const { return m_particles; }
    // A particle as placed in the world (the identity in world space).
    Particle ToWorld(const Particle& particle) const;

    // The default seed differs per system in creation order, so effects vary yet repeat run to run.
    void SetRandomSeed(uint64_t seed) { m_random.Seed(seed); }
    uint64_t randomSeed() const { return m_random.seed(); }

    // Moves the simulation on by `seconds`; Update calls it with the frame time.
    void Simulate(float seconds);

protected:
    void Update() override;

private:
    void AgeParticles(float dt);
    void EmitOver(float dt);
    void EmitOne();
    void FinishIfDone();
    float ScaleFactor() const;

    ParticleRandom m_random;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_time = 0;
    double m_rateCarry = 0; // fractional particles owed by the rate
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShapeType, {Point, "Point"}, {Circle, "Circle"}, {Cone, "Cone"})
ENGINE_ENUM_NAMES(engine::ParticleSimulationSpace, {Local, "Local"}, {World, "World"})
ENGINE_ENUM_NAMES(engine::ParticleStopBehavior, {StopEmitting, "StopEmitting"},
                  {StopEmittingAndClear, "StopEmittingAndClear"})

#pragma once
// A particle system's own generator, so effects never draw from the shared game generator
// (which would make matches depend on what happened to be on screen).
#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed) {
        m_seed = seed;
        m_state = seed;
    }
    uint64_t seed() const { return m_seed; }

    // splitmix64: one word of state, and every seed (zero included) gives a good sequence.
    uint64_t NextBits() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Float in [0, 1].
    float Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1); }
    // Float in [a, b].
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    uint64_t m_seed = 0;
    uint64_t m_state = 0;
};

} // namespace engine

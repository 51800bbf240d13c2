/*
 * Keeps one process-wide generator whose four state words are filled from a seed. Every
 * distribution draws from NextBits, so a sequence repeats only with the same seed and the same
 * order of calls. Until Seed is called, the default seed in State applies.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// splitmix64 seeds xoshiro256**: small, fast and fully specified.
struct State {
    uint64_t seed = 0x5eed;
    uint64_t s[4] = {};
};

// Advances x through the reference, so successive calls fill the state with different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

State& Get() {
    static State state = [] {
        State st;
        uint64_t x = st.seed;
        for (auto& v : st.s) v = SplitMix(x);
        return st;
    }();
    return state;
}

// k must lie in 1 to 63, since shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(uint64_t seed) {
    State& st = Get();
    st.seed = seed;
    uint64_t x = seed;
    for (auto& v : st.s) v = SplitMix(x);
}

uint64_t Random::CurrentSeed() { return Get().seed; }

uint64_t Random::NextBits() {
    uint64_t* s = Get().s;
    // The result comes from the state before it is advanced.
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, because a span such as INT_MIN to INT_MAX overflows int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span, so every remainder is equally likely. Range(5, 8) has span
    // 3, and a draw with remainder 2 gives 7.
    uint64_t r;
    do { r = NextBits(); } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both ends.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

// Equal ends still use up a draw, unlike an empty integer range.
float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine

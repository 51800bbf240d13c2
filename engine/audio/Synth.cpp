/*
 * Computes short sound effects sample by sample and turns them into mono clips. Synthesize checks
 * the description, then for each sample works out a gliding frequency, a waveform value and an
 * envelope level, and multiplies the last two by the volume. Noise comes from a seeded generator,
 * so the same description gives the same clip on each run. The presets are plain descriptions,
 * registered with the clip library as makers.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Longer than any effect sound needs; guards against a typo making minutes of audio.
constexpr float kMaxDuration = 10;

float EnvelopeAt(const Envelope& e, float t, float duration) {
    float a = std::max(0.0f, e.attack), d = std::max(0.0f, e.decay), r = std::max(0.0f, e.release);
    const float s = std::clamp(e.sustain, 0.0f, 1.0f);
    const float total = a + d + r;
    if (total > duration && total > 0) {
        const float k = duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    const float releaseStart = duration - r;
    // The level reached before the release begins, so the release never jumps.
    auto held = [&](float x) {
        if (x < a) return a > 0 ? x / a : 1.0f;
        if (x < a + d) return d > 0 ? 1 - (1 - s) * (x - a) / d : s;
        return s;
    };
    if (t < releaseStart) return held(t);
    // The release scales down from the level held at its start: from 0.5, halfway through, it
    // gives 0.25.
    const float from = held(releaseStart);
    return r > 0 ? from * std::max(0.0f, 1 - (t - releaseStart) / r) : 0.0f;
}

// Advances the caller's state by a fixed step and scrambles a copy of it. The unsigned arithmetic
// is meant to wrap.
uint64_t NextNoise(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
} // namespace

std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthSound& sound, int sampleRate) {
    // Both frequencies must be above 0 because the glide divides by one and raises their ratio to
    // a power.
    const bool ok = std::isfinite(sound.duration) && sound.duration > 0 && sound.duration <= kMaxDuration &&
                    std::isfinite(sound.startFrequency) && sound.startFrequency > 0 &&
                    std::isfinite(sound.endFrequency) && sound.endFrequency > 0 && sampleRate > 0 &&
                    std::isfinite(sound.volume);
    if (!ok) {
        Log::Error("Synth sound \"" + name + "\" needs a duration in (0, 10] s, positive frequencies and a rate; not made");
        return nullptr;
    }
    const auto frames = static_cast<size_t>(std::lround(sound.duration * static_cast<float>(sampleRate)));
    std::vector<float> samples(frames);
    const float volume = std::clamp(sound.volume, 0.0f, 1.0f);
    const double ratio = static_cast<double>(sound.endFrequency) / sound.startFrequency;
    uint64_t noiseState = sound.noiseSeed;
    float held = 0; // the noise value of the current period
    // Counted in cycles and kept in [0, 1). Adding up small steps, rather than multiplying time by
    // frequency, keeps the wave continuous while the frequency changes.
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        // The glide is exponential, so equal times cover equal musical intervals: from 380 to 1100
        // Hz the midpoint is about 647 Hz, not 740.
        const double frequency = sound.startFrequency * std::pow(ratio, t / sound.duration);
        float wave = 0;
        switch (sound.waveform) {
        case Waveform::Sine: wave = static_cast<float>(std::sin(2 * std::numbers::pi * phase)); break;
        case Waveform::Square: wave = phase < 0.5 ? 1.0f : -1.0f; break;
        case Waveform::Noise:
            // A new value is drawn on the sample whose step completes a period, so the frequency
            // sets how often noise changes. The first sample needs its own draw, as held starts at
            // 0. The shift leaves 24 bits, which the division and subtraction map to [-1, 1).
            if (i == 0 || phase + frequency / sampleRate >= 1)
                held = static_cast<float>(NextNoise(noiseState) >> 40) / static_cast<float>(1u << 23) - 1.0f;
            wave = held;
            break;
        }
        samples[i] = wave * EnvelopeAt(sound.envelope, t, sound.duration) * volume;
        phase += frequency / sampleRate;
        // Taking off the floor, not just 1, also handles a frequency above the sample rate, where
        // one step spans several cycles.
        phase -= std::floor(phase);
    }
    return AudioClip::FromFloat(std::move(name), std::move(samples), sampleRate, 1);
}

SynthSound SynthPresets::Pop() {
    SynthSound s;
    s.waveform = Waveform::Sine;
    s.duration = 0.09f;
    s.startFrequency = 380;
    s.endFrequency = 1100;
    s.envelope = {0.004f, 0.03f, 0.5f, 0.04f};
    s.volume = 0.8f;
    return s;
}

SynthSound SynthPresets::Blip() {
    SynthSound s;
    s.waveform = Waveform::Square;
    s.duration = 0.08f;
    s.startFrequency = 880;
    s.endFrequency = 1320;
    s.envelope = {0.002f, 0.02f, 0.6f, 0.03f};
    s.volume = 0.35f; // squares sound much louder than sines at the same level
    return s;
}

// The noise changes faster as it goes, from 1500 to 6000 new values a second, which brightens the
// sound.
SynthSound SynthPresets::Whoosh() {
    SynthSound s;
    s.waveform = Waveform::Noise;
    s.duration = 0.45f;
    s.startFrequency = 1500;
    s.endFrequency = 6000;
    s.envelope = {0.18f, 0.05f, 0.8f, 0.2f};
    s.volume = 0.45f;
    s.noiseSeed = 7;
    return s;
}

// The reverse of Whoosh: the noise slows from 900 to 60 new values a second, so it darkens into a
// rumble.
SynthSound SynthPresets::Boom() {
    SynthSound s;
    s.waveform = Waveform::Noise;
    s.duration = 0.7f;
    s.startFrequency = 900;
    s.endFrequency = 60;
    s.envelope = {0.005f, 0.15f, 0.5f, 0.5f};
    s.volume = 0.9f;
    s.noiseSeed = 11;
    return s;
}

void SynthPresets::RegisterAll(int sampleRate) {
    // Made when first played: start-up without a sound device synthesises nothing.
    const std::pair<const char*, SynthSound> presets[] = {{"pop", Pop()}, {"blip", Blip()}, {"whoosh", Whoosh()}, {"boom", Boom()}};
    for (const auto& [name, sound] : presets)
        AudioClips::RegisterLazy(name, [name = std::string(name), sound, sampleRate] { return Synthesize(name, sound, sampleRate); });
}

} // namespace engine

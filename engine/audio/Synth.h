#pragma once
// A tiny synthesiser for the game's short sounds: one oscillator (sine, square or noise) with
// an exponential pitch sweep, shaped by an ADSR envelope.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/EnumNames.h"

namespace engine {

enum class Waveform { Sine, Square, Noise };

// Attack, decay and release in seconds; sustain is a level in [0, 1]. When attack + decay +
// release do not fit in the sound they shrink in proportion.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;
};

struct SynthSound {
    Waveform waveform = Waveform::Sine;
    float duration = 0.2f;        // seconds, release included
    float startFrequency = 440;   // Hz; for noise, how often a new random value is taken
    float endFrequency = 440;
    Envelope envelope;
    float volume = 0.8f;
    uint64_t noiseSeed = 1;       // noise has its own generator, never the shared one
};

// A mono clip; a bad duration, frequency or rate logs an error and gives null.
std::shared_ptr<const AudioClip> Synthesize(std::string name, const SynthSound& sound, int sampleRate = 44100);

// The game's stock sounds.
struct SynthPresets {
    static SynthSound Pop();    // a short rising sine
    static SynthSound Blip();   // a short square chirp
    static SynthSound Whoosh(); // swelling, rising noise
    static SynthSound Boom();   // low, falling noise
    // Registers "pop", "blip", "whoosh" and "boom" in AudioClips, each made when first looked up.
    static void RegisterAll(int sampleRate = 44100);
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::Waveform, {Sine, "Sine"}, {Square, "Square"}, {Noise, "Noise"})

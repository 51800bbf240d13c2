#pragma once
// Mixes playing voices to the output device. The device's callback runs on its own thread;
// every voice change from the main thread takes the same lock, briefly.
//
// Without a device (headless, SDL_AUDIODRIVER=dummy, or none could be opened) the mixer is a
// null device: Play answers 0 and nothing is heard. Sources keep their own timing either way.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct MixVoice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0; // in clip frames
    float volume = 1;
    float pitch = 1;     // 2 plays twice as fast and an octave up
    bool loop = false;
    bool finished = false;
    uint64_t id = 0;
};

// Adds every unfinished voice into `out` (interleaved, 1 or 2 channels, at `outRate`),
// resampling by pitch × clip rate / outRate with linear interpolation, and moves the voices
// on. A voice that runs past its clip's end (and does not loop) is marked finished. `out` is
// added to, not cleared, and not clamped.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outChannels, int outRate);

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kPreferredRate = 44100;

    static AudioMixer& Get();
    ~AudioMixer();

    // Opens the default output device, unless headless or SDL_AUDIODRIVER is "dummy". False,
    // with one log line, when it stays a null device. Opening twice keeps the first device.
    bool Open(bool headless = false);
    // Closes the device (waiting for a callback in progress) and drops every voice.
    void Close();
    bool hasDevice() const { return m_device != 0; }
    int sampleRate() const { return m_rate; }

    // A voice id, or 0 on a null device or for a null clip.
    uint64_t Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void Stop(uint64_t voice);
    void SetVoice(uint64_t voice, float volume, float pitch, bool loop);
    bool IsVoiceActive(uint64_t voice) const;
    int activeVoiceCount() const;

    // The callback's work: silence, every voice mixed, finished voices dropped, clamped to
    // [-1, 1]. `out` is interleaved stereo.
    void Render(std::span<float> out);

private:
    AudioMixer() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    mutable std::mutex m_mutex;
    std::vector<MixVoice> m_voices; // guarded by m_mutex
    uint64_t m_nextId = 1;
    uint32_t m_device = 0;          // SDL device id; 0 is the null device
    int m_rate = kPreferredRate;
    bool m_initedSubsystem = false;
};

} // namespace engine

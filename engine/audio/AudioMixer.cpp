/*
 * Sums playing clips at the device's rate and feeds the result to SDL. The main thread adds,
 * changes and removes voices by id, while SDL's audio thread goes through Callback and Render into
 * MixVoices; the voice list is the state they share, under one mutex. Voices that end are erased
 * by Render, so their ids simply stop matching. Open has to succeed before Play will accept
 * anything.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Each voice's position lives in the voice, in fractional clip frames, so the next call carries on
// exactly where this buffer stopped.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outChannels, int outRate) {
    if (outChannels < 1 || outRate <= 0) return;
    const size_t frames = out.size() / static_cast<size_t>(outChannels);
    for (MixVoice& v : voices) {
        // An empty clip has to end here: below, it would mean a remainder by zero and a read from
        // no samples.
        if (v.finished || !v.clip || v.clip->frameCount() == 0) {
            v.finished = true;
            continue;
        }
        const AudioClip& clip = *v.clip;
        const int64_t count = clip.frameCount();
        // Clip frames to move per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output
        // steps by 0.5, so every second output frame falls halfway between two samples.
        const double step = static_cast<double>(v.pitch) * clip.sampleRate() / outRate;
        const bool stereoClip = clip.channels() == 2;
        for (size_t f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(count)) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The remainder keeps the fraction, so a loop does not drift: position 100.5 in a
                // 100-frame clip goes on at 0.5. It also copes with a step longer than the whole
                // clip.
                v.position = std::fmod(v.position, static_cast<double>(count));
            }
            const auto i0 = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            // Past the last frame a loop reads its first frame again; a one-off holds the last.
            const int64_t i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : i0);
            const float l = clip.At(i0, 0) + (clip.At(i1, 0) - clip.At(i0, 0)) * frac;
            const float r = stereoClip ? clip.At(i0, 1) + (clip.At(i1, 1) - clip.At(i0, 1)) * frac : l;
            float* frame = &out[f * static_cast<size_t>(outChannels)];
            if (outChannels == 1) {
                // The average keeps a mono clip at its own level, since l and r are equal then.
                frame[0] += 0.5f * (l + r) * v.volume;
            } else {
                frame[0] += l * v.volume;
                frame[1] += r * v.volume;
            }
            v.position += step;
        }
        // Catches a voice whose last step crossed the end on the buffer's final frame. Without it
        // the voice would count as active until the next buffer.
        if (!v.loop && v.position >= static_cast<double>(count)) v.finished = true;
    }
}

AudioMixer& AudioMixer::Get() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::~AudioMixer() { Close(); }

bool AudioMixer::Open(bool headless) {
    if (m_device != 0) return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (headless || (driver && std::string_view(driver) == "dummy")) {
        Log::Info("Audio: no output device (headless); sounds are silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: SDL audio is unavailable, sounds are silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512; // about 12 ms: short enough for taps to feel immediate
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Format and channel count stay ours (SDL converts); only the rate may follow the device.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("Audio: no output device could be opened, sounds are silent: ") + SDL_GetError());
        // Balances the init above; m_initedSubsystem is still false, so Close would not do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        // SDL opens devices paused, so the rate and the empty voice list are in place before the
        // first callback, which starts with the unpause below.
        std::lock_guard lock(m_mutex);
        m_rate = have.freq > 0 ? have.freq : kPreferredRate;
        m_voices.clear();
    }
    m_device = device;
    m_initedSubsystem = true;
    SDL_PauseAudioDevice(device, 0);
    Log::Info("Audio: output at " + std::to_string(m_rate) + " Hz");
    return true;
}

// The device is closed before the mutex is taken. Closing waits for a running callback, and that
// callback needs the mutex in Render, so holding it here would deadlock.
void AudioMixer::Close() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device); // returns once no callback runs
        m_device = 0;
    }
    if (m_initedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_initedSubsystem = false;
    }
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

uint64_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (m_device == 0 || !clip) return 0;
    std::lock_guard lock(m_mutex);
    MixVoice v;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    // Ids count up from 1 and are not reused, which leaves 0 free for "no voice" and keeps an old
    // id from reaching a newer voice.
    v.id = m_nextId++;
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void AudioMixer::Stop(uint64_t voice) {
    if (voice == 0) return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [voice](const MixVoice& v) { return v.id == voice; });
}

// The position is left alone, so the change is heard from the next rendered buffer without
// restarting the clip. An id that has already ended matches nothing.
void AudioMixer::SetVoice(uint64_t voice, float volume, float pitch, bool loop) {
    if (voice == 0) return;
    std::lock_guard lock(m_mutex);
    for (MixVoice& v : m_voices)
        if (v.id == voice) {
            v.volume = volume;
            v.pitch = pitch;
            v.loop = loop;
        }
}

bool AudioMixer::IsVoiceActive(uint64_t voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const MixVoice& v) { return v.id == voice; });
}

int AudioMixer::activeVoiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

void AudioMixer::Render(std::span<float> out) {
    // MixVoices only adds, so the buffer must start at zero.
    std::fill(out.begin(), out.end(), 0.0f);
    {
        std::lock_guard lock(m_mutex);
        MixVoices(m_voices, out, kChannels, m_rate);
        // The clip references are dropped here, under the lock, never while the main thread reads.
        std::erase_if(m_voices, [](const MixVoice& v) { return v.finished; });
    }
    // Clamped after the sum, not per voice: two voices at 0.8 add up to 1.6 and come out as 1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

void AudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(self);
    // SDL counts bytes: 512 stereo frames of 4-byte floats arrive as 4096 bytes, or 1024 floats.
    std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
    mixer->Render(out);
}

} // namespace engine

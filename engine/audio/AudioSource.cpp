/*
 * Runs a clip and any number of one-shots on the main thread's clock, with a mixer voice alongside
 * each. Play and PlayOneShot start both the timing and the voice, Advance moves the timing on each
 * frame, and Stop ends everything, also on disable and destroy. The timing does not read the
 * voice's position back. Without a device the voice ids are 0, which the mixer ignores.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetClip(std::string_view clipName) {
    auto clip = AudioClips::Find(clipName);
    if (!clip) Log::Warning("Audio source on \"" + name() + "\": no clip named \"" + std::string(clipName) + "\"");
    // An unknown name passes null on, which stops the current clip and clears it.
    SetClip(std::move(clip));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing. One-shots go on through any clip change.
    if (clip == m_clip) return;
    if (m_playing) {
        AudioMixer::Get().Stop(m_voice);
        m_voice = 0;
        m_playing = false;
    }
    m_clip = std::move(clip);
    m_position = 0;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    UpdateVoice();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0) {
        Log::Warning("Audio source on \"" + name() + "\": pitch must be above 0; kept " + std::to_string(m_pitch));
        return;
    }
    m_pitch = pitch;
    UpdateVoice();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    UpdateVoice();
}

void AudioSource::UpdateVoice() const {
    if (m_playing) AudioMixer::Get().SetVoice(m_voice, m_volume, m_pitch, m_loop);
}

void AudioSource::Play() {
    if (!m_clip) {
        Log::Warning("Audio source on \"" + name() + "\" has no clip to play");
        return;
    }
    AudioMixer::Get().Stop(m_voice);
    m_position = 0;
    // An empty clip does not count as playing, which also keeps Advance from taking a remainder by
    // a length of 0.
    m_playing = m_clip->frameCount() > 0;
    m_voice = m_playing ? AudioMixer::Get().Play(m_clip, m_volume, m_pitch, m_loop) : 0;
}

void AudioSource::Stop() {
    AudioMixer::Get().Stop(m_voice);
    m_voice = 0;
    m_playing = false;
    m_position = 0;
    for (const OneShot& s : m_oneShots) AudioMixer::Get().Stop(s.voice);
    m_oneShots.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("Audio source on \"" + name() + "\": PlayOneShot without a clip");
        return;
    }
    if (clip->frameCount() == 0) return;
    const float v = std::isfinite(volumeScale) ? std::clamp(m_volume * volumeScale, 0.0f, 1.0f) : 0.0f;
    // Volume and pitch are fixed at the start; later setter calls reach only the main voice.
    m_oneShots.push_back({AudioMixer::Get().Play(clip, v, m_pitch, false), clip->length(), m_pitch});
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    auto clip = AudioClips::Find(clipName);
    if (!clip) {
        Log::Warning("Audio source on \"" + name() + "\": no clip named \"" + std::string(clipName) + "\"");
        return;
    }
    PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::Advance(float seconds) {
    // Negative or non-finite time counts as 0, so a timeline cannot run backwards.
    const double dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    if (m_playing && m_clip) {
        m_position += dt * m_pitch;
        const double length = m_clip->length();
        if (m_position >= length) {
            if (m_loop) {
                m_position = std::fmod(m_position, length);
            } else {
                m_playing = false;
                // time() reports the clip's end until the next Play, Stop or clip change.
                m_position = length;
                AudioMixer::Get().Stop(m_voice); // normally over already; makes sure
                m_voice = 0;
            }
        }
    }
    // A 2-second clip at pitch 2 uses up 2 seconds of clip per second and goes after 1. Only the
    // record is dropped; the mixer ends the voice itself.
    std::erase_if(m_oneShots, [dt](OneShot& s) {
        s.remaining -= dt * s.pitch;
        return s.remaining <= 0;
    });
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace engine

#pragma once
// Plays clips on its object. The source keeps its own timeline on the main thread (unscaled
// time × pitch), so isPlaying turns false when the clip would have ended even with no sound
// device; the mixer only makes it heard.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    // From the clip library; an unknown name logs a warning and leaves no clip. A new clip
    // stops the one playing.
    void SetClip(std::string_view clipName);
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }

    float volume() const { return m_volume; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    // Refused with a warning unless a finite number above 0 (1 is normal speed and pitch).
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning (restarting it when it plays). No clip: a warning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip plays; one-shots do not count.
    bool isPlaying() const { return m_playing; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(m_position); }

    // Plays a clip over whatever plays, at volume × volumeScale and the current pitch.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    int oneShotCount() const { return static_cast<int>(m_oneShots.size()); }

    // Moves the timelines on by `seconds`; Update calls it with the unscaled frame time.
    void Advance(float seconds);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        uint64_t voice;
        double remaining; // seconds of clip left at pitch 1
        float pitch;
    };
    void UpdateVoice() const;

    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playing = false;
    double m_position = 0;
    uint64_t m_voice = 0;
    std::vector<OneShot> m_oneShots;
};

} // namespace engine

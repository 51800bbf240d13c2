#pragma once
// Sounds as PCM samples, kept as interleaved floats in [-1, 1] whatever they were made from,
// and a library of clips by name for sources to play.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null with an error for a rate of 0 or less, a channel count other than 1 or 2, or a
    // sample count that is not a whole number of frames.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> interleaved, int sampleRate,
                                                      int channels = 1);
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const int16_t> interleaved,
                                                      int sampleRate, int channels = 1);

    const std::string& name() const { return m_name; }
    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int64_t frameCount() const { return static_cast<int64_t>(m_samples.size()) / m_channels; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frameCount()) / m_rate; }
    std::span<const float> samples() const { return m_samples; }
    // One channel of one frame; a mono clip answers the same for both channels.
    float At(int64_t frame, int channel) const {
        return m_samples[static_cast<size_t>(frame * m_channels + (m_channels == 1 ? 0 : channel))];
    }

private:
    AudioClip(std::string name, std::vector<float> samples, int rate, int channels)
        : m_name(std::move(name)), m_rate(rate), m_channels(channels), m_samples(std::move(samples)) {}

    std::string m_name;
    int m_rate = 44100;
    int m_channels = 1;
    std::vector<float> m_samples;
};

// Clips by name, for the main thread.
class AudioClips {
public:
    // Replaces a clip of the same name.
    static void Register(std::shared_ptr<const AudioClip> clip);
    // A clip made by `make` when it is first looked up (a run without sound never pays for
    // it); it replaces one of the same name like Register. A null result counts as no clip.
    static void RegisterLazy(std::string name, std::function<std::shared_ptr<const AudioClip>()> make);
    // Null when there is none (no log: callers decide whether that is an error).
    static std::shared_ptr<const AudioClip> Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

} // namespace engine

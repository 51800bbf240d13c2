/*
 * Builds audio clips from raw samples and keeps a library of them by name. Both factories run the
 * same shape check before a clip exists, so the frame arithmetic in the clip can divide by its
 * rate and channel count. The library holds finished clips and makers side by side; looking up a
 * name turns a maker into its clip on the spot and keeps the result for later lookups. The library
 * has no lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds a finished clip or a maker, not both. Once a maker has returned null both are empty, and
// the name then finds nothing without another try.
struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::function<std::shared_ptr<const AudioClip>()> make; // until first looked up
};
// A function-local static is built on first use, so clips can be registered during static
// initialisation. The transparent comparator lets Find search by string_view without building a
// string.
std::map<std::string, Entry, std::less<>>& Library() {
    static std::map<std::string, Entry, std::less<>> library;
    return library;
}

// The channel count is tested before the modulo, so a count of 0 cannot divide by zero.
bool Valid(const std::string& name, size_t samples, int rate, int channels) {
    if (rate <= 0 || (channels != 1 && channels != 2) || samples % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip \"" + name + "\" is malformed (rate " + std::to_string(rate) + ", " +
                   std::to_string(channels) + " channels, " + std::to_string(samples) + " samples); not made");
        return false;
    }
    return true;
}
} // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int sampleRate,
                                                      int channels) {
    if (!Valid(name, interleaved.size(), sampleRate, channels)) return nullptr;
    // NaN would pass through clamp unchanged, so non-finite samples become silence first.
    for (float& s : interleaved) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(interleaved), sampleRate, channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::span<const int16_t> interleaved,
                                                      int sampleRate, int channels) {
    if (!Valid(name, interleaved.size(), sampleRate, channels)) return nullptr;
    std::vector<float> samples(interleaved.size());
    // Dividing by 32768 maps -32768 to exactly -1, and 32767 to just under 1.
    std::transform(interleaved.begin(), interleaved.end(), samples.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
}

void AudioClips::Register(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Log::Warning("An empty audio clip cannot be registered");
        return;
    }
    // Copied before the clip is moved into the entry, as the key is still needed then.
    const std::string name = clip->name();
    Library()[name] = {std::move(clip), nullptr};
}

void AudioClips::RegisterLazy(std::string name, std::function<std::shared_ptr<const AudioClip>()> make) {
    Library()[std::move(name)] = {nullptr, std::move(make)};
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) {
    const auto it = Library().find(name);
    if (it == Library().end()) return nullptr;
    Entry& entry = it->second;
    if (entry.make) {
        // Moved out first: the maker may look clips up itself.
        const auto make = std::move(entry.make);
        // A moved-from function may still test as set. Clearing it means a maker that looks up its
        // own name gets null instead of recursing.
        entry.make = nullptr;
        entry.clip = make();
    }
    return entry.clip;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Library()) out.push_back(name);
    return out;
}

void AudioClips::Clear() { Library().clear(); }

} // namespace engine

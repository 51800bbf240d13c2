/*
 * Tests that sound settings are turned into clips and that the clip library hands them out by
 * name. Synthesize takes a SynthSound and a sample rate and returns a mono clip, or null with a
 * logged error when the settings are unusable. Generated samples are judged by measurements such
 * as peak, RMS and zero crossings instead of stored waveforms. The library is shared state, so
 * tests that use it clear it before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
// Largest distance from zero, with negative samples counted by magnitude; 0 for a clip without
// samples.
float Peak(const AudioClip& c) {
    float peak = 0;
    for (float s : c.samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}
// Root mean square, a measure of overall loudness. The sum is kept in double so that long clips
// don't lose small terms, and an empty span gives 0 instead of dividing by zero.
float Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}
} // namespace

TEST(Synth, StockSoundsHaveTheirLengthAndAreAudible) {
    struct Case {
        const char* name;
        SynthSound sound;
    };
    const std::vector<Case> cases = {
        {"pop", SynthPresets::Pop()},
        {"blip", SynthPresets::Blip()},
        {"whoosh", SynthPresets::Whoosh()},
        {"boom", SynthPresets::Boom()},
    };
    for (const int rate : {22050, 44100}) {
        for (const auto& c : cases) {
            const auto clip = Synthesize(c.name, c.sound, rate);
            ASSERT_TRUE(clip) << c.name;
            // The length is duration times rate, rounded to the nearest frame, so it follows the
            // rate while the sound lasts equally long.
            EXPECT_EQ(clip->frameCount(), std::lround(c.sound.duration * static_cast<float>(rate))) << c.name;
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_EQ(clip->sampleRate(), rate);
            EXPECT_GT(Peak(*clip), 0.1f) << c.name;
            // The volume setting is a ceiling for the samples; the small margin allows for float
            // rounding.
            EXPECT_LE(Peak(*clip), c.sound.volume + 1e-5f) << c.name;
            // A single spike would satisfy the peak check, so this asks for energy across the
            // whole clip.
            EXPECT_GT(Rms(clip->samples()), 0.02f) << c.name;
            // The envelope starts and ends at silence, so there are no clicks.
            EXPECT_LT(std::fabs(clip->samples().front()), 0.05f) << c.name;
            EXPECT_LT(std::fabs(clip->samples().back()), 0.05f) << c.name;
        }
    }
}

TEST(Synth, PitchSweepRaisesTheZeroCrossingRate) {
    SynthSound s;
    s.duration = 1;
    s.startFrequency = 200;
    s.endFrequency = 1600;
    s.envelope = {0, 0, 1, 0};
    const auto clip = Synthesize("sweep", s, 44100);
    ASSERT_TRUE(clip);
    // Counts sign changes between neighbouring samples, with zero counted as positive. Starting at
    // from + 1 keeps both samples of a pair inside the window.
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            if ((clip->samples()[i - 1] < 0) != (clip->samples()[i] < 0)) ++n;
        return n;
    };
    // A tenth of a second at 44100 Hz. A steady 200 Hz tone crosses zero about 40 times in it, a
    // 1600 Hz tone about 320 times. The pitch is already moving inside both windows, so the check
    // asks for a factor of 5, not the full 8.
    const size_t tenth = 4410;
    // 200 Hz rising ×8 over the second: the last tenth crosses zero several times more often.
    EXPECT_GT(crossings(clip->samples().size() - tenth, clip->samples().size()), 5 * crossings(0, tenth));
}

TEST(Synth, NoiseUsesItsOwnSeedNotTheSharedGenerator) {
    Random::Seed(3);
    const uint64_t before = Random::NextBits();
    const auto a = Synthesize("a", SynthPresets::Boom());
    const auto b = Synthesize("b", SynthPresets::Boom());
    SynthSound other = SynthPresets::Boom();
    // Same sound with another seed, so a difference between a and c can come only from the noise.
    other.noiseSeed = 12345;
    const auto c = Synthesize("c", other);
    Random::Seed(3);
    EXPECT_EQ(Random::NextBits(), before);
    ASSERT_TRUE(a && b && c);
    // This form of std::equal takes its length from the first range alone. That holds here because
    // the clips share one duration and the default rate.
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()));
}

TEST(Synth, BadSettingsGiveNoClip) {
    struct Case {
        const char* label;
        float duration, start, end;
        int rate;
    };
    const std::vector<Case> cases = {
        {"zero duration", 0, 440, 440, 44100},
        {"minutes long", 120, 440, 440, 44100},
        {"negative frequency", 0.1f, -5, 440, 44100},
        {"not a number", 0.1f, 440, std::nanf(""), 44100},
        {"no rate", 0.1f, 440, 440, 0},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        SynthSound s;
        s.duration = c.duration;
        s.startFrequency = c.start;
        s.endFrequency = c.end;
        EXPECT_FALSE(Synthesize("bad", s, c.rate)) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Synth sound \"bad\"")) << c.label;
    }
}

TEST(Synth, RegisterAllPutsTheStockSoundsInTheLibrary) {
    // The count of 4 below holds only if the library starts out empty.
    AudioClips::Clear();
    SynthPresets::RegisterAll(8000);
    for (const char* name : {"pop", "blip", "whoosh", "boom"}) {
        const auto clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->sampleRate(), 8000);
    }
    EXPECT_EQ(AudioClips::Names().size(), 4u);
    AudioClips::Clear();
}

TEST(Synth, LazyClipsAreMadeOnceAtTheFirstLookUpAndReplaceLikeOthers) {
    AudioClips::Clear();
    int made = 0;
    // The maker refers to a local of this test and the library may hold on to it, hence the Clear
    // at the end, before made goes away.
    AudioClips::RegisterLazy("tick", [&made] {
        ++made;
        return AudioClip::FromFloat("tick", std::vector<float>(100, 0.5f), 1000);
    });
    EXPECT_EQ(made, 0) << "registering makes nothing";
    // Listing the names includes a lazy clip without making it.
    EXPECT_EQ(AudioClips::Names(), std::vector<std::string>{"tick"});
    const auto first = AudioClips::Find("tick");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frameCount(), 100);
    // Compares pointers: the second look-up returns the very same clip, so the maker ran once.
    EXPECT_EQ(AudioClips::Find("tick"), first);
    EXPECT_EQ(made, 1);

    // A plain clip replaces a lazy one not yet made, and the maker never runs.
    AudioClips::RegisterLazy("tock", [&made] {
        ++made;
        return AudioClip::FromFloat("tock", std::vector<float>(10, 0.5f), 1000);
    });
    AudioClips::Register(AudioClip::FromFloat("tock", std::vector<float>(20, 0.5f), 1000));
    // 20 frames identify the plain clip; the lazy maker would have given 10.
    EXPECT_EQ(AudioClips::Find("tock")->frameCount(), 20);
    EXPECT_EQ(made, 1);
    // A maker that fails leaves no clip.
    AudioClips::RegisterLazy("broken", [] { return std::shared_ptr<const AudioClip>(); });
    EXPECT_FALSE(AudioClips::Find("broken"));
    AudioClips::Clear();
}

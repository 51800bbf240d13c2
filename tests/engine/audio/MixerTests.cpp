/*
 * Checks the sample arithmetic of the mixer, the clip factories and the mixer without a device.
 * Small clips with predictable samples are wrapped in voices and passed to MixVoices, which fills
 * a plain float buffer, moves each voice's read position on and marks it finished when its clip
 * runs out. Because the position stays in the voice, a second call carries on where the first
 * stopped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// At 100 frames per second one frame is 10 ms, so frame counts convert to seconds by eye.
constexpr int kRate = 100;

std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = kRate) {
    return AudioClip::FromFloat("constant", std::vector<float>(static_cast<size_t>(frames), value), rate);
}

// Frame i holds i / 100, so a read position shows in the value.
std::shared_ptr<const AudioClip> Ramp(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / 100.0f;
    return AudioClip::FromFloat("ramp", std::move(s), kRate);
}

MixVoice Voice(std::shared_ptr<const AudioClip> clip, float pitch, float volume = 1, bool loop = false) {
    MixVoice v;
    v.clip = std::move(clip);
    v.pitch = pitch;
    v.volume = volume;
    v.loop = loop;
    return v;
}
} // namespace

TEST(MixVoices, TwoVoicesAddAndPitchTwoHalvesTheDuration) {
    std::vector<MixVoice> voices = {Voice(Constant(0.1f, 100), 1), Voice(Ramp(100), 2)};
    std::vector<float> out(2 * 100, 0.0f); // one second of stereo
    // Output frame 10 takes 0.1 from the constant and ramp frame 20, worth 0.2, giving 0.3. Both
    // channels of the interleaved buffer get the same value, as the clips are mono.
    MixVoices(voices, out, 2, kRate);
    for (int f = 0; f < 100; ++f) {
        // The pitched voice reads every second frame and is done after 50 output frames.
        const float expected = 0.1f + (f < 50 ? static_cast<float>(2 * f) / 100.0f : 0.0f);
        ASSERT_NEAR(out[static_cast<size_t>(2 * f)], expected, 1e-5f) << "frame " << f;
        ASSERT_NEAR(out[static_cast<size_t>(2 * f + 1)], expected, 1e-5f) << "frame " << f;
    }
    EXPECT_TRUE(voices[0].finished);
    EXPECT_TRUE(voices[1].finished);
}

TEST(MixVoices, HalfPitchInterpolatesAndLastsTwiceAsLong) {
    std::vector<MixVoice> voices = {Voice(Ramp(10), 0.5f)};
    // Output frame f reads clip position f / 2, so frame 18 lands on the last ramp frame, 9. The
    // next position, 9.5, is still inside the 10-frame clip, hence not finished until the second
    // call.
    std::vector<float> out(19, 0.0f); // mono
    MixVoices(voices, out, 1, kRate);
    for (int f = 0; f < 19; ++f) EXPECT_NEAR(out[static_cast<size_t>(f)], 0.005f * f, 1e-5f) << f;
    EXPECT_FALSE(voices[0].finished);
    std::vector<float> more(4, 0.0f);
    MixVoices(voices, more, 1, kRate);
    EXPECT_TRUE(voices[0].finished);
}

TEST(MixVoices, ClipRateIsResampledToTheOutputRate) {
    // A 50 Hz clip of 50 frames lasts one second: 100 frames at 100 Hz.
    std::vector<MixVoice> voices = {Voice(Constant(0.5f, 50, 50), 1)};
    std::vector<float> out(120, 0.0f);
    MixVoices(voices, out, 1, kRate);
    // The clip advances half a frame per output frame, so this one reads position 49.5, past the
    // last sample at 49. That sample is held instead of fading towards zero.
    EXPECT_NEAR(out[99], 0.5f, 1e-6f);
    EXPECT_EQ(out[100], 0.0f);
}

TEST(MixVoices, VolumeLoopingAndStereoClips) {
    std::vector<MixVoice> voices = {Voice(Ramp(4), 1, 0.5f, true)};
    std::vector<float> out(10, 0.0f);
    MixVoices(voices, out, 1, kRate);
    // Ramp values 0 to 0.03 at half volume, wrapping after every fourth frame. Ten frames are two
    // and a half passes, and a looping voice is never marked finished.
    const std::vector<float> expected = {0, 0.005f, 0.01f, 0.015f, 0, 0.005f, 0.01f, 0.015f, 0, 0.005f};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    EXPECT_FALSE(voices[0].finished);

    const auto stereo = AudioClip::FromFloat("lr", {0.2f, -0.2f, 0.4f, -0.4f}, kRate, 2);
    std::vector<MixVoice> s = {Voice(stereo, 1)};
    std::vector<float> lr(4, 0.0f);
    MixVoices(s, lr, 2, kRate);
    // Stereo into stereo at the same rate and pitch 1 keeps left and right apart and copies the
    // samples exactly.
    EXPECT_EQ(lr, (std::vector<float>{0.2f, -0.2f, 0.4f, -0.4f}));
    std::vector<MixVoice> m = {Voice(stereo, 1)};
    std::vector<float> mono(2, 0.0f);
    MixVoices(m, mono, 1, kRate);
    EXPECT_NEAR(mono[0], 0.0f, 1e-6f); // left and right cancel when folded to mono
}

TEST(AudioClipData, SixteenBitSamplesBecomeFloatsAndBadShapesAreRefused) {
    const std::vector<int16_t> pcm = {0, 16384, -32768, 32767};
    const auto clip = AudioClip::FromPcm16("pcm", pcm, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 4);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 8000);
    // Samples are divided by 32768: 16384 becomes 0.5 and the lowest value, -32768, exactly -1.
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);

    LogCapture log;
    EXPECT_FALSE(AudioClip::FromPcm16("odd", std::span(pcm).subspan(1), 8000, 2)); // three samples, two channels
    EXPECT_FALSE(AudioClip::FromFloat("norate", {0.1f}, 0));
    EXPECT_FALSE(AudioClip::FromFloat("surround", {0.1f, 0.1f, 0.1f}, 8000, 3));
    EXPECT_EQ(log.Count("is malformed"), 3);
}

TEST(AudioMixerDevice, DummyDriverGivesASilentNullDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer& mixer = AudioMixer::Get();
    LogCapture log;
    // Open reports false when it falls back to the null device, and logs that as information, not
    // as an error.
    EXPECT_FALSE(mixer.Open());
    EXPECT_FALSE(mixer.hasDevice());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "sounds are silent"));
    // 0 is the id for no voice. Stop accepts it below, so callers can pass on whatever Play
    // returned.
    EXPECT_EQ(mixer.Play(Constant(0.5f, 10), 1, 1, false), 0u);
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    // Filled with ones so that a Render which left the buffer untouched would fail; silence has to
    // be written.
    std::vector<float> out(64, 1.0f);
    mixer.Render(out);
    EXPECT_EQ(out, std::vector<float>(64, 0.0f));
    mixer.Stop(0);
    mixer.Close();
}

/*
 * Tests how a sound source keeps track of playback when no audio device exists. The fixture opens
 * the mixer on SDL's dummy driver, registers a half-second clip and attaches a source to a fresh
 * object. World frames then stand in for elapsed time, so the source has to work out from frame
 * time, pitch and clip length when a sound is over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Open, since SDL picks its audio driver from this variable when audio
        // starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioMixer::Get().Open(); // stays a null device
        World::Reset();
        AudioClips::Clear();
        // Half a second at 1 kHz.
        AudioClips::Register(AudioClip::FromFloat("tone", std::vector<float>(500, 0.25f), 1000));
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        // The name is looked up at this call, so the clip has to be registered first.
        source->SetClip("tone");
    }
    void TearDown() override {
        World::Reset();
        AudioClips::Clear();
    }
    static void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
    AudioSource* source = nullptr;
};
} // namespace

TEST_F(AudioSourceTest, StopsPlayingWhenTheClipWouldHaveEnded) {
    ASSERT_FALSE(AudioMixer::Get().hasDevice());
    struct Case {
        float pitch;
        int framesStillPlaying; // of 0.05 s each
    };
    // 0.5 s at pitch 1 is 10 frames; pitch 2 halves it, 0.5 doubles it.
    for (const Case c : {Case{1, 9}, Case{2, 4}, Case{0.5f, 19}}) {
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // Stops one frame short of the end: at pitch 2 the clip lasts 0.25 s, or 5 frames, so it
        // still plays after 4 and is over after the next.
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotStretchSounds) {
    Time::SetTimeScale(0);
    source->Play();
    // Ten frames are the clip's full 0.5 s, counted in unscaled time.
    Frames(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    source->SetLoop(true);
    source->Play();
    Frames(25);
    EXPECT_TRUE(source->isPlaying());
    // 25 frames make 1.25 s: two whole passes of 0.5 s and 0.25 s into the third.
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndOneShotsRunAlongside) {
    source->Play();
    Frames(8);
    source->Play(); // from the start again
    // 16 frames in all, 0.8 s. Without the restart the 0.5 s clip would already have ended.
    Frames(8);
    EXPECT_TRUE(source->isPlaying());

    auto shortClip = AudioClip::FromFloat("tick", std::vector<float>(100, 0.1f), 1000); // 0.1 s
    source->PlayOneShot(shortClip);
    source->PlayOneShot("tone", 0.5f);
    EXPECT_EQ(source->oneShotCount(), 2);
    Frames(2);
    // After 0.1 s the tick is over, while the tone still has 0.4 s to go.
    EXPECT_EQ(source->oneShotCount(), 1);
    source->Stop();
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, BadRequestsAreLoggedAndChangeNothing) {
    LogCapture log;
    source->SetPitch(0);
    source->SetPitch(-1);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    source->SetVolume(3);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->PlayOneShot("missing");
    // An unknown name also drops the clip set by the fixture, which is why the Play below has
    // nothing to play and warns.
    source->SetClip("missing");
    EXPECT_FALSE(source->clip());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("pitch must be above 0"), 2);
    EXPECT_EQ(log.Count("no clip named \"missing\""), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip to play"));
}

TEST_F(AudioSourceTest, SwitchingTheObjectOffStopsItsSounds) {
    source->Play();
    // Only 0.1 s of the 0.5 s clip has passed, so the stop cannot come from the clip running out.
    Frames(2);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

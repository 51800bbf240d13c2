/*
 * Checks three device-side services: the frame-rate sampler, haptic feedback and the list of
 * excluded in-app packs. The sampler is fed frame times directly, while the haptics tests advance
 * the world frame by frame and read the impacts counted by the haptics client. Settings come from
 * a loader that each fixture installs, followed by a reset, so that the next read loads the test's
 * own values. World, settings, manager and client are shared by the whole process, so the tests
 * that change them also put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TableCases.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/HapticsClient.h"
#include "engine/ui/Button.h"
#include "services/device/FPSController.h"
#include "services/device/HapticsButton.h"
#include "services/device/HapticsManager.h"
#include "services/store/InAppSettings.h"

namespace Tarvik {
namespace {

// [SECTION] frame-rate sampling

class FPSControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leaves no earlier sampler behind; otherwise the new one would be the second and remove
        // itself.
        engine::World::Reset();
        sampler = engine::GameObject::Create("FPSController")->AddComponent<FPSController>();
        sampler->SetDebugLogging(false);
    }
    void TearDown() override { engine::World::Reset(); }
    // Frames of one frame time until the smoothed time has settled there.
    void Settle(float frameTime) {
        // Each frame closes a tenth of the gap, so after 400 frames only 0.9 to the power of 400,
        // about 5e-19 of it, remains.
        for (int i = 0; i < 400; ++i) sampler->Sample(frameTime, frameTime);
    }
    // A view only: the fixture never deletes it, and it must not be used after the world is reset.
    FPSController* sampler = nullptr;
};

TEST_F(FPSControllerTest, SmoothsTheFrameTimeATenthOfTheWayPerFrame) {
    Settle(1.0f / 60.0f);
    EXPECT_NEAR(sampler->FPS(), 60.0f, 0.01f);
    sampler->Sample(1.0f / 30.0f, 1.0f / 30.0f);
    // The smoothing works on the time, not on the rate: 1/60 s plus a tenth of the way to 1/30 s
    // is 0.01833 s, or 54.55 frames per second. Smoothing the rate itself would give 57.
    EXPECT_NEAR(sampler->FPS(), 54.55f, 0.01f);
    EXPECT_TRUE(sampler->FPSTracking().empty()) << "nothing is sampled while tracking is off";
}

TEST_F(FPSControllerTest, ATrackedTenSecondMatchGivesFourSamplesAndKeepsThemWhenOff) {
    Settle(1.0f / 60.0f);
    sampler->SetTrackingEnabled(true);
    // 600 frames of 1/60 s make ten seconds. The first sample is taken at once and the next ones
    // every three seconds, hence four.
    for (int frame = 0; frame < 600; ++frame) sampler->Sample(1.0f / 60.0f, 1.0f / 60.0f);
    sampler->SetTrackingEnabled(false);
    ASSERT_EQ(sampler->FPSTracking().size(), 4u) << "at 0, 3, 6 and 9 s";
    EXPECT_NEAR(sampler->TrackedAverage(), 60.0f, 0.01f);
    EXPECT_NEAR(sampler->TrackedMinimum(), 60.0f, 0.01f);
    // With tracking off a further frame adds nothing, yet the list stays readable for a report
    // after the match.
    sampler->Sample(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(sampler->FPSTracking().size(), 4u);

    // The next match starts a list of its own.
    sampler->SetTrackingEnabled(true);
    EXPECT_TRUE(sampler->FPSTracking().empty());
}

TEST_F(FPSControllerTest, NoSamplesReportZeroAndNoTimeGivesNoInfiniteRate) {
    sampler->SetTrackingEnabled(true);
    EXPECT_EQ(sampler->TrackedAverage(), 0.0f);
    EXPECT_EQ(sampler->TrackedMinimum(), 0.0f);
    // A frame of no length must not lead to a division by zero. The rate reads 0, and that sample
    // is still recorded, so the average has one finite value to work on.
    sampler->Sample(0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(sampler->FPS()));
    EXPECT_EQ(sampler->FPS(), 0.0f);
    ASSERT_EQ(sampler->FPSTracking().size(), 1u);
    EXPECT_TRUE(std::isfinite(sampler->TrackedAverage()));
}

TEST_F(FPSControllerTest, ASecondSamplerRemovesItself) {
    engine::GameObject* second = engine::GameObject::Create("FPSController");
    second->AddComponent<FPSController>();
    // The count is taken after a frame has run, by which time the extra sampler has to be gone.
    // The first one must remain the instance.
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(FPSController::Instance(), sampler);
    EXPECT_EQ(engine::FindObjectsOfType<FPSController>(true).size(), 1u);
}

// [SECTION] haptics

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader captures the fixture to read `enabled` when the settings are loaded. TearDown
        // has to remove it, because a later load would otherwise reach into a destroyed fixture.
        LocalSettings::SetLoader([this](LocalSettings&) {
            LocalSettings::Add(Keys::Game::enableHaptics, enabled);
            LocalSettings::Add(Keys::Game::spawnImpactCooldown, 1.0f);
        });
        LocalSettings::ResetForTests();
        engine::HapticsClient::Instance().Reset();
        HapticsManager::ResetForTests();
        engine::World::Reset();
    }
    void TearDown() override {
        HapticsManager::ResetForTests();
        engine::HapticsClient::Instance().Reset();
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
        engine::World::Reset();
    }
    static int Played(engine::HapticImpact impact) { return engine::HapticsClient::Instance().played(impact); }
    bool enabled = true;
};

TEST_F(HapticsTest, ImpactsPlayOnlyWhileTheSettingAllowsThem) {
    HapticsManager& haptics = HapticsManager::Instance();
    // Asking for the manager is enough to initialize the client; no separate call is needed.
    EXPECT_TRUE(engine::HapticsClient::Instance().initialized());
    haptics.TriggerLightImpact();
    haptics.TriggerMediumImpact();
    haptics.TriggerHeavyImpact();
    haptics.TriggerMediumImpact();
    EXPECT_EQ(Played(engine::HapticImpact::Light), 1);
    EXPECT_EQ(Played(engine::HapticImpact::Medium), 2);
    EXPECT_EQ(Played(engine::HapticImpact::Heavy), 1);

    // Changes the setting after the manager was created, so a value remembered at creation would
    // let the next impact through.
    LocalSettings::Update(Keys::Game::enableHaptics, false, LocalSettings::UpdateMode::OnlyUpdate);
    haptics.TriggerHeavyImpact();
    EXPECT_EQ(Played(engine::HapticImpact::Heavy), 1) << "read at every call";
}

TEST_F(HapticsTest, SpawnImpactsWaitForTheCooldownOfGameTime) {
    HapticsManager& haptics = HapticsManager::Instance();
    // 61 frames are about 1.017 s. The cooldown of 1 s also holds at the very start of game time,
    // so without them the first impact would be refused.
    for (int i = 0; i < 61; ++i) engine::World::Get().Frame(1.0f / 60.0f); // past one second in
    haptics.TriggerSpawnLightImpact();
    haptics.TriggerSpawnLightImpact();
    EXPECT_EQ(Played(engine::HapticImpact::Light), 1);
    // Half a second after the impact played, so the cooldown still runs. The 32 frames that follow
    // bring it to 62 frames, about 1.03 s, a little over the limit so that rounding in the summed
    // frame times does not matter.
    for (int i = 0; i < 30; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(haptics.CanTriggerSpawnImpact());
    for (int i = 0; i < 32; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(haptics.CanTriggerSpawnImpact());
    haptics.TriggerSpawnHeavyImpact();
    EXPECT_EQ(Played(engine::HapticImpact::Heavy), 1);
}

TEST_F(HapticsTest, AHapticButtonTapsLightlyOnEveryClick) {
    engine::GameObject* object = engine::GameObject::Create("Play");
    auto* button = object->AddComponent<engine::ui::Button>();
    object->AddComponent<HapticsButton>();
    engine::LogCapture log;
    // An object without a button must lead to a warning that names it, not to a crash.
    engine::GameObject::Create("Label")->AddComponent<HapticsButton>();
    // The frame lets both components start before the log is read and the button is clicked.
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Label\", which has no button"));
    button->onClick().Invoke();
    button->onClick().Invoke();
    EXPECT_EQ(Played(engine::HapticImpact::Light), 2);
}

// [SECTION] in-app exclusion

struct ExclusionCase {
    const char* name;
    const char* json;
    const char* pack;
    bool excluded;
};

// The loader calls GetParam(), which is valid only while a parameterized test runs, so TearDown
// takes the loader away again.
class InAppExclusionTest : public ::testing::TestWithParam<ExclusionCase> {
protected:
    void SetUp() override {
        LocalSettings::SetLoader([](LocalSettings&) {
            InAppSettings settings;
            settings.exclusionJSON = GetParam().json;
            settings.ApplyToLocalSettings();
        });
        LocalSettings::ResetForTests();
    }
    void TearDown() override {
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
    }
};

TEST_P(InAppExclusionTest, NamesAPackInAnyCase) {
    EXPECT_EQ(InAppSettings::IsInAppExcluded(GetParam().pack), GetParam().excluded);
}

// The whole name has to match, ignoring case, so soft_500 does not exclude soft_5000. Only an
// array counts as a list: text that is not JSON excludes nothing, and neither does an object, even
// when it has the pack as a key.
const ExclusionCase kExclusionCases[] = {
    {"listed in lower case", R"(["soft_500", "hard_80"])", "Soft_500", true},
    {"listed in capitals", R"(["HARD_80"])", "hard_80", true},
    {"not listed", R"(["soft_500"])", "soft_5000", false},
    {"an empty list", "[]", "soft_500", false},
    {"no list", "", "soft_500", false},
    {"not json", "soft_500", "soft_500", false},
    {"an object", R"({"soft_500": true})", "soft_500", false},
};
INSTANTIATE_TEST_SUITE_P(, InAppExclusionTest, ::testing::ValuesIn(kExclusionCases), Tests::CaseName{});

TEST(InAppExclusionLogTest, ABadListIsLoggedOnceHoweverOftenItIsRead) {
    LocalSettings::SetLoader([](LocalSettings&) {
        InAppSettings settings;
        // The array breaks off after the comma, so it cannot be parsed, and even the complete
        // first name in it excludes nothing.
        settings.exclusionJSON = "[\"soft_500\",";
        settings.ApplyToLocalSettings();
    });
    LocalSettings::ResetForTests();
    engine::LogCapture log;
    // Reads the list three times, one pack twice, so a message per read or per pack would raise
    // the count above one.
    for (const char* pack : {"soft_500", "hard_80", "soft_500"}) EXPECT_FALSE(InAppSettings::IsInAppExcluded(pack));
    EXPECT_EQ(log.Count("inApps.exclusionJSON"), 1);
    // There is no fixture here to clean up. The checks above are EXPECTs, which go on after a
    // failure, so these two calls are still reached.
    LocalSettings::SetLoader(nullptr);
    LocalSettings::ResetForTests();
}

} // namespace
} // namespace Tarvik

// A look at the daily missions on stage selection, drawn and saved to MISSIONS_SHOTS_DIR (or
// /tmp): missions-<size>-menu.png (the button with its badge and countdown), -popup (missions
// with progress), -collected (after a collect), -multiplier (the multiplied-reward popup), on a
// portrait phone frame and a landscape window. Headless, or in a real window when DISPLAY is set
// (under xvfb-run).
// Run by hand: screens_tests --gtest_also_run_disabled_tests --gtest_filter='*MissionScreensScreenshot*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "screens/StageSelectionTestSupport.h"
#include "engine/core/WallClock.h"
#include "engine/render/Display.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "meta/missions/DailyMissionsManager.h"
#include "screens/missions/DailyMissionPlate.h"
#include "screens/missions/DailyMissionsButton.h"
#include "screens/missions/DailyMissionsPopup.h"
#include "screens/missions/DailyMissionsTemplates.h"

namespace Tarvik::ScreenTests {
namespace {

using Manager = DailyMissionsManager;
using State = Manager::DailyMissionState;

class MissionScreensScreenshotTest : public StageSelectionTest {
protected:
    void SetUp() override {
        RegisterDailyMissionsCatalogues();
        StageSelectionTest::SetUp();
    }
    void TearDown() override {
        StageSelectionTest::TearDown();
        RegisterSettingsLoader("Settings/DailyMissionsSettings", nullptr);
        engine::WallClock::ClearOverride();
    }
};

void PlayDrawn(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        engine::Presentation::Update(1.0f / 60.0f);
        engine::RenderSystem::RenderFrame();
    }
}

void RegisterTextIcons() {
    const auto* asset = engine::Resources::LoadJson("Settings/TextIcons");
    ASSERT_NE(asset, nullptr);
    for (const auto& icon : (*asset)["icons"]) engine::TextIcons::Register(icon["index"].get<int>(), icon["sprite"].get<std::string>());
}

std::string ShotsDir() {
    const char* dir = std::getenv("MISSIONS_SHOTS_DIR");
    return dir && *dir ? dir : "/tmp";
}

void Shoot(const std::string& name) { EXPECT_TRUE(engine::Display::SaveScreenshot(ShotsDir() + "/missions-" + name + ".png")); }

// Three missions: one done, one under way, one just begun.
void SaveMissions() {
    Manager::Progress progress;
    progress.resetTime = *engine::WallClock::ParseIso8601("2024-05-06T00:00:00+02:00");
    progress.missionsProgresses = {
        {DailyMissionId::EatQuogs, {GoalType::Medium, CurrencyType::Soft, 150, State::Completed, 2}},
        {DailyMissionId::PlayMatches, {GoalType::Large, CurrencyType::Hard, 4, State::InProgress, 4}},
        {DailyMissionId::EatTreesBushes, {GoalType::Small, CurrencyType::Soft, 3, State::InProgress, 1}}};
    engine::Prefs::SetString(Manager::s_dailyMissionsProgressKey, Manager::Progress::ToJson(progress));
}

TEST_F(MissionScreensScreenshotTest, DISABLED_ButtonPopupAndCollect) {
    const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    for (const auto& [width, height, label] : {std::tuple{540, 960, "portrait"}, std::tuple{1280, 720, "landscape"}}) {
        ResetAll();
        SetUp();
        engine::WallClock::SetForTests(*engine::WallClock::ParseIso8601("2024-05-05T13:20:00+02:00"), 120);
        engine::DisplayOptions options;
        options.headless = !window;
        options.width = width;
        options.height = height;
        ASSERT_TRUE(engine::Display::Open(options));
        engine::Presentation::Install();
        RegisterTextIcons();
        DailyMissionsTemplates::RegisterTemplates();
        engine::ui::Screen::SetSize(width, height);
        MetagameInfo::Instance()->SetCurrentTutorialStage(1000);
        SaveMissions();
        // The multiply placement only for the Large goal, so the first (Medium) collect pays at once.
        LocalSettings::Add({Keys::Type::Bool, "ads.placements.multiplyMission.available"}, true);
        LocalSettings::Add({Keys::Type::Float, "ads.placements.multiplyMission.percentage"}, 100.0f);
        LocalSettings::Add({Keys::Type::Float, "ads.placements.multiplyMission.multipliers.Large"}, 2.0f);
        const std::string prefix = std::string(window ? "window-" : "") + label;
        Open();
        PlayDrawn(1.0f);
        Shoot(prefix + "-menu");

        DailyMissionsButton* button = engine::World::Get().FindObjectsOfType<DailyMissionsButton>().front();
        button->OnDailyMissionsClicked();
        PlayDrawn(0.6f);
        Shoot(prefix + "-popup");

        auto* popup = button->popup()->GetComponent<DailyMissionsPopup>();
        popup->plates().front().Get()->OnCollectButtonPressed();
        PlayDrawn(0.5f);
        Shoot(prefix + "-collected");

        // The multiplied reward, as it looks once videos are installed.
        ServiceHooks::Installed().IsVideoAvailable = [](AdsPlacement) { return true; };
        ServiceHooks::Installed().ShowVideo = [](AdsPlacement, std::function<void(bool)>) {};
        Manager::Instance()->ApplyProgressIfNeeded(DailyMissionId::PlayMatches, 2);
        popup->Refresh();
        PlayDrawn(0.2f);
        popup->plates().front().Get()->OnCollectButtonPressed();
        PlayDrawn(0.6f);
        Shoot(prefix + "-multiplier");

        engine::World::Reset();
        engine::Presentation::Uninstall();
        engine::Display::Close();
    }
}

} // namespace
} // namespace Tarvik::ScreenTests

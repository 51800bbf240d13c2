// The debug builds' battle overlay: its text with and without the match's participants, and
// its smoothing of the frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "app/GameMain.h"
#include "battle/match/MatchInfo.h"
#include "core/settings/LocalSettings.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "services/device/FPS.h"
#include "services/device/FPSController.h"

namespace Tarvik {
namespace {

// Checks the battle overlay's text and smoothing without opening a window or loading a scene. Two
// tests pass hand-built match data straight to the static Describe and compare the whole string,
// so a changed label, tab or line break fails them. The third drives a real overlay component by
// calling Tick with chosen frame times. Each test starts from an emptied world and reset settings,
// since the text depends on whether a sampler object exists.
class FPSOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Prefs::Close();
        LocalSettings::ResetForTests();
        InstallGameSettings();
    }
    void TearDown() override {
        engine::World::Reset();
        LocalSettings::ResetForTests();
    }
    // Fills in one participant; mmrInfo and eloInfo are written through at once, so a new
    // PlayerInfo must already own both.
    static std::shared_ptr<MatchInfo::PlayerInfo> Player(int index, bool human, QuogRaceID race, int level, float skill,
                                                         float upgrades, int victories) {
        auto player = std::make_shared<MatchInfo::PlayerInfo>();
        player->index = index;
        player->human = human;
        player->mmrInfo->quogRaceId = race;
        player->mmrInfo->quogLevel = level;
        player->mmrInfo->eloInfo->skill = skill;
        player->mmrInfo->eloInfo->upgrades = upgrades;
        player->mmrInfo->eloInfo->victories = victories;
        return player;
    }
    // Formats through a default stream, so 95.5 stays "95.5" and a whole float such as 130 prints
    // with no decimals.
    template <class T>
    static std::string Text(T value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

TEST_F(FPSOverlayTest, WithoutParticipantsTheSamplersRateAndTheUnitsOtherwiseNothing) {
    const MatchInfo none;
    EXPECT_EQ(FPS::Describe(none, nullptr, 60), "") << "no sampler yet";
    FPSController* sampler = engine::GameObject::Create("FPSController")->AddComponent<FPSController>();
    // 59.2 is rounded up to 60, not to the nearest whole number, 59.
    sampler->SetFPS(59.2f);
    EXPECT_EQ(FPS::Describe(none, nullptr, 60), "FPS: 60\nQuogs: 0") << "rounded up";
}

TEST_F(FPSOverlayTest, EachParticipantWithItsRatingsAndTheHumansVictoriesAndRange) {
    MatchInfo info;
    // The elo shown is skill plus upgrades: 100 + 30 = 130 for the human, 90 + 5.5 = 95.5 for the
    // bot. The bot's 7 victories must not appear in the text.
    info.playersInfos = {Player(0, true, QuogRaceID::Blob, 2, 100, 30, 3), Player(1, false, QuogRaceID::Ghost, 1, 90, 5.5f, 7)};
    const EloInfo& human = *info.playersInfos[0]->mmrInfo->eloInfo;
    const std::string expected = "ConfigId: default_in_game\nFPS: 58\nQuogs: 0\n"
                                 "\nHuman (Blob)\n\tlevel: 2\n\telo: 130\n\tskill: 100\n\tupgrades: 30\n\tvictories: 3\n"
                                 "\tenemy range: (" + Text(human.opponentLowRange()) + " => " + Text(human.opponentHighRange()) + ")\n"
                                 "\nBot (Ghost)\n\tlevel: 1\n\telo: 95.5\n\tskill: 90\n\tupgrades: 5.5\n";
    EXPECT_EQ(FPS::Describe(info, nullptr, 57.3f), expected) << "no match: no rubber-banding lines";
}

TEST_F(FPSOverlayTest, SmoothsATenthOfTheWayIgnoresEmptyFramesAndShowsOnlyInDebugBuilds) {
    for (const bool debug : {true, false}) {
        engine::World::Reset();
        const bool wasDebug = engine::Application::isDebugBuild();
        engine::Application::SetDebugBuild(debug);
        engine::GameObject* object = engine::GameObject::Create("FPS");
        object->AddComponent<engine::ui::Text>();
        FPS* overlay = object->AddComponent<FPS>();
        // The flag is global, so it is put back as soon as the overlay exists; the overlay has by
        // then settled whether it is active.
        engine::Application::SetDebugBuild(wasDebug);
        EXPECT_EQ(object->activeSelf(), debug);
        if (!debug) continue;
        // Each tick keeps nine tenths of the old value, so after 400 the starting value no longer
        // matters and the average sits at 1/60.
        for (int i = 0; i < 400; ++i) overlay->Tick(1.0f / 60.0f);
        overlay->Tick(1.0f / 30.0f);
        // One frame of 1/30 moves the average a tenth of the way: 1/60 + 0.1 * (1/30 - 1/60) =
        // 0.01833 seconds, or 54.55 frames per second.
        EXPECT_NEAR(1 / overlay->smoothedDeltaTime(), 54.55f, 0.01f);
        overlay->Tick(0);
        // Blending in the zero would have given 0.0165 seconds, about 60.6 frames per second.
        EXPECT_NEAR(1 / overlay->smoothedDeltaTime(), 54.55f, 0.01f) << "a frame of no time changes nothing";
        EXPECT_TRUE(std::isfinite(overlay->smoothedDeltaTime()));
    }
}

} // namespace
} // namespace Tarvik

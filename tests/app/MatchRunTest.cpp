/*
 * Plays whole matches through MatchRunner, stepping the world at 60 frames per second until the
 * game asks to quit, then compares result lines, frame numbers and saved progress. SetUpMatchRun
 * builds a fresh game for a seed, PlayMatchRun steps it and gathers a PlayedMatch, and
 * ResetMatchRun clears the shared state before and after. The settings, world, random generator
 * and preferences are process-wide, so a run that skipped the reset could carry state into the
 * next one.
 */
#include <gtest/gtest.h>

#include "battle/match/GameManager.h"
#include "battle/match/GameplayScene.h"
#include "battle/match/MatchInfo.h"
#include "app/GameMain.h"
#include "app/GameScenes.h"
#include "app/MatchRun.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "battle/arena/ArenaTemplates.h"
#include "battle/arena/GameLayers.h"
#include "battle/matchmaking/MatchPreparer.h"
#include "core/catalogues/WorldSettings.h"
#include "core/meta/MetagameHooks.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PreferenceKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/RemoteConfig.h"

using namespace Tarvik;

namespace {
// A whole match from a fresh save, as `quogs --headless --match --ai-all --seed N` plays it,
// with a lower victory amount so it stays short.
struct PlayedMatch {
    std::string line;    // ResultLine at the quit
    std::string printed; // the "match result:" line the run printed
    // Stays -1 if the match never ended, as quitFrame does if no quit came within the frame limit.
    long endFrame = -1;  // the frame the match ended in
    long quitFrame = -1;
    std::string sceneAtQuit;
};

void ResetMatchRun() {
    engine::Application::ClearQuit();
    GameManager::s_aiForHuman = false;
    engine::World::Reset();
    engine::Physics2D::Reset();
    engine::Prefs::Close(); // in memory
    LocalSettings::ResetForTests();
    RemoteSettings::ResetForTests();
    engine::RemoteConfigClient::ResetForTests();
}

// The game's settings on a fresh save in memory, with a lower victory amount so matches stay
// short; the runner starts with StartMatchRun.
void SetUpMatchRun(uint64_t seed) {
    ResetMatchRun();
    engine::RemoteConfigClient::Instance().SetSource("");
    InstallGameSettings();
    RegisterGameLayers();
    ArenaTemplates::RegisterAll();
    MetagameHooks::Installed().PrepareMatch = &MatchPreparer::Prepare;
    RegisterGameScenes();
    // Seeded anew for every run: without it, a second match would go on from where the first left
    // the generator, and its result could differ.
    engine::Random::Seed(seed);
    LocalSettings::instance();
    LocalSettings::Update(Keys::Game::quogsVictoryAmount, 40, LocalSettings::UpdateMode::OnlyUpdate);
}

PlayedMatch PlayMatchRun(uint64_t seed, const std::string& quog, bool showEnd) {
    SetUpMatchRun(seed);
    MatchRunner::Start({true, quog, std::nullopt, showEnd, std::nullopt});
    PlayedMatch played;
    testing::internal::CaptureStdout();
    // The cap is 36000 frames, ten minutes of game time at 1/60 s each. A match that reaches it
    // leaves line empty and quitFrame at -1, so a caller's search for "match result:" fails
    // instead of the test hanging.
    for (long frame = 1; frame <= 60 * 600; ++frame) {
        engine::World::Get().Frame(1.0f / 60.0f);
        // Checked before the quit, so a run that ends and quits in one frame records the same
        // number twice. The test on endFrame keeps the first frame in which the match was over.
        if (played.endFrame < 0 && GameManager::Instance() && GameManager::Instance()->gameHasEnded()) played.endFrame = frame;
        if (engine::Application::quitRequested()) {
            played.quitFrame = frame;
            played.sceneAtQuit = engine::SceneManager::ActiveSceneName();
            played.line = MatchRunner::ResultLine(frame);
            break;
        }
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // If no newline follows, the inner find gives npos and substr stops at the end of the text.
    if (const size_t at = out.find("match result:"); at != std::string::npos)
        played.printed = out.substr(at, out.find('\n', at) - at);
    // Comes after the scene name and the result line are taken, because it resets the world.
    ResetMatchRun();
    return played;
}

std::string PlayMatch(uint64_t seed, const std::string& quog = "") { return PlayMatchRun(seed, quog, false).line; }
} // namespace

TEST(MatchRunTest, SameSeedGivesTheSameResultLineHashIncluded) {
    const std::string first = PlayMatch(11);
    ASSERT_NE(first.find("match result: reason="), std::string::npos) << first;
    EXPECT_NE(first.find(" hash="), std::string::npos);
    EXPECT_EQ(PlayMatch(11), first);
}

TEST(MatchRunTest, TheCreatureTypeFlagPlaysThatType) {
    const std::string line = PlayMatch(5, "Blob");
    ASSERT_NE(line.find("match result: reason="), std::string::npos) << line;
    // PlayMatch has already reset the world and the save; MatchInfo still holds the players of the
    // last match.
    const auto human = MatchInfo::instance().GetHumanPlayerInfo();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->mmrInfo->quogRaceId, QuogRaceID::Blob);
}

TEST(MatchRunTest, AShownMatchQuitsOnlyAfterItsWinnerSequenceWithTheSameResult) {
    const PlayedMatch headless = PlayMatchRun(11, "", false);
    const PlayedMatch shown = PlayMatchRun(11, "", true);
    ASSERT_NE(headless.printed.find("match result: reason="), std::string::npos) << headless.printed;
    // Compares what the runs printed rather than line, which is built with the quit frame, and
    // that frame differs between the two.
    EXPECT_EQ(shown.printed, headless.printed) << "showing the end changes nothing of the result";
    EXPECT_EQ(headless.quitFrame, headless.endFrame) << "headless runs quit as soon as the result is known";
    ASSERT_GT(shown.endFrame, 0);
    EXPECT_EQ(shown.endFrame, headless.endFrame);
    // The winner sequence plays for a few seconds, then leaves the match for the next scene.
    EXPECT_GT(shown.quitFrame - shown.endFrame, 60);
    EXPECT_NE(shown.sceneAtQuit, GameplayScene::kName) << "the quit waited for the sequence, not for the limit";
}

// Ends a failed run too, so what it left behind cannot reach the next test.
class MatchRunSaveTest : public testing::Test {
protected:
    // Runs even after a fatal assertion leaves the test body, which has no reset of its own at its
    // end.
    void TearDown() override { ResetMatchRun(); }
};

// Steps the frames itself instead of calling PlayMatchRun, because it must write a selection
// before the start and look at the store after each frame.
TEST_F(MatchRunSaveTest, TheChosenWorldAndTypeArePlayedButNeverSaved) {
    SetUpMatchRun(5);
    ASSERT_GT(WorldSettings::GetWorldsCount(), 1);
    MetagameInfo* meta = MetagameInfo::Instance();
    meta->SetPlayerQuogSelected(QuogRaceID::Virus);
    meta->SetSelectedWorldIndex(0);
    // What a run killed at any frame would leave in the store.
    auto saved = [] {
        return std::pair{engine::Prefs::GetInt(PreferenceKeys::PlayerQuogSelected, -1),
                         engine::Prefs::GetInt(PreferenceKeys::SelectedWorldIndex, -1)};
    };
    const auto before = saved();
    // The type and world chosen below, Blob and 1, both differ from this pair, so a write of
    // either would show.
    ASSERT_EQ(before, std::pair(static_cast<int>(QuogRaceID::Virus), 0));

    MatchRunner::Start({true, "Blob", 1, false, std::nullopt});
    long changedAt = -1;
    long matchFrames = 0;
    bool choiceRead = true;
    testing::internal::CaptureStdout();
    for (long frame = 1; frame <= 60 * 600 && !engine::Application::quitRequested(); ++frame) {
        engine::World::Get().Frame(1.0f / 60.0f);
        // Keeps the first frame of a change; a later return to the old values does not hide it.
        if (changedAt < 0 && saved() != before) changedAt = frame;
        if (GameManager::Instance() && !GameManager::Instance()->gameHasEnded()) {
            ++matchFrames;
            choiceRead = choiceRead && meta->SelectedWorldIndex() == 1 && meta->PlayerQuogRace() == QuogRaceID::Blob;
        }
    }
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(engine::Application::quitRequested());
    EXPECT_NE(out.find("match result: reason="), std::string::npos) << out;
    EXPECT_EQ(changedAt, -1) << "the saved selection changed at frame " << changedAt;
    // choiceRead starts true, so without a single match frame it would pass with nothing tested.
    EXPECT_GT(matchFrames, 0);
    EXPECT_TRUE(choiceRead) << "the match reads the choice";

    const auto human = MatchInfo::instance().GetHumanPlayerInfo();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->mmrInfo->quogRaceId, QuogRaceID::Blob);
    // The credit went to the chosen world, and the player's own selection is back.
    const auto* chosen = meta->PlayerProgress().GetWorldProgress(1);
    const auto* own = meta->PlayerProgress().GetWorldProgress(0);
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(chosen->matchesPlayed, 1);
    EXPECT_EQ(own->matchesPlayed, 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(meta->SelectedWorldIndex(), 0);
    EXPECT_EQ(meta->PlayerQuogRace(), QuogRaceID::Virus);
}

/*
 * Plays whole matches without a display, in fixed frame steps, and checks the one-line result each
 * match reports. The shared helper wipes the process-wide state, installs loaders, layers and
 * scenes, seeds the random generator, starts the match and steps the world until a quit is
 * requested. That state is global, so the helper resets it both before and after a match, which
 * lets two matches in one process start alike.
 */
#include <gtest/gtest.h>

#include "battle/match/GameManager.h"
#include "battle/match/MatchInfo.h"
#include "core/boot/GameScenes.h"
#include "core/boot/MatchRun.h"
#include "core/settings/KeyTables.h"
#include "core/settings/LocalSettings.h"
#include "core/settings/RemoteSettings.h"
#include "core/settings/SettingsLoader.h"
#include "battle/match/ArenaTemplates.h"
#include "battle/match/GameLayers.h"
#include "battle/matchmaking/MatchPreparer.h"
#include "core/meta/MetagameHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdk/RemoteConfig.h"

using namespace Tarvik;

namespace {
// A whole match from a fresh save, as `quogs --headless --match --ai-all --seed N` plays it,
// with a lower victory amount so it stays short.
std::string PlayMatch(uint64_t seed, const std::string& quog = "") {
    engine::World::Reset();
    engine::Physics2D::Reset();
    engine::Prefs::Close();
    LocalSettings::ResetForTests();
    RemoteSettings::ResetForTests();
    engine::RemoteConfigClient::ResetForTests();
    engine::RemoteConfigClient::Instance().SetSource("");
    engine::Application::ClearQuit();
    InstallSettingsLoader();
    RegisterGameLayers();
    ArenaTemplates::RegisterAll();
    MetagameHooks::Installed().PrepareMatch = &MatchPreparer::Prepare;
    RegisterGameScenes();
    engine::Random::Seed(seed);
    LocalSettings::instance();
    // The line above makes the store load first, so loading cannot later overwrite the lowered
    // amount.
    LocalSettings::Update(Keys::Game::quogsVictoryAmount, 40, LocalSettings::UpdateMode::OnlyUpdate);

    MatchRunner::Start({true, quog, std::nullopt});
    std::string line;
    // 60 * 600 is 36000 frames of 1/60 s, ten simulated minutes. A match that has not asked to
    // quit by then leaves the line empty, and the tests' first find check then fails.
    for (long frame = 1; frame <= 60 * 600; ++frame) {
        engine::World::Get().Frame(1.0f / 60.0f);
        if (engine::Application::quitRequested()) {
            line = MatchRunner::ResultLine(frame);
            break;
        }
    }
    engine::Application::ClearQuit();
    GameManager::s_aiForHuman = false;
    engine::World::Reset();
    engine::Prefs::Close();
    LocalSettings::ResetForTests();
    RemoteSettings::ResetForTests();
    engine::RemoteConfigClient::ResetForTests();
    return line;
}
} // namespace

TEST(MatchRunTest, SameSeedGivesTheSameResultLineHashIncluded) {
    const std::string first = PlayMatch(11);
    // Checked before the comparison below, since two unfinished matches would both give an empty
    // line and compare equal.
    ASSERT_NE(first.find("match result: reason="), std::string::npos) << first;
    EXPECT_NE(first.find(" hash="), std::string::npos);
    EXPECT_EQ(PlayMatch(11), first);
}

TEST(MatchRunTest, TheCreatureTypeFlagPlaysThatType) {
    const std::string line = PlayMatch(5, "Blob");
    ASSERT_NE(line.find("match result: reason="), std::string::npos) << line;
    // The match info is read after PlayMatch has already reset the world and the settings, so this
    // relies on it outliving those resets.
    const auto human = MatchInfo::instance().GetHumanPlayerInfo();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->mmrInfo->quogRaceId, QuogRaceID::Blob);
}

// The end of a match on a real save, killed at each commit: the save is always either as
// before the match or as after it, and a trophy-road milestone is paid once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CrashMatrix.h"
#include "TableCases.h"
#include "battle/BattleTestSupport.h"
#include "core/economy/CurrencyManager.h"
#include "core/meta/MetagameInfo.h"
#include "core/progress/PlayerProgressManager.h"

namespace Tarvik::BattleTests {
namespace {

namespace fs = std::filesystem;
using Tests::SaveRows;

// LevelOne pays 5 hard currency at 75 trophies; a win from 60 crosses it, a second win does
// not reach the next milestone (100).
constexpr int kWorldIndex = 1;
constexpr int kStartTrophies = 60;
const std::string kPaidKey = PlayerProgressManager::m_paidMilestoneKey + std::to_string(kWorldIndex);
const std::string kHardEarnedKey = CurrencyManager::GetCurrencyTotalEarntKey(CurrencyType::Hard);
const std::string kStreakKey = MetagameInfo::m_winStreakSaveString;

// How the match ends: the side that reaches the victory amount, or a forfeit.
struct EndCase {
    const char* name;
    int scoringSide; // -1: the human forfeits
    // Hard currency the trophy road has paid after one match and after two.
    int hardAfterOne;
    int hardAfterTwo;
};
// Second of two still earns trophies: the first loss stops short of the milestone at 75, the
// second crosses it.
const EndCase kEndCases[] = {
    {"won across a milestone", 0, 5, 5},
    {"lost", 1, 0, 5},
    {"forfeited", -1, 0, 0},
};

class CreditCrashTest : public Tarvik::Tests::TableTest<BattleTest, EndCase> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        MatchMetagame::Install(nullptr); // the game's own credit
        std::string pattern = (fs::temp_directory_path() / "quogs-credit-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_save = m_dir / "prefs.sqlite";
    }
    void TearDown() override {
        engine::Prefs::Close();
        BattleTest::TearDown();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // A player past the tutorial on a win streak, with some trophies in the second world.
    void MakeSave() {
        const int made = Tests::RunInChild(m_save, 0, nullptr, [] {
            MetagameInfo* info = MetagameInfo::Instance();
            info->SetCurrentTutorialStage(1000);
            info->SetSelectedWorldIndex(kWorldIndex);
            info->SetWinStreak(3);
            info->PlayerProgress().SetCurrentWorldTrophies(kStartTrophies);
            info->PlayerProgress().SaveToPrefs();
        });
        ASSERT_GE(made, 0);
    }

    // One side a unit short of a lowered victory amount (or the forfeit flag raised): the
    // next frame ends the match.
    void SetUpEnding() {
        MetagameInfo::Instance();
        GameManager* match = StartQuietMatch();
        const int side = GetParam().scoringSide;
        if (side < 0) MatchInfo::instance().forfeitedGame = true;
        else Side(side)->SpawnNewQuog({side == 0 ? -15.f : 15.f, 3});
        match->LowerVictoryAmount(2);
    }

    // A match up to the frame it ends in, which then runs with the counter armed.
    int PlayMatch(int killAt) {
        return Tests::RunInChild(m_save, killAt, [this] { SetUpEnding(); }, [] {
            Frame();
            if (!GameManager::Instance() || !GameManager::Instance()->gameHasEnded()) _exit(251);
        });
    }

    // The save as a run that stops just before the last frame leaves it.
    SaveRows BeforeTheEnd() {
        EXPECT_GE(Tests::RunInChild(m_save, 0, [this] { SetUpEnding(); }, [] {}), 0);
        return Tests::ReadSave(m_save);
    }

    fs::path m_dir;
    fs::path m_save;
};

TEST_P(CreditCrashTest, AKillAtAnyCommitLeavesBeforeOrAfterAndAMilestonePaysOnce) {
    const EndCase& c = GetParam();
    MakeSave();
    const fs::path pristine = m_dir / "pristine.sqlite";
    fs::copy_file(m_save, pristine);
    const auto restore = [&] {
        for (const char* side : {"-wal", "-shm"}) fs::remove(m_save.string() + side);
        fs::copy_file(pristine, m_save, fs::copy_options::overwrite_existing);
    };
    const auto hardEarned = [](const SaveRows& rows) {
        return rows.count(kHardEarnedKey) ? std::stoi(rows.at(kHardEarnedKey)) : 0;
    };

    // The reference run: the states before, after one credit and after two.
    const SaveRows before = BeforeTheEnd();
    restore();
    const int commits = PlayMatch(0);
    ASSERT_GE(commits, 1) << "the end of a match saves something";
    const SaveRows afterOne = Tests::ReadSave(m_save);
    ASSERT_GE(PlayMatch(0), 1);
    const SaveRows afterTwo = Tests::ReadSave(m_save);
    ASSERT_NE(before, afterOne);
    ASSERT_NE(afterOne, afterTwo);
    EXPECT_EQ(commits, 1) << "one match, one commit";
    EXPECT_EQ(before.at(kStreakKey), "3");
    EXPECT_EQ(afterOne.at(kStreakKey), c.scoringSide == 0 ? "4" : "0");
    EXPECT_EQ(hardEarned(afterOne), hardEarned(before) + c.hardAfterOne);
    EXPECT_EQ(hardEarned(afterTwo), hardEarned(before) + c.hardAfterTwo);
    // The hard currency of the milestone at 75 is paid exactly when the marker has reached it.
    const auto paidOnce = [&](const SaveRows& rows) {
        return hardEarned(rows) - hardEarned(before) == (std::stoi(rows.at(kPaidKey)) >= 75 ? 5 : 0);
    };
    EXPECT_TRUE(paidOnce(afterOne));
    EXPECT_TRUE(paidOnce(afterTwo));

    for (int killAt = 1; killAt <= commits; ++killAt) {
        SCOPED_TRACE("killed at commit " + std::to_string(killAt) + " of " + std::to_string(commits));
        restore();
        ASSERT_EQ(PlayMatch(killAt), Tests::kKilled);
        const SaveRows reopened = Tests::ReopenSave(m_save);
        const bool wasBefore = reopened == before;
        EXPECT_TRUE(wasBefore || reopened == afterOne) << "a mix of before and after";

        // The player plays the match again after the restart.
        ASSERT_GE(PlayMatch(0), 1);
        const SaveRows again = Tests::ReadSave(m_save);
        EXPECT_EQ(again, wasBefore ? afterOne : afterTwo);
        EXPECT_TRUE(paidOnce(reopened)) << "a milestone paid without its marker, or marked without its payout";
        EXPECT_TRUE(paidOnce(again)) << "a milestone paid twice";
    }
}

INSTANTIATE_TEST_SUITE_P(, CreditCrashTest, ::testing::ValuesIn(kEndCases), Tarvik::Tests::CaseName{});

} // namespace
} // namespace Tarvik::BattleTests

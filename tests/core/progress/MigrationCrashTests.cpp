// The save migration on a real file, killed at each commit: the old tag stays with the old
// progress, or the new tag with the reset one, and the next start finishes the migration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CrashMatrix.h"
#include "TableCases.h"
#include "core/progress/PreferenceKeys.h"
#include "core/progress/ProgressFixture.h"

namespace Tarvik::ProgressTests {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using Tests::SaveRows;

// The keys the migration moves together.
SaveRows MigrationKeys(const SaveRows& rows) {
    // Only these keys are compared, so other values that a start writes cannot disturb the result.
    // rfind(..., 0) == 0 is a prefix test, which keeps the markers whatever world index follows
    // the name.
    SaveRows kept;
    for (const auto& [key, value] : rows)
        if (key == PreferenceKeys::PlayerPrefsVersion || key == PreferenceKeys::PlayerProgressData ||
            key.rfind(PlayerProgressManager::m_paidMilestoneKey, 0) == 0 ||
            key.rfind(PlayerProgressManager::m_worldCompletedKey, 0) == 0)
            kept[key] = value;
    return kept;
}

class MigrationCrashTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "quogs-migration-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so `pattern` holds the real directory
        // name after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_save = m_dir / "prefs.sqlite";
    }
    void TearDown() override {
        // The database is closed before its directory is removed; the error_code form of
        // remove_all keeps a failed cleanup from throwing.
        Prefs::Close();
        ProgressTest::TearDown();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The start of the game: the meta-game object loads (and migrates) the progress.
    int Start(int killAt) {
        // Runs in a child process, so a kill leaves the test itself alive and no meta-game object
        // stays behind in it. killAt counts commits from 1, and 0 means no kill; the result is
        // then the number of commits.
        return Tests::RunInChild(m_save, killAt, nullptr, [] { MetagameInfo::Instance(); });
    }

    fs::path m_dir;
    fs::path m_save;
};

struct OldSave {
    const char* name;
    const char* version;
};
const OldSave kOldSaves[] = {{"release 1.2", "1.2sl"}, {"release 1.1", "sl2"}};

class MigrationCrashCases : public Tarvik::Tests::TableTest<MigrationCrashTest, OldSave> {};

TEST_P(MigrationCrashCases, AKillAtAnyCommitLeavesTheOldSaveOrTheMigratedOne) {
    const std::string record =
        R"({"worldProgressEntries":[{"worldIndex":0,"trophiesWon":30,"worldId":1,"matchesPlayed":9,"matchesUntilUnlocking":0},)"
        R"({"worldIndex":1,"trophiesWon":55,"worldId":2,"matchesPlayed":4,"matchesUntilUnlocking":9}],)"
        R"("quogProgressEntries":[{"quogRaceId":13,"quogLevel":0},{"quogRaceId":2,"quogLevel":1}]})";
    const std::string version = GetParam().version;
    ASSERT_GE(Tests::RunInChild(m_save, 0, nullptr, [&] {
        Prefs::SetString(PreferenceKeys::PlayerProgressData, record);
        Prefs::SetString(PreferenceKeys::PlayerPrefsVersion, version);
        Prefs::SetInt("player_progress_paid_milestone_1", 40);
        Prefs::SetInt("player_progress_world_completed_0", 1);
    }), 0);
    const fs::path pristine = m_dir / "pristine.sqlite";
    fs::copy_file(m_save, pristine);
    const auto restore = [&] {
        // SQLite could apply the side files of a killed run to the restored database, so both go
        // before the copy.
        for (const char* side : {"-wal", "-shm"}) fs::remove(m_save.string() + side);
        fs::copy_file(pristine, m_save, fs::copy_options::overwrite_existing);
    };

    const SaveRows before = MigrationKeys(Tests::ReadSave(m_save));
    // This undisturbed start supplies both the number of commits to try and the state that the
    // interrupted saves have to reach in the end.
    const int commits = Start(0);
    ASSERT_GE(commits, 1);
    const SaveRows after = MigrationKeys(Tests::ReadSave(m_save));
    ASSERT_EQ(after.at(PreferenceKeys::PlayerPrefsVersion), "1.3sl");
    ASSERT_EQ(after.count("player_progress_paid_milestone_1"), 0u) << "the markers go with the old trophies";
    ASSERT_NE(after.at(PreferenceKeys::PlayerProgressData).find("\"trophiesWon\":0"), std::string::npos);
    ASSERT_EQ(after.at(PreferenceKeys::PlayerProgressData).find("\"trophiesWon\":55"), std::string::npos);

    // One past the last commit is the run that is not killed.
    for (int killAt = 1; killAt <= commits; ++killAt) {
        SCOPED_TRACE("killed at commit " + std::to_string(killAt) + " of " + std::to_string(commits));
        restore();
        ASSERT_EQ(Start(killAt), Tests::kKilled);
        const SaveRows reopened = MigrationKeys(Tests::ReopenSave(m_save));
        // Whole maps are compared, so a mixture, such as the new tag beside the old trophies or a
        // reset record beside an old paid marker, equals neither side.
        EXPECT_TRUE(reopened == before || reopened == after) << "the tag and the progress disagree";
        ASSERT_GE(Start(0), 0);
        // Covers both outcomes: an old save is migrated now, and one already migrated must not be
        // changed again.
        EXPECT_EQ(MigrationKeys(Tests::ReadSave(m_save)), after) << "the next start finishes the migration";
    }
}

INSTANTIATE_TEST_SUITE_P(, MigrationCrashCases, ::testing::ValuesIn(kOldSaves), Tarvik::Tests::CaseName{});

} // namespace
} // namespace Tarvik::ProgressTests

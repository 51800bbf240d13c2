// Several keys in one commit: what reads see inside, what the file holds, rollback on an
// exception, nesting, other threads, and a kill in the middle.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "CrashMatrix.h"
#include "TableCases.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

using Tarvik::Tests::ReadSave;

using Rows = std::map<std::string, std::string>;

// Fixture giving each test an empty temporary directory and a closed store. The store is reached
// through static calls, so its state would otherwise carry over from one test to the next.
class PrefsTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, which afterwards
        // holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "quogs-txn-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = m_dir / "prefs.sqlite";
        Prefs::SetCommitHookForTests([this] { ++commits; });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture does, and before
        // Close.
        Prefs::SetCommitHookForTests(nullptr);
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The keys every case starts from: a=1, b="two", c=3.5.
    void Seed(bool withFile) {
        // Without a file the store is left closed and the same values live in memory only.
        if (withFile) {
            ASSERT_TRUE(Prefs::Open(m_path));
        }
        Prefs::SetInt("a", 1);
        Prefs::SetString("b", "two");
        Prefs::SetFloat("c", 3.5f);
        // Drops whatever the seeding itself counted, so the tests compare against their own
        // commits only.
        commits = 0;
    }

    // The store as reads see it, over the keys the cases use.
    static Rows Visible() {
        Rows rows;
        for (const char* key : {"a", "b", "c", "d"})
            if (Prefs::HasKey(key))
                rows[key] = Prefs::GetString(key, "") + "|" + std::to_string(Prefs::GetInt(key, -999)) + "|" +
                            std::to_string(Prefs::GetFloat(key, -999.f));
        return rows;
    }

    fs::path m_dir;
    fs::path m_path;
    // Atomic because the hook may run on whichever thread commits.
    std::atomic<int> commits{0};
};

// ---- what a transaction does ----

struct ChangeCase {
    const char* name;
    std::function<void()> change;
    // Values are compared as text, so the float 3.5 is expected as "3.5".
    Rows after; // the file afterwards, when the change commits
};

// What ReadSave returns after Seed(true); the two must be changed together.
const Rows kSeeded = {{"a", "1"}, {"b", "two"}, {"c", "3.5"}};

const ChangeCase kChangeCases[] = {
    {"sets", [] { Prefs::SetInt("a", 5); Prefs::SetString("d", "new"); }, {{"a", "5"}, {"b", "two"}, {"c", "3.5"}, {"d", "new"}}},
    {"deletes", [] { Prefs::DeleteKey("b"); Prefs::DeleteKey("never there"); }, {{"a", "1"}, {"c", "3.5"}}},
    {"kind change", [] { Prefs::SetString("a", "text"); }, {{"a", "text"}, {"b", "two"}, {"c", "3.5"}}},
    {"set then delete", [] { Prefs::SetInt("d", 4); Prefs::DeleteKey("d"); Prefs::SetInt("a", 2); }, {{"a", "2"}, {"b", "two"}, {"c", "3.5"}}},
    {"delete all then set", [] { Prefs::DeleteAll(); Prefs::SetInt("d", 9); }, {{"d", "9"}}},
    {"nested", [] {
         Prefs::SetInt("a", 7);
         // Ends when the lambda returns, while the test's own transaction is still open. Its
         // changes must therefore join the outer one: still one commit, and still undone if the
         // outer one is dropped later.
         Prefs::Transaction inner;
         Prefs::SetInt("d", 8);
         Prefs::DeleteKey("c");
     }, {{"a", "7"}, {"b", "two"}, {"d", "8"}}},
};

class PrefsTransactionChangeTest : public Tarvik::Tests::TableTest<PrefsTransactionTest, ChangeCase> {};

TEST_P(PrefsTransactionChangeTest, ReadsSeeItAtOnceAndTheFileGetsItInOneCommitAtTheEnd) {
    const ChangeCase& c = GetParam();
    Seed(true);
    Rows inside;
    {
        Prefs::Transaction transaction;
        c.change();
        // Taken while the transaction is open, then compared after the commit and after a reopen,
        // so all three views must agree.
        inside = Visible();
        EXPECT_EQ(ReadSave(m_path), kSeeded) << "nothing reaches the file before the end";
        EXPECT_EQ(commits, 0);
    }
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(ReadSave(m_path), c.after);
    EXPECT_EQ(Visible(), inside) << "the end changes nothing that reads see";
    // Closing and reopening makes the last comparison depend on what the file holds, including the
    // kind of each value.
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Visible(), inside) << "reopened";
}

TEST_P(PrefsTransactionChangeTest, AnExceptionPutsEveryValueBackAndWritesNothing) {
    const ChangeCase& c = GetParam();
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "with a file" : "in memory");
        // Detaches the file of the first pass; otherwise the in-memory pass would still be writing
        // to it.
        Prefs::Close();
        Seed(withFile);
        const Rows before = Visible();
        try {
            Prefs::Transaction transaction;
            c.change();
            // Thrown after the change is complete, so the transaction's destructor runs during
            // unwinding and has to roll back instead of committing.
            throw std::runtime_error("dropped");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Visible(), before);
        EXPECT_EQ(commits, 0);
        if (withFile) {
            EXPECT_EQ(ReadSave(m_path), kSeeded);
        }
        // The store takes plain writes again afterwards.
        Prefs::SetInt("a", 11);
        EXPECT_EQ(Prefs::GetInt("a"), 11);
        if (withFile) {
            EXPECT_EQ(ReadSave(m_path).at("a"), "11");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, PrefsTransactionChangeTest, ::testing::ValuesIn(kChangeCases), Tarvik::Tests::CaseName{});

TEST_F(PrefsTransactionTest, AnInnerOneDroppedByAnExceptionUndoesOnlyItsOwnChanges) {
    Seed(true);
    {
        Prefs::Transaction outer;
        Prefs::SetInt("a", 2);
        try {
            Prefs::Transaction inner;
            Prefs::SetInt("a", 3);
            Prefs::SetInt("d", 4);
            // Also removes the outer a=2 and the seeded b. The rollback must return to the state
            // at the start of inner, where a is 2, not to the seeded a=1.
            Prefs::DeleteAll();
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Prefs::GetInt("a"), 2);
        EXPECT_FALSE(Prefs::HasKey("d"));
        EXPECT_EQ(Prefs::GetString("b"), "two");
        // The outer transaction must still accept writes after the inner one was dropped, and
        // commit them together with a=2.
        Prefs::SetInt("c", 6);
    }
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(ReadSave(m_path), (Rows{{"a", "2"}, {"b", "two"}, {"c", "6"}}));
}

// ---- other threads ----

TEST_F(PrefsTransactionTest, OtherThreadsWriteThroughAndTheirLaterWriteWins) {
    Seed(true);
    {
        Prefs::Transaction transaction;
        Prefs::SetInt("a", 2);
        Prefs::SetInt("d", 4);
        std::thread other([] {
            Prefs::SetString("elsewhere", "x");
            // Written after the transaction's own d=4, so 40 must win both in reads and in the
            // file, during the transaction and after it.
            Prefs::SetInt("d", 40);
        });
        other.join();
        EXPECT_EQ(ReadSave(m_path).count("elsewhere"), 1u) << "another thread's write commits at once";
        EXPECT_EQ(ReadSave(m_path).at("d"), "40");
        EXPECT_EQ(ReadSave(m_path).at("a"), "1");
        EXPECT_EQ(Prefs::GetInt("d"), 40);
    }
    const Rows file = ReadSave(m_path);
    EXPECT_EQ(file.at("a"), "2");
    EXPECT_EQ(file.at("d"), "40") << "the transaction does not overwrite the later write";

    // A rolled-back transaction leaves another thread's later write alone too.
    try {
        Prefs::Transaction transaction;
        Prefs::SetInt("a", 3);
        // The rollback would normally put a back to 2, its value before this transaction, but the
        // 30 is newer and has to stay.
        std::thread([] { Prefs::SetInt("a", 30); }).join();
        throw std::runtime_error("dropped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Prefs::GetInt("a"), 30);
    EXPECT_EQ(ReadSave(m_path).at("a"), "30");
}

TEST_F(PrefsTransactionTest, ATransactionOnAnotherThreadWaitsForTheOpenOne) {
    Seed(true);
    std::atomic<bool> otherStarted{false};
    std::atomic<bool> mainEnded{false};
    std::atomic<bool> otherSawEnd{false};
    // Declared outside the block because it can only be joined once the transaction has ended;
    // joining inside would deadlock, each side waiting for the other.
    std::thread other;
    {
        Prefs::Transaction transaction;
        Prefs::SetInt("a", 2);
        other = std::thread([&] {
            // Set before the transaction is constructed, since that constructor is expected to
            // block.
            otherStarted = true;
            Prefs::Transaction theirs;
            otherSawEnd = mainEnded.load();
            Prefs::SetInt("a", Prefs::GetInt("a") + 10);
        });
        while (!otherStarted) std::this_thread::yield();
        // The flag only shows that the thread is running. The pause gives it time to reach its
        // constructor, so one that failed to wait would be likely to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Prefs::SetInt("b", 0);
        // Set while the transaction is still open, so a thread that waited properly is sure to
        // read true.
        mainEnded = true;
    }
    other.join();
    EXPECT_TRUE(otherSawEnd) << "the second transaction began only after the first had ended";
    // 2 from the first transaction plus 10; starting from the seeded 1 would give 11.
    EXPECT_EQ(ReadSave(m_path).at("a"), "12");
    EXPECT_EQ(commits, 2);
}

// ---- a kill ----

enum class KillAt { BetweenSets, AtTheCommit, Never };

struct KillCase {
    const char* name;
    KillAt at;
};
const KillCase kKillCases[] = {{"between the sets", KillAt::BetweenSets}, {"at the commit", KillAt::AtTheCommit}, {"never", KillAt::Never}};

class PrefsTransactionKillTest : public Tarvik::Tests::TableTest<PrefsTransactionTest, KillCase> {};

TEST_P(PrefsTransactionKillTest, AKilledTransactionLeavesNoneOfItsKeys) {
    const KillCase& c = GetParam();
    Seed(true);
    // An SQLite connection must not be carried across a fork, so the child opens its own.
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through exit codes and leaves with _exit, so it never returns into the
        // test runner or runs the parent's exit handlers.
        if (!Prefs::Open(m_path)) _exit(3);
        // Replaces the counting hook in the child only. SIGKILL cannot be caught, so no destructor
        // gets to finish or undo the work.
        if (c.at == KillAt::AtTheCommit) Prefs::SetCommitHookForTests([] { raise(SIGKILL); });
        {
            Prefs::Transaction transaction;
            Prefs::SetInt("a", 100);
            Prefs::DeleteKey("b");
            if (c.at == KillAt::BetweenSets) raise(SIGKILL);
            Prefs::SetString("d", "paid");
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.at == KillAt::Never) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        EXPECT_EQ(ReadSave(m_path), (Rows{{"a", "100"}, {"c", "3.5"}, {"d", "paid"}}));
    } else {
        // Confirms the kill really happened. A child that failed to open the store would exit with
        // 3 and also leave the seeded values, which would otherwise look like a pass.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_TRUE(Prefs::Open(m_path));
        EXPECT_EQ(Prefs::GetInt("a"), 1);
        EXPECT_EQ(Prefs::GetString("b"), "two");
        EXPECT_FALSE(Prefs::HasKey("d"));
        Prefs::Close();
        EXPECT_EQ(ReadSave(m_path), kSeeded);
    }
}

INSTANTIATE_TEST_SUITE_P(, PrefsTransactionKillTest, ::testing::ValuesIn(kKillCases), Tarvik::Tests::CaseName{});

} // namespace

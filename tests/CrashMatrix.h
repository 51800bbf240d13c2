#pragma once
// A crash matrix: a child process runs a step of the game on a save file and is killed
// (SIGKILL) just before its Nth commit reaches the file; the parent then looks at the save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"

namespace Tarvik::Tests {

// Every row of the save as key -> value text, read by a connection of our own.
using SaveRows = std::map<std::string, std::string>;

inline SaveRows ReadSave(const std::filesystem::path& path) {
    SaveRows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                rows[key ? key : ""] = value ? value : "";
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

constexpr int kKilled = -1;

// Forks a child that opens the save, runs `prepare`, then `step` with the commit counter
// armed: at commit `killAt` (from 1; 0 never) it kills itself. Returns kKilled, or the number
// of commits `step` made. The parent's store is closed first, so the child owns the file.
inline int RunInChild(const std::filesystem::path& save, int killAt, const std::function<void()>& prepare,
                      const std::function<void()>& step) {
    engine::Prefs::Close();
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return -2;
    }
    if (child == 0) {
        if (!engine::Prefs::Open(save)) _exit(250);
        if (prepare) prepare();
        static int commits = 0;
        static int killAtCommit = 0;
        commits = 0;
        killAtCommit = killAt;
        engine::Prefs::SetCommitHookForTests([] {
            if (++commits == killAtCommit) raise(SIGKILL);
        });
        step();
        engine::Prefs::SetCommitHookForTests(nullptr);
        engine::Prefs::Close();
        _exit(commits < 250 ? commits : 249);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "waitpid failed";
        return -2;
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return kKilled;
    if (WIFEXITED(status) && WEXITSTATUS(status) < 250) return WEXITSTATUS(status);
    ADD_FAILURE() << "child ended with status " << status;
    return -2;
}

// What a reopened save shows after a kill: SQLite recovers the file; the store reads it.
inline SaveRows ReopenSave(const std::filesystem::path& save) {
    engine::Prefs::Close();
    EXPECT_TRUE(engine::Prefs::Open(save));
    engine::Prefs::Close();
    return ReadSave(save);
}

} // namespace Tarvik::Tests

#pragma once
// The process-wide key-value preference store.
//
// Keys are text; a key holds exactly one value of one kind: a 32-bit integer, a 32-bit
// float or UTF-8 text. Setting a key with another kind replaces both kind and value.
// Reading a key through the wrong kind returns the caller's default, exactly as if the
// key were absent; values are never converted between kinds.
//
// Until Open() (and again after Close()), the store lives in memory only and
// starts empty, so code under test can use it without touching a file.
//
// Once open, every set and delete outside a Transaction is committed to the SQLite file
// before the call returns (write-ahead log, synced), so a process killed at any point keeps every
// value already set and leaves a valid file. Reads are served from an in-memory copy
// loaded at Open.
//
// Only a file SQLite finds damaged (malformed, not a database, failing its quick check)
// or one that is not a preference store is renamed to "<path>.corrupt-<UTC time>", with
// one error line naming both paths, and a fresh store is started at the original path.
// A file that merely cannot be written now (a full disk, a read-only file or folder, a
// lock held by another program, an I/O error, a path that cannot be opened) is left as
// it is: one error line says why, the store runs from memory, filled from the file
// when it can still be read, and changes wait there. Each later set or delete (without
// waiting for a lock held elsewhere), Save() and Close() try the file again; when it
// takes writes, it is read anew and the waiting changes are written over it in one
// transaction, in the order they were made, and memory becomes the file plus those
// changes. A file found empty then is given all that memory holds. Changes still
// waiting at Close() are reported as lost.
//
// A Transaction groups sets and deletes into one commit, for values that only make sense
// together (a reward and the marker that it was paid).
//
// All calls are safe from any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Opens or creates the store file, creating missing parent folders. Whatever was
    // held in memory before is dropped: the file is the source of truth. Returns false
    // (with an error line) when the file cannot be written now; the store then runs from
    // memory and retries the file, or stays in memory for good when the path is empty.
    static bool Open(const std::filesystem::path& path);
    // Tries once more to write changes still waiting, closes the file; the store becomes
    // an empty in-memory one again.
    static void Close();
    // The store's file, also while it cannot be written; empty for a store in memory only.
    static std::filesystem::path Path();

    static bool HasKey(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, std::int32_t value);
    // NaN cannot be stored (SQLite would keep it as NULL): it is refused with a warning
    // and the key keeps its previous value.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // While the file cannot be written, tries the waiting changes again (waiting for a
    // lock held elsewhere as a write does). Otherwise every write is already committed and
    // this only folds the write-ahead log back into the main file; cheap, and never needed
    // for safety.
    static void Save();

    // While one is alive on a thread, that thread's sets and deletes change the in-memory copy
    // at once (reads see them) and reach the file together, as one SQLite commit, when the
    // outermost one ends; a kill before then leaves none of them. One created inside another
    // on the same thread joins it. One ended by an exception puts the values it changed back
    // as they were when it began, and writes nothing.
    //
    // Other threads go on reading and writing meanwhile; their writes commit at once, and a
    // key they write leaves the transaction (the later write wins, in memory and in the file).
    // A transaction begun on another thread waits until this one has ended. Without a file
    // only the in-memory part applies.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        int m_uncaughtAtStart;
    };

    // Tests only: called just before each commit reaches the file (a crash test kills the
    // process there). Null removes it.
    static void SetCommitHookForTests(std::function<void()> hook);
};

} // namespace engine

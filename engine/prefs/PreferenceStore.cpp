#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
namespace {

using Value = std::variant<std::int32_t, float, std::string>;

// Marks our files in the header so a database of some other program is never taken for ours.
constexpr std::int32_t kApplicationId = 0x51756F67;
constexpr std::int32_t kSchemaVersion = 1;
// Another copy of the game may hold the write lock for a moment; wait rather than fail.
constexpr int kBusyTimeoutMs = 2000;

// The value column has no declared type, so SQLite keeps each value's own storage class:
// that class is the value's kind.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// One level of an open transaction: each key it changed, with the value it had when the level
// began (none: the key was absent), and whether it deleted every key.
struct TransactionLevel {
    std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> before;
    bool deletedAll = false;
};

// A null pointer would bind SQL NULL, not an empty text.
const char* TextData(std::string_view text) { return text.data() ? text.data() : ""; }

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Bit equality, so -0.f replaces 0.f and the same NaN-free value is not written twice.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept
        : m_statement(std::exchange(other.m_statement, nullptr)), m_rc(other.m_rc) {}
    Statement& operator=(Statement&& other) noexcept {
        std::swap(m_statement, other.m_statement);
        std::swap(m_rc, other.m_rc);
        return *this;
    }

    bool Ok() const { return m_rc == SQLITE_OK && m_statement; }
    int PrepareResult() const { return m_rc; }
    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_rc = SQLITE_MISUSE;
};

// Why a file could not be used. Only a file SQLite finds damaged, or one that is not our
// store, goes aside; a full disk, a read-only file or folder, a lock held elsewhere or an
// I/O error say nothing against the file, which is kept for a later retry.
struct OpenFailure {
    bool damaged = false;
    std::string reason;
};

// SQLite's message, with the likely cause where the message alone does not tell it
// ("disk I/O error" for a full disk, "readonly database" for a writable file whose
// folder is read-only).
std::string Reason(sqlite3* db, int rc) {
    if (!db) return sqlite3_errstr(rc);
    std::string reason = sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db);
    const int systemError = sqlite3_system_errno(db);
    if (code == SQLITE_READONLY_CANTINIT || code == SQLITE_READONLY_DIRECTORY)
        reason += " (the files beside it cannot be made: is its folder read-only?)";
    else if (systemError != 0)
        reason += " (" + std::generic_category().message(systemError) + ")";
    return reason;
}

OpenFailure Failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    OpenFailure failure;
    failure.damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    failure.reason = Reason(db, rc);
    return failure;
}

// One change the file has still to take.
struct Change {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind = Kind::Set;
    std::string key;
    Value value;
};

struct Store {
    std::mutex mutex;
    ValueMap values;
    std::filesystem::path path;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    // The open transaction, outermost first; empty when none is open.
    std::vector<TransactionLevel> levels;
    std::thread::id transactionThread;
    std::condition_variable transactionEnded;
    std::function<void()> commitHook;
    // Changes made while the file could not be written, oldest first; only while db is null.
    std::vector<Change> pending;

    ~Store() { CloseFile(); }

    // Drops the connection but keeps the path, so writes are retried on it.
    void CloseConnection() {
        upsert = Statement();
        erase = Statement();
        eraseAll = Statement();
        if (db) sqlite3_close(db); // the last connection folds the write-ahead log in
        db = nullptr;
    }

    void CloseFile() {
        CloseConnection();
        // A transaction open across a close has nothing left to write or to put back.
        for (TransactionLevel& level : levels) level = {};
        pending.clear();
        path.clear();
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Exec(sqlite3* db, const char* sql, OpenFailure& failure) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = Failure(db, rc);
    return false;
}

bool ReadInt(sqlite3* db, const char* sql, std::int64_t& out, OpenFailure& failure) {
    Statement statement(db, sql);
    if (!statement.Ok()) {
        failure = Failure(db, statement.PrepareResult());
        return false;
    }
    const int rc = sqlite3_step(statement.Get());
    if (rc != SQLITE_ROW) {
        failure = Failure(db, rc);
        if (rc == SQLITE_DONE) failure.reason = std::string(sql) + " gave no result";
        return false;
    }
    out = sqlite3_column_int64(statement.Get(), 0);
    return true;
}

// quick_check reads every page, so damage that the header hides still shows up here.
bool PassesQuickCheck(sqlite3* db, OpenFailure& failure) {
    Statement statement(db, "PRAGMA quick_check;");
    if (!statement.Ok()) {
        failure = Failure(db, statement.PrepareResult());
        return false;
    }
    int rc = sqlite3_step(statement.Get());
    if (rc != SQLITE_ROW) {
        failure = Failure(db, rc);
        return false;
    }
    std::string first = ColumnText(statement.Get(), 0);
    if (first != "ok") {
        // Its report spans lines; the log line must not.
        for (char& c : first)
            if (c == '\n' || c == '\r') c = ' ';
        failure.damaged = true;
        failure.reason = "integrity check failed: " + first;
        return false;
    }
    while ((rc = sqlite3_step(statement.Get())) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        failure = Failure(db, rc);
        return false;
    }
    return true;
}

bool HasOurSchema(sqlite3* db, OpenFailure& failure) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    if (!ReadInt(db, "PRAGMA application_id;", applicationId, failure)) return false;
    if (!ReadInt(db, "PRAGMA user_version;", version, failure)) return false;
    if (applicationId != kApplicationId || version != kSchemaVersion) {
        failure.damaged = true;
        failure.reason = "not a preference store (application id " + std::to_string(applicationId) +
                         ", schema version " + std::to_string(version) + ")";
        return false;
    }
    Statement columns(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid;");
    if (!columns.Ok()) {
        failure = Failure(db, columns.PrepareResult());
        return false;
    }
    std::string layout;
    int rc;
    while ((rc = sqlite3_step(columns.Get())) == SQLITE_ROW) {
        if (!layout.empty()) layout += ", ";
        layout += ColumnText(columns.Get(), 0);
        if (sqlite3_column_int(columns.Get(), 1) != 0) layout += " (primary key)";
    }
    if (rc != SQLITE_DONE) {
        failure = Failure(db, rc);
        return false;
    }
    if (layout != "key (primary key), value") {
        failure.damaged = true;
        failure.reason = "unexpected layout of table prefs: " + (layout.empty() ? std::string("missing") : layout);
        return false;
    }
    return true;
}

// One stored row into the mirror. A row of the right table but a value we never write
// (someone edited the file) is skipped with a warning and left in the file untouched.
void LoadRow(sqlite3_stmt* row, const std::filesystem::path& path, ValueMap& values) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        Log::Warning("Prefs: ignoring a stored key that is not text in \"" + path.string() + "\"");
        return;
    }
    std::string key = ColumnText(row, 0);
    const auto skip = [&](const char* why) {
        Log::Warning("Prefs: ignoring stored key \"" + key + "\" in \"" + path.string() + "\": " + why);
    };
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_column_int64(row, 1);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return skip("integer out of 32-bit range");
        values.insert_or_assign(std::move(key), Value(static_cast<std::int32_t>(v)));
        return;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(row, 1);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return skip("float out of 32-bit range");
        values.insert_or_assign(std::move(key), Value(static_cast<float>(v)));
        return;
    }
    case SQLITE_TEXT:
        values.insert_or_assign(std::move(key), Value(ColumnText(row, 1)));
        return;
    default:
        return skip("value is neither an integer, a float nor text");
    }
}

// Checks a file before anything in it is changed: every page, and that it is our store
// (an empty file counts as one). objects is the number of entries in its schema.
bool CheckStore(sqlite3* db, std::int64_t& objects, OpenFailure& failure) {
    if (!PassesQuickCheck(db, failure)) return false;
    if (!ReadInt(db, "SELECT count(*) FROM sqlite_schema;", objects, failure)) return false;
    return objects == 0 || HasOurSchema(db, failure);
}

bool LoadRows(sqlite3* db, const std::filesystem::path& path, ValueMap& values, OpenFailure& failure) {
    Statement rows(db, "SELECT key, value FROM prefs;");
    if (!rows.Ok()) {
        failure = Failure(db, rows.PrepareResult());
        return false;
    }
    int step;
    while ((step = sqlite3_step(rows.Get())) == SQLITE_ROW) LoadRow(rows.Get(), path, values);
    if (step != SQLITE_DONE) {
        failure = Failure(db, step);
        return false;
    }
    return true;
}

// Opens the file for writing, checks it, creates the schema in an empty one and reads
// every value. On success the caller owns *outDb.
bool OpenAndLoad(const std::filesystem::path& path, sqlite3** outDb, ValueMap& values, OpenFailure& failure,
                 int busyTimeoutMs) {
    *outDb = nullptr;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        failure = Failure(db, rc);
        sqlite3_close(db);
        return false;
    }
    const auto fail = [&] {
        values.clear();
        sqlite3_close(db);
        return false;
    };
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite quietly opens a file it may not write for reading only; every set would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        failure.reason = "the file is read-only";
        return fail();
    }

    // Check before changing anything, so a file that is not ours is left as it was found;
    // without this, closing a rejected file would delete the write-ahead log found beside it.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    std::int64_t objects = 0;
    if (!CheckStore(db, objects, failure)) return fail();
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);

    // WAL with full sync: each autocommitted write is on disk when the call returns, and
    // a torn write is rolled back on the next open. Should WAL be unavailable the rollback
    // journal keeps the same guarantees.
    if (!Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", failure)) return fail();

    if (objects == 0) {
        const std::string create = std::string("BEGIN; ") + kCreateSchema +
                                   " PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;";
        if (!Exec(db, create.c_str(), failure)) return fail();
    }
    if (!LoadRows(db, path, values, failure)) return fail();
    *outDb = db;
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& path) {
    const std::filesystem::path base = WithSuffix(path, ".corrupt-" + UtcStamp());
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

// The write-ahead log and journal travel with the bad file: left behind, they could be
// replayed into the fresh store.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : kSideFiles) {
        const std::filesystem::path side = WithSuffix(path, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, WithSuffix(aside, suffix), ec);
        if (ec) std::filesystem::remove(side, ec);
        if (ec) {
            error = "could not move \"" + side.string() + "\": " + ec.message();
            return false;
        }
    }
    return true;
}

bool PrepareWrites(Store& store) {
    store.upsert = Statement(store.db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value;");
    store.erase = Statement(store.db, "DELETE FROM prefs WHERE key = ?1;");
    store.eraseAll = Statement(store.db, "DELETE FROM prefs;");
    sqlite3_commit_hook(
        store.db,
        [](void* data) {
            // Runs inside a write, with the store's lock held.
            const auto* hook = static_cast<const std::function<void()>*>(data);
            if (*hook) (*hook)();
            return 0;
        },
        &store.commitHook);
    return store.upsert.Ok() && store.erase.Ok() && store.eraseAll.Ok();
}

// Names the main file alone for SQLite: no locks, no shared memory, the write-ahead log
// not read. Empty when the path cannot be made absolute.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec) return {};
    std::string uri = "file://";
    for (const unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

// Reads what a file that cannot be written still holds, so the player's progress shows.
// Nothing here writes. The main file is read alone, which needs no lock and no shared
// memory (a read-only folder, a full disk, a lock held elsewhere), unless a write-ahead
// log lies beside it with the latest changes: the usual read comes first then. Without
// that log the usual read is not tried at all, as it would leave files beside a
// read-only store that keep it read-only once its own mode is mended.
void LoadForReading(const std::filesystem::path& path, ValueMap& values) {
    std::error_code ec;
    const bool hasLog = std::filesystem::exists(WithSuffix(path, "-wal"), ec);
    const std::pair<std::string, int> attempts[] = {
        {hasLog ? path.string() : std::string(), SQLITE_OPEN_READONLY},
        {ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        if (name.empty()) continue;
        sqlite3* db = nullptr;
        bool read = false;
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
            int persistWal = 1;
            sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
            std::int64_t objects = 0;
            OpenFailure failure;
            read = CheckStore(db, objects, failure) && (objects == 0 || LoadRows(db, path, values, failure));
        }
        sqlite3_close(db);
        if (read) return;
        values.clear();
    }
}

// Opens the store's file for writing and reads it into values; a damaged file is moved
// aside for a fresh store. Returns false, with the reason, when the file cannot be used
// now: it is then left as it was found.
bool Attach(Store& store, ValueMap& values, int busyTimeoutMs, std::string& reason) {
    const std::filesystem::path& path = store.path;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        reason = "could not create folder \"" + path.parent_path().string() + "\": " + ec.message();
        return false;
    }
    sqlite3* db = nullptr;
    OpenFailure failure;
    if (!OpenAndLoad(path, &db, values, failure, busyTimeoutMs)) {
        if (!failure.damaged || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            reason = failure.reason;
            return false;
        }
        const std::filesystem::path aside = FreeAsideName(path);
        std::string moveError;
        if (!MoveAside(path, aside, moveError)) {
            reason = "the file is unusable (" + failure.reason + ") and could not be moved to \"" + aside.string() +
                     "\" (" + moveError + ")";
            return false;
        }
        OpenFailure fresh;
        if (!OpenAndLoad(path, &db, values, fresh, busyTimeoutMs)) {
            reason = "the file was unusable (" + failure.reason + ") and is moved to \"" + aside.string() +
                     "\", but a fresh one could not be started (" + fresh.reason + ")";
            return false;
        }
        Log::Error("Prefs: store \"" + path.string() + "\" is unusable (" + failure.reason + "); moved it to \"" +
                   aside.string() + "\" and started a fresh store");
    }
    store.db = db;
    if (!PrepareWrites(store)) {
        reason = std::string("could not prepare writes: ") + sqlite3_errmsg(db);
        store.CloseConnection();
        values.clear();
        return false;
    }
    return true;
}

// Runs one prepared write.
bool Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool StoreRow(Store& store, std::string_view key, const Value& value) {
    sqlite3_stmt* upsert = store.upsert.Get();
    sqlite3_bind_text64(upsert, 1, TextData(key), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (const auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(upsert, 2, *i);
    else if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert, 2, *f);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text64(upsert, 2, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return Run(upsert);
}

bool EraseRow(Store& store, std::string_view key) {
    sqlite3_stmt* erase = store.erase.Get();
    sqlite3_bind_text64(erase, 1, TextData(key), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return Run(erase);
}

// True when the calling thread has a transaction open: its writes wait for the commit.
bool InOwnTransaction(const Store& store) {
    return !store.levels.empty() && store.transactionThread == std::this_thread::get_id();
}

// Before a write of the transaction's thread: keep what the key held, once per level.
void RememberBefore(Store& store, std::string_view key) {
    TransactionLevel& level = store.levels.back();
    if (level.before.find(key) != level.before.end()) return;
    const auto it = store.values.find(key);
    level.before.emplace(std::string(key),
                         it == store.values.end() ? std::optional<Value>() : std::optional<Value>(it->second));
}

// Another thread wrote the key and committed it: the transaction neither writes nor restores it.
void LeaveTransaction(Store& store, std::string_view key) {
    for (TransactionLevel& level : store.levels)
        if (const auto it = level.before.find(key); it != level.before.end()) level.before.erase(it);
}

bool Apply(Store& store, const Change& change) {
    switch (change.kind) {
    case Change::Kind::Set:
        return StoreRow(store, change.key, change.value);
    case Change::Kind::Delete:
        return EraseRow(store, change.key);
    case Change::Kind::DeleteAll:
        return Run(store.eraseAll.Get());
    }
    return false;
}

void ApplyToMemory(ValueMap& values, const Change& change) {
    switch (change.kind) {
    case Change::Kind::Set:
        values.insert_or_assign(change.key, change.value);
        return;
    case Change::Kind::Delete:
        values.erase(change.key);
        return;
    case Change::Kind::DeleteAll:
        values.clear();
        return;
    }
}

// Writes the changes in one transaction: all of them land, or none.
bool Commit(Store& store, const std::vector<Change>& changes, std::string& reason) {
    sqlite3* db = store.db;
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) ok = Apply(store, *it);
    if (ok) ok = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    reason = Reason(db, sqlite3_extended_errcode(db));
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

// Keeps a change for the file; a later change to the same key, or a delete of every key,
// makes the earlier ones moot.
void Queue(Store& store, Change change) {
    if (change.kind == Change::Kind::DeleteAll) store.pending.clear();
    else std::erase_if(store.pending, [&](const Change& c) { return c.kind != Change::Kind::DeleteAll && c.key == change.key; });
    store.pending.push_back(std::move(change));
}

// Brings a store whose file could not be written back to it: reads the file again and
// writes the waiting changes over it in one transaction, so they land together and in
// order; memory becomes the file plus those changes. A file found empty (started afresh,
// or removed meanwhile) is given all that memory holds.
bool Retry(Store& store, int busyTimeoutMs, std::string& reason) {
    ValueMap loaded;
    if (!Attach(store, loaded, busyTimeoutMs, reason)) return false;
    if (loaded.empty()) {
        store.pending.clear();
        for (const auto& [key, value] : store.values) store.pending.push_back({Change::Kind::Set, key, value});
    } else {
        for (const Change& change : store.pending) ApplyToMemory(loaded, change);
        store.values = std::move(loaded);
    }
    if (!Commit(store, store.pending, reason)) {
        store.CloseConnection();
        return false;
    }
    sqlite3_busy_timeout(store.db, kBusyTimeoutMs);
    Log::Info("Prefs: store \"" + store.path.string() + "\" can be written again; saved " +
              std::to_string(store.pending.size()) + " waiting changes");
    store.pending.clear();
    return true;
}

// Takes changes (already made in memory) to the file as one commit, or keeps them while the
// file cannot take them. A failed write drops the connection: the retry opens the file anew,
// which also clears whatever state the failure left the connection in.
void Persist(Store& store, std::vector<Change> changes) {
    if (store.path.empty() || changes.empty()) return; // a store in memory only
    std::string reason;
    if (store.db) {
        if (changes.size() == 1 ? Apply(store, changes.front()) : Commit(store, changes, reason)) return;
        if (reason.empty()) reason = Reason(store.db, sqlite3_extended_errcode(store.db));
        store.CloseConnection();
        for (Change& change : changes) Queue(store, std::move(change));
        Log::Error("Prefs: could not write to store \"" + store.path.string() + "\" (" + reason +
                   "); progress is kept in memory and saving will be retried on the next change");
        return;
    }
    for (Change& change : changes) Queue(store, std::move(change));
    // No waiting for a lock held elsewhere: a game must not stall on every set.
    Retry(store, 0, reason);
}

// Gives changes still waiting a last try, then forgets the file and what memory holds.
void Detach(Store& store) {
    if (!store.db && !store.pending.empty()) {
        const std::size_t waiting = store.pending.size();
        std::string reason;
        if (!Retry(store, kBusyTimeoutMs, reason))
            Log::Error("Prefs: store \"" + store.path.string() + "\" still cannot be written (" + reason + "); " +
                       std::to_string(waiting) + " changes made since are lost");
    }
    store.CloseFile();
    store.values.clear();
}

void Write(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.values.find(key);
    if (it != store.values.end() && SameValue(it->second, value)) return;
    const bool inTransaction = InOwnTransaction(store);
    if (inTransaction) RememberBefore(store, key);
    else LeaveTransaction(store, key);
    // The game goes on with the new value even while the file cannot take it.
    if (it != store.values.end()) it->second = value;
    else store.values.emplace(std::string(key), value);
    if (!inTransaction) Persist(store, {{Change::Kind::Set, std::string(key), std::move(value)}});
}

// Writes what the finished transaction changed as one commit. The in-memory copy is the truth:
// each changed key goes to the file as it is there now.
void CommitTransaction(Store& store, const TransactionLevel& level) {
    std::vector<Change> changes;
    if (level.deletedAll) {
        // Rows skipped at load go too; whatever is in memory now was written after the delete.
        changes.push_back({Change::Kind::DeleteAll, {}, {}});
        for (const auto& [key, value] : store.values) changes.push_back({Change::Kind::Set, key, value});
    } else {
        for (const auto& entry : level.before) {
            const auto now = store.values.find(entry.first);
            if (now == store.values.end()) changes.push_back({Change::Kind::Delete, entry.first, {}});
            else changes.push_back({Change::Kind::Set, entry.first, now->second});
        }
    }
    Persist(store, std::move(changes));
}

template <typename T>
T Read(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

} // namespace

bool Prefs::Open(const std::filesystem::path& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Detach(store);
    // SQLite would take an empty name for a private temporary file.
    if (path.empty()) {
        Log::Error("Prefs: no store path given; keeping preferences in memory");
        return false;
    }
    store.path = path;
    std::string reason;
    if (Attach(store, store.values, kBusyTimeoutMs, reason)) {
        Log::Info("Prefs: opened \"" + path.string() + "\" with " + std::to_string(store.values.size()) + " keys");
        return true;
    }
    store.values.clear();
    LoadForReading(path, store.values);
    Log::Error("Prefs: cannot write to store \"" + path.string() + "\" (" + reason +
               "); the file is left as it is, progress runs from memory (" + std::to_string(store.values.size()) +
               " saved keys read) and saving will be retried on the next change");
    return false;
}

void Prefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Detach(store);
}

std::filesystem::path Prefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.path;
}

bool Prefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) { return Read(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Read(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read(key, std::string(defaultValue));
}

void Prefs::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Prefs: refusing to store NaN under key \"" + std::string(key) + "\"");
        return;
    }
    Write(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void Prefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const bool inTransaction = InOwnTransaction(store);
    if (inTransaction) RememberBefore(store, key);
    else LeaveTransaction(store, key);
    const auto it = store.values.find(key);
    if (it != store.values.end()) store.values.erase(it);
    // Goes to the file even for a key the mirror lacks: a row skipped at load is removed too.
    if (!inTransaction) Persist(store, {{Change::Kind::Delete, std::string(key), {}}});
}

void Prefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const bool inTransaction = InOwnTransaction(store);
    if (inTransaction) {
        for (const auto& entry : store.values) RememberBefore(store, entry.first);
        store.levels.back().deletedAll = true;
    } else {
        // Nothing the transaction changed is left to write or to restore.
        for (TransactionLevel& level : store.levels) level = {};
    }
    store.values.clear();
    if (!inTransaction) Persist(store, {{Change::Kind::DeleteAll, {}, {}}});
}

void Prefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.path.empty()) return;
    if (!store.db) {
        std::string reason;
        Retry(store, kBusyTimeoutMs, reason);
        return;
    }
    const int rc = sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means a reader is in the way; the log is folded in on a later save or at close.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning("Prefs: could not checkpoint \"" + store.path.string() + "\": " + sqlite3_errmsg(store.db));
}

Prefs::Transaction::Transaction() : m_uncaughtAtStart(std::uncaught_exceptions()) {
    Store& store = TheStore();
    std::unique_lock lock(store.mutex);
    if (!InOwnTransaction(store)) {
        store.transactionEnded.wait(lock, [&store] { return store.levels.empty(); });
        store.transactionThread = std::this_thread::get_id();
    }
    store.levels.emplace_back();
}

Prefs::Transaction::~Transaction() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    TransactionLevel level = std::move(store.levels.back());
    store.levels.pop_back();
    if (std::uncaught_exceptions() > m_uncaughtAtStart) {
        for (auto& [key, before] : level.before) {
            if (before) store.values.insert_or_assign(key, std::move(*before));
            else if (const auto it = store.values.find(key); it != store.values.end()) store.values.erase(it);
        }
    } else if (!store.levels.empty()) {
        // Joined: the outer level answers for these keys from now on.
        TransactionLevel& outer = store.levels.back();
        for (auto& [key, before] : level.before) outer.before.try_emplace(key, std::move(before));
        outer.deletedAll = outer.deletedAll || level.deletedAll;
    } else {
        CommitTransaction(store, level);
    }
    if (store.levels.empty()) {
        store.transactionThread = {};
        store.transactionEnded.notify_all();
    }
}

void Prefs::SetCommitHookForTests(std::function<void()> hook) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.commitHook = std::move(hook);
}

} // namespace engine

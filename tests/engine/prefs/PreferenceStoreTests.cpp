/*
 * Tests the process-wide preference store, which keeps int, float and string values in memory and,
 * once opened, in an SQLite file. The tests follow a value from a Set call through the file to a
 * later Open, looking at the file with a separate connection. The second half brings trouble:
 * damaged files, full disks, read-only modes, locks held by others and a killed process. A damaged
 * file has to be moved aside and replaced, while a sound file that cannot be written stays in
 * place and its changes wait for a retry. As the store is shared by the whole process, the fixture
 * closes it around each test and gives each test a folder of its own.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

using Value = std::variant<std::int32_t, float, std::string>;

// Reads in binary mode so that the bytes compare exactly; a file that cannot be opened reads as an
// empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A connection of our own, to look at the file behind the store's back.
class RawDb {
public:
    // Creates the file when it is missing, which lets the tests build databases from nothing. The
    // result code is kept for Ok() because a constructor cannot return it.
    explicit RawDb(const fs::path& path) { m_rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); }
    // SQLite usually hands out a handle even when opening fails, so it is closed whatever the
    // result code; closing a null handle does nothing.
    ~RawDb() { sqlite3_close(m_db); }
    // The handle has one owner; a copy would close it a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    bool Ok() const { return m_rc == SQLITE_OK; }
    bool Exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // First column of the first row as text, or "<no row>" / "<error: ...>".
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return std::string("<error: ") + sqlite3_errmsg(m_db) + ">";
        std::string result = "<no row>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with it, so it is copied into the result
            // before the finalize below.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // SQLite returns a null pointer for an SQL NULL, which must not be passed to a string.
            result = text ? text : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

// The temporary connection closes when the expression ends, so none is left open on the file when
// the test goes on.
std::string IntegrityCheck(const fs::path& path) { return RawDb(path).Scalar("PRAGMA integrity_check;"); }

// Counts lines of level Error alone; warnings and infos do not change the result.
int ErrorCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) ++n;
    return n;
}

// Picks the setter by the type the variant holds, so tables of mixed values can be written in one
// loop.
void Set(const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) Prefs::SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    else Prefs::SetString(key, std::get<std::string>(value));
}

// Checks the key holds exactly this value and reads as the defaults through the other kinds.
void ExpectHolds(const std::string& key, const Value& expected) {
    SCOPED_TRACE("key \"" + key + "\"");
    // Stops this helper only, not the test that called it.
    ASSERT_TRUE(Prefs::HasKey(key));
    // These defaults differ from the values the tests store, so getting one back proves that a
    // read through the wrong kind found nothing and did not convert.
    constexpr std::int32_t intDefault = -77;
    constexpr float floatDefault = -7.5f;
    const std::string stringDefault = "<default>";
    if (const auto* i = std::get_if<std::int32_t>(&expected)) EXPECT_EQ(Prefs::GetInt(key, intDefault), *i);
    else EXPECT_EQ(Prefs::GetInt(key, intDefault), intDefault);
    if (const auto* f = std::get_if<float>(&expected)) {
        const float got = Prefs::GetFloat(key, floatDefault);
        // Compares bits because == treats -0.f and 0.f as equal, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&got, f, sizeof got), 0) << got << " != " << *f;
    } else {
        EXPECT_EQ(Prefs::GetFloat(key, floatDefault), floatDefault);
    }
    if (const auto* s = std::get_if<std::string>(&expected)) EXPECT_EQ(Prefs::GetString(key, stringDefault), *s);
    else EXPECT_EQ(Prefs::GetString(key, stringDefault), stringDefault);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is global, so one left open by earlier code must be closed before this test
        // starts from memory.
        Prefs::Close();
        // mkdtemp writes the folder's final name over the X characters, so the string must be
        // writable and is read again afterwards.
        std::string pattern = (fs::temp_directory_path() / "quogs-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = m_dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::Close();
        // With an error code, a failed clean-up does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Closing drops the values held in memory, so reads after this show what the file holds.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(m_path));
    }

    // Files the store moved aside, without their -wal and -shm companions.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        const std::string prefix = m_path.filename().string() + ".corrupt-";
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            // A match at position 0 means the name starts with the prefix.
            if (name.rfind(prefix, 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
            found.push_back(entry.path());
        }
        return found;
    }

    // A fresh folder for each test, removed with everything in it at the end.
    fs::path m_dir;
    // The store's usual place. A test may point it elsewhere, as the round-trip test does, and
    // Reopen follows.
    fs::path m_path;
};

TEST_F(PrefsTest, LivesInMemoryUntilOpenAndTheFileWinsAtOpen) {
    EXPECT_TRUE(Prefs::Path().empty());
    Prefs::SetInt("before_open", 5);
    EXPECT_EQ(Prefs::GetInt("before_open"), 5);
    EXPECT_FALSE(fs::exists(m_path));

    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::Path(), m_path);
    // Values set before Open are dropped, not merged into the file.
    EXPECT_FALSE(Prefs::HasKey("before_open"));
    Prefs::SetInt("stored", 1);

    Prefs::Close();
    EXPECT_TRUE(Prefs::Path().empty());
    EXPECT_FALSE(Prefs::HasKey("stored"));
    // Set to another value than the file's 1, so the read after Open tells which of the two won.
    Prefs::SetInt("stored", 2); // in memory only
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::GetInt("stored"), 1);
}

TEST_F(PrefsTest, OpeningAnotherFileSwitchesStores) {
    const fs::path other = m_dir / "other.sqlite";
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetString("owner", "first");
    // There is no Close in between: opening a second file has to let go of the first by itself,
    // without carrying its values over.
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_FALSE(Prefs::HasKey("owner"));
    Prefs::SetString("owner", "second");
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::GetString("owner"), "first");
}

TEST_F(PrefsTest, EveryKindRoundTripsAcrossCloseAndOpen) {
    // Gathers the edges of each kind: integer limits, signed zero, the smallest and largest floats
    // and infinity. Texts and keys include empty ones, embedded zero bytes, which need an explicit
    // length, and SQL fragments that must be stored as plain data.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"negative", -1},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"pi", 3.14159274f},
        {"negative zero", -0.f},
        {"smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
        {"float lowest", -FLT_MAX},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"empty text", std::string()},
        {"unicode", std::string("Gr\xC3\xBC\xC3\x9F" "e, \xE4\xB8\x96\xE7\x95\x8C \xE2\x9C\x93")},
        {"embedded nul", std::string("a\0b", 3)},
        {"sql in value", std::string("it's \"quoted\"'); DROP TABLE prefs; --")},
        {"long text", std::string(100000, 'x')},
        {"", std::string("under the empty key")},
        {std::string("k\0ey", 4), 9},
        {"'; DELETE FROM prefs; --", 11},
        {"currency_Soft", 250},
    };
    // A save folder that does not exist yet is created.
    m_path = m_dir / "save" / "nested" / "prefs.sqlite";
    ASSERT_TRUE(Prefs::Open(m_path));
    for (const auto& [key, value] : cases) Set(key, value);
    Prefs::Save();
    Reopen();
    for (const auto& [key, value] : cases) ExpectHolds(key, value);
    Prefs::Close();
    // One row per case shows that no two keys were merged, for example by cutting one at its zero
    // byte, and that the SQL fragments deleted nothing.
    EXPECT_EQ(RawDb(m_path).Scalar("SELECT count(*) FROM prefs;"), std::to_string(cases.size()));
}

TEST_F(PrefsTest, SettingAnotherKindReplacesTheKind) {
    const std::vector<Value> kinds = {std::int32_t{42}, 2.5f, std::string("forty-two")};
    ASSERT_TRUE(Prefs::Open(m_path));
    std::vector<std::pair<std::string, Value>> expected;
    // Three kinds give six ordered pairs, each under a key of its own, so all of them can be
    // checked again after the reopen.
    for (std::size_t from = 0; from < kinds.size(); ++from) {
        for (std::size_t to = 0; to < kinds.size(); ++to) {
            if (from == to) continue;
            const std::string key = "from " + std::to_string(from) + " to " + std::to_string(to);
            Set(key, kinds[from]);
            // The second Set must replace both value and kind; ExpectHolds then finds the old kind
            // reading as its default.
            Set(key, kinds[to]);
            ExpectHolds(key, kinds[to]);
            expected.emplace_back(key, kinds[to]);
        }
    }
    Reopen();
    for (const auto& [key, value] : expected) ExpectHolds(key, value);
}

TEST_F(PrefsTest, MissingKeysReadAsTheDefault) {
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetInt("absent", 12), 12);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.f);
    EXPECT_EQ(Prefs::GetFloat("absent", 1.25f), 1.25f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetString("absent", "fallback"), "fallback");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.f);
    Prefs::SetString("c", "three");
    {
        LogCapture log;
        Prefs::DeleteKey("b");
        // Deleting a key that was not there is an ordinary call and logs no error.
        Prefs::DeleteKey("never set");
        EXPECT_EQ(ErrorCount(log), 0);
    }
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    Reopen();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "three");

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    // The second look goes through the file, so a delete done in memory alone would bring the keys
    // back here.
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));

    // The store must still accept writes after everything was deleted.
    Prefs::SetInt("a", 4);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_F(PrefsTest, EachWriteIsInTheFileBeforeTheCallReturns) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetInt("coins", 42);
    // This second connection sees committed data only, so each value it finds was committed before
    // the store's call returned. No Save or Close helps here.
    RawDb raw(m_path);
    ASSERT_TRUE(raw.Ok());
    const std::string query = "SELECT value FROM prefs WHERE key = 'coins';";
    EXPECT_EQ(raw.Scalar(query), "42");
    Prefs::SetInt("coins", 43);
    EXPECT_EQ(raw.Scalar(query), "43");
    Prefs::DeleteKey("coins");
    EXPECT_EQ(raw.Scalar(query), "<no row>");
    Prefs::SetString("coins", "many");
    Prefs::DeleteAll();
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs;"), "0");
}

TEST_F(PrefsTest, NaNIsRefusedAndTheOldValueKept) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetFloat("speed", 1.5f);
    LogCapture log;
    // SQLite stores a NaN as NULL, so it could not come back as the same number. The call is
    // refused with a warning that names the key.
    Prefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"speed\""));
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
    // The old value must hold in the file too, not just in memory.
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
}

TEST_F(PrefsTest, BadRowsAreSkippedWithAWarningAndTheRestKept) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetInt("good", 1);
    Prefs::Close();
    {
        RawDb raw(m_path);
        // Each row breaks one rule: 4294967296 is 2 to the power of 32 and does not fit 32 bits, a
        // blob is none of the three kinds, 1e300 is beyond a float, and the last row has a blob as
        // its key. They go in through the raw connection because the store's own setters could not
        // write them.
        ASSERT_TRUE(raw.Exec("INSERT INTO prefs (key, value) VALUES ('too big', 4294967296), ('blob', x'00ff'), "
                             "('huge double', 1e300), (x'6b6579', 3);"));
    }
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(m_path));
    // Bad rows alone do not condemn a file: no error is logged and nothing is moved aside.
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Prefs::GetInt("good"), 1);
    for (const char* key : {"too big", "blob", "huge double"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
    // The row with the blob key cannot be looked up by name, so its warning is found by the reason
    // given.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not text"));

    // Setting such a key replaces the bad row for good.
    Prefs::SetInt("too big", 3);
    // Drops the warnings of the first open, so a mention of the key after this comes from the
    // reopen.
    log.Clear();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("too big"), 3);
    EXPECT_FALSE(log.Contains("\"too big\""));
}

struct CorruptCase {
    const char* name;
    // Leaves an unusable file at the path and no open store behind.
    std::function<void(const fs::path&)> make;
};

std::string RandomBytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
    return bytes;
}

// A real store, big enough to span many pages.
void MakeFullStore(const fs::path& path) {
    ASSERT_TRUE(Prefs::Open(path));
    // 400 values of 200 bytes are 80,000 bytes before keys and overhead, far more than the three
    // 4096-byte blocks one of the cases below needs.
    for (int i = 0; i < 400; ++i) Prefs::SetString("key " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    // The file is cut or overwritten next, which must not happen under an open connection.
    Prefs::Close();
}

void MakeForeign(const fs::path& path, const std::string& sql) {
    // The connection closes at the end of the function, so the store later meets the file with
    // nobody else using it.
    RawDb raw(path);
    ASSERT_TRUE(raw.Exec(sql));
}

TEST_F(PrefsTest, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    const std::vector<CorruptCase> cases = {
        {"random bytes with a stale write-ahead log",
         [](const fs::path& p) {
             WriteBytes(p, RandomBytes(8192, 1));
             WriteBytes(fs::path(p.string() + "-wal"), RandomBytes(1024, 2));
         }},
        {"store truncated to half",
         [](const fs::path& p) {
             MakeFullStore(p);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"store cut inside its header",
         [](const fs::path& p) {
             MakeFullStore(p);
             // SQLite's header is 100 bytes long, so 60 bytes end in the middle of it.
             fs::resize_file(p, 60);
         }},
        {"store with a page overwritten",
         [](const fs::path& p) {
             MakeFullStore(p);
             std::string bytes = ReadBytes(p);
             // The junk replaces bytes 8192 to 12287. A shorter file would make the replacement
             // extend it instead of hitting data in the middle.
             ASSERT_GT(bytes.size(), 3u * 4096u);
             const std::string junk = RandomBytes(4096, 3);
             // The start of the file stays intact, so it still looks like a database and the
             // damage lies deeper inside.
             bytes.replace(2 * 4096, 4096, junk);
             WriteBytes(p, bytes);
         }},
        {"database of another program",
         [](const fs::path& p) {
             MakeForeign(p, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users (name) VALUES ('x');");
         }},
        {"our id but another table layout",
         [](const fs::path& p) {
             MakeForeign(p, "CREATE TABLE prefs (key TEXT, kind INTEGER, value); PRAGMA application_id = 1366650727; "
                            "PRAGMA user_version = 1;");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Close first, so that the store does not hold files that are about to be deleted, then
        // clear the folder so AsideFiles counts this case alone.
        Prefs::Close();
        for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
        c.make(m_path);
        // Taken before Open, since the file moved aside must match it byte for byte.
        const std::string original = ReadBytes(m_path);
        const fs::path walPath = m_path.string() + "-wal";
        // A write-ahead log has to move along with its database: left behind, it would lie next to
        // the fresh store under the matching name.
        const std::string originalWal = fs::exists(walPath) ? ReadBytes(walPath) : std::string();

        LogCapture log;
        // Open succeeds because a fresh store takes the old file's place at the same path.
        ASSERT_TRUE(Prefs::Open(m_path));
        EXPECT_EQ(Prefs::Path(), m_path);
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(ErrorCount(log), 1);
        // Each message must stay on one line, whatever text it carries from SQLite.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        // The error names both the original path and the new one, so a user can find the old file.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + m_path.string() + "\""));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + aside[0].string() + "\""));
        EXPECT_EQ(ReadBytes(aside[0]), original);
        if (!originalWal.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);
        }

        EXPECT_FALSE(Prefs::HasKey("key 0"));
        Prefs::SetString("after", "fresh");
        log.Clear();
        Reopen();
        EXPECT_EQ(ErrorCount(log), 0);
        EXPECT_EQ(Prefs::GetString("after"), "fresh");
        Prefs::Close();
        EXPECT_EQ(IntegrityCheck(m_path), "ok");
        // Still one file: the reopen accepted the fresh store and moved nothing more.
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

// Two bad files follow each other at once, so a name built from the time in seconds alone would be
// the same for both. Comparing the contents shows that neither replaced the other.
TEST_F(PrefsTest, EveryBadFileIsKeptEvenWithinOneSecond) {
    LogCapture log;
    const std::vector<std::string> bad = {RandomBytes(2048, 4), RandomBytes(2048, 5)};
    for (const auto& bytes : bad) {
        Prefs::Close();
        WriteBytes(m_path, bytes);
        ASSERT_TRUE(Prefs::Open(m_path));
    }
    std::vector<std::string> kept;
    for (const auto& path : AsideFiles()) kept.push_back(ReadBytes(path));
    // A folder is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = bad;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(PrefsTest, APathThatCannotHoldAStoreIsLeftAloneAndTheStoreRunsFromMemory) {
    WriteBytes(m_dir / "file", "not a folder");
    const fs::path folder = m_dir / "folder";
    fs::create_directory(folder);
    WriteBytes(folder / "inside.txt", "kept");
    // The first path has a plain file where a folder is needed, the second is a folder itself, and
    // the third is empty. None of them is a damaged store, so nothing may be moved.
    for (const fs::path& path : {m_dir / "file" / "prefs.sqlite", folder, fs::path()}) {
        SCOPED_TRACE("path \"" + path.string() + "\"");
        Prefs::Close();
        LogCapture log;
        EXPECT_FALSE(Prefs::Open(path));
        EXPECT_EQ(ErrorCount(log), 1);
        // The path is reported even though opening it failed.
        EXPECT_EQ(Prefs::Path(), path);
        Prefs::SetInt("still works", 3);
        EXPECT_EQ(Prefs::GetInt("still works"), 3);
        // The writes above went to memory without adding an error line of their own.
        EXPECT_EQ(ErrorCount(log), 1);
    }
    EXPECT_EQ(ReadBytes(m_dir / "file"), "not a folder");
    EXPECT_EQ(ReadBytes(folder / "inside.txt"), "kept");
    EXPECT_TRUE(AsideFiles().empty());
}

// Stands between SQLite and the system calls of its unix layer for files in one folder.
// A full disk refuses every write that would grow a file, as a real one does; and file
// modes can be enforced for a privileged user (a test run as root), whom the kernel
// lets write anywhere.
class FaultyDisk {
public:
    // Takes SQLite's default file layer and swaps some of its system calls for the functions
    // below. These are plain function pointers without a context argument, so folder, flags and
    // call table are static, and one instance at a time can be in use.
    explicit FaultyDisk(const fs::path& folder) : m_vfs(sqlite3_vfs_find(nullptr)) {
        // The trailing slash keeps a sibling out: "/tmp/ab/" does not start with "/tmp/a/".
        s_folder = folder.string() + "/";
        for (Call& call : s_calls) {
            // The real function is saved before it is replaced, as the fakes pass calls on to it.
            // A call this SQLite does not know comes back null and is left alone.
            call.real = m_vfs->xGetSystemCall(m_vfs, call.name);
            if (call.real) m_vfs->xSetSystemCall(m_vfs, call.name, call.fake);
        }
    }
    ~FaultyDisk() {
        m_vfs->xSetSystemCall(m_vfs, nullptr, nullptr); // every call back to the system's
        // The flags are static and would outlive the object, so they are reset here for the next
        // test.
        s_full = false;
        s_enforceModes = false;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    static void SetFull(bool full) { s_full = full; }
    static bool Full() { return s_full; }
    static void EnforceModes(bool enforce) { s_enforceModes = enforce; }

private:
    struct Call {
        const char* name;
        sqlite3_syscall_ptr fake;
        sqlite3_syscall_ptr real;
    };
    // The index is the position in s_calls, so the numbers 0 to 5 used below must follow that
    // table's order. F must be the exact signature of the call, since the cast checks nothing.
    template <typename F>
    static F Real(int index) { return reinterpret_cast<F>(s_calls[index].real); }

    // A slash is added to the path as well, so the folder itself counts as inside.
    static bool Inside(const std::string& path) { return (path + "/").rfind(s_folder, 0) == 0; }
    // A write knows only its descriptor, so the file's path is read from the link Linux keeps
    // under /proc. readlink adds no terminating zero, which is why the length is passed on.
    static bool FdInside(int fd) {
        char target[4096];
        const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
        return n > 0 && Inside(std::string(target, static_cast<std::size_t>(n)));
    }
    // For a file of 8192 bytes, 4096 bytes at offset 4096 end exactly at its size and pass, while
    // the same write at 8192 would grow it. A size that cannot be read counts as growth.
    static bool Grows(int fd, off_t offset, std::size_t count) {
        struct stat st {};
        return fstat(fd, &st) != 0 || offset + static_cast<off_t>(count) > st.st_size;
    }
    static bool NoSpace(int fd, off_t offset, std::size_t count) {
        if (!s_full || !FdInside(fd) || !Grows(fd, offset, count)) return false;
        // Set after the checks, because they make system calls themselves and could overwrite it.
        errno = ENOSPC;
        return true;
    }
    // Looks at the owner's write bit alone. A path that does not exist is not forbidden here; for
    // a new file, Open asks about the folder instead.
    static bool WriteForbidden(const std::string& path) {
        struct stat st {};
        return s_enforceModes && Inside(path) && stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
    }
    // Sets the error code a real refusal would leave and hands the answer through, so the callers
    // can test and report in one expression.
    static bool Denied(bool denied) {
        if (denied) errno = EACCES;
        return denied;
    }
    static std::string Parent(const char* path) { return fs::path(path).parent_path().string(); }

    static int Open(const char* path, int flags, int mode) {
        const bool exists = access(path, F_OK) == 0;
        const bool writes = (flags & O_ACCMODE) != O_RDONLY;
        // Mirrors the usual file rules: an existing file needs its own write bit, and only if
        // opened for writing, while creating one needs the write bit of its folder.
        if (Denied(exists ? writes && WriteForbidden(path) : (flags & O_CREAT) && WriteForbidden(Parent(path)))) return -1;
        return Real<int (*)(const char*, int, int)>(0)(path, flags, mode);
    }
    static ssize_t Write(int fd, const void* data, std::size_t count) {
        // write() carries no offset, so the current position is asked for first.
        if (NoSpace(fd, lseek(fd, 0, SEEK_CUR), count)) return -1;
        return Real<ssize_t (*)(int, const void*, std::size_t)>(1)(fd, data, count);
    }
    static ssize_t Pwrite(int fd, const void* data, std::size_t count, off_t offset) {
        if (NoSpace(fd, offset, count)) return -1;
        return Real<ssize_t (*)(int, const void*, std::size_t, off_t)>(2)(fd, data, count, offset);
    }
    static ssize_t Pwrite64(int fd, const void* data, std::size_t count, off_t offset) {
        if (NoSpace(fd, offset, count)) return -1;
        return Real<ssize_t (*)(int, const void*, std::size_t, off_t)>(3)(fd, data, count, offset);
    }
    static int Unlink(const char* path) {
        // Removing a file changes its folder, so the folder's mode decides and not the file's.
        if (Denied(WriteForbidden(Parent(path)))) return -1;
        return Real<int (*)(const char*)>(4)(path);
    }
    static int Access(const char* path, int mode) {
        // Only a question about writing can be refused here; reading and existence checks go
        // straight through.
        if (Denied((mode & W_OK) && WriteForbidden(path))) return -1;
        return Real<int (*)(const char*, int)>(5)(path, mode);
    }

    static inline std::string s_folder;
    static inline bool s_full = false;
    static inline bool s_enforceModes = false;
    // Order matters: Real() is called with fixed positions in this table. The last field is filled
    // in by the constructor.
    static inline Call s_calls[] = {
        {"open", reinterpret_cast<sqlite3_syscall_ptr>(&Open), nullptr},
        {"write", reinterpret_cast<sqlite3_syscall_ptr>(&Write), nullptr},
        {"pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite), nullptr},
        {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Pwrite64), nullptr},
        {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Unlink), nullptr},
        {"access", reinterpret_cast<sqlite3_syscall_ptr>(&Access), nullptr},
    };
    // Owned by SQLite and not freed here.
    sqlite3_vfs* m_vfs;
};

// Whether a read-only folder stops this process from creating files in it.
bool ModesStopUs(const fs::path& dir) {
    const fs::path probe = dir / "mode-probe";
    fs::create_directory(probe);
    // Tries it out instead of asking for the user id: a folder without write permission stops an
    // ordinary user, but not one with root's rights.
    chmod(probe.c_str(), 0555);
    const int fd = open((probe / "file").c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) close(fd);
    // Write permission has to come back before the probe's contents can be removed.
    chmod(probe.c_str(), 0755);
    fs::remove_all(probe);
    return fd < 0;
}

// Holds the store's file for another program until dropped.
class ForeignLock {
public:
    // The given SQL takes the lock, and the connection member keeps it for as long as this object
    // lives.
    ForeignLock(const fs::path& path, const char* sql) : m_db(path) { EXPECT_TRUE(m_db.Exec(sql)) << sql; }
    // Runs before the member is destroyed, so the transaction ends first and the connection closes
    // after it.
    ~ForeignLock() { m_db.Exec("ROLLBACK;"); }

private:
    RawDb m_db;
};

using EndTrouble = std::function<void()>;

struct ErrorKind {
    const char* name;
    // Also the result expected from Open: true when a fresh store replaced the file, false when
    // the file was kept but cannot be written.
    bool movedAside;
    const char* reason; // in the error line
    // Brings the trouble on the closed store at path; returns what ends it.
    std::function<EndTrouble(const fs::path& path)> begin;
};

// The play of one session, and what the store shows after it.
void Play() {
    // Covers an overwrite (250 becomes 300), a new key and a delete, so each sort of change has to
    // get through the trouble.
    Prefs::SetInt("coins", 300);
    Prefs::SetString("quest", "done");
    Prefs::DeleteKey("volume");
}

// The name was saved before the trouble and is not touched by Play. It is still there when the
// file was kept and reads as empty when a fresh store took over.
void ExpectPlayed(bool savedBeforeKept) {
    EXPECT_EQ(Prefs::GetInt("coins"), 300);
    EXPECT_EQ(Prefs::GetString("quest"), "done");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    EXPECT_EQ(Prefs::GetString("name"), savedBeforeKept ? "Quog" : "");
}

void ExpectSavedProgress() {
    // The state from before Play: the old number, the volume still present and no quest.
    EXPECT_EQ(Prefs::GetInt("coins"), 250);
    EXPECT_EQ(Prefs::GetString("name"), "Quog");
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("quest"));
}

// Runs each kind of trouble through one cycle: save progress, begin the trouble, open and play,
// quit and open again, play once more, end the trouble, save and reopen. Kept files must stay byte
// for byte the same until the trouble ends and then take the waiting changes; damaged ones are
// replaced at the first open.
TEST_F(PrefsTest, OnlyADamagedFileIsMovedAsideAndWritesAreRetriedOnAKeptOne) {
    FaultyDisk disk(m_dir);
    // Probed before modes are enforced by the layer, so the answer is the kernel's own.
    const bool privileged = !ModesStopUs(m_dir);
    // As root, modes bind only through the syscall layer above: SQLite then meets the same
    // refusals an ordinary player's copy would.
    FaultyDisk::EnforceModes(privileged);
    if (privileged) std::cout << "[ NOTE     ] file modes do not stop this user; the test enforces them\n";

    // Copied into a local so that the lambdas below can capture the path by value.
    const fs::path dir = m_dir;
    const std::vector<ErrorKind> kinds = {
        {"disk full", false, "No space left on device",
         [](const fs::path&) {
             FaultyDisk::SetFull(true);
             return EndTrouble([] { FaultyDisk::SetFull(false); });
         }},
        {"read-only folder", false, "folder read-only",
         [dir](const fs::path&) {
             chmod(dir.c_str(), 0555);
             return EndTrouble([dir] { chmod(dir.c_str(), 0755); });
         }},
        {"read-only file", false, "the file is read-only",
         [](const fs::path& p) {
             chmod(p.c_str(), 0444);
             return EndTrouble([p] { chmod(p.c_str(), 0644); });
         }},
        {"locked by another program", false, "locked",
         [](const fs::path& p) {
             // Held by a shared pointer because std::function needs a copyable callable and the
             // lock cannot be copied. Resetting the captured pointer releases it.
             auto lock = std::make_shared<ForeignLock>(p, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
             return EndTrouble([lock]() mutable { lock.reset(); });
         }},
        {"garbage bytes", true, "not a database",
         [](const fs::path& p) {
             WriteBytes(p, RandomBytes(4096, 9));
             // An empty function: the damage is a state of the file, with nothing to switch off
             // later.
             return EndTrouble();
         }},
        {"header cut short", true, "malformed",
         [](const fs::path& p) {
             fs::resize_file(p, 60);
             return EndTrouble();
         }},
    };
    for (const ErrorKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Prefs::Close();
        for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
        // Saves the progress first, while nothing is wrong, and closes so that the trouble meets a
        // finished file.
        ASSERT_TRUE(Prefs::Open(m_path));
        Prefs::SetInt("coins", 250);
        Prefs::SetString("name", "Quog");
        Prefs::SetFloat("volume", 0.5f);
        Prefs::Close();

        EndTrouble end = kind.begin(m_path);
        // Read after the trouble began, so for the damaged kinds this is the damaged content that
        // must turn up in the file moved aside.
        const std::string found = ReadBytes(m_path);
        {
            LogCapture log;
            EXPECT_EQ(Prefs::Open(m_path), kind.movedAside);
            EXPECT_EQ(Prefs::Path(), m_path);
            ASSERT_EQ(ErrorCount(log), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + m_path.string() + "\""));
            EXPECT_TRUE(log.Contains(LogLevel::Error, kind.reason));
            const std::vector<fs::path> aside = AsideFiles();
            if (kind.movedAside) {
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(ReadBytes(aside[0]), found);
                EXPECT_FALSE(Prefs::HasKey("coins"));
            } else {
                EXPECT_TRUE(aside.empty());
                EXPECT_TRUE(log.Contains(LogLevel::Error, "retried"));
                ExpectSavedProgress(); // read from the file it cannot write
            }
            // For a kept file these changes live in memory and wait; the Save after them tries
            // again and fails without another error line.
            Play();
            Prefs::Save();
            ExpectPlayed(!kind.movedAside);
            EXPECT_EQ(ErrorCount(log), 1); // no line for each failed retry
            if (!kind.movedAside) {
                // Neither the open nor the failed writes may have changed a byte of the kept file.
                EXPECT_EQ(ReadBytes(m_path), found);
            }
        }
        {
            // Quitting while the trouble lasts: the kept file still holds the progress saved before.
            LogCapture log;
            Prefs::Close();
            // Closing gives up the waiting changes of a kept file and says so once. The fresh
            // store has written everything, so it has nothing to report.
            EXPECT_EQ(ErrorCount(log), kind.movedAside ? 0 : 1);
            if (!kind.movedAside) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, "lost"));
            }
            // Its result is ignored because the trouble still lasts and the contents are what
            // counts: the fresh store has what was played, the kept file what was saved before.
            Prefs::Open(m_path);
            if (kind.movedAside) ExpectPlayed(false);
            else ExpectSavedProgress();
        }
        // The first round of changes was lost with the Close, so new ones are made to wait for the
        // end of the trouble.
        Play();
        // Calling an empty std::function throws, and the damaged kinds have one.
        if (end) end();
        {
            LogCapture log;
            // The one call between the end of the trouble and the check, so this Save is what
            // brings the waiting changes into the file.
            Prefs::Save();
            EXPECT_EQ(ErrorCount(log), 0);
            if (!kind.movedAside) {
                EXPECT_TRUE(log.Contains(LogLevel::Info, "can be written again"));
            }
        }
        LogCapture log;
        Reopen();
        EXPECT_EQ(ErrorCount(log), 0);
        // Read back from the file after the reopen: for a kept file, both the old progress and the
        // retried changes are there.
        ExpectPlayed(!kind.movedAside);
        EXPECT_EQ(AsideFiles().size(), kind.movedAside ? 1u : 0u);
        Prefs::Close();
        EXPECT_EQ(IntegrityCheck(m_path), "ok");
    }
}

struct MidSessionTrouble {
    const char* name;
    const char* reason;
    // Here the trouble begins while the store is open, unlike in the test above.
    std::function<EndTrouble(const fs::path& path)> begin;
};

TEST_F(PrefsTest, WritesRetriedAfterTheTroubleEndsReachTheFileInOrder) {
    FaultyDisk disk(m_dir);
    const std::vector<MidSessionTrouble> troubles = {
        {"disk fills up", "full",
         [](const fs::path&) {
             FaultyDisk::SetFull(true);
             return EndTrouble([] { FaultyDisk::SetFull(false); });
         }},
        {"another program holds the write lock", "locked",
         [](const fs::path& p) {
             // Takes the write lock but lets others go on reading, so the test can still look into
             // the file while the store cannot write.
             auto lock = std::make_shared<ForeignLock>(p, "BEGIN IMMEDIATE;");
             return EndTrouble([lock]() mutable { lock.reset(); });
         }},
    };
    for (const MidSessionTrouble& trouble : troubles) {
        SCOPED_TRACE(trouble.name);
        Prefs::Close();
        for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
        ASSERT_TRUE(Prefs::Open(m_path));
        Prefs::SetInt("a", 1);
        Prefs::SetString("name", "Quog");
        RawDb raw(m_path);
        // Reading a store on a full disk can fail too (its shared memory may need room),
        // so the look behind the store's back makes that room for a moment.
        const auto stored = [&raw](const std::string& key) {
            // Remembers the switch and puts it back, so this works in the same way with and
            // without a full disk.
            const bool full = FaultyDisk::Full();
            FaultyDisk::SetFull(false);
            std::string value = raw.Scalar("SELECT value FROM prefs WHERE key = '" + key + "';");
            FaultyDisk::SetFull(full);
            return value;
        };

        EndTrouble end = trouble.begin(m_path);
        {
            LogCapture log;
            // The order of these calls is what is tested. Replayed in turn, key a goes 2, deleted,
            // 4 and ends at 4, while b goes 3, deleted and ends absent. A replay that grouped sets
            // and deletes would end differently.
            Prefs::SetInt("a", 2);
            ASSERT_EQ(ErrorCount(log), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + m_path.string() + "\""));
            EXPECT_TRUE(log.Contains(LogLevel::Error, trouble.reason));
            Prefs::DeleteKey("a");
            Prefs::SetInt("b", 3);
            Prefs::SetInt("a", 4);
            Prefs::DeleteKey("b");
            Prefs::SetString("c", "x");
            // Six changes have failed to reach the file by now, but only the first of them is
            // reported.
            EXPECT_EQ(ErrorCount(log), 1);
        }
        // Reads answer from memory at once, whether or not the change is in the file.
        EXPECT_EQ(Prefs::GetInt("a"), 4);
        EXPECT_FALSE(Prefs::HasKey("b"));
        EXPECT_EQ(Prefs::GetString("c"), "x");
        // Nothing of the waiting changes is in the file, and nothing saved before is gone.
        EXPECT_EQ(stored("a"), "1");
        EXPECT_EQ(stored("c"), "<no row>");
        EXPECT_EQ(stored("name"), "Quog");

        end();
        {
            LogCapture log;
            Prefs::SetInt("d", 5); // the next write takes the waiting ones along
            EXPECT_EQ(ErrorCount(log), 0);
            EXPECT_TRUE(log.Contains(LogLevel::Info, "can be written again"));
        }
        EXPECT_EQ(stored("a"), "4");
        EXPECT_EQ(stored("b"), "<no row>");
        EXPECT_EQ(stored("c"), "x");
        EXPECT_EQ(stored("d"), "5");
        EXPECT_EQ(stored("name"), "Quog");

        // A delete of every key waits in its place too: what came after it survives.
        end = trouble.begin(m_path);
        // Put before the new key on purpose: replayed in the wrong order, it would wipe z as well.
        Prefs::DeleteAll();
        Prefs::SetInt("z", 1);
        EXPECT_EQ(stored("a"), "4");
        end();
        Prefs::Save();
        // The list of all keys is exactly z, so a, c, d and name went with the delete and z came
        // after it.
        EXPECT_EQ(raw.Scalar("SELECT group_concat(key) FROM prefs;"), "z");
        Reopen();
        EXPECT_EQ(Prefs::GetInt("z"), 1);
        EXPECT_FALSE(Prefs::HasKey("a"));

        // A transaction that ends while the trouble lasts waits whole, then lands whole.
        end = trouble.begin(m_path);
        {
            // Ends with its scope, while the file still cannot be written.
            Prefs::Transaction transaction;
            Prefs::SetInt("t1", 1);
            Prefs::SetInt("t2", 2);
            Prefs::DeleteKey("z");
        }
        EXPECT_EQ(Prefs::GetInt("t2"), 2);
        // Neither the sets nor the delete may show in the file yet; a part of them would mean the
        // transaction was split.
        EXPECT_EQ(stored("t1"), "<no row>");
        EXPECT_EQ(stored("z"), "1");
        end();
        Prefs::Save();
        EXPECT_EQ(stored("t1"), "1");
        EXPECT_EQ(stored("t2"), "2");
        EXPECT_EQ(stored("z"), "<no row>");
    }
}

// The value the killed writer stores at step i; kinds rotate so every kind is written mid-kill.
Value StepValue(std::uint32_t i) {
    // Depends on i alone, so the parent process can work out the same value without hearing it
    // from the child. For example, 6 gives the int 42, 7 gives the float 3.5 and 8 gives the text
    // "value 8".
    switch (i % 3) {
    case 0: return static_cast<std::int32_t>(i * 7);
    case 1: return static_cast<float>(i) * 0.5f;
    default: return "value " + std::to_string(i);
    }
}

// The round is part of the key, so later rounds add to the file instead of overwriting what
// earlier ones wrote.
std::string StepKey(int round, std::uint32_t i) { return "round " + std::to_string(round) + " key " + std::to_string(i); }

// A child process writes as fast as it can and reports each finished step through a pipe. The
// parent kills it without warning, then opens the same file and expects all reported steps to be
// there. Three rounds use one file, so each also starts from what a killed process left.
TEST_F(PrefsTest, NothingSetIsLostWhenTheProcessIsKilled) {
    constexpr std::uint32_t kUnreachable = 1u << 30; // the child is always killed first
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // An SQLite connection must not be carried across a fork, so the store is closed first and
        // the child opens its own.
        Prefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // _exit ends the child at once, so it does not run the test program's own clean-up.
            // The different codes tell the failures apart in the message below.
            if (!Prefs::Open(m_path)) _exit(3);
            // Each step: one key, then the shared counter; the count goes out only after both.
            for (std::uint32_t i = 0; i < kUnreachable; ++i) {
                Set(StepKey(round, i), StepValue(i));
                Prefs::SetInt("progress", static_cast<std::int32_t>(i + 1));
                const std::uint32_t done = i + 1;
                // Sent after both writes returned, so a count the parent reads stands for steps
                // the store claims to have saved.
                if (write(fds[1], &done, sizeof done) != sizeof done) _exit(4);
            }
            _exit(0);
        }
        // The parent must drop its copy of the writing end, or the read loop would not see the
        // pipe's end after the child is gone.
        close(fds[1]);
        // The three rounds kill after 40, 65 and 90 steps.
        const std::uint32_t killAfter = 40 + 25 * static_cast<std::uint32_t>(round);
        std::uint32_t reported = 0;
        std::uint32_t value = 0;
        bool killed = false;
        // Goes on reading after the kill until the pipe is empty, because the child may have
        // reported more steps by then. The last count read is the one that must hold.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            reported = value;
            if (!killed && reported >= killAfter) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Makes sure the child died from the kill and did not stop by itself on a failed open or
        // write.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(reported, killAfter);

        EXPECT_EQ(IntegrityCheck(m_path), "ok");
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_path));
        EXPECT_EQ(ErrorCount(log), 0);
        // A file left by a killed process is not a damaged one, so it must not be moved aside.
        EXPECT_TRUE(AsideFiles().empty());
        for (std::uint32_t i = 0; i < reported; ++i) ExpectHolds(StepKey(round, i), StepValue(i));
        // The step under way at the kill may or may not have landed; none after it can have.
        EXPECT_FALSE(Prefs::HasKey(StepKey(round, reported + 1)));
        // The counter is written after the step's key and before the report. A kill between the
        // counter and the report leaves it one ahead, so with 40 reported it may read 40 or 41.
        const std::int32_t progress = Prefs::GetInt("progress");
        EXPECT_TRUE(progress == static_cast<std::int32_t>(reported) || progress == static_cast<std::int32_t>(reported) + 1)
            << "progress " << progress << ", reported " << reported;
        // The first key of each earlier round must have survived the later kills as well.
        for (int earlier = 0; earlier < round; ++earlier) EXPECT_TRUE(Prefs::HasKey(StepKey(earlier, 0)));
    }
}

} // namespace

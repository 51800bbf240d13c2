#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;

using Value = std::variant<std::int32_t, float, std::string>;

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
    explicit RawDb(const fs::path& path) { m_rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); }
    ~RawDb() { sqlite3_close(m_db); }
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
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "<null>";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

std::string IntegrityCheck(const fs::path& path) { return RawDb(path).Scalar("PRAGMA integrity_check;"); }

int ErrorCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) ++n;
    return n;
}

void Set(const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) Prefs::SetInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    else Prefs::SetString(key, std::get<std::string>(value));
}

// Checks the key holds exactly this value and reads as the defaults through the other kinds.
void ExpectHolds(const std::string& key, const Value& expected) {
    SCOPED_TRACE("key \"" + key + "\"");
    ASSERT_TRUE(Prefs::HasKey(key));
    constexpr std::int32_t intDefault = -77;
    constexpr float floatDefault = -7.5f;
    const std::string stringDefault = "<default>";
    if (const auto* i = std::get_if<std::int32_t>(&expected)) EXPECT_EQ(Prefs::GetInt(key, intDefault), *i);
    else EXPECT_EQ(Prefs::GetInt(key, intDefault), intDefault);
    if (const auto* f = std::get_if<float>(&expected)) {
        const float got = Prefs::GetFloat(key, floatDefault);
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
        Prefs::Close();
        std::string pattern = (fs::temp_directory_path() / "quogs-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = m_dir / "prefs.sqlite";
    }
    void TearDown() override {
        Prefs::Close();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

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
            if (name.rfind(prefix, 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
            found.push_back(entry.path());
        }
        return found;
    }

    fs::path m_dir;
    fs::path m_path;
};

TEST_F(PrefsTest, LivesInMemoryUntilOpenAndTheFileWinsAtOpen) {
    EXPECT_TRUE(Prefs::Path().empty());
    Prefs::SetInt("before_open", 5);
    EXPECT_EQ(Prefs::GetInt("before_open"), 5);
    EXPECT_FALSE(fs::exists(m_path));

    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::Path(), m_path);
    EXPECT_FALSE(Prefs::HasKey("before_open"));
    Prefs::SetInt("stored", 1);

    Prefs::Close();
    EXPECT_TRUE(Prefs::Path().empty());
    EXPECT_FALSE(Prefs::HasKey("stored"));
    Prefs::SetInt("stored", 2); // in memory only
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::GetInt("stored"), 1);
}

TEST_F(PrefsTest, OpeningAnotherFileSwitchesStores) {
    const fs::path other = m_dir / "other.sqlite";
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetString("owner", "first");
    ASSERT_TRUE(Prefs::Open(other));
    EXPECT_FALSE(Prefs::HasKey("owner"));
    Prefs::SetString("owner", "second");
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(Prefs::GetString("owner"), "first");
}

TEST_F(PrefsTest, EveryKindRoundTripsAcrossCloseAndOpen) {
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
    EXPECT_EQ(RawDb(m_path).Scalar("SELECT count(*) FROM prefs;"), std::to_string(cases.size()));
}

TEST_F(PrefsTest, SettingAnotherKindReplacesTheKind) {
    const std::vector<Value> kinds = {std::int32_t{42}, 2.5f, std::string("forty-two")};
    ASSERT_TRUE(Prefs::Open(m_path));
    std::vector<std::pair<std::string, Value>> expected;
    for (std::size_t from = 0; from < kinds.size(); ++from) {
        for (std::size_t to = 0; to < kinds.size(); ++to) {
            if (from == to) continue;
            const std::string key = "from " + std::to_string(from) + " to " + std::to_string(to);
            Set(key, kinds[from]);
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
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));

    Prefs::SetInt("a", 4);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 4);
}

TEST_F(PrefsTest, EachWriteIsInTheFileBeforeTheCallReturns) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetInt("coins", 42);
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
    Prefs::SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"speed\""));
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
}

TEST_F(PrefsTest, BadRowsAreSkippedWithAWarningAndTheRestKept) {
    ASSERT_TRUE(Prefs::Open(m_path));
    Prefs::SetInt("good", 1);
    Prefs::Close();
    {
        RawDb raw(m_path);
        ASSERT_TRUE(raw.Exec("INSERT INTO prefs (key, value) VALUES ('too big', 4294967296), ('blob', x'00ff'), "
                             "('huge double', 1e300), (x'6b6579', 3);"));
    }
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(m_path));
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Prefs::GetInt("good"), 1);
    for (const char* key : {"too big", "blob", "huge double"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not text"));

    // Setting such a key replaces the bad row for good.
    Prefs::SetInt("too big", 3);
    log.Clear();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("too big"), 3);
    EXPECT_FALSE(log.Contains("\"too big\""));
}

struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xff);
    return bytes;
}

// A real store, big enough to span many pages.
void MakeFullStore(const fs::path& path) {
    ASSERT_TRUE(Prefs::Open(path));
    for (int i = 0; i < 400; ++i) Prefs::SetString("key " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    Prefs::Close();
}

void MakeForeign(const fs::path& path, const std::string& sql) {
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
             fs::resize_file(p, 60);
         }},
        {"store with a page overwritten",
         [](const fs::path& p) {
             MakeFullStore(p);
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             const std::string junk = RandomBytes(4096, 3);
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
        {"a folder in place of the file",
         [](const fs::path& p) {
             fs::create_directory(p);
             WriteBytes(p / "inside.txt", "kept");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
        c.make(m_path);
        const bool isFolder = fs::is_directory(m_path);
        const std::string original = isFolder ? std::string() : ReadBytes(m_path);
        const fs::path walPath = m_path.string() + "-wal";
        const std::string originalWal = fs::exists(walPath) ? ReadBytes(walPath) : std::string();

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_path));
        EXPECT_EQ(Prefs::Path(), m_path);
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(ErrorCount(log), 1);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + m_path.string() + "\""));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + aside[0].string() + "\""));
        if (isFolder) {
            EXPECT_EQ(ReadBytes(aside[0] / "inside.txt"), "kept");
        } else {
            EXPECT_EQ(ReadBytes(aside[0]), original);
        }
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
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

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
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = bad;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(PrefsTest, APathThatCannotHoldAStoreKeepsItInMemory) {
    WriteBytes(m_dir / "file", "not a folder");
    for (const fs::path& path : {m_dir / "file" / "prefs.sqlite", fs::path()}) {
        SCOPED_TRACE("path \"" + path.string() + "\"");
        LogCapture log;
        EXPECT_FALSE(Prefs::Open(path));
        EXPECT_EQ(ErrorCount(log), 1);
        EXPECT_TRUE(Prefs::Path().empty());
        Prefs::SetInt("still works", 3);
        EXPECT_EQ(Prefs::GetInt("still works"), 3);
    }
    EXPECT_EQ(ReadBytes(m_dir / "file"), "not a folder");
}

// The value the killed writer stores at step i; kinds rotate so every kind is written mid-kill.
Value StepValue(std::uint32_t i) {
    switch (i % 3) {
    case 0: return static_cast<std::int32_t>(i * 7);
    case 1: return static_cast<float>(i) * 0.5f;
    default: return "value " + std::to_string(i);
    }
}

std::string StepKey(int round, std::uint32_t i) { return "round " + std::to_string(round) + " key " + std::to_string(i); }

TEST_F(PrefsTest, NothingSetIsLostWhenTheProcessIsKilled) {
    constexpr std::uint32_t kUnreachable = 1u << 30; // the child is always killed first
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Prefs::Close();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            if (!Prefs::Open(m_path)) _exit(3);
            // Each step: one key, then the shared counter; the count goes out only after both.
            for (std::uint32_t i = 0; i < kUnreachable; ++i) {
                Set(StepKey(round, i), StepValue(i));
                Prefs::SetInt("progress", static_cast<std::int32_t>(i + 1));
                const std::uint32_t done = i + 1;
                if (write(fds[1], &done, sizeof done) != sizeof done) _exit(4);
            }
            _exit(0);
        }
        close(fds[1]);
        const std::uint32_t killAfter = 40 + 25 * static_cast<std::uint32_t>(round);
        std::uint32_t reported = 0;
        std::uint32_t value = 0;
        bool killed = false;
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
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(reported, killAfter);

        EXPECT_EQ(IntegrityCheck(m_path), "ok");
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(m_path));
        EXPECT_EQ(ErrorCount(log), 0);
        EXPECT_TRUE(AsideFiles().empty());
        for (std::uint32_t i = 0; i < reported; ++i) ExpectHolds(StepKey(round, i), StepValue(i));
        // The step under way at the kill may or may not have landed; none after it can have.
        EXPECT_FALSE(Prefs::HasKey(StepKey(round, reported + 1)));
        const std::int32_t progress = Prefs::GetInt("progress");
        EXPECT_TRUE(progress == static_cast<std::int32_t>(reported) || progress == static_cast<std::int32_t>(reported) + 1)
            << "progress " << progress << ", reported " << reported;
        for (int earlier = 0; earlier < round; ++earlier) EXPECT_TRUE(Prefs::HasKey(StepKey(earlier, 0)));
    }
}

} // namespace

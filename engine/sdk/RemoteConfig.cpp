/*
 * Runs one fetch at a time through a shared Job: Fetch fills it in and starts a worker when the
 * source needs one, the worker reports through Complete, and Pump collects the result on the main
 * thread. Pump passes it to Finish, which replaces the current Document, updates or reads the disk
 * cache and decides the response given to subscribers. The value getters read only that Document,
 * so their answers change only when a fetch is finished by Pump. Both threads share the Job by
 * shared_ptr, so a worker left behind can still write to it after the client is gone.
 */
#include "engine/sdk/RemoteConfig.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/HttpGet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

constexpr std::string_view kPrefix = "[RemoteConfig] ";
// A worker stuck past its deadline (a hung name lookup, a dead network mount)
// is abandoned this long after it, so the completion still arrives.
constexpr std::chrono::milliseconds kAbandonGrace{500};

void LogInfo(const std::string& text) { Log::Info(std::string(kPrefix) + text); }
void LogWarning(const std::string& text) { Log::Warning(std::string(kPrefix) + text); }
void LogError(const std::string& text) { Log::Error(std::string(kPrefix) + text); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The defaults are the empty configuration: no keys and the text "{}". environmentId is optional
// so that a document without one can be told from a document that gives an empty one.
struct Document {
    Json settings = Json::object();
    std::string text = "{}";
    std::optional<std::string> environmentId;
    std::string assignmentId;
};

// All or nothing: a Document is returned only when every check passes, so a caller never replaces
// good values with half of a bad document. A missing "settings" is accepted and gives no keys; why
// is set only on failure.
std::optional<Document> ParseDocument(std::string text, std::string& why) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "the top level is not an object";
        return std::nullopt;
    }
    Document doc;
    if (const auto it = root.find("settings"); it != root.end()) {
        if (!it->is_object()) {
            why = "\"settings\" is not an object";
            return std::nullopt;
        }
        doc.settings = std::move(*it);
    }
    for (const char* name : {"environmentId", "assignmentId"}) {
        const auto it = root.find(name);
        if (it == root.end()) continue;
        if (!it->is_string()) {
            why = std::string("\"") + name + "\" is not a text";
            return std::nullopt;
        }
        // Compared as a string_view because == on two const char pointers would compare addresses,
        // not letters.
        if (std::string_view(name) == "environmentId")
            doc.environmentId = it->get<std::string>();
        else
            doc.assignmentId = it->get<std::string>();
    }
    // Keeps the text exactly as received, including top-level members not read above; GetJson
    // returns it and the cache stores it.
    doc.text = std::move(text);
    return doc;
}

// Reads a configuration file. Only a regular file is read: a directory, a pipe
// or a device (an endless /dev/zero) is refused, and so is one above the cap
// that bounds HTTP bodies. Opened non-blocking, so a pipe never holds the open.
bool ReadFile(const fs::path& path, std::string& out, std::string& error, const std::atomic<bool>& cancel) {
    // O_CLOEXEC keeps the descriptor out of programs the process starts, and O_NOCTTY stops a
    // terminal path from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot read " + path.string() + ": not a regular file";
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > kHttpMaxBodyBytes) {
        error = "cannot read " + path.string() + ": larger than " + std::to_string(kHttpMaxBodyBytes) + " bytes";
        return false;
    }
    out.clear();
    char buffer[16384];
    while (true) {
        // Checked before each block of at most 16384 bytes, so a cancelled read stops at the next
        // block; a read call already stuck is not interrupted by it.
        if (cancel.load()) {
            error = "cancelled while reading " + path.string();
            return false;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero means the end of the file. An empty file therefore reads successfully, and it is
        // ParseDocument that rejects its empty text.
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            return false;
        }
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(got) > kHttpMaxBodyBytes) {
            error = "cannot read " + path.string() + ": larger than " + std::to_string(kHttpMaxBodyBytes) + " bytes";
            return false;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

class RemoteConfigPump final : public Component {
protected:
    // Looks the client up on each frame instead of keeping a pointer, which could be left dangling
    // once the client is destroyed.
    void Update() override { RemoteConfigClient::Instance().Pump(); }
};

std::unique_ptr<RemoteConfigClient>& Slot() {
    static std::unique_ptr<RemoteConfigClient> client;
    return client;
}

} // namespace

// ---------------------------------------------------------------------------
// Subscriptions

struct RemoteConfigClient::Registry {
    // Ids only go up and are not reused, so a token kept from long ago cannot remove a later
    // subscriber.
    long nextId = 1;
    std::vector<std::pair<long, FetchCompleted>> entries;
};

// ---------------------------------------------------------------------------
// State

namespace {

// None and Refused are settled inside Fetch without a worker; File and Http each start one.
enum class SourceKind { None, File, Http, Refused };

// One fetch. The worker writes only here, under the lock; the main thread reads it in Pump.
struct Job {
    // kind, source and deadline are set before the worker starts and stay unchanged afterwards, so
    // both threads may read them without the lock.
    SourceKind kind = SourceKind::None;
    std::string source;
    Clock::time_point deadline;
    // Atomic because the worker polls it without taking the mutex.
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable finished;
    // ok, body and error mean something only once this is true.
    bool done = false;
    bool ok = false;
    std::string body;
    std::string error;

    // The worker's last step.
    void Complete(bool succeeded, std::string text, std::string why) {
        {
            // The results and done change under one lock, so whoever sees done as true also sees
            // the complete results.
            std::lock_guard lock(mutex);
            ok = succeeded;
            body = std::move(text);
            error = std::move(why);
            done = true;
        }
        finished.notify_all();
    }
};

} // namespace

struct RemoteConfigClient::Impl {
    // Shared so that subscription tokens can watch it through a weak_ptr; its expiry tells them
    // the client is gone.
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    // Unset means the environment variable is consulted; a set but empty text means no source,
    // even when the variable has a value.
    std::optional<std::string> source; // set by SetSource
    fs::path cacheDir;
    std::string environmentId;
    std::chrono::milliseconds timeout = kDefaultTimeout;
    Document doc;
    // Set from Fetch until Pump takes the result, so non-null means a fetch is still to be
    // answered, even if its worker has finished.
    std::shared_ptr<Job> job;
    // Must be joined or detached before another thread is assigned to it, since assigning over a
    // joinable std::thread terminates the program. Pump does one or the other before it clears
    // job.
    std::thread worker;
    Ref<Component> pump;

    fs::path CachePath() const { return cacheDir.empty() ? fs::path() : cacheDir / kCacheFileName; }
    // The pointer leads into doc and is valid only until doc is replaced. A key whose value is
    // JSON null is still found, so HasKey answers true for it while all the TryGet methods answer
    // none.
    const Json* Find(std::string_view key) const {
        const auto it = doc.settings.find(std::string(key));
        return it == doc.settings.end() ? nullptr : &*it;
    }
    void EnsurePump();
    void WriteCache(const std::string& text) const;
    std::optional<Document> ReadCache() const;
    ConfigResponse Finish(const Job& job);
};

void RemoteConfigClient::Impl::EnsurePump() {
    if (pump) return;
    GameObject* object = GameObject::Create("RemoteConfigPump");
    pump = object->AddComponent<RemoteConfigPump>();
    // Keeps the pump across scene loads, so a fetch started in one scene is still delivered in the
    // next.
    DontDestroyOnLoad(object);
}

// A failure here is only logged: the fetched values are already in use and the fetch still counts
// as a success.
void RemoteConfigClient::Impl::WriteCache(const std::string& text) const {
    const fs::path path = CachePath();
    if (path.empty()) return;
    std::error_code ec;
    // The error is not examined here; if the directory is missing, opening the file below fails
    // and that is reported.
    fs::create_directories(cacheDir, ec);
    // Written aside and renamed, so a crash mid-write never leaves half a cache.
    fs::path temp = path;
    // Appends to the file name, giving remote_config.json.tmp in the same directory, so the rename
    // stays within one directory.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the check because buffered bytes may reach the disk only now, and a full
        // disk would show up here.
        out.close();
        if (!out) {
            LogWarning("Cannot write the cache " + temp.string());
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        LogWarning("Cannot write the cache " + path.string() + ": " + ec.message());
        fs::remove(temp, ec);
    }
}

std::optional<Document> RemoteConfigClient::Impl::ReadCache() const {
    const fs::path path = CachePath();
    std::error_code ec;
    // Having no cache directory or no cache file yet is normal and stays silent; an unreadable or
    // malformed cache is logged below.
    if (path.empty() || !fs::exists(path, ec)) return std::nullopt;
    std::string text, why;
    // This read runs on the main thread as part of Finish, and nothing cancels it.
    const std::atomic<bool> never{false};
    if (!ReadFile(path, text, why, never)) {
        LogError("The cached configuration cannot be read: " + why);
        return std::nullopt;
    }
    std::optional<Document> doc = ParseDocument(std::move(text), why);
    if (!doc) LogError("The cached configuration " + path.string() + " is malformed and was ignored: " + why);
    return doc;
}

// Runs on the main thread and takes no lock itself: Pump holds the job's mutex for a completed
// job, or passes a private Job for one it gave up on.
ConfigResponse RemoteConfigClient::Impl::Finish(const Job& finished) {
    if (finished.kind == SourceKind::None) {
        // Drops the values of any earlier fetch, while the cache file is left as it is.
        doc = Document{};
        return {ConfigOrigin::Default, ConfigRequestStatus::Success};
    }
    if (finished.ok) {
        std::string why;
        if (std::optional<Document> fetched = ParseDocument(finished.body, why)) {
            doc = std::move(*fetched);
            // Written only after the text has parsed, so a malformed answer cannot overwrite the
            // last good copy.
            WriteCache(doc.text);
            LogInfo("Loaded " + std::to_string(doc.settings.size()) + " keys from " + finished.source);
            return {ConfigOrigin::Remote, ConfigRequestStatus::Success};
        }
        LogError("The configuration from " + finished.source + " is malformed: " + why);
    } else if (finished.kind != SourceKind::Refused) {
        // A refused source is left out because Fetch has already logged the reason.
        LogError("Fetching " + finished.source + " failed: " + finished.error);
    }
    if (std::optional<Document> cached = ReadCache()) {
        doc = std::move(*cached);
        LogWarning("Using the cached configuration " + CachePath().string());
        return {ConfigOrigin::Cached, ConfigRequestStatus::Success};
    }
    // The values of an earlier fetch, if any, stay readable.
    return {ConfigOrigin::Remote, ConfigRequestStatus::Failed};
}

// ---------------------------------------------------------------------------
// Client

RemoteConfigClient& RemoteConfigClient::Instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new RemoteConfigClient());
    return *slot;
}

void RemoteConfigClient::ResetForTests() {
    auto& slot = Slot();
    // The pump object survives scene loads, so it has to be destroyed explicitly; otherwise its
    // next Update would call Instance() and create a new client.
    if (slot && slot->m_impl->pump) World::Get().Destroy(slot->m_impl->pump->gameObject());
    slot.reset();
}

RemoteConfigClient::RemoteConfigClient() : m_impl(std::make_unique<Impl>()) {}

RemoteConfigClient::~RemoteConfigClient() {
    Impl& impl = *m_impl;
    // Nothing to stop: no worker was started, or Pump has already joined or detached it.
    if (!impl.worker.joinable()) return;
    // A worker sees the cancel flag within a poll slice; one stuck in a call that
    // never returns (a hung name lookup) is left behind, so exit never waits on it.
    const std::shared_ptr<Job> job = impl.job;
    job->cancel = true;
    std::unique_lock lock(job->mutex);
    // Waits at most 500 ms, and not at all when the worker has already finished.
    const bool done = job->finished.wait_for(lock, kAbandonGrace, [&] { return job->done; });
    lock.unlock();
    // Detaching is possible because the worker's function holds its own share of the Job and
    // refers to nothing in the client.
    if (done)
        impl.worker.join();
    else
        impl.worker.detach();
}

Subscription RemoteConfigClient::SubscribeFetchCompleted(FetchCompleted callback) {
    auto& registry = *m_impl->registry;
    const long id = registry.nextId++;
    registry.entries.emplace_back(id, std::move(callback));
    // The token holds only a weak reference, so unsubscribing after the client is gone does
    // nothing.
    std::weak_ptr<Registry> weak = m_impl->registry;
    return Subscription(
        [weak, id] {
            if (const auto live = weak.lock())
                std::erase_if(live->entries, [id](const auto& entry) { return entry.first == id; });
        },
        [weak] { return !weak.expired(); });
}

void RemoteConfigClient::SetSource(std::string source) { m_impl->source = std::move(source); }

std::string RemoteConfigClient::Source() const {
    // Worked out anew on each call; Fetch copies the answer into its Job, so changing the source
    // later affects only the next fetch.
    if (m_impl->source) return *m_impl->source;
    const char* fromEnvironment = std::getenv(kSourceVariable);
    return fromEnvironment == nullptr ? std::string() : std::string(fromEnvironment);
}

void RemoteConfigClient::SetCacheDir(std::filesystem::path dir) { m_impl->cacheDir = std::move(dir); }
void RemoteConfigClient::SetEnvironmentId(std::string environmentId) { m_impl->environmentId = std::move(environmentId); }
void RemoteConfigClient::SetTimeout(std::chrono::milliseconds timeout) { m_impl->timeout = timeout; }

void RemoteConfigClient::Fetch(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    Impl& impl = *m_impl;
    // This also holds when the worker is done but Pump has not delivered yet. The attributes of
    // the dropped request are not sent.
    if (impl.job) {
        LogWarning("A fetch is already running; this request is answered by it.");
        return;
    }
    impl.EnsurePump();
    auto job = std::make_shared<Job>();
    job->source = Source();
    // Fixed before the worker starts, so thread start-up counts against the limit. HttpGet
    // receives it; ReadFile does not, so a slow file read is ended by Pump's own check.
    job->deadline = Clock::now() + impl.timeout;
    // Stored before the source is examined, so the cases settled at once are also answered by a
    // later Pump and no subscriber is called from inside Fetch.
    impl.job = job;

    if (job->source.empty()) {
        job->kind = SourceKind::None;
        // No lock is needed, as no other thread knows this job yet.
        job->done = true;
        return;
    }
    LogInfo("Fetching " + job->source);
    if (StartsWithNoCase(job->source, "https://")) {
        LogError("https is not supported, only http:// URLs and files: " + job->source);
        job->kind = SourceKind::Refused;
        job->done = true;
        return;
    }
    if (StartsWithNoCase(job->source, "http://")) {
        job->kind = SourceKind::Http;
        std::vector<std::pair<std::string, std::string>> headers = {
            {"X-Environment-Id", impl.environmentId},
            {"X-User-Attributes", userAttributes.dump()},
            {"X-App-Attributes", appAttributes.dump()},
        };
        // The headers were built on the main thread and are moved in, so the worker never touches
        // the caller's JSON or the client's fields.
        impl.worker = std::thread([job, headers = std::move(headers)] {
            HttpGetResult result = HttpGet(job->source, headers, job->deadline, job->cancel);
            job->Complete(result.ok, std::move(result.body), std::move(result.error));
        });
        return;
    }
    // Whatever has neither prefix is taken as a file path.
    job->kind = SourceKind::File;
    impl.worker = std::thread([job] {
        std::string body, error;
        const bool ok = ReadFile(job->source, body, error, job->cancel);
        job->Complete(ok, std::move(body), std::move(error));
    });
}

bool RemoteConfigClient::Pump() {
    Impl& impl = *m_impl;
    if (!impl.job) return false;
    // A second reference, so the job stays alive after impl.job is cleared below.
    std::shared_ptr<Job> job = impl.job;
    bool done;
    {
        std::lock_guard lock(job->mutex);
        done = job->done;
    }
    ConfigResponse response;
    if (done) {
        // Quick, since setting done is nearly the worker's last act. For a job without a worker
        // there is nothing to join.
        if (impl.worker.joinable()) impl.worker.join();
        std::lock_guard lock(job->mutex);
        response = impl.Finish(*job);
    } else {
        // With the default limit of 3000 ms and the grace of 500 ms, a silent worker is given up
        // 3500 ms after Fetch.
        if (Clock::now() < job->deadline + kAbandonGrace) return false;
        // The worker owns its share of the job, so it may finish on its own later.
        job->cancel = true;
        if (impl.worker.joinable()) impl.worker.detach();
        // A separate Job, because the worker may still write to the shared one. Its ok stays
        // false, so Finish goes on to the cache.
        Job abandoned;
        abandoned.kind = job->kind;
        abandoned.source = job->source;
        abandoned.error = "no answer within the time limit";
        response = impl.Finish(abandoned);
    }
    // Cleared before the callbacks, so a subscriber may start the next fetch from inside its own
    // call.
    impl.job.reset();

    // A copy: subscribers may subscribe, unsubscribe or fetch again while being called.
    const auto entries = impl.registry->entries;
    // A callback may destroy the client, so from here on only local variables are used.
    const std::weak_ptr<Registry> registry = impl.registry;
    for (const auto& [id, callback] : entries) {
        // Released at the end of each turn; if the callback destroyed the client, the registry has
        // expired by the next turn and the loop stops.
        const auto live = registry.lock();
        if (!live) break; // the client was destroyed by a subscriber
        // The list is a copy, so each id is looked up again: one removed by an earlier callback is
        // skipped, and one added during this loop waits for the next fetch.
        const bool subscribed = std::any_of(live->entries.begin(), live->entries.end(),
                                            [&](const auto& entry) { return entry.first == id; });
        if (subscribed && callback) callback(response);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Values

std::vector<std::string> RemoteConfigClient::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_impl->doc.settings.size());
    for (const auto& item : m_impl->doc.settings.items()) keys.push_back(item.key());
    return keys;
}

bool RemoteConfigClient::HasKey(std::string_view key) const { return m_impl->Find(key) != nullptr; }

std::optional<std::string> RemoteConfigClient::TryGetString(std::string_view key) const {
    const Json* value = m_impl->Find(key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<float> RemoteConfigClient::TryGetFloat(std::string_view key) const {
    const Json* value = m_impl->Find(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>() ? 1.f : 0.f;
    if (!value->is_number()) return std::nullopt;
    const double number = value->get<double>();
    // Checked while still a double, because converting an out-of-range value to float is
    // undefined: 1e39 gives none. Values in range may still be rounded, as 16777217 becomes
    // 16777216.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int32_t> RemoteConfigClient::TryGetInt(std::string_view key) const {
    const Json* value = m_impl->Find(key);
    if (value == nullptr) return std::nullopt;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    // Must come before the signed test, which is also true for unsigned numbers; a value above the
    // int64 range would turn negative if read as int64_t. 3000000000 ends here with none.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(kMax)) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    // Only negative numbers from parsed text get this far: -2147483648 is accepted, -2147483649 is
    // not.
    if (value->is_number_integer()) {
        const auto number = value->get<int64_t>();
        if (number < kMin || number > kMax) return std::nullopt;
        return static_cast<int32_t>(number);
    }
    if (value->is_number_float()) {
        // 250.0 is an integer written by a tool that only knows doubles; 2.5 is not.
        const double number = value->get<double>();
        // Both int32 limits are exact as doubles, so the comparison is exact and the cast below
        // cannot overflow. 250.0 equals its truncation and gives 250; 2.5 truncates to 2 and gives
        // none.
        if (!std::isfinite(number) || number != std::trunc(number) || number < kMin || number > kMax)
            return std::nullopt;
        return static_cast<int32_t>(number);
    }
    return std::nullopt;
}

std::optional<bool> RemoteConfigClient::TryGetBool(std::string_view key) const {
    const Json* value = m_impl->Find(key);
    // Numbers are not converted: 1 and 0 give none here, although true and false can be read as
    // numbers.
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::string RemoteConfigClient::GetString(std::string_view key, std::string defaultValue) const {
    return TryGetString(key).value_or(std::move(defaultValue));
}
float RemoteConfigClient::GetFloat(std::string_view key, float defaultValue) const {
    return TryGetFloat(key).value_or(defaultValue);
}
int32_t RemoteConfigClient::GetInt(std::string_view key, int32_t defaultValue) const {
    // The default also covers a value of the wrong kind or out of range: with 2.5 stored and a
    // default of 7, the answer is 7.
    return TryGetInt(key).value_or(defaultValue);
}
bool RemoteConfigClient::GetBool(std::string_view key, bool defaultValue) const {
    return TryGetBool(key).value_or(defaultValue);
}

std::string RemoteConfigClient::GetJson() const { return m_impl->doc.text; }

std::string RemoteConfigClient::environmentId() const {
    // An id in the document wins even when it is empty. Otherwise the answer is the id set now,
    // which may differ from the one sent with the last request.
    return m_impl->doc.environmentId.value_or(m_impl->environmentId);
}

std::string RemoteConfigClient::assignmentId() const { return m_impl->doc.assignmentId; }

} // namespace engine

/*
 * Records analytics calls in memory and hands attribution data to a receiver; nothing here goes to
 * a network. Events can also be appended to a file, one JSON line each, and passed to a callback,
 * and an installation id is kept in a file when a folder is set. Attribution data is loaded by
 * Initialize, held as pending, and delivered later by a component whose Update calls Pump.
 */
#include "engine/sdk/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;
// Ordered: a line lists the parameters and properties in the order they were set.
using Json = nlohmann::ordered_json;

namespace {

class AttributionClientPump final : public Component {
protected:
    void Update() override { AttributionClient::Instance().Pump(); }
};

Json ToJson(const AnalyticsParams& params) {
    Json object = Json::object();
    for (const auto& [name, value] : params)
        std::visit([&object, &name](const auto& v) { object[name] = v; }, value);
    return object;
}

std::string NewInstallationId() {
    // 128 random bits as a version-4 UUID text.
    std::random_device device;
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    // Bits 12 to 15 of the high half become 4 and the top two bits of the low half become binary
    // 10: a third group of abcd turns into 4bcd, a fourth of f123 into b123.
    const uint64_t high = (bits() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const uint64_t low = (bits() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

// Checks the shape only: 36 characters, dashes at 8, 13, 18 and 23, hex digits elsewhere. A line
// ending in a carriage return has 37 characters and is refused.
bool LooksLikeId(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

} // namespace

// [SECTION] analytics

AnalyticsClient& AnalyticsClient::Instance() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::SetLogging(bool on) {
    m_logging = on;
    m_calls.push_back({CallKind::SetLogging, on ? "on" : "off", {}});
}

void AnalyticsClient::Initialize(const std::string& apiKey) {
    // The key goes to the service only; here nothing sends, so it is not kept at all.
    static_cast<void>(apiKey);
    m_initialized = true;
    m_calls.push_back({CallKind::Initialize, "", {}});
}

void AnalyticsClient::ClearUserProperties() {
    m_userProperties.clear();
    m_calls.push_back({CallKind::ClearUserProperties, "", {}});
}

// Merges into the kept properties: a known name changes value in place, so the order of first
// setting holds. The recorded call lists just the properties passed in.
void AnalyticsClient::SetUserProperties(const AnalyticsParams& properties) {
    for (const auto& [name, value] : properties) {
        auto it = std::find_if(m_userProperties.begin(), m_userProperties.end(),
                               [&name](const auto& entry) { return entry.first == name; });
        if (it != m_userProperties.end())
            it->second = value;
        else
            m_userProperties.emplace_back(name, value);
    }
    m_calls.push_back({CallKind::SetUserProperties, "", properties});
}

void AnalyticsClient::LogEvent(const std::string& name) { RecordEvent({CallKind::LogEvent, name, {}}); }

void AnalyticsClient::LogEvent(const std::string& name, const AnalyticsParams& params) {
    Call call{CallKind::LogEvent, name, params};
    // Tells an event logged with an empty parameter list from one logged without any.
    call.withParams = true;
    RecordEvent(call);
}

void AnalyticsClient::RecordEvent(const Call& call) {
    m_calls.push_back(call);
    if (!m_eventFile.empty()) {
        const Json line{{"event", call.name}, {"params", ToJson(call.params)}, {"properties", ToJson(m_userProperties)},
                        {"time", WallClock::FormatIso8601Local(WallClock::Now())}};
        // Opened for append and closed again for each event; if it cannot be opened, the line is
        // dropped and the callback below still runs.
        std::ofstream out(m_eventFile, std::ios::app);
        if (out) out << line.dump() << '\n';
    }
    // Uses the caller's Call, not the copy in m_calls, so a callback that logs another event
    // cannot move it by growing the list.
    if (m_onEventLogged) m_onEventLogged(call.name, call.params);
}

// Goes into m_calls only: no line in the event file, no m_onEventLogged and no entry in Events.
void AnalyticsClient::LogRevenue(const std::string& productId, int quantity, double price) {
    Call call{CallKind::LogRevenue, productId, {}};
    call.quantity = quantity;
    call.price = price;
    m_calls.push_back(call);
}

std::vector<AnalyticsClient::Call> AnalyticsClient::Events() const {
    std::vector<Call> events;
    for (const Call& call : m_calls)
        if (call.kind == CallKind::LogEvent) events.push_back(call);
    return events;
}

void AnalyticsClient::SetInstallationFolder(const fs::path& folder) {
    m_installationFolder = folder;
    // Forces the next InstallationId to look in the new folder.
    m_installationId.clear();
}

const std::string& AnalyticsClient::InstallationId() {
    if (!m_installationId.empty()) return m_installationId;
    const fs::path file = m_installationFolder.empty() ? fs::path() : m_installationFolder / kInstallationIdFileName;
    if (!file.empty()) {
        std::ifstream in(file);
        std::string saved;
        // A missing or malformed id falls through to a new one, which overwrites the file.
        if (in && std::getline(in, saved) && LooksLikeId(saved)) return m_installationId = saved;
    }
    m_installationId = NewInstallationId();
    if (!file.empty()) {
        std::ofstream out(file, std::ios::trunc);
        if (out) out << m_installationId << '\n';
        if (!out) Log::Warning("The installation id cannot be saved in " + m_installationFolder.string());
    }
    return m_installationId;
}

void AnalyticsClient::Reset() { *this = AnalyticsClient(); }

// [SECTION] attribution

AttributionClient& AttributionClient::Instance() {
    static AttributionClient client;
    return client;
}

void AttributionClient::EnsurePump() {
    static Ref<Component> pump;
    if (pump) return;
    GameObject* object = GameObject::Create("AttributionClientPump");
    pump = Ref<Component>(object->AddComponent<AttributionClientPump>());
    DontDestroyOnLoad(object);
}

void AttributionClient::Initialize(const std::string& devKey, const std::string& receiverName,
                                   ConversionDataReceived receiver) {
    static_cast<void>(devKey); // for the service only: never kept, logged or written
    m_initialized = true;
    m_receiverName = receiverName;
    m_receiver = std::move(receiver);
    // A repeated call replaces the receiver but loads nothing while data is pending or after it
    // was delivered. Below, m_text wins over the file, and an empty file still counts as data:
    // m_pending then holds an empty string.
    if (m_delivered || m_pending) return;
    if (m_text) {
        m_pending = *m_text;
    } else if (!m_file.empty() && fs::exists(m_file)) {
        std::ifstream in(m_file);
        std::stringstream text;
        text << in.rdbuf();
        if (in) m_pending = text.str();
    }
    if (m_pending) EnsurePump();
}

bool AttributionClient::Pump() {
    if (!m_pending || !m_receiver) return false;
    // The text is taken and the flags are set before the receiver runs, so a Pump from inside it
    // finds nothing pending and answers false.
    const std::string data = std::move(*m_pending);
    m_pending.reset();
    m_delivered = true;
    m_receiver(data);
    return true;
}

// Clears m_delivered too, so a later Initialize can deliver again. The pump component stays, and
// its Update finds nothing pending until then.
void AttributionClient::Reset() { *this = AttributionClient(); }

} // namespace engine

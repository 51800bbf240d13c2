#pragma once
// Product analytics and attribution. No vendor service runs on the desktop, so these two play
// them: every call is recorded in order (tests read the record), and when an event file is set
// each event is also written as one JSON line: its name, its parameters, the user properties
// set at that moment and a timestamp.
//
// The API key is taken by Initialize and only remembered as given; it is never logged nor
// written. The installation id is a random id made once and kept in a file of the save
// folder; nothing identifies the machine.
//
// The attribution client reads its conversion data from a text given on the command line or
// from a local file, and delivers it once, on a later frame, on the main thread (Pump(), run
// by a persistent "AttributionClientPump" object).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Integers and floats travel as numbers, texts as texts.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
// Names with their values in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsClient {
public:
    static constexpr const char* kEventFileName = "analytics_events.jsonl";
    static constexpr const char* kInstallationIdFileName = "installation_id";

    enum class CallKind { SetLogging, Initialize, ClearUserProperties, SetUserProperties, LogEvent, LogRevenue };
    struct Call {
        CallKind kind = CallKind::LogEvent;
        std::string name;        // the event, or the revenue's product id
        AnalyticsParams params;  // the event's parameters, or the properties set
        bool withParams = false; // an event logged with a parameter map (even an empty one)
        int quantity = 0;
        double price = 0;
    };

    static AnalyticsClient& Instance();

    void SetLogging(bool on);
    void Initialize(const std::string& apiKey);
    bool initialized() const { return m_initialized; }
    void ClearUserProperties();
    void SetUserProperties(const AnalyticsParams& properties);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const AnalyticsParams& params);
    void LogRevenue(const std::string& productId, int quantity, double price);

    // Every call so far, in order.
    const std::vector<Call>& calls() const { return m_calls; }
    // Only the events, in order.
    std::vector<Call> Events() const;
    const AnalyticsParams& userProperties() const { return m_userProperties; }

    // Called with each event as it is logged (tests watch the events of a flow this way).
    using EventLogged = std::function<void(const std::string& name, const AnalyticsParams& params)>;
    void SetOnEventLogged(EventLogged onEventLogged) { m_onEventLogged = std::move(onEventLogged); }

    // Where each event is appended as a JSON line; empty: nowhere.
    void SetEventFile(const std::filesystem::path& path) { m_eventFile = path; }
    const std::filesystem::path& eventFile() const { return m_eventFile; }

    // The installation's id, read from `folder` or made and saved there on first use.
    void SetInstallationFolder(const std::filesystem::path& folder);
    const std::string& InstallationId();

    // Forgets the record, the file, the folder and the state.
    void Reset();

private:
    void RecordEvent(const Call& call);

    std::vector<Call> m_calls;
    EventLogged m_onEventLogged;
    AnalyticsParams m_userProperties;
    std::filesystem::path m_eventFile;
    std::filesystem::path m_installationFolder;
    std::string m_installationId;
    bool m_initialized = false;
    bool m_logging = false;
};

class AttributionClient {
public:
    static constexpr const char* kDataFileName = "attribution.json";
    using ConversionDataReceived = std::function<void(const std::string& conversionData)>;

    static AttributionClient& Instance();

    // The data to deliver: a text given on the command line wins over the file.
    void SetConversionDataText(std::string text) { m_text = std::move(text); }
    void SetConversionDataFile(std::filesystem::path path) { m_file = std::move(path); }

    void SetDebug(bool on) { m_debug = on; }
    void SetAppId(std::string appId) { m_appId = std::move(appId); }
    // Reads the data (if any) and queues its one delivery to `receiver` for a later Pump().
    // `receiverName` names the scene object the callbacks go to.
    void Initialize(const std::string& devKey, const std::string& receiverName, ConversionDataReceived receiver);
    bool initialized() const { return m_initialized; }
    const std::string& receiverName() const { return m_receiverName; }

    // Main thread: delivers the queued data. True when something was delivered.
    bool Pump();

    void Reset();

private:
    void EnsurePump();

    std::optional<std::string> m_text;
    std::filesystem::path m_file;
    std::optional<std::string> m_pending;
    ConversionDataReceived m_receiver;
    std::string m_appId;
    std::string m_receiverName;
    bool m_debug = false;
    bool m_initialized = false;
    bool m_delivered = false;
};

} // namespace engine

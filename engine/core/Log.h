#pragma once
// Engine log with levels. Lines go to stderr unless a sink is installed (tests capture them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped by the default sink (not by an installed one).
    static void SetMinimumLevel(LogLevel level);
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Replaces the sink; returns the previous one so callers can restore it.
    static Sink SetSink(Sink sink);
};

// Records every line written while it lives; the previous sink is restored on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;               // any level
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<LogLine> m_lines;
    Log::Sink m_previous;
};

} // namespace engine

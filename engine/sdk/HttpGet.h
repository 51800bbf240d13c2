#pragma once
// A small blocking HTTP/1.1 GET over a POSIX socket, for the SDK stand-ins.
// Plain http only (no TLS). It gives up at the deadline or when `cancel` turns
// true, so a dead server never holds its caller for longer than the deadline.
// It does not log: it may run on a worker thread, and the log is main-thread only.
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpGetResult {
    bool ok = false;     // a complete 200 response arrived
    int statusCode = 0;  // 0 when no status line arrived
    std::string body;    // the decoded body when ok
    std::string error;   // why not, when not ok
};

// Bodies above this size are refused: no configuration is that large.
inline constexpr size_t kHttpMaxBodyBytes = 4u << 20;

// The status code of a status line ("HTTP/1.1 200 OK"), or none when it is malformed.
std::optional<int> ParseStatusLine(std::string_view line);

// URLs holding a line break, a space or a control character are refused without a connection.
HttpGetResult HttpGet(std::string_view url, const std::vector<std::pair<std::string, std::string>>& headers,
                      std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& cancel);

} // namespace engine

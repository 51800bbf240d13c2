#include "engine/sdk/HttpGet.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the cancel flag.
constexpr std::chrono::milliseconds kPollSlice{50};

// host is the name to resolve, without port or brackets, while hostHeader keeps the authority as
// written. For the authority name:8080 followed by /a?b they are "name" and "name:8080", with
// target "/a?b".
struct Url {
    std::string host;
    std::string port = "80";
    std::string target = "/";
    std::string hostHeader;
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F have where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Cuts the URL from the left: scheme, fragment, authority and target, then the authority into host
// and port. The first problem sets `error` and returns none.
std::optional<Url> ParseUrl(std::string_view url, std::string& error) {
    // A line break would let the URL forge request lines; a space or another
    // control character would end the request line early.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
        error = "a line break, space or control character in the URL";
        return std::nullopt;
    }
    constexpr std::string_view scheme = "http://";
    if (url.size() < scheme.size() || Lower(url.substr(0, scheme.size())) != scheme) {
        error = "not an http:// URL";
        return std::nullopt;
    }
    url.remove_prefix(scheme.size());
    // A fragment is for the client alone and is not sent, so it goes before the target is taken.
    if (const size_t hash = url.find('#'); hash != std::string_view::npos) url = url.substr(0, hash);
    const size_t authorityEnd = url.find_first_of("/?");
    std::string_view authority = url.substr(0, authorityEnd);
    Url out;
    if (authorityEnd != std::string_view::npos) {
        out.target = std::string(url.substr(authorityEnd));
        // A request target has to start with a slash, so a query right after the host, as in
        // name?a=1, becomes /?a=1.
        if (out.target.front() == '?') out.target.insert(out.target.begin(), '/');
    }
    // Looks at the authority only, so an @ in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos) {
        error = "credentials in the URL are not supported";
        return std::nullopt;
    }
    std::string_view port;
    // An IPv6 literal stands in brackets because its own colons would be taken for the port
    // separator. The brackets are stripped for the lookup but stay in hostHeader.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "an unclosed [ in the host";
            return std::nullopt;
        }
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                error = "text after the host";
                return std::nullopt;
            }
            port = rest.substr(1);
        }
    } else {
        // Without brackets the first colon splits host and port, so a:b:c gives the port "b:c",
        // which the check below refuses.
        const size_t colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    }
    if (out.host.empty()) {
        error = "no host";
        return std::nullopt;
    }
    // An empty port, as in "name:", keeps the default 80.
    if (!port.empty()) {
        int number = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        // from_chars stops at the first character that is not a digit, so the end check refuses
        // "80x"; the range refuses 0 and 65536, and a number too big for int comes back as an
        // error code.
        if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
            error = "a bad port \"" + std::string(port) + "\"";
            return std::nullopt;
        }
        out.port = std::string(port);
    }
    out.hostHeader = std::string(authority);
    return out;
}

enum class Wait { Ready, TimedOut, Cancelled, Failed };

// Checks the cancel flag, then the deadline, before each slice of waiting. Ready means that poll
// reported something, which may be an error or a hang-up, so the caller learns the real outcome
// from its next call on the socket.
Wait WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& cancel) {
    while (true) {
        if (cancel.load()) return Wait::Cancelled;
        const auto now = Clock::now();
        if (now >= deadline) return Wait::TimedOut;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        pollfd p{fd, events, 0};
        // With 120 ms left poll gets 50, with 30 left it gets 30. A remainder under one
        // millisecond is cut to 0, and the minimum of 1 keeps that from becoming a busy loop.
        const int r = ::poll(&p, 1, static_cast<int>(std::max<long long>(1, std::min(left, kPollSlice).count())));
        if (r > 0) return Wait::Ready;
        // A signal that interrupts poll is no failure; the loop goes round and checks flag and
        // deadline again.
        if (r < 0 && errno != EINTR) return Wait::Failed;
    }
}

// The failed case reads errno, so this has to run right after the wait, before another system call
// can change it.
std::string WaitError(Wait wait, std::string_view what) {
    switch (wait) {
    case Wait::TimedOut: return std::string("timed out while ") + std::string(what);
    case Wait::Cancelled: return std::string("cancelled while ") + std::string(what);
    default: return std::string("failed while ") + std::string(what) + ": " + std::strerror(errno);
    }
}

// Owns the descriptor and closes it at the end of the scope, so the early returns of HttpGet need
// no cleanup. It may hold -1, Connect's failure value, which is not closed. Copying is deleted
// because two owners would close the same descriptor twice.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A connected non-blocking socket, or -1 with `error` set.
int Connect(const Url& url, Clock::time_point deadline, const std::atomic<bool>& cancel, std::string& error) {
    // AF_UNSPEC asks for IPv4 and IPv6 addresses alike; AI_NUMERICSERV fits because the port is
    // already known to be digits, so no service name is looked up.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve " + url.host + ": " + ::gai_strerror(rc);
        return -1;
    }
    // Stands when no address yields a socket. Each failed attempt overwrites it, so the caller
    // sees the error of the last one.
    error = "no address of " + url.host;
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ::freeaddrinfo(found);
            return fd;
        }
        // A non-blocking connect normally returns at once with EINPROGRESS. The attempt is over
        // when the socket turns writable, but that holds for failure too, so SO_ERROR has to be 0
        // before the socket counts as connected.
        if (errno == EINPROGRESS) {
            const Wait wait = WaitFor(fd, POLLOUT, deadline, cancel);
            int soError = 0;
            socklen_t length = sizeof soError;
            if (wait == Wait::Ready && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) == 0 && soError == 0) {
                ::freeaddrinfo(found);
                return fd;
            }
            if (wait != Wait::Ready) {
                // The text is built before the socket is closed, since close may change errno.
                error = WaitError(wait, "connecting to " + url.hostHeader);
                ::close(fd);
                if (wait != Wait::Failed) break; // no time left for another address
                continue;
            }
            error = "cannot connect to " + url.hostHeader + ": " + std::strerror(soError);
        } else {
            error = "cannot connect to " + url.hostHeader + ": " + std::strerror(errno);
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return -1;
}

// Removes from the front of `data` what the kernel accepted, so a partial send simply continues
// with the rest. A full send buffer leads to a wait until the socket is writable.
bool SendAll(int fd, std::string_view data, Clock::time_point deadline, const std::atomic<bool>& cancel,
             std::string& error) {
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a write to a closed connection fail with EPIPE; otherwise SIGPIPE
        // would end the process by default.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Wait wait = WaitFor(fd, POLLOUT, deadline, cancel);
            if (wait == Wait::Ready) continue;
            error = WaitError(wait, "sending the request");
            return false;
        }
        error = std::string("cannot send the request: ") + std::strerror(errno);
        return false;
    }
    return true;
}

enum class Decode { Incomplete, Done, Bad };

// Decodes a whole chunked body from `raw`; Incomplete until its last chunk has arrived.
Decode DecodeChunked(std::string_view raw, std::string& out, std::string& error) {
    // No position is kept between calls: each one decodes from the first byte again, hence the
    // clearing. After Incomplete or Bad, `out` may hold part of the body and is not a result.
    out.clear();
    size_t pos = 0;
    while (true) {
        const size_t lineEnd = raw.find("\r\n", pos);
        if (lineEnd == std::string_view::npos) return Decode::Incomplete;
        std::string_view sizeText = raw.substr(pos, lineEnd - pos);
        // Drops a chunk extension: "1A;x=1" leaves "1A", which reads as hexadecimal 26.
        sizeText = sizeText.substr(0, sizeText.find(';'));
        while (!sizeText.empty() && (sizeText.back() == ' ' || sizeText.back() == '\t')) sizeText.remove_suffix(1);
        size_t size = 0;
        const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size()) {
            error = "a bad chunk size";
            return Decode::Bad;
        }
        pos = lineEnd + 2;
        if (size == 0) {
            // Trailers, if any, end with an empty line.
            if (raw.substr(pos, 2) == "\r\n") return Decode::Done;
            // Trailer fields follow the last chunk; the body is complete once the empty line after
            // them has arrived, and their content is ignored.
            return raw.find("\r\n\r\n", pos) == std::string_view::npos ? Decode::Incomplete : Decode::Done;
        }
        // The size is tested alone first so that the sum cannot wrap around: a huge size is
        // refused before it is added to anything.
        if (size > kHttpMaxBodyBytes || out.size() + size > kHttpMaxBodyBytes) {
            error = "the body is too large";
            return Decode::Bad;
        }
        // Waits for the data and its line end together. For "5\r\nhello\r\n" pos is 3 and size 5,
        // so 10 bytes must be there, and pos then moves on to 10.
        if (raw.size() < pos + size + 2) return Decode::Incomplete;
        if (raw.substr(pos + size, 2) != "\r\n") {
            error = "a chunk without its line end";
            return Decode::Bad;
        }
        out.append(raw.substr(pos, size));
        pos += size + 2;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Works by fixed positions: the minor version at 7, spaces at 8 and 12, the status at 9 to 11. The
// second space is required even when the reason is empty, which makes 13 the shortest length.
std::optional<int> ParseStatusLine(std::string_view line) {
    // "HTTP/1." digit SP three digits SP reason, the reason without control characters but tabs.
    constexpr std::string_view version = "HTTP/1.";
    if (line.size() < 13 || line.substr(0, version.size()) != version || !IsDigit(line[7]) || line[8] != ' ' ||
        line[12] != ' ')
        return std::nullopt;
    // Only classes 1 to 5 are accepted, so 099 and 600 count as malformed.
    if (line[9] < '1' || line[9] > '5' || !IsDigit(line[10]) || !IsDigit(line[11])) return std::nullopt;
    for (const char c : line.substr(13))
        if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7f) return std::nullopt;
    return (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
}

namespace {

// An absent contentLength differs from 0: with 0 the body is complete at once, while without one,
// and not chunked, it runs until the connection closes.
struct Head {
    int status = 0;
    bool chunked = false;
    std::optional<size_t> contentLength;
};

// Expects the head without the empty line that ends it, so its last line has no line end. Only the
// status and the two headers that tell where the body ends are kept.
std::optional<Head> ParseHead(std::string_view head, std::string& error) {
    Head out;
    const size_t firstEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, firstEnd);
    // Checked apart from the full status line so that a peer not speaking HTTP gets an error of
    // its own.
    if (statusLine.substr(0, 5) != "HTTP/") {
        error = "not an HTTP response";
        return std::nullopt;
    }
    const std::optional<int> status = ParseStatusLine(statusLine);
    if (!status) {
        error = "a bad status line";
        return std::nullopt;
    }
    out.status = *status;
    size_t pos = firstEnd == std::string_view::npos ? head.size() : firstEnd + 2;
    while (pos < head.size()) {
        size_t lineEnd = head.find("\r\n", pos);
        // The last line runs to the end of the head; pos then lands past the end and the loop
        // stops.
        if (lineEnd == std::string_view::npos) lineEnd = head.size();
        const std::string_view line = head.substr(pos, lineEnd - pos);
        pos = lineEnd + 2;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Header names are case-insensitive, so they are compared in lower case.
        const std::string name = Lower(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        if (name == "transfer-encoding" && Lower(value).find("chunked") != std::string::npos) out.chunked = true;
        if (name == "content-length") {
            size_t length = 0;
            const auto [lend, lec] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be one number: an empty value, "-1" and "12, 12" are refused,
            // because guessing a length would misplace the end of the body.
            if (lec != std::errc() || lend != value.data() + value.size()) {
                error = "a bad Content-Length";
                return std::nullopt;
            }
            out.contentLength = length;
        }
    }
    return out;
}

} // namespace

// Every failure returns with ok false and the reason in error. statusCode is set as soon as a head
// has been parsed, so a 404 gives 404 without a body; a redirect ends the same way, as it is not
// followed.
HttpGetResult HttpGet(std::string_view urlText, const std::vector<std::pair<std::string, std::string>>& headers,
                      Clock::time_point deadline, const std::atomic<bool>& cancel) {
    HttpGetResult result;
    const std::optional<Url> url = ParseUrl(urlText, result.error);
    if (!url) return result;

    // "Connection: close" asks the server to close after its answer, which is what ends a body
    // sent without a length.
    std::string request = "GET " + url->target + " HTTP/1.1\r\nHost: " + url->hostHeader +
                          "\r\nConnection: close\r\nAccept: application/json\r\n";
    for (const auto& [name, value] : headers) {
        // A line break in a header would let it forge the rest of the request.
        if (value.find_first_of("\r\n") != std::string::npos || name.find_first_of("\r\n:") != std::string::npos) {
            result.error = "the header " + name + " holds a line break";
            return result;
        }
        request += name + ": " + value + "\r\n";
    }
    request += "\r\n";

    const Socket socket(Connect(*url, deadline, cancel, result.error));
    if (socket.fd() < 0) return result;
    if (!SendAll(socket.fd(), request, deadline, cancel, result.error)) return result;

    std::string raw;
    std::optional<Head> head;
    size_t bodyStart = 0;
    char buffer[16384];
    while (true) {
        bool closed = false;
        const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        if (got > 0) {
            raw.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            // Only noted here: the bytes already gathered are still examined below, and the close
            // is judged after that.
            closed = true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            const Wait wait = WaitFor(socket.fd(), POLLIN, deadline, cancel);
            if (wait != Wait::Ready) {
                result.error = WaitError(wait, "waiting for the response");
                return result;
            }
            continue;
        } else {
            result.error = std::string("cannot read the response: ") + std::strerror(errno);
            return result;
        }

        if (!head) {
            const size_t end = raw.find("\r\n\r\n");
            if (end == std::string::npos) {
                // Limits how much is gathered from a server that never ends its head.
                if (raw.size() > 64 * 1024) {
                    result.error = "the response head is too large";
                    return result;
                }
                if (closed) {
                    result.error = "the connection closed before the response head";
                    return result;
                }
                continue;
            }
            // Parsed once, on the read that completes the head; later reads go straight to the
            // body.
            head = ParseHead(std::string_view(raw).substr(0, end), result.error);
            if (!head) return result;
            result.statusCode = head->status;
            if (head->status != 200) {
                result.error = "HTTP status " + std::to_string(head->status);
                return result;
            }
            if (head->contentLength && *head->contentLength > kHttpMaxBodyBytes) {
                result.error = "the body is too large";
                return result;
            }
            // Skips the four bytes of the empty line. Whatever the same read brought after them is
            // already the start of the body.
            bodyStart = end + 4;
        }

        const std::string_view body = std::string_view(raw).substr(bodyStart);
        // Chunked coding is tried first and takes precedence over a Content-Length for finding the
        // end of the body.
        if (head->chunked) {
            const Decode decode = DecodeChunked(body, result.body, result.error);
            if (decode == Decode::Done) break;
            if (decode == Decode::Bad) return result;
        } else if (head->contentLength) {
            if (body.size() >= *head->contentLength) {
                // Bytes received beyond the announced length are cut off.
                result.body = std::string(body.substr(0, *head->contentLength));
                break;
            }
        } else if (body.size() > kHttpMaxBodyBytes) {
            result.error = "the body is too large";
            return result;
        }
        if (closed) {
            // Still incomplete by its own framing, so the close came too early. Without any
            // framing the close is the regular end of the body.
            if (head->chunked || head->contentLength) {
                result.error = "the connection closed before the body was complete";
                return result;
            }
            result.body = std::string(body);
            break;
        }
    }
    // Connect leaves its starting text or an earlier address's error behind even when it succeeds,
    // so a good result has to clear it.
    result.error.clear();
    result.ok = true;
    return result;
}

} // namespace engine

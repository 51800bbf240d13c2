/*
 * The constructor binds, listens and starts a thread; that thread accepts one client at a time,
 * reads up to the blank line that ends the header, records the request and then replies or waits.
 * Tests read the port and the recorded requests from their own thread, so a mutex guards the list
 * and the stop flag is atomic.
 */
#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: it answers every connection
// with a fixed reply, or holds it open without a word.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

class LoopbackServer {
public:
    // An empty reply means: read the request and never answer.
    explicit LoopbackServer(std::string reply) : m_reply(std::move(reply)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, read back by getsockname below, so test runs
        // side by side do not collide.
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackServer() {
        // The flag must be set before the join, or Serve would poll on; the socket is closed only
        // once no thread uses it.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& target = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + target;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

    static std::string Ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Polls in 20 ms slices so that a stop is noticed soon. False means stopped; a closed
    // connection counts as readable, and recv then reports it.
    bool WaitReadable(int fd) const {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve() {
        while (WaitReadable(m_listen)) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            // The header may arrive in pieces, so the end mark is searched in all the text so far.
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            {
                // Recorded before the reply, so a client that has its answer finds its request in
                // Requests().
                std::lock_guard lock(m_mutex);
                m_requests.push_back(request);
            }
            if (m_reply.empty()) {
                // Until the client gives up or the server stops.
                while (WaitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            } else {
                ::send(client, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        }
    }

    std::string m_reply;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace engine::testing

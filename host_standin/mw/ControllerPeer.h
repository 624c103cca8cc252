#pragma once
// A controller's file service for tests and the demo: serves the files of one folder on 127.0.0.1 to
// the middleware stand-in. Each connection is served by a thread of its own (at most kMaxClients at
// once; further ones wait to be accepted), so a client that keeps sending holds up no other. Names with
// a folder part or ".." are never served; a line holding a NUL byte or longer than kMaxLine ends its
// connection unanswered. Stops (and joins its threads) when the object goes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class TcpListener;
class TcpSocket;
} // namespace platform

namespace mw {

class FtChannel;

class ControllerPeer {
  public:
    static constexpr std::size_t kMaxClients = 8;
    static constexpr std::size_t kMaxRequests = 1000;

    // Listens on 127.0.0.1:port (0: a free port). Null when it cannot listen.
    static std::unique_ptr<ControllerPeer> Start(const std::string& folder, std::uint16_t port = 0);
    ~ControllerPeer();
    ControllerPeer(const ControllerPeer&) = delete;
    ControllerPeer& operator=(const ControllerPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    // The last kMaxRequests request lines received ("HELLO ?", "GET platform.cfg", ...), oldest first.
    std::vector<std::string> Requests() const;
    // While set, the peer accepts connections and never answers (a device that hangs).
    void SetSilent(bool silent) { m_silent = silent; }

  private:
    struct Client {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    ControllerPeer(std::unique_ptr<platform::TcpListener> listener, std::string folder);
    void Run();
    void Serve(std::unique_ptr<platform::TcpSocket> socket);
    // Answers one request; false ends the connection.
    bool Answer(FtChannel& channel, const struct FtRequest& request);
    void Record(const std::string& line);
    void JoinFinishedClients();

    std::unique_ptr<platform::TcpListener> m_listener;
    std::string m_folder;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    mutable std::mutex m_mutex; // guards m_requests, written by the client threads, read by the test's
    std::vector<std::string> m_requests;
    std::size_t m_firstRequest = 0; // m_requests is a ring once full: the oldest line's position
    std::list<Client> m_clients;    // only the accepting thread touches the list
    std::thread m_thread;
};

} // namespace mw

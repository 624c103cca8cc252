#pragma once
// A controller's file service for tests and the demo: serves the files of one folder on 127.0.0.1 to
// the middleware stand-in, from a thread of its own, one connection at a time. Names with a folder part
// or ".." are never served. Stops (and joins its thread) when the object goes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class TcpListener;
}

namespace mw {

class ControllerPeer {
  public:
    // Listens on 127.0.0.1:port (0: a free port). Null when it cannot listen.
    static std::unique_ptr<ControllerPeer> Start(const std::string& folder, std::uint16_t port = 0);
    ~ControllerPeer();
    ControllerPeer(const ControllerPeer&) = delete;
    ControllerPeer& operator=(const ControllerPeer&) = delete;

    std::uint16_t Port() const { return m_port; }
    // Every request line received so far ("HELLO ?", "GET platform.cfg", ...), oldest first.
    std::vector<std::string> Requests() const;
    // While set, the peer accepts connections and never answers (a device that hangs).
    void SetSilent(bool silent) { m_silent = silent; }

  private:
    ControllerPeer(std::unique_ptr<platform::TcpListener> listener, std::string folder);
    void Run();
    void Serve(class FtChannel& channel);

    std::unique_ptr<platform::TcpListener> m_listener;
    std::string m_folder;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    mutable std::mutex m_mutex; // guards m_requests, read by the test's thread
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace mw

#pragma once
// A hand-written controller for the middleware's file transfer: greets one client, then answers each
// GET with scripted pieces of bytes, each sent after its pause. Lets a test send what the real peer never
// would (surplus bytes, foreign error numbers, a reply that trickles in).
#include <platform/Clock.h>
#include <platform/Socket.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mwtest {

struct Piece {
    int pauseMs;
    std::string bytes;
};

class ScriptedFtPeer {
  public:
    // One list of pieces per GET, in order; a GET beyond them is answered "ERR 78".
    explicit ScriptedFtPeer(std::vector<std::vector<Piece>> answers)
        : m_listener(platform::TcpListener::Listen("127.0.0.1", 0)), m_answers(std::move(answers)) {
        if (m_listener) m_thread = std::thread([this] { Run(); });
    }
    ~ScriptedFtPeer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_listener ? m_listener->Port() : 0); }

  private:
    void Run() {
        std::unique_ptr<platform::TcpSocket> socket;
        while (!m_stop && !socket)
            socket = m_listener->Accept(50);
        std::string received;
        std::size_t next = 0;
        while (!m_stop && socket) {
            char chunk[512];
            std::size_t n = 0;
            const platform::SocketError error = socket->Receive(chunk, sizeof chunk, n, 50);
            if (error == platform::SocketError::TimedOut) continue;
            if (error != platform::SocketError::None || n == 0) return;
            received.append(chunk, n);
            for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
                const std::string line = received.substr(0, end);
                received.erase(0, end + 1);
                if (line.rfind("HELLO", 0) == 0) {
                    socket->SendAll("OK\n");
                } else if (line.rfind("GET ", 0) == 0) {
                    if (next >= m_answers.size()) {
                        socket->SendAll("ERR 78\n");
                        continue;
                    }
                    for (const Piece& piece : m_answers[next]) {
                        platform::SleepMilliseconds(piece.pauseMs);
                        socket->SendAll(piece.bytes);
                    }
                    ++next;
                }
            }
        }
    }

    std::unique_ptr<platform::TcpListener> m_listener;
    std::vector<std::vector<Piece>> m_answers;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace mwtest

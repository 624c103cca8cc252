#include "ControllerPeer.h"

#include "FtChannel.h"

#include <platform/Clock.h>
#include <platform/Files.h>
#include <platform/Socket.h>

namespace mw {

namespace {

// Short waits so that a stop request is seen at once; a connection idle for longer than kIdleMs is dropped.
constexpr int kPollMs = 50;
constexpr int kIdleMs = 5000;

bool IsServableName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

std::unique_ptr<ControllerPeer> ControllerPeer::Start(const std::string& folder, std::uint16_t port) {
    auto listener = platform::TcpListener::Listen("127.0.0.1", port);
    if (!listener) return nullptr;
    std::unique_ptr<ControllerPeer> peer(new ControllerPeer(std::move(listener), folder));
    peer->m_thread = std::thread([p = peer.get()] { p->Run(); });
    return peer;
}

ControllerPeer::ControllerPeer(std::unique_ptr<platform::TcpListener> listener, std::string folder)
    : m_listener(std::move(listener)), m_folder(std::move(folder)), m_port(m_listener->Port()) {}

ControllerPeer::~ControllerPeer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

std::vector<std::string> ControllerPeer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void ControllerPeer::Run() {
    while (!m_stop) {
        auto socket = m_listener->Accept(kPollMs);
        if (!socket) continue;
        FtChannel channel(std::move(socket));
        Serve(channel);
    }
}

void ControllerPeer::Serve(FtChannel& channel) {
    std::int64_t lastActivity = platform::MonotonicMilliseconds();
    while (!m_stop && platform::MonotonicMilliseconds() - lastActivity < kIdleMs) {
        std::string line;
        const ReadResult read = channel.ReadLine(line, kPollMs);
        if (read == ReadResult::TimedOut) continue;
        if (read != ReadResult::Ok) return;
        lastActivity = platform::MonotonicMilliseconds();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(line);
        }
        if (m_silent) continue;
        if (line.rfind("HELLO", 0) == 0) {
            if (!channel.SendLine("OK")) return;
        } else if (line.rfind("GET ", 0) == 0) {
            const std::string name = line.substr(4);
            std::string content;
            if (!IsServableName(name) ||
                platform::ReadTextFile(m_folder + "/" + name, content) != platform::FileError::None) {
                if (!channel.SendLine("ERR 78")) return;
                continue;
            }
            if (!channel.SendLine("DATA " + std::to_string(content.size())) || !channel.Send(content)) return;
        } else {
            return; // "BYE" or anything unknown
        }
    }
}

} // namespace mw

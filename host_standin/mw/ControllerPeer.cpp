/*
 * Serves files from one folder over a loopback TCP port and remembers the request lines it
 * receives. One thread runs the accept loop and gives each connection its own thread, which parses
 * requests from a channel, records them and answers. The threads share the stop flag, which they
 * poll between short waits, and the request list, which has a lock. Destruction sets the flag and
 * joins the accept thread, which in turn joins the client threads.
 */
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

// Refuses separators and the two dot names, so that the name joined to the folder stays a direct
// entry of it.
bool IsServableName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

} // namespace

std::unique_ptr<ControllerPeer> ControllerPeer::Start(const std::string& folder, std::uint16_t port) {
    auto listener = platform::TcpListener::Listen("127.0.0.1", port);
    if (!listener) return nullptr;
    std::unique_ptr<ControllerPeer> peer(new ControllerPeer(std::move(listener), folder));
    // The thread starts only once the object is fully built. The raw pointer stays valid because
    // the destructor joins the thread before the members go.
    peer->m_thread = std::thread([p = peer.get()] { p->Run(); });
    return peer;
}

// The port is read from m_listener because the parameter has been moved from by then, so
// m_listener must be declared before m_port.
ControllerPeer::ControllerPeer(std::unique_ptr<platform::TcpListener> listener, std::string folder)
    : m_listener(std::move(listener)), m_folder(std::move(folder)), m_port(m_listener->Port()) {}

ControllerPeer::~ControllerPeer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

std::vector<std::string> ControllerPeer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Unrolls the ring into oldest-first order. If the limit were 3 and four lines A to D had
    // come, the storage would be D, B, C with m_firstRequest 1, giving B, C and then D.
    std::vector<std::string> lines(m_requests.begin() + static_cast<std::ptrdiff_t>(m_firstRequest),
                                   m_requests.end());
    lines.insert(lines.end(), m_requests.begin(),
                 m_requests.begin() + static_cast<std::ptrdiff_t>(m_firstRequest));
    return lines;
}

void ControllerPeer::Record(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_requests.size() < kMaxRequests) {
        m_requests.push_back(line);
        return;
    }
    // Once full, the newest line takes the oldest one's slot and the start moves on, wrapping to 0
    // at the end.
    m_requests[m_firstRequest] = line;
    m_firstRequest = (m_firstRequest + 1) % kMaxRequests;
}

void ControllerPeer::JoinFinishedClients() {
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = m_clients.erase(it);
    }
}

void ControllerPeer::Run() {
    while (!m_stop) {
        JoinFinishedClients();
        // At the limit no connection is accepted; the loop naps for 10 ms and then looks for
        // finished clients again.
        if (m_clients.size() >= kMaxClients) {
            platform::SleepMilliseconds(kPollMs / 5);
            continue;
        }
        auto socket = m_listener->Accept(kPollMs);
        if (!socket) continue;
        // The thread keeps a reference to this element, so the container must not move its
        // elements when others are added or erased.
        Client& client = m_clients.emplace_back();
        client.thread = std::thread([this, &client, s = std::move(socket)]() mutable {
            Serve(std::move(s));
            client.done = true;
        });
    }
    for (Client& client : m_clients)
        client.thread.join();
    m_clients.clear();
}

void ControllerPeer::Serve(std::unique_ptr<platform::TcpSocket> socket) {
    FtChannel channel(std::move(socket));
    std::int64_t lastActivity = platform::MonotonicMilliseconds();
    while (!m_stop && platform::MonotonicMilliseconds() - lastActivity < kIdleMs) {
        const ReadResult read = channel.Fill(DeadlineAfter(kPollMs));
        if (read == ReadResult::TimedOut) continue;
        if (read != ReadResult::Ok) return;
        lastActivity = platform::MonotonicMilliseconds();
        // One read may bring several requests, so parsing goes on until only an incomplete one
        // remains for the next Fill.
        for (;;) {
            const FtRequest request = ParseRequest(channel.Received());
            if (request.kind == FtRequest::Kind::Incomplete) break;
            if (request.kind == FtRequest::Kind::Refused) return;
            Record(std::string(request.line));
            // In silent mode the request is recorded and consumed but gets no reply, and the
            // connection stays open.
            const bool goOn = m_silent || Answer(channel, request);
            // Consumed only after Record and Answer have used the request.
            channel.Consume(request.length);
            if (!goOn || m_stop) return;
        }
    }
}

// Returns whether the connection goes on. A refused or unreadable file still keeps it open if the
// error line could be sent.
bool ControllerPeer::Answer(FtChannel& channel, const FtRequest& request) {
    switch (request.kind) {
    case FtRequest::Kind::Hello:
        return channel.SendLine("OK");
    case FtRequest::Kind::Get: {
        std::string content;
        if (!IsServableName(request.argument) ||
            platform::ReadTextFile(m_folder + "/" + std::string(request.argument), content) !=
                platform::FileError::None)
            return channel.SendLine("ERR 78");
        // The byte count goes first, so 12 bytes of content follow "DATA 12"; if that line cannot
        // be sent, the content is skipped.
        return channel.SendLine("DATA " + std::to_string(content.size())) && channel.Send(content);
    }
    default:
        return false; // "BYE" or anything unknown
    }
}

} // namespace mw

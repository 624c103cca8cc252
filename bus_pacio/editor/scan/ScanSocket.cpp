/*
 * Carries a module-list request and its reply over a TCP connection. Connect must succeed before
 * RequestModuleList, which sends the fixed request, gathers the pieces of the reply until the size
 * from AnnouncedReplySize is reached, and takes its result from ParseModuleListReply. Without a
 * socket, or when nothing at all arrives, the result is kScanNoReply.
 */
#include "ScanSocket.h"

#include "ModuleListReply.h"
#include "ScanAddress.h"

#include <platform/Clock.h>
#include <platform/Socket.h>

#include <string>

// Constructor and destructor are defined here because the header only declares TcpSocket, and
// unique_ptr needs the full type to delete it.
ScanSocket::ScanSocket() = default;

ScanSocket::~ScanSocket() {
    CloseSocket();
}

bool ScanSocket::IsOpen() const {
    return m_socket != nullptr;
}

void ScanSocket::CloseSocket() {
    m_socket.reset();
}

ScanSocket::ConnectResult ScanSocket::Connect(std::string_view address, int timeoutMs) {
    // The old connection goes first, so a refused address or a failed attempt leaves no socket
    // open.
    CloseSocket();
    m_lastError = 0;
    // A name would go to the resolver and a short form ("127.1") to another address than the user meant.
    if (!IsDottedIPv4(address)) return ConnectResult::InvalidAddress;
    platform::SocketError error = platform::SocketError::None;
    m_socket = platform::TcpSocket::Connect(std::string(address), kScanPort, timeoutMs, &error);
    if (m_socket) return ConnectResult::Connected;
    m_lastError = platform::SocketErrorNumber(error);
    return ConnectResult::Failed;
}

int ScanSocket::RequestModuleList(ScannedModuleRecord* records, int* count) {
    if (!m_socket) return kScanNoReply;
    if (m_socket->SendAll(kModuleListRequest, sizeof kModuleListRequest) != platform::SocketError::None)
        return kScanNoReply;

    // TCP may hand the answer over in pieces: read until its announced length, within the one wait.
    const std::int64_t deadline = platform::MonotonicMilliseconds() + m_replyWaitMs;
    std::string reply;
    char chunk[kMaxScanReply];
    for (;;) {
        const std::size_t announced = AnnouncedReplySize(reply);
        // After a wrong first byte the length means nothing, so reading ends and the parser
        // reports kScanMalformed.
        if (!reply.empty() && static_cast<unsigned char>(reply[0]) != 0x3A) break;
        if (announced != 0 && (reply.size() >= announced || announced > kMaxScanReply)) break;
        const std::int64_t left = deadline - platform::MonotonicMilliseconds();
        if (left <= 0) {
            // A partial reply still goes to the parser: 20 of 48 bytes give kScanMalformed, not
            // kScanNoReply.
            if (reply.empty()) return kScanNoReply;
            break;
        }
        std::size_t received = 0;
        // Asking only for the room left keeps reply within kMaxScanReply; that room is never zero,
        // as a full reply ends the loop below.
        const platform::SocketError error =
            m_socket->Receive(chunk, kMaxScanReply - reply.size(), received, static_cast<int>(left));
        if (error == platform::SocketError::TimedOut) continue;
        if (error != platform::SocketError::None || received == 0) {
            if (reply.empty()) return kScanNoReply;
            break;
        }
        reply.append(chunk, received);
        if (reply.size() >= kMaxScanReply) break;
    }
    // Bytes beyond the announced length that are already there make the reply malformed.
    if (reply.size() < kMaxScanReply) {
        std::size_t received = 0;
        if (m_socket->Receive(chunk, 1, received, 0) == platform::SocketError::None && received == 1)
            reply.push_back(chunk[0]);
    }
    return ParseModuleListReply(reply, records, count);
}

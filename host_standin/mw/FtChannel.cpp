/*
 * Carries the file-transfer stream over one TCP socket and gathers what arrives in a buffer, which
 * a caller parses through Received and shortens with Consume. Once Fill drops the socket, later
 * sends give false and later fills Broken.
 */
#include "FtChannel.h"

#include <platform/Clock.h>

namespace mw {

std::int64_t DeadlineAfter(int timeoutMs) {
    return platform::MonotonicMilliseconds() + timeoutMs;
}

bool FtChannel::SendLine(const std::string& line) {
    return Send(line + "\n");
}

bool FtChannel::Send(std::string_view bytes) {
    return m_socket && m_socket->SendAll(bytes) == platform::SocketError::None;
}

ReadResult FtChannel::Fill(std::int64_t deadline) {
    if (!m_socket) return ReadResult::Broken;
    // The deadline becomes the time left on each call, so repeated fills share one bound: 300 ms
    // used of 1000 leaves 700.
    const std::int64_t left = deadline - platform::MonotonicMilliseconds();
    if (left <= 0) return ReadResult::TimedOut;
    char chunk[4096];
    std::size_t received = 0;
    const platform::SocketError error =
        m_socket->Receive(chunk, sizeof chunk, received, static_cast<int>(left));
    if (error == platform::SocketError::TimedOut) return ReadResult::TimedOut;
    if (error != platform::SocketError::None || received == 0) {
        m_socket.reset();
        return ReadResult::Broken;
    }
    m_buffer.append(chunk, received);
    return ReadResult::Ok;
}

bool FtChannel::HasUnread() {
    if (!m_buffer.empty() || !m_socket) return true;
    char byte = 0;
    std::size_t received = 0;
    // A zero wait makes this a probe; a byte it takes is kept in the buffer.
    const platform::SocketError error = m_socket->Receive(&byte, 1, received, 0);
    if (error == platform::SocketError::TimedOut) return false;
    if (error == platform::SocketError::None && received == 1) m_buffer.push_back(byte);
    return true;
}

} // namespace mw

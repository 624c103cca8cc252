#include "FtChannel.h"

#include <platform/Clock.h>

namespace mw {

bool FtChannel::SendLine(const std::string& line) {
    return Send(line + "\n");
}

bool FtChannel::Send(const std::string& bytes) {
    return m_socket && m_socket->SendAll(bytes) == platform::SocketError::None;
}

ReadResult FtChannel::Fill(int timeoutMs) {
    if (!m_socket) return ReadResult::Broken;
    char chunk[4096];
    std::size_t received = 0;
    const platform::SocketError error = m_socket->Receive(chunk, sizeof chunk, received, timeoutMs);
    if (error == platform::SocketError::TimedOut) return ReadResult::TimedOut;
    if (error != platform::SocketError::None || received == 0) return ReadResult::Broken;
    m_buffer.append(chunk, received);
    return ReadResult::Ok;
}

ReadResult FtChannel::ReadLine(std::string& line, int timeoutMs) {
    const std::int64_t deadline = platform::MonotonicMilliseconds() + timeoutMs;
    for (;;) {
        if (const std::size_t end = m_buffer.find('\n'); end != std::string::npos) {
            if (end > kMaxLine) return ReadResult::Broken;
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return ReadResult::Ok;
        }
        if (m_buffer.size() > kMaxLine) return ReadResult::Broken;
        const std::int64_t left = deadline - platform::MonotonicMilliseconds();
        if (left <= 0) return ReadResult::TimedOut;
        if (const ReadResult result = Fill(static_cast<int>(left)); result != ReadResult::Ok) return result;
    }
}

ReadResult FtChannel::ReadBytes(std::string& bytes, std::size_t size, int timeoutMs) {
    const std::int64_t deadline = platform::MonotonicMilliseconds() + timeoutMs;
    while (m_buffer.size() < size) {
        const std::int64_t left = deadline - platform::MonotonicMilliseconds();
        if (left <= 0) return ReadResult::TimedOut;
        if (const ReadResult result = Fill(static_cast<int>(left)); result != ReadResult::Ok) return result;
    }
    bytes = m_buffer.substr(0, size);
    m_buffer.erase(0, size);
    return ReadResult::Ok;
}

} // namespace mw

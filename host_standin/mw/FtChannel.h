#pragma once
// One end of a file-transfer stream (see FtProtocol.h): a TCP socket with the bytes received and not yet
// taken. Waits are given as deadlines on the monotonic clock, so that a caller bounds a whole exchange.
#include "FtProtocol.h"

#include <platform/Socket.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mw {

enum class ReadResult { Ok, TimedOut, Broken };

class FtChannel {
  public:
    explicit FtChannel(std::unique_ptr<platform::TcpSocket> socket) : m_socket(std::move(socket)) {}

    // False when the peer is gone.
    bool SendLine(const std::string& line);
    bool Send(std::string_view bytes);

    // Appends what has arrived to Received(), waiting until deadline (platform::MonotonicMilliseconds)
    // for the first byte. Broken: the peer closed or the stream failed.
    ReadResult Fill(std::int64_t deadline);
    // True when bytes are waiting that nothing has taken, or the peer closed; does not wait.
    bool HasUnread();

    std::string_view Received() const { return m_buffer; }
    void Consume(std::size_t count) { m_buffer.erase(0, count); }

  private:
    std::unique_ptr<platform::TcpSocket> m_socket;
    std::string m_buffer;
};

// A deadline timeoutMs from now.
std::int64_t DeadlineAfter(int timeoutMs);

} // namespace mw

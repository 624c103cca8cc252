#pragma once
// The file-transfer protocol between the middleware stand-in and a controller peer, over one TCP stream:
//   client "HELLO <access>\n"  -> peer "OK\n"
//   client "GET <name>\n"      -> peer "DATA <size>\n" and size bytes, or "ERR <code>\n"
//   client "BYE\n"             -> peer closes
// Lines are at most kMaxLine bytes, files at most kMaxFile bytes.
#include <platform/Socket.h>

#include <cstddef>
#include <memory>
#include <string>

namespace mw {

inline constexpr std::size_t kMaxLine = 1024;
inline constexpr std::size_t kMaxFile = 16u << 20;

enum class ReadResult { Ok, TimedOut, Broken };

// A stream with a read buffer; owns its socket.
class FtChannel {
  public:
    explicit FtChannel(std::unique_ptr<platform::TcpSocket> socket) : m_socket(std::move(socket)) {}

    // False when the peer is gone.
    bool SendLine(const std::string& line);
    bool Send(const std::string& bytes);
    // A line without its "\n", waiting at most timeoutMs for it. Broken: the peer closed, the stream
    // failed or the line is over-long; after TimedOut the stream may still be read.
    ReadResult ReadLine(std::string& line, int timeoutMs);
    // Exactly size bytes within timeoutMs.
    ReadResult ReadBytes(std::string& bytes, std::size_t size, int timeoutMs);

  private:
    ReadResult Fill(int timeoutMs);
    std::unique_ptr<platform::TcpSocket> m_socket;
    std::string m_buffer;
};

} // namespace mw

#pragma once
// Blocking TCP sockets, client and server. Failures come back as codes, never as exceptions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Winsock error numbers (WSAGetLastError values) for the failures told apart.
enum class SocketError : int {
    None = 0,
    Interrupted = 10004,
    InvalidArgument = 10022,
    AddressInUse = 10048,
    AddressNotAvailable = 10049,
    NetworkDown = 10050,
    NetworkUnreachable = 10051,
    ConnectionAborted = 10053,
    ConnectionReset = 10054,
    NotConnected = 10057, // also: the socket was closed on our side
    TimedOut = 10060,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
    HostNotFound = 11001,
    Other = 10000,
};

// The Winsock number of an error and its Windows message text (a literal, lives for the whole run).
inline int SocketErrorNumber(SocketError error) {
    return static_cast<int>(error);
}
const char* SocketErrorMessage(SocketError error);

// A connected stream. Closed when the object goes.
class TcpSocket {
  public:
    // Connects to host (a dotted address or a name) and port, waiting at most timeoutMs milliseconds
    // (negative: the system's limit). Null on failure with error (may be null) set: ConnectionRefused when
    // nobody listens, TimedOut when no answer came in time, HostNotFound for an unknown name.
    static std::unique_ptr<TcpSocket> Connect(const std::string& host, std::uint16_t port, int timeoutMs,
                                              SocketError* error = nullptr);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Sends every byte (a peer that closed gives ConnectionReset/ConnectionAborted; never SIGPIPE).
    SocketError SendAll(const void* data, std::size_t size);
    SocketError SendAll(std::string_view data) { return SendAll(data.data(), data.size()); }

    // Receives what is there, at most maxBytes, waiting at most timeoutMs (negative: without limit) for the
    // first byte. received = 0 with None means the peer closed its side. TimedOut when nothing came.
    SocketError Receive(void* buffer, std::size_t maxBytes, std::size_t& received, int timeoutMs);
    // Receives exactly size bytes, with timeoutMs for the whole; ConnectionReset when the peer closed first.
    SocketError ReceiveAll(void* buffer, std::size_t size, int timeoutMs);

    // Ends our sending side (the peer then receives 0); receiving stays possible.
    void ShutdownSend();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    std::uint16_t LocalPort() const;
    std::uint16_t PeerPort() const;
    std::string PeerAddress() const; // dotted address, "" when closed

  private:
    explicit TcpSocket(int fd) : m_fd(fd) {}
    friend class TcpListener;
    int m_fd;
};

// A listening socket. Closed when the object goes.
class TcpListener {
  public:
    // Listens on address (for instance "127.0.0.1"; "" or "0.0.0.0" for all) and port (0: the system
    // picks a free one, read it with Port()). Null on failure with error set (AddressInUse, ...).
    static std::unique_ptr<TcpListener> Listen(const std::string& address, std::uint16_t port,
                                               SocketError* error = nullptr, int backlog = 16);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    std::uint16_t Port() const;
    // Waits at most timeoutMs (negative: without limit) for a connection. Null with TimedOut when none came.
    std::unique_ptr<TcpSocket> Accept(int timeoutMs, SocketError* error = nullptr);

  private:
    explicit TcpListener(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace platform

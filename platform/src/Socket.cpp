/*
 * Provides blocking TCP client and server sockets with millisecond timeouts on top of the POSIX
 * socket calls. TcpSocket objects come from TcpSocket::Connect or TcpListener::Accept, and each
 * closes its descriptor when destroyed. Waits go through WaitFor, which polls against a monotonic
 * deadline, while SendAll simply blocks in send. Failures pass through FromErrno into SocketError;
 * the factory functions return null and report the reason through an optional pointer.
 */
#include "platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Clock.h"

namespace platform {

namespace {

// Zero maps to None, which lets ConnectOne pass an SO_ERROR value straight in.
SocketError FromErrno(int err) {
    switch (err) {
    case 0:
        return SocketError::None;
    case EINTR:
        return SocketError::Interrupted;
    case EINVAL:
    case EBADF:
    case ENOTSOCK:
        return SocketError::InvalidArgument;
    case EADDRINUSE:
        return SocketError::AddressInUse;
    case EADDRNOTAVAIL:
        return SocketError::AddressNotAvailable;
    case ENETDOWN:
        return SocketError::NetworkDown;
    case ENETUNREACH:
        return SocketError::NetworkUnreachable;
    case ECONNABORTED:
    case EPIPE:
        return SocketError::ConnectionAborted;
    case ECONNRESET:
        return SocketError::ConnectionReset;
    case ENOTCONN:
        return SocketError::NotConnected;
    case ETIMEDOUT:
    // Receive reads with MSG_DONTWAIT, so finding no data after a successful poll also ends up
    // here and is reported as a timeout.
    case EAGAIN:
        return SocketError::TimedOut;
    case ECONNREFUSED:
        return SocketError::ConnectionRefused;
    case EHOSTUNREACH:
        return SocketError::HostUnreachable;
    default:
        return SocketError::Other;
    }
}

// Callers may pass null when they don't want the reason.
void Set(SocketError* error, SocketError value) {
    if (error != nullptr) *error = value;
}

// Waits for events on fd; None when ready, TimedOut, or the poll failure.
SocketError WaitFor(int fd, short events, int timeoutMs) {
    const std::int64_t start = MonotonicMilliseconds();
    for (;;) {
        // A negative timeoutMs leaves this at -1, which makes poll wait without limit.
        int wait = -1;
        if (timeoutMs >= 0) {
            // Recomputed on each round so that signals cannot stretch the wait: with a timeout of
            // 1000 and an interruption after 300 ms, the next poll gets 700. Once the time is used
            // up, a poll with 0 still notices a descriptor that is already ready.
            const std::int64_t left = timeoutMs - (MonotonicMilliseconds() - start);
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, wait);
        // Error and hang-up conditions also make poll return a positive count, so None only means
        // that the next call on fd has something to report. ConnectOne learns the outcome from
        // SO_ERROR, Receive from recv.
        if (r > 0) return SocketError::None;
        if (r == 0) return SocketError::TimedOut;
        if (errno != EINTR) return FromErrno(errno);
    }
}

bool SetNonBlocking(int fd, bool on) {
    // The current flags are read first so that only O_NONBLOCK changes and the other status flags
    // survive.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    return ::fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

std::uint16_t PortOf(const sockaddr_storage& addr) {
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(addr).sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(addr).sin6_port);
    // Any other address family has no port to read here.
    return 0;
}

// Connects one address; the fd on success, -1 with error set.
int ConnectOne(const addrinfo& ai, int timeoutMs, SocketError& error) {
    // SOCK_CLOEXEC sets the flag as the socket is created, leaving no moment in which another
    // thread's fork and exec could inherit the descriptor.
    const int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC, ai.ai_protocol);
    if (fd < 0) {
        error = FromErrno(errno);
        return -1;
    }
    // In non-blocking mode connect returns at once with EINPROGRESS and WaitFor can apply
    // timeoutMs; a blocking connect would last as long as the kernel's own retries.
    if (!SetNonBlocking(fd, true)) {
        // Read errno before close, which may overwrite it.
        error = FromErrno(errno);
        ::close(fd);
        return -1;
    }
    if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            error = FromErrno(errno);
            ::close(fd);
            return -1;
        }
        error = WaitFor(fd, POLLOUT, timeoutMs);
        if (error == SocketError::None) {
            // Being writable only says that the attempt has finished, not that it worked. SO_ERROR
            // holds the result: 0 for a connection, or for example ECONNREFUSED.
            int soError = 0;
            socklen_t len = sizeof soError;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
            error = FromErrno(soError);
        }
        if (error != SocketError::None) {
            ::close(fd);
            return -1;
        }
    }
    // SendAll relies on a blocking descriptor: in non-blocking mode a full send buffer would give
    // EAGAIN and break off the transfer as TimedOut.
    SetNonBlocking(fd, false);
    // TCP_NODELAY sends small writes at once instead of holding them until earlier data is
    // acknowledged.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    error = SocketError::None;
    return fd;
}

} // namespace

// The texts are string literals, so the pointer stays valid and must not be freed. Other leaves
// the switch and shares the final text with values outside the enum.
const char* SocketErrorMessage(SocketError error) {
    switch (error) {
    case SocketError::None:
        return "The operation completed successfully.";
    case SocketError::Interrupted:
        return "A blocking operation was interrupted by a call to WSACancelBlockingCall.";
    case SocketError::InvalidArgument:
        return "An invalid argument was supplied.";
    case SocketError::AddressInUse:
        return "Only one usage of each socket address (protocol/network address/port) is normally permitted.";
    case SocketError::AddressNotAvailable:
        return "The requested address is not valid in its context.";
    case SocketError::NetworkDown:
        return "A socket operation encountered a dead network.";
    case SocketError::NetworkUnreachable:
        return "A socket operation was attempted to an unreachable network.";
    case SocketError::ConnectionAborted:
        return "An established connection was aborted by the software in your host machine.";
    case SocketError::ConnectionReset:
        return "An existing connection was forcibly closed by the remote host.";
    case SocketError::NotConnected:
        return "A request to send or receive data was disallowed because the socket is not connected and "
               "(when "
               "sending on a datagram socket using a sendto call) no address was supplied.";
    case SocketError::TimedOut:
        return "A connection attempt failed because the connected party did not properly respond after a "
               "period "
               "of time, or established connection failed because connected host has failed to respond.";
    case SocketError::ConnectionRefused:
        return "No connection could be made because the target machine actively refused it.";
    case SocketError::HostUnreachable:
        return "A socket operation was attempted to an unreachable host.";
    case SocketError::HostNotFound:
        return "No such host is known.";
    case SocketError::Other:
        break;
    }
    return "An unknown socket error occurred.";
}

// Tries the resolved addresses in the resolver's order until one connects. timeoutMs applies to
// each address separately and does not cover the name lookup: with three addresses and 5000 ms,
// connecting alone can take 15 seconds.
std::unique_ptr<TcpSocket> TcpSocket::Connect(const std::string& host, std::uint16_t port, int timeoutMs,
                                              SocketError* error) {
    addrinfo hints{};
    // Accepts both IPv4 and IPv6 results; ConnectOne creates a socket of whichever family it is
    // given.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service string is always a decimal port, so no service name lookup is needed.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || list == nullptr) {
        Set(error, SocketError::HostNotFound);
        return nullptr;
    }
    // ConnectOne overwrites this on each attempt. After the loop it is None if an address
    // connected, else the error of the last address tried.
    SocketError last = SocketError::HostNotFound;
    int fd = -1;
    for (const addrinfo* ai = list; ai != nullptr && fd < 0; ai = ai->ai_next)
        fd = ConnectOne(*ai, timeoutMs, last);
    ::freeaddrinfo(list);
    Set(error, last);
    if (fd < 0) return nullptr;
    return std::unique_ptr<TcpSocket>(new TcpSocket(fd));
}

TcpSocket::~TcpSocket() {
    Close();
}

// Resetting m_fd makes repeated calls harmless, including the one from the destructor. Without it
// a second close could hit an unrelated descriptor that had been given the same number.
void TcpSocket::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Ends only the sending direction: the peer reads end of stream after the data already sent, while
// this side can still receive. The descriptor stays open until Close.
void TcpSocket::ShutdownSend() {
    if (m_fd >= 0) ::shutdown(m_fd, SHUT_WR);
}

// Has no timeout and blocks while the send buffer is full. After an error the caller cannot tell
// how many bytes went out.
SocketError TcpSocket::SendAll(const void* data, std::size_t size) {
    if (m_fd < 0) return SocketError::NotConnected;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a broken connection would raise SIGPIPE, which ends the
        // process by default; this way it comes back as EPIPE.
        const ssize_t n = ::send(m_fd, p, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        // send may take only part: if it accepts 4000 of 10000 bytes, the next round starts at
        // offset 4000 with 6000 left.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return SocketError::None;
}

// Returns whatever one recv delivers, up to maxBytes. None with received at 0 means that the peer
// has ended its stream, unless maxBytes was 0.
SocketError TcpSocket::Receive(void* buffer, std::size_t maxBytes, std::size_t& received, int timeoutMs) {
    received = 0;
    if (m_fd < 0) return SocketError::NotConnected;
    if (maxBytes == 0) return SocketError::None;
    if (const SocketError e = WaitFor(m_fd, POLLIN, timeoutMs); e != SocketError::None) return e;
    for (;;) {
        // poll can report data that is gone by the time of the read; MSG_DONTWAIT keeps recv from
        // then blocking beyond the timeout.
        const ssize_t n = ::recv(m_fd, buffer, maxBytes, MSG_DONTWAIT);
        if (n >= 0) {
            received = static_cast<std::size_t>(n);
            return SocketError::None;
        }
        if (errno != EINTR) return FromErrno(errno);
    }
}

// One deadline covers the whole block, so a peer that sends byte by byte cannot renew the timeout.
// On failure the bytes read so far have left the stream and lie in buffer, but their number is not
// returned.
SocketError TcpSocket::ReceiveAll(void* buffer, std::size_t size, int timeoutMs) {
    const std::int64_t start = MonotonicMilliseconds();
    char* p = static_cast<char*>(buffer);
    while (size > 0) {
        int left = -1;
        if (timeoutMs >= 0) {
            const std::int64_t l = timeoutMs - (MonotonicMilliseconds() - start);
            // Even at 0, Receive still picks up data that has already arrived.
            left = l > 0 ? static_cast<int>(l) : 0;
        }
        std::size_t got = 0;
        if (const SocketError e = Receive(p, size, got, left); e != SocketError::None) return e;
        // The stream ended before size bytes came, which is an error here although Receive treats
        // it as success.
        if (got == 0) return SocketError::ConnectionReset;
        p += got;
        size -= got;
    }
    return SocketError::None;
}

// Asks the kernel for the port in host byte order; 0 stands for a closed socket or a failed query.
std::uint16_t TcpSocket::LocalPort() const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return PortOf(addr);
}

std::uint16_t TcpSocket::PeerPort() const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return PortOf(addr);
}

// Gives the numeric address without the port, or an empty string when there is no peer to ask
// about.
std::string TcpSocket::PeerAddress() const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "";
    char text[INET6_ADDRSTRLEN] = "";
    if (addr.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
    else if (addr.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr, text, sizeof text);
    return text;
}

// Listens on IPv4 only, and address must be in numeric dotted form, as no name is resolved. An
// empty address means all interfaces. With port 0 the kernel picks a free port, which Port then
// reports.
std::unique_ptr<TcpListener> TcpListener::Listen(const std::string& address, std::uint16_t port,
                                                 SocketError* error, int backlog) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (address.empty())
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    else if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        Set(error, SocketError::AddressNotAvailable);
        return nullptr;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Set(error, FromErrno(errno));
        return nullptr;
    }
    // A test server restarted on its fixed port must not wait for TIME_WAIT to pass.
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, backlog) != 0) {
        // Converted before close can change errno.
        Set(error, FromErrno(errno));
        ::close(fd);
        return nullptr;
    }
    Set(error, SocketError::None);
    return std::unique_ptr<TcpListener>(new TcpListener(fd));
}

TcpListener::~TcpListener() {
    if (m_fd >= 0) ::close(m_fd);
}

std::uint16_t TcpListener::Port() const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return PortOf(addr);
}

// Waits up to timeoutMs for a client; a negative value waits without limit.
std::unique_ptr<TcpSocket> TcpListener::Accept(int timeoutMs, SocketError* error) {
    if (const SocketError e = WaitFor(m_fd, POLLIN, timeoutMs); e != SocketError::None) {
        Set(error, e);
        return nullptr;
    }
    int fd;
    do {
        // On Linux the new socket does not inherit O_NONBLOCK from the listener, so it starts out
        // blocking, as SendAll expects.
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Set(error, FromErrno(errno));
        return nullptr;
    }
    // Same setting as in ConnectOne, so both kinds of TcpSocket send small writes without delay.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    Set(error, SocketError::None);
    return std::unique_ptr<TcpSocket>(new TcpSocket(fd));
}

} // namespace platform

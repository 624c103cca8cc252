/*
 * Answers module-list requests over TCP with a scripted reply, well formed or broken in one chosen
 * way. Start opens the listener and a thread, which takes one client at a time, reads up to six
 * bytes and gives at most one answer. The setters and that thread share the script and the records
 * under the mutex; each connection copies what it needs there and sends unlocked. The destructor
 * raises a stop flag, which the short waits notice, and joins the thread.
 */
#include "ScanPeer.h"

#include <platform/Clock.h>

namespace mw {

namespace {

constexpr int kPollMs = 50;
constexpr int kRequestWaitMs = 2000;
constexpr std::size_t kRequestSize = 6;
constexpr std::size_t kRecordSize = 40;
constexpr std::size_t kDeviceCodeSize = 32;

// Appends the low size bytes of value, lowest first: a length of 42 in two bytes becomes 2A 00.
void PutLittle(std::string& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string BuildScanReply(const std::vector<ScanRecord>& records, std::uint8_t status, ScanFault fault) {
    std::vector<ScanRecord> sent =
        status == 0 && fault != ScanFault::ZeroRecords ? records : std::vector<ScanRecord>{};
    if (fault == ScanFault::TooManyRecords)
        while (sent.size() < 20)
            sent.push_back(ScanRecord{static_cast<std::int32_t>(sent.size()), 0, ""});

    std::string payload;
    payload.push_back(static_cast<char>(status));
    payload.push_back(static_cast<char>(sent.size() & 0xFF));
    for (const ScanRecord& record : sent) {
        PutLittle(payload, static_cast<std::uint32_t>(record.slot), 4);
        PutLittle(payload, record.extra, 4);
        // Exactly 32 bytes go out: a longer code is cut and a shorter one filled, so a code of 32
        // bytes or more has no NUL at its end.
        std::string code = record.deviceCode.substr(0, kDeviceCodeSize);
        code.resize(kDeviceCodeSize, '\0');
        payload += code;
    }
    if (fault == ScanFault::ZeroLength) payload.clear();

    // One record makes 2 + 4 + 4 + 32 = 42 payload bytes; WrongLength then announces 41 while all
    // 42 are still sent.
    std::size_t length = payload.size();
    if (fault == ScanFault::WrongLength) length -= 1;
    std::string reply;
    reply.push_back(fault == ScanFault::WrongFirstByte ? '\x3B' : '\x3A');
    reply.push_back('\0');
    PutLittle(reply, length, 2);
    PutLittle(reply, fault == ScanFault::WrongCommand ? 0x0102 : 0x0101, 2);
    return reply + payload;
}

std::unique_ptr<ScanPeer> ScanPeer::Start(const std::string& address, std::uint16_t port,
                                          platform::SocketError* error) {
    auto listener = platform::TcpListener::Listen(address, port, error);
    if (!listener) return nullptr;
    std::unique_ptr<ScanPeer> peer(new ScanPeer(std::move(listener), address));
    // The thread starts only once the object is complete. It keeps the raw pointer, which stays
    // the same when the unique_ptr moves to the caller.
    peer->m_thread = std::thread([p = peer.get()] { p->Run(); });
    return peer;
}

ScanPeer::ScanPeer(std::unique_ptr<platform::TcpListener> listener, std::string address)
    : m_listener(std::move(listener)), m_address(std::move(address)), m_port(m_listener->Port()) {}

ScanPeer::~ScanPeer() {
    // The flag comes before the join, or Run would not leave its loop; the join must end before
    // the members the thread uses are destroyed.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void ScanPeer::SetRecords(std::vector<ScanRecord> records) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records = std::move(records);
}

void ScanPeer::SetStatus(std::uint8_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status = status;
}

void ScanPeer::SetFault(ScanFault fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
}

void ScanPeer::SetSplitPause(int milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_splitPauseMs = milliseconds;
}

std::vector<std::string> ScanPeer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int ScanPeer::Connections() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

void ScanPeer::Run() {
    while (!m_stop) {
        auto socket = m_listener->Accept(kPollMs);
        if (socket) Serve(*socket);
    }
}

void ScanPeer::Serve(platform::TcpSocket& socket) {
    std::string request;
    const std::int64_t deadline = platform::MonotonicMilliseconds() + kRequestWaitMs;
    while (!m_stop && request.size() < kRequestSize && platform::MonotonicMilliseconds() < deadline) {
        char chunk[kRequestSize];
        std::size_t n = 0;
        // Asks only for the bytes still wanted, so a request may come in pieces but never grows
        // beyond six. A timeout just rechecks the stop flag and the deadline.
        const platform::SocketError error = socket.Receive(chunk, kRequestSize - request.size(), n, kPollMs);
        if (error == platform::SocketError::TimedOut) continue;
        if (error != platform::SocketError::None || n == 0) break;
        request.append(chunk, n);
    }
    std::string reply;
    ScanFault fault;
    int pause;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
        m_requests.push_back(request);
        fault = m_fault;
        pause = m_splitPauseMs;
        reply = BuildScanReply(m_records, m_status, fault);
    }
    // A controller answers only the module-list request.
    if (request != std::string("\x3A\x00\x00\x00\x01\x01", kRequestSize)) return;
    if (fault == ScanFault::CloseWithoutAnswer) return;
    if (fault == ScanFault::NoAnswer) {
        // Hold the connection until the client gives up.
        char byte;
        std::size_t n = 0;
        while (!m_stop) {
            const platform::SocketError error = socket.Receive(&byte, 1, n, kPollMs);
            // Bytes that arrive here are dropped; only a close, an error or the stop flag ends the
            // wait.
            if (error != platform::SocketError::TimedOut && (error != platform::SocketError::None || n == 0))
                return;
        }
        return;
    }
    if (fault == ScanFault::SplitReply) {
        // A reply with one record is 48 bytes and splits 24/24; one without records is 8 bytes and
        // splits 4/4, inside the header.
        const std::size_t half = reply.size() / 2;
        if (socket.SendAll(reply.substr(0, half)) != platform::SocketError::None) return;
        platform::SleepMilliseconds(pause);
        socket.SendAll(reply.substr(half));
        return;
    }
    socket.SendAll(reply);
}

} // namespace mw

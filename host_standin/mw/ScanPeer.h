#pragma once
// A controller's module-scan service for tests and the demo: listens on TCP port 12024 (or another) of
// an address the test chooses (any 127.x.y.z, so that tests run side by side), takes one 6-byte request
// per connection and answers it with the scripted slot records and status byte, or with a scripted
// fault. Records every request's bytes. Serves one connection at a time from a thread of its own; stops
// (and joins it) when the object goes.
#include <platform/Socket.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mw {

inline constexpr std::uint16_t kScanPort = 12024;

// One slot record as the controller sends it: the slot number, a second number that the editor does not
// use, and the device code (its first 32 bytes go on the wire, NUL-padded).
struct ScanRecord {
    std::int32_t slot = 0;
    std::uint32_t extra = 0;
    std::string deviceCode;
};

enum class ScanFault {
    None,
    WrongFirstByte,     // the reply starts with 0x3B
    WrongLength,        // the announced length is one less than the payload
    WrongCommand,       // the reply echoes 0x0102
    ZeroLength,         // a 6-byte reply announcing length 0
    ZeroRecords,        // status 0 and no record
    TooManyRecords,     // the records padded with empty slots to 20
    SplitReply,         // the reply in two writes with a pause between them
    NoAnswer,           // the request is read and never answered
    CloseWithoutAnswer, // the request is read and the connection closed
};

// The reply bytes for the records and status under a fault (SplitReply, NoAnswer and CloseWithoutAnswer
// give the plain reply). With a status other than 0 the reply holds no record.
std::string BuildScanReply(const std::vector<ScanRecord>& records, std::uint8_t status, ScanFault fault);

class ScanPeer {
  public:
    // Null when it cannot listen (error set).
    static std::unique_ptr<ScanPeer> Start(const std::string& address, std::uint16_t port = kScanPort,
                                           platform::SocketError* error = nullptr);
    ~ScanPeer();
    ScanPeer(const ScanPeer&) = delete;
    ScanPeer& operator=(const ScanPeer&) = delete;

    const std::string& Address() const { return m_address; }
    std::uint16_t Port() const { return m_port; }

    // What the next connections get; may be changed at any time.
    void SetRecords(std::vector<ScanRecord> records);
    void SetStatus(std::uint8_t status);
    void SetFault(ScanFault fault);
    void SetSplitPause(int milliseconds);

    // The bytes of each request received (at most 6 a connection, what came within 2 s), oldest first.
    std::vector<std::string> Requests() const;
    int Connections() const;

  private:
    ScanPeer(std::unique_ptr<platform::TcpListener> listener, std::string address);
    void Run();
    void Serve(platform::TcpSocket& socket);

    std::unique_ptr<platform::TcpListener> m_listener;
    std::string m_address;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex; // guards everything below
    std::vector<ScanRecord> m_records;
    std::uint8_t m_status = 0;
    ScanFault m_fault = ScanFault::None;
    int m_splitPauseMs = 200;
    std::vector<std::string> m_requests;
    int m_connections = 0;
    std::thread m_thread;
};

} // namespace mw

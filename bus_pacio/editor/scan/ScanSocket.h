#pragma once
// The TCP connection of one module scan: connects to a controller's port 12024 and asks it for its
// module list. The socket is closed by CloseSocket and when the object goes.
#include "ScannedModuleRecord.h"

#include <memory>
#include <string_view>

namespace platform {
class TcpSocket;
}

class ScanSocket {
  public:
    // The longest wait for the connection and for the answer.
    static constexpr int kDefaultWaitMs = 5000;

    enum class ConnectResult {
        Connected,
        InvalidAddress, // not a dotted IPv4 address: nothing was attempted
        Failed,         // refused, unreachable or no answer in time: LastError() tells the Winsock number
    };

    ScanSocket();
    ~ScanSocket();
    ScanSocket(const ScanSocket&) = delete;
    ScanSocket& operator=(const ScanSocket&) = delete;

    ConnectResult Connect(std::string_view address, int timeoutMs = kDefaultWaitMs);
    int LastError() const { return m_lastError; }
    void CloseSocket();
    bool IsOpen() const;

    // How long RequestModuleList waits for the whole answer (kDefaultWaitMs unless set).
    void SetReplyWait(int milliseconds) { m_replyWaitMs = milliseconds; }

    // Sends the request and reads the answer until its announced length has come, the wait ends or the
    // controller closes; then parses it (ParseModuleListReply, ModuleListReply.h): 0, a negative code or
    // the controller's status byte. records may be null; otherwise it has room for 16.
    int RequestModuleList(ScannedModuleRecord* records, int* count);

  private:
    std::unique_ptr<platform::TcpSocket> m_socket;
    int m_lastError = 0;
    int m_replyWaitMs = kDefaultWaitMs;
};

#pragma once
// The middleware stand-in's file transfer: one open connection to a controller peer at a time, the call
// log and the scripted failures that tests read and set.
#include "FtChannel.h"

#include <map>
#include <memory>
#include <string>

namespace mw {

// Error codes of the stand-in (Q7MW_GetMessage gives their texts).
enum class MwError : int {
    None = 0,
    NoConnection = 67,   // the device cannot be reached or did not answer the greeting
    FileNotFound = 78,   // the device has no such file
    NotOpen = 31,        // FTReceive without an open transfer
    AlreadyOpen = 85,    // FTOpen while a transfer is open
    LocalWrite = 29,     // the local file cannot be written
    TransferFailed = 59, // the device broke off or answered something unreadable
    InvalidArgument = 87,
};

class FileTransfer {
  public:
    int Open(const char* deviceAddress, int timeoutMs, const char* access, const char* driver);
    int Receive(const char* localPath, const char* remoteName);
    void Close();
    bool IsOpen() const { return m_channel != nullptr; }

    // Never null; literals.
    static const char* Message(int code);

    // Test control.
    void Log(const std::string& line) { m_log += line + "\n"; }
    const std::string& CallLog() const { return m_log; }
    int CountCalls(const std::string& function) const;
    void ClearCallLog() { m_log.clear(); }
    bool FailCall(const std::string& function, int code, int count);
    void ClearFailures() { m_failures.clear(); }
    // The scripted failure code for this call of function, 0 for none.
    int TakeFailure(const std::string& function);

  private:
    struct Failure {
        int code;
        int count; // < 0: every call
    };
    std::unique_ptr<FtChannel> m_channel;
    int m_timeoutMs = 10000;
    std::string m_log;
    std::map<std::string, Failure> m_failures;
};

// The one transfer state of the loaded library.
FileTransfer& TheTransfer();

} // namespace mw

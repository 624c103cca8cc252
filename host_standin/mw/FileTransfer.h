#pragma once
// The middleware stand-in's file transfer: one open connection to a controller peer at a time.
#include "FtChannel.h"
#include "MwError.h"

#include <memory>
#include <string>

namespace mw {

class FileTransfer {
  public:
    int Open(const char* deviceAddress, int timeoutMs, const char* access, const char* driver);
    int Receive(const char* localPath, const char* remoteName);
    void Close();
    bool IsOpen() const { return m_channel != nullptr; }

  private:
    std::unique_ptr<FtChannel> m_channel;
    int m_timeoutMs = 10000;
};

// The one transfer state of the loaded library.
FileTransfer& TheTransfer();

} // namespace mw

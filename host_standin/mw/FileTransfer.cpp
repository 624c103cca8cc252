#include "FileTransfer.h"

#include <platform/Files.h>

#include <charconv>

namespace mw {

namespace {

constexpr int Code(MwError e) {
    return static_cast<int>(e);
}

// "address:port" with a decimal port 1..65535.
bool SplitAddress(const std::string& device, std::string& host, std::uint16_t& port) {
    const std::size_t colon = device.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = device.substr(0, colon);
    const std::string digits = device.substr(colon + 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// A remote name travels on one protocol line.
bool IsSendableName(const std::string& name) {
    return !name.empty() && name.size() < kMaxLine / 2 && name.find_first_of("\r\n") == std::string::npos;
}

} // namespace

FileTransfer& TheTransfer() {
    static FileTransfer transfer;
    return transfer;
}

int FileTransfer::Open(const char* deviceAddress, int timeoutMs, const char* access, const char* driver) {
    if (deviceAddress == nullptr || access == nullptr || driver == nullptr)
        return Code(MwError::InvalidArgument);
    if (m_channel) return Code(MwError::AlreadyOpen);
    std::string host;
    std::uint16_t port = 0;
    if (!SplitAddress(deviceAddress, host, port)) return Code(MwError::NoConnection);
    if (std::string(access).find_first_of("\r\n") != std::string::npos) return Code(MwError::InvalidArgument);

    m_timeoutMs = timeoutMs > 0 ? timeoutMs : 10000;
    auto socket = platform::TcpSocket::Connect(host, port, m_timeoutMs);
    if (!socket) return Code(MwError::NoConnection);
    auto channel = std::make_unique<FtChannel>(std::move(socket));
    std::string answer;
    if (!channel->SendLine(std::string("HELLO ") + access) ||
        channel->ReadLine(answer, m_timeoutMs) != ReadResult::Ok || answer != "OK")
        return Code(MwError::NoConnection);
    m_channel = std::move(channel);
    return 0;
}

int FileTransfer::Receive(const char* localPath, const char* remoteName) {
    if (localPath == nullptr || remoteName == nullptr) return Code(MwError::InvalidArgument);
    if (!m_channel) return Code(MwError::NotOpen);
    if (!IsSendableName(remoteName)) return Code(MwError::FileNotFound);

    std::string header;
    if (!m_channel->SendLine(std::string("GET ") + remoteName) ||
        m_channel->ReadLine(header, m_timeoutMs) != ReadResult::Ok) {
        m_channel.reset();
        return Code(MwError::TransferFailed);
    }
    int code = 0;
    std::size_t size = 0;
    const auto parse = [&](std::size_t skip, auto& value) {
        const char* first = header.data() + skip;
        const char* last = header.data() + header.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        return ec == std::errc() && end == last;
    };
    if (header.rfind("ERR ", 0) == 0 && parse(4, code) && code != 0) return code;
    std::string content;
    if (header.rfind("DATA ", 0) != 0 || !parse(5, size) || size > kMaxFile ||
        m_channel->ReadBytes(content, size, m_timeoutMs) != ReadResult::Ok) {
        // The stream is out of step with the peer: it cannot serve another request.
        m_channel.reset();
        return Code(MwError::TransferFailed);
    }
    if (platform::WriteTextFile(localPath, content) != platform::FileError::None)
        return Code(MwError::LocalWrite);
    return 0;
}

void FileTransfer::Close() {
    if (!m_channel) return;
    m_channel->SendLine("BYE");
    m_channel.reset();
}

const char* FileTransfer::Message(int code) {
    switch (static_cast<MwError>(code)) {
    case MwError::None:
        return "No error";
    case MwError::NoConnection:
        return "No connection to the device";
    case MwError::FileNotFound:
        return "The file is not present on the device";
    case MwError::NotOpen:
        return "No file transfer is open";
    case MwError::AlreadyOpen:
        return "A file transfer is already open";
    case MwError::LocalWrite:
        return "The local file cannot be written";
    case MwError::TransferFailed:
        return "The transfer with the device failed";
    case MwError::InvalidArgument:
        return "Invalid argument";
    }
    return "Unknown middleware error";
}

int FileTransfer::CountCalls(const std::string& function) const {
    int count = 0;
    for (std::size_t at = 0; at < m_log.size();) {
        const std::size_t end = m_log.find('\n', at);
        const std::string line = m_log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.substr(0, line.find('\t')) == function) ++count;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return count;
}

bool FileTransfer::FailCall(const std::string& function, int code, int count) {
    if ((function != "Q7MW_FTOpen" && function != "Q7MW_FTReceive") || code == 0 || count == 0) return false;
    m_failures[function] = Failure{code, count};
    return true;
}

int FileTransfer::TakeFailure(const std::string& function) {
    const auto it = m_failures.find(function);
    if (it == m_failures.end()) return 0;
    const int code = it->second.code;
    if (it->second.count > 0 && --it->second.count == 0) m_failures.erase(it);
    return code;
}

} // namespace mw

#include "FileTransfer.h"

#include <platform/Files.h>

#include <charconv>
#include <cstdint>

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

// Receives until the head of the stream is a whole reply, the deadline passes or the stream breaks
// (Incomplete for both).
FtReply ReadReply(FtChannel& channel, std::int64_t deadline) {
    for (;;) {
        const FtReply reply = ParseReply(channel.Received());
        if (reply.kind != FtReply::Kind::Incomplete) return reply;
        if (channel.Fill(deadline) != ReadResult::Ok) return reply;
    }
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
    const std::int64_t deadline = DeadlineAfter(m_timeoutMs);
    auto socket = platform::TcpSocket::Connect(host, port, m_timeoutMs);
    if (!socket) return Code(MwError::NoConnection);
    auto channel = std::make_unique<FtChannel>(std::move(socket));
    if (!channel->SendLine(std::string("HELLO ") + access)) return Code(MwError::NoConnection);
    const FtReply reply = ReadReply(*channel, deadline);
    if (reply.kind != FtReply::Kind::Ok || reply.length != channel->Received().size())
        return Code(MwError::NoConnection);
    channel->Consume(reply.length);
    m_channel = std::move(channel);
    return 0;
}

int FileTransfer::Receive(const char* localPath, const char* remoteName) {
    if (localPath == nullptr || remoteName == nullptr) return Code(MwError::InvalidArgument);
    if (!m_channel) return Code(MwError::NotOpen);
    if (!IsSendableName(remoteName)) return Code(MwError::FileNotFound);

    // Bytes that came unasked (a late tail of an earlier reply) would be taken for this reply.
    const std::int64_t deadline = DeadlineAfter(m_timeoutMs);
    if (m_channel->HasUnread() || !m_channel->SendLine(std::string("GET ") + remoteName)) {
        m_channel.reset();
        return Code(MwError::TransferFailed);
    }
    const FtReply reply = ReadReply(*m_channel, deadline);
    // A reply must end where the received bytes end: anything beyond it puts the stream out of step.
    if (reply.kind == FtReply::Kind::Incomplete || reply.kind == FtReply::Kind::Malformed ||
        reply.kind == FtReply::Kind::Ok || reply.length != m_channel->Received().size()) {
        m_channel.reset();
        return Code(MwError::TransferFailed);
    }
    const std::string content(reply.body); // the body is a view of the bytes that Consume drops
    m_channel->Consume(reply.length);
    if (reply.kind == FtReply::Kind::Error) {
        // The peer's own numbers are not the middleware's results: only "no such file" passes through.
        if (reply.code == Code(MwError::FileNotFound)) return reply.code;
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

} // namespace mw

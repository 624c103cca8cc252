/*
 * Reads one reply or request from the head of the bytes received, without consuming them. Both
 * parsers look for the line end first, then match the line, and hand back views into the caller's
 * bytes, so these must stay put until the result is used. The caller drops length bytes
 * afterwards.
 */
#include "FtProtocol.h"

#include <algorithm>
#include <charconv>

namespace mw {

namespace {

// The first line of received: Incomplete (false, npos) while it may still come, npos with true when it
// is over-long.
std::size_t LineEnd(std::string_view received, bool& overLong) {
    // One byte more than kMaxLine is searched, so a line of exactly 1024 bytes still has its "\n"
    // found at index 1024. With 1025 bytes and no "\n" the line is over-long.
    const std::size_t end = received.substr(0, kMaxLine + 1).find('\n');
    overLong = end == std::string_view::npos && received.size() > kMaxLine;
    return end;
}

template <typename T> bool ParseNumber(std::string_view digits, T& value) {
    if (digits.empty() || digits.front() == '+') return false;
    // The digits must fill the whole text: "12x" stops early and fails, and a number too big for T
    // sets ec.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && end == digits.data() + digits.size();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

FtReply ParseReply(std::string_view received) {
    FtReply reply;
    bool overLong = false;
    const std::size_t end = LineEnd(received, overLong);
    if (end == std::string_view::npos) {
        if (overLong) reply.kind = FtReply::Kind::Malformed;
        return reply;
    }
    const std::string_view line = received.substr(0, end);
    const std::size_t headerLength = end + 1;
    if (line == "OK") {
        reply.kind = FtReply::Kind::Ok;
        reply.length = headerLength;
    } else if (StartsWith(line, "ERR ") && ParseNumber(line.substr(4), reply.code)) {
        reply.kind = FtReply::Kind::Error;
        reply.length = headerLength;
    } else if (std::size_t size = 0;
               StartsWith(line, "DATA ") && ParseNumber(line.substr(5), size) && size <= kMaxFile) {
        // The "\n" was found, so headerLength fits in received and the subtraction cannot wrap.
        // "DATA 5\nabc" has 10 bytes, 7 of them header; 3 < 5, so it stays Incomplete.
        if (received.size() - headerLength < size) return reply; // the body is still on its way
        reply.kind = FtReply::Kind::Data;
        reply.body = received.substr(headerLength, size);
        reply.length = headerLength + size;
    } else {
        // A size above kMaxFile ends here too, so no one waits for such a body.
        reply.kind = FtReply::Kind::Malformed;
    }
    return reply;
}

FtRequest ParseRequest(std::string_view received) {
    FtRequest request;
    bool overLong = false;
    const std::size_t end = LineEnd(received, overLong);
    if (end == std::string_view::npos) {
        if (overLong) request.kind = FtRequest::Kind::Refused;
        return request;
    }
    const std::string_view line = received.substr(0, end);
    if (line.find('\0') != std::string_view::npos) {
        request.kind = FtRequest::Kind::Refused;
        return request;
    }
    request.line = line;
    request.length = end + 1;
    if (line == "HELLO" || StartsWith(line, "HELLO ")) {
        request.kind = FtRequest::Kind::Hello;
        // "HELLO" has 5 characters; the minimum keeps substr within the line and gives an empty
        // argument.
        request.argument = line.substr(std::min<std::size_t>(line.size(), 6));
    } else if (StartsWith(line, "GET ") && line.size() > 4) {
        request.kind = FtRequest::Kind::Get;
        request.argument = line.substr(4);
    } else if (line == "BYE") {
        request.kind = FtRequest::Kind::Bye;
    } else {
        request.kind = FtRequest::Kind::Unknown;
    }
    return request;
}

} // namespace mw

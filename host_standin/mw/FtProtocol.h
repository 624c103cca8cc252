#pragma once
// The file-transfer protocol between the middleware stand-in and a controller peer, over one TCP stream:
//   client "HELLO <access>\n"  -> peer "OK\n"
//   client "GET <name>\n"      -> peer "DATA <size>\n" and size bytes, or "ERR <code>\n"
//   client "BYE\n"             -> peer closes
// Lines are at most kMaxLine bytes before their "\n", files at most kMaxFile bytes. The readers below
// work on the bytes received so far, apart from any socket, so that both ends and the fuzz targets share
// them.
#include <cstddef>
#include <string>
#include <string_view>

namespace mw {

inline constexpr std::size_t kMaxLine = 1024;
inline constexpr std::size_t kMaxFile = 16u << 20;

// The peer's answer at the head of the bytes received.
struct FtReply {
    enum class Kind {
        Incomplete, // more bytes may still make a reply
        Ok,         // "OK"
        Data,       // "DATA <size>" and its body
        Error,      // "ERR <code>", code any int
        Malformed,  // nothing that more bytes could mend
    };
    Kind kind = Kind::Incomplete;
    int code = 0;           // Error
    std::string_view body;  // Data: a view into the bytes given
    std::size_t length = 0; // Ok, Data, Error: bytes the reply takes, header and body
};
FtReply ParseReply(std::string_view received);

// A client's request at the head of the bytes received.
struct FtRequest {
    enum class Kind {
        Incomplete, // no line end yet, and the line may still come within its limit
        Hello,      // "HELLO" or "HELLO <access>"
        Get,        // "GET <name>", name not empty
        Bye,        // "BYE"
        Unknown,    // another line
        Refused,    // over-long, or holding a NUL byte
    };
    Kind kind = Kind::Incomplete;
    std::string_view line;     // the line without its "\n" (not for Incomplete and Refused)
    std::string_view argument; // Hello: the access text; Get: the name
    std::size_t length = 0;    // bytes the request takes with its "\n"
};
FtRequest ParseRequest(std::string_view received);

} // namespace mw

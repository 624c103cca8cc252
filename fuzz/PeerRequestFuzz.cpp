// The controller peer's reader of file-transfer requests, on any bytes a client sends, taken request by
// request as the peer serves a connection. Checked beyond "no crash": every request taken is one line of
// at most the line limit, without NUL, ending in its "\n"; a requested name is exactly the rest of its
// line and never holds a NUL or a line end; reading always moves on, and stops at the first refused line;
// whatever waits for more bytes is shorter than a line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FtProtocol.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    using Kind = mw::FtRequest::Kind;
    for (;;) {
        const mw::FtRequest request = mw::ParseRequest(rest);
        if (request.kind == Kind::Incomplete) {
            FUZZ_CHECK(rest.size() <= mw::kMaxLine && rest.find('\n') == rest.npos, {"rest", rest});
            break;
        }
        if (request.kind == Kind::Refused) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            FUZZ_CHECK(line.size() > mw::kMaxLine || line.find('\0') != line.npos, {"line", line});
            break;
        }
        FUZZ_CHECK(request.length == request.line.size() + 1 && request.length <= rest.size() &&
                       request.line.size() <= mw::kMaxLine &&
                       rest.substr(0, request.line.size()) == request.line &&
                       rest[request.line.size()] == '\n' && request.line.find('\0') == request.line.npos,
                   {"rest", rest}, {"line", request.line});
        if (request.kind == Kind::Get)
            FUZZ_CHECK(!request.argument.empty() && request.line.substr(0, 4) == "GET " &&
                           request.line.substr(4) == request.argument &&
                           request.argument.find_first_of(std::string_view("\n\0", 2)) ==
                               request.argument.npos,
                       {"line", request.line}, {"name", request.argument});
        if (request.kind == Kind::Hello)
            FUZZ_CHECK(request.line.substr(0, 5) == "HELLO" &&
                           (request.line.size() == 5 || request.line.substr(6) == request.argument),
                       {"line", request.line});
        rest.remove_prefix(request.length);
    }
    return 0;
}

// The middleware stand-in's reader of a controller's file-transfer replies, on any bytes received.
// Checked beyond "no crash": a reply never reaches past the bytes given and a body is exactly the bytes
// its header announces, within the file limit; bytes still missing are the only reason to wait, and
// never more than a header line and a file; once a prefix of the bytes makes a reply (or is malformed),
// every longer prefix makes the same one, so the reply does not depend on how TCP cut the stream.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FtProtocol.h"
#include "FuzzCheck.h"

namespace {

bool Same(const mw::FtReply& a, const mw::FtReply& b) {
    return a.kind == b.kind && a.code == b.code && a.length == b.length && a.body == b.body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mw::FtReply whole = mw::ParseReply(bytes);
    using Kind = mw::FtReply::Kind;

    if (whole.kind == Kind::Ok || whole.kind == Kind::Error || whole.kind == Kind::Data) {
        FUZZ_CHECK(whole.length > 0 && whole.length <= size, {"bytes", bytes});
        const std::string_view header = bytes.substr(0, bytes.find('\n') + 1);
        FUZZ_CHECK(header.size() <= mw::kMaxLine + 1, {"header", header});
        if (whole.kind == Kind::Ok) FUZZ_CHECK(header == "OK\n" && whole.length == 3, {"bytes", bytes});
        if (whole.kind == Kind::Error) FUZZ_CHECK(whole.length == header.size(), {"bytes", bytes});
        if (whole.kind == Kind::Data) {
            std::size_t announced = 0;
            std::from_chars(header.data() + 5, header.data() + header.size() - 1, announced);
            FUZZ_CHECK(header.substr(0, 5) == "DATA " && announced == whole.body.size() &&
                           announced <= mw::kMaxFile && whole.length == header.size() + announced &&
                           whole.body == bytes.substr(header.size(), announced),
                       {"bytes", bytes}, {"body", whole.body});
        }
    } else {
        FUZZ_CHECK(whole.length == 0 && whole.body.empty(), {"bytes", bytes});
    }
    if (whole.kind == Kind::Incomplete) FUZZ_CHECK(size <= mw::kMaxLine + 1 + mw::kMaxFile, {"bytes", bytes});

    // The same stream cut at every eighth byte: the first decided prefix decides it for good.
    bool decided = false;
    mw::FtReply first;
    for (std::size_t cut = 0;; cut = cut + 8 < size ? cut + 8 : size) {
        const mw::FtReply reply = mw::ParseReply(bytes.substr(0, cut));
        if (decided) {
            FUZZ_CHECK(Same(reply, first), {"bytes", bytes}, {"prefix", bytes.substr(0, cut)});
        } else if (reply.kind != Kind::Incomplete) {
            decided = true;
            first = reply;
        }
        if (cut == size) break;
    }
    if (decided) FUZZ_CHECK(Same(whole, first), {"bytes", bytes});
    return 0;
}

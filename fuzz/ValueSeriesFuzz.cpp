// The values of a value-series answer from the host's dialog library, on any text. Checked beyond "no
// crash": no value holds a line feed or ends in a carriage return; there is one value per line feed, plus
// one for a rest after the last; and the values, each given back its stripped carriage returns and a line
// feed, are the text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Z6ResApi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> values = SplitValueSeries(text);
    std::size_t lineFeeds = 0;
    for (const char c : text)
        lineFeeds += c == '\n';
    const std::size_t expected = lineFeeds + (!text.empty() && text.back() != '\n' ? 1 : 0);
    FUZZ_CHECK(values.size() == expected, {"text", text});
    std::size_t at = 0;
    for (const std::string& value : values) {
        FUZZ_CHECK(value.find('\n') == std::string::npos && (value.empty() || value.back() != '\r'),
                   {"text", text}, {"value", value});
        FUZZ_CHECK(text.compare(at, value.size(), value) == 0, {"text", text}, {"value", value});
        at += value.size();
        while (at < text.size() && text[at] == '\r')
            ++at;
        FUZZ_CHECK(at == text.size() || text[at] == '\n', {"text", text}, {"value", value});
        ++at;
    }
    FUZZ_CHECK(at >= text.size(), {"text", text});
    return 0;
}

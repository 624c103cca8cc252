// ParseNodeDescriptor on any text. Besides not crashing, what the reader gives must be a fixed point:
// keys upper case and trimmed, values trimmed, neither holding a tab, and a descriptor written from the
// parsed level, id and fields parses to the same values again. Both overloads must agree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "NodeDescriptor.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool Trimmed(const std::string& text) {
    return text.empty() || (!IsSpace(text.front()) && !IsSpace(text.back()));
}

// The number at the start of a text as the descriptor format defines it: white space skipped, a sign,
// digits up to the first other character, wrapping like a 32-bit read.
int ReferenceNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

std::string Rewrite(int level, int id, const BusValueMap& values) {
    std::string text = std::to_string(level) + '\t' + std::to_string(id);
    for (const auto& [key, value] : values)
        text += '\t' + key + '=' + value;
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    int level = 0;
    int id = 0;
    BusValueMap values{{"STALE", "left from before"}};
    const int nonEmpty = ParseNodeDescriptor(std::string_view(text), &level, &id, &values);
    FUZZ_CHECK(nonEmpty == (text.empty() ? 0 : 1), {"text", text});
    const std::size_t firstTab = text.find('\t');
    FUZZ_CHECK(level == ReferenceNumber(std::string_view(text).substr(0, firstTab)), {"text", text});
    if (firstTab == std::string::npos) {
        FUZZ_CHECK(id == -1 && values.empty(), {"text", text});
    } else {
        const std::size_t secondTab = text.find('\t', firstTab + 1);
        FUZZ_CHECK(
            id == ReferenceNumber(std::string_view(text).substr(
                      firstTab + 1, secondTab == std::string::npos ? secondTab : secondTab - firstTab - 1)),
            {"text", text});
    }

    for (const auto& [key, value] : values) {
        FUZZ_CHECK(Trimmed(key) && Trimmed(value), {"key", key}, {"value", value});
        FUZZ_CHECK(key.find('\t') == std::string::npos && value.find('\t') == std::string::npos &&
                       key.find('=') == std::string::npos,
                   {"key", key}, {"value", value});
        for (const char c : key)
            FUZZ_CHECK(!(c >= 'a' && c <= 'z'), {"key", key});
    }

    // Outputs may be null.
    ParseNodeDescriptor(std::string_view(text), nullptr, nullptr, nullptr);

    if (text.find('\0') == std::string::npos) {
        int level2 = 0;
        int id2 = 0;
        BusValueMap values2;
        ParseNodeDescriptor(text.c_str(), &level2, &id2, &values2);
        FUZZ_CHECK(level2 == level && id2 == id && values2 == values, {"text", text});
    }

    // Only a text with at least two tabs carries fields; written again, it parses to the same.
    if (!values.empty()) {
        const std::string rewritten = Rewrite(level, id, values);
        int level3 = 0;
        int id3 = 0;
        BusValueMap values3;
        ParseNodeDescriptor(std::string_view(rewritten), &level3, &id3, &values3);
        FUZZ_CHECK(level3 == level && id3 == id && values3 == values, {"text", text},
                   {"rewritten", rewritten});
    }
    return 0;
}

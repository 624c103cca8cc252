#pragma once
// Text helpers of the fuzz targets, and a property that a fuzz target asserts beyond "no crash": when it does
// not hold, the texts involved are printed (escaped, so that tabs and line ends show) and the run aborts,
// which libFuzzer records as a finding with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// Control characters and bytes above 0x7E as \t, \r, \n or \xHH.
inline std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u > 0x7E) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The pieces of a text between separators (one piece when there is none).
inline std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == text.npos ? text.npos : at - start));
        if (at == text.npos) return parts;
        start = at + separator.size();
    }
}

[[noreturn]] inline void Fail(const char* file, int line, const char* condition,
                              std::initializer_list<std::pair<const char*, std::string_view>> texts) {
    std::fprintf(stderr, "\n%s:%d: property failed: %s\n", file, line, condition);
    for (const auto& [name, text] : texts)
        std::fprintf(stderr, "  %s = \"%s\"\n", name, Escape(text).c_str());
    std::abort();
}

} // namespace fuzz

// FUZZ_CHECK(condition, {"name", text}, ...): aborts with the named texts when condition is false.
#define FUZZ_CHECK(condition, ...)                                                                           \
    do {                                                                                                     \
        if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition, {__VA_ARGS__});                       \
    } while (false)

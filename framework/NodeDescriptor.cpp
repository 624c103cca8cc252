#include "NodeDescriptor.h"

#include <cstdint>
#include <cstring>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

std::string BusTrim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

int BusParseInt(const char* text) {
    if (!text) return 0;
    while (IsSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = (*text++ == '-');
    std::uint32_t value = 0;
    while (*text >= '0' && *text <= '9')
        value = value * 10u + static_cast<std::uint32_t>(*text++ - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::string BusDescriptorSafe(const std::string& value) {
    std::string safe = value;
    for (char& c : safe)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return safe;
}

int ParseNodeDescriptor(const char* descriptor, int* level, int* id, BusValueMap* values) {
    if (values) values->clear();
    const std::string text = descriptor ? descriptor : "";
    const size_t firstTab = text.find('\t');
    if (firstTab == std::string::npos) {
        if (level) *level = BusParseInt(text.c_str());
        if (id) *id = -1;
        return text.empty() ? 0 : 1;
    }
    if (level) *level = BusParseInt(text.substr(0, firstTab).c_str());
    const size_t secondTab = text.find('\t', firstTab + 1);
    if (secondTab == std::string::npos) {
        if (id) *id = BusParseInt(text.c_str() + firstTab + 1);
        return 1;
    }
    if (id) *id = BusParseInt(text.substr(firstTab + 1, secondTab - firstTab - 1).c_str());
    size_t start = secondTab + 1;
    while (true) {
        const size_t end = text.find('\t', start);
        const std::string field =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t eq = field.find('=');
        if (eq != std::string::npos && values) {
            std::string key = BusTrim(field.substr(0, eq));
            for (char& c : key)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            (*values)[key] = BusTrim(field.substr(eq + 1));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 1;
}

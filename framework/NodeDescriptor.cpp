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

namespace {
// Read in place, so that no copy of a long line is made and no length limit cuts white space or digits.
int ParseIntView(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = (text[i++] == '-');
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}
} // namespace

int BusParseInt(const char* text) {
    return text ? ParseIntView(std::string_view(text)) : 0;
}

std::string BusDescriptorSafe(const std::string& value) {
    std::string safe = value;
    for (char& c : safe)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return safe;
}

namespace {
std::string_view TrimView(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}
} // namespace

int ParseNodeDescriptor(const char* descriptor, int* level, int* id, BusValueMap* values) {
    return ParseNodeDescriptor(std::string_view(descriptor ? descriptor : ""), level, id, values);
}

int ParseNodeDescriptor(std::string_view text, int* level, int* id, BusValueMap* values) {
    if (values) values->clear();
    const size_t firstTab = text.find('\t');
    if (firstTab == std::string_view::npos) {
        if (level) *level = ParseIntView(text);
        if (id) *id = -1;
        return text.empty() ? 0 : 1;
    }
    if (level) *level = ParseIntView(text.substr(0, firstTab));
    const size_t secondTab = text.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos) {
        if (id) *id = ParseIntView(text.substr(firstTab + 1));
        return 1;
    }
    if (id) *id = ParseIntView(text.substr(firstTab + 1, secondTab - firstTab - 1));
    if (!values) return 1;
    size_t start = secondTab + 1;
    while (true) {
        const size_t end = text.find('\t', start);
        const std::string_view field =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const size_t eq = field.find('=');
        if (eq != std::string_view::npos) {
            std::string key(TrimView(field.substr(0, eq)));
            for (char& c : key)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            (*values)[std::move(key)] = std::string(TrimView(field.substr(eq + 1)));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return 1;
}

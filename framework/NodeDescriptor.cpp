/*
 * Reads a node's text line into level, id and fields, and makes values fit to be written into such
 * a line. SplitNodeDescriptor cuts at the first two tabs and hands back a view into the caller's
 * text; ParseNodeDescriptor builds on it and copies the fields into a map with upper-case keys.
 * Numbers go through ParseIntView, where text without digits gives 0 rather than an error.
 */
#include "NodeDescriptor.h"

#include <cstdint>
#include <cstring>

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

std::string BusTrim(const std::string& text) {
    return std::string(BusTrimView(text));
}

namespace {
// Read in place, so that no copy of a long line is made and no length limit cuts white space or digits.
int ParseIntView(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = (text[i++] == '-');
    // Unsigned, because signed overflow is undefined while this wraps modulo 2^32: 99999999999
    // ends as 1215752191.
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
    std::string safe;
    BusAppendDescriptorSafe(safe, value);
    return safe;
}

void BusAppendDescriptorSafe(std::string& out, const std::string& value) {
    // Only the appended part is changed, so tabs that already separate fields in out stay.
    const std::size_t start = out.size();
    out += value;
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] == '\t' || out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

int ParseNodeDescriptor(const char* descriptor, int* level, int* id, BusValueMap* values) {
    return ParseNodeDescriptor(std::string_view(descriptor ? descriptor : ""), level, id, values);
}

int SplitNodeDescriptor(std::string_view text, int* level, int* id, std::string_view* fields) {
    // Set first, so that the early returns below leave no old view behind.
    if (fields) *fields = std::string_view();
    const size_t firstTab = text.find('\t');
    if (firstTab == std::string_view::npos) {
        if (level) *level = ParseIntView(text);
        // A missing id field gives -1, while an id field without digits gives 0.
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
    if (fields) *fields = text.substr(secondTab + 1);
    return 1;
}

int ParseNodeDescriptor(std::string_view text, int* level, int* id, BusValueMap* values) {
    if (values) values->clear();
    std::string_view fields;
    const int result = SplitNodeDescriptor(text, level, id, &fields);
    if (values) {
        BusDescriptorValues(fields).ForEach([values](std::string_view key, std::string_view value) {
            std::string upper(key);
            // Folds ASCII letters only; other bytes of a key stay as they are.
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            (*values)[std::move(upper)] = std::string(value);
        });
    }
    return result;
}

#pragma once
// The one-line text form of a node that the host stores: level, tab, id, then tab-separated KEY=value
// fields.
#include <cstring>
#include <map>
#include <string>
#include <string_view>

// Values of a descriptor by upper-case key.
using BusValueMap = std::map<std::string, std::string>;

// The values of a descriptor to apply to a node: a map, or the descriptor's KEY=value fields read in place
// (keys as written; a node compares them without regard to case). Either way a later field of a key
// wins; the text or map must outlive this object.
class BusDescriptorValues {
  public:
    BusDescriptorValues() = default;
    BusDescriptorValues(const BusValueMap& map) : m_map(&map) {} // NOLINT: a map is a descriptor's values
    explicit BusDescriptorValues(std::string_view fields) : m_fields(fields) {}
    // fn(key, value) for each value, keys and values trimmed; fields without "=" are skipped.
    template <typename Fn> void ForEach(Fn&& fn) const;

  private:
    const BusValueMap* m_map = nullptr;
    std::string_view m_fields;
};

// Splits a descriptor; each output may be null. Keys are trimmed and upper-cased, values trimmed; a later
// field with the same key wins; fields without "=" are skipped. Returns 1 when the text is not empty.
int ParseNodeDescriptor(const char* descriptor, int* level, int* id, BusValueMap* values);
int ParseNodeDescriptor(std::string_view descriptor, int* level, int* id, BusValueMap* values);
// The same without copies: fields receives the descriptor's part after its id (empty when none).
int SplitNodeDescriptor(std::string_view descriptor, int* level, int* id, std::string_view* fields);

// White space (blank, tab, CR, LF, VT, FF) removed at both ends, in place.
inline std::string_view BusTrimView(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b]))
        ++b;
    while (e > b && isSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

// A decimal number as the descriptor reader takes it: leading white space, optional sign, digits up to
// the first other character; 0 when there are none. Out-of-range numbers wrap to int like a 32-bit read.
int BusParseInt(const char* text);

// A value as it may be written into a descriptor: tab, CR and LF become blanks, so that no value can
// inject fields or lines.
std::string BusDescriptorSafe(const std::string& value);
void BusAppendDescriptorSafe(std::string& out, const std::string& value);

// White space (blank, tab, CR, LF, VT, FF) removed at both ends.
std::string BusTrim(const std::string& text);

template <typename Fn> void BusDescriptorValues::ForEach(Fn&& fn) const {
    if (m_map) {
        for (const auto& [key, value] : *m_map)
            fn(std::string_view(key), std::string_view(value));
        return;
    }
    if (m_fields.empty()) return;
    // Each field ends at a tab, its first "=" splits it; both found with the vectorised memchr.
    const char* p = m_fields.data();
    const char* const end = p + m_fields.size();
    while (true) {
        const char* tab = static_cast<const char*>(std::memchr(p, '\t', static_cast<std::size_t>(end - p)));
        const char* stop = tab ? tab : end;
        if (const char* eq =
                static_cast<const char*>(std::memchr(p, '=', static_cast<std::size_t>(stop - p))))
            fn(BusTrimView(std::string_view(p, static_cast<std::size_t>(eq - p))),
               BusTrimView(std::string_view(eq + 1, static_cast<std::size_t>(stop - eq - 1))));
        if (!tab) break;
        p = tab + 1;
    }
}

/*
 * Splits INI text into lines that remember their own line ends, and sorts a single line into
 * blank, comment, section, entry or other. JoinLines undoes SplitLines byte for byte, so a caller
 * can change one line and write the others back untouched. Both ParseLine overloads end in the
 * string_view one, which trims first and then decides by the first character and the first '='.
 */
#include "ProfileParser.h"

namespace platform::profile {

namespace {

// Only space and tab count, so a stray CR stays part of a name or value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimView(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

std::string Trim(const std::string& s) {
    return std::string(TrimView(s));
}

// Changes ASCII letters only, whatever the locale; bytes of UTF-8 sequences pass through as they
// are.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

// "a\r\nb" gives {"a", "\r\n"} and {"b", ""}; a final LF adds no empty line after it.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        // On an empty line lf equals start, and looking back would leave the line or even the
        // text.
        if (lf > start && text[lf - 1] == '\r')
            lines.push_back({text.substr(start, lf - 1 - start), "\r\n"});
        else
            lines.push_back({text.substr(start, lf - start), "\n"});
        start = lf + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& l : lines) {
        text += l.text;
        text += l.end;
    }
    return text;
}

std::string DominantLineEnd(const std::string& text) {
    const std::size_t lf = text.find('\n');
    if (lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r')) return "\n";
    return "\r\n";
}

ParsedLine ParseLine(const std::string& line) {
    return ParseLine(std::string_view(line));
}

ParsedLine ParseLine(std::string_view line) {
    ParsedLine p;
    // Read in place: only the name and the value are copied.
    const std::string_view t = TrimView(line);
    if (t.empty()) return p;
    if (t.front() == ';') {
        p.kind = LineKind::Comment;
        return p;
    }
    if (t.front() == '[') {
        // A header without its ']' names the rest of the line, as Windows reads it.
        const std::size_t close = t.find(']');
        p.kind = LineKind::Section;
        p.name = TrimView(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return p;
    }
    // The first '=' splits, so "a=b=c" is key "a" with value "b=c".
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        p.kind = LineKind::Other;
        return p;
    }
    const std::string_view name = TrimView(t.substr(0, eq));
    if (name.empty()) {
        p.kind = LineKind::Other;
        return p;
    }
    p.kind = LineKind::Entry;
    p.name = name;
    std::string_view value = TrimView(t.substr(eq + 1));
    // The size check stops a lone quote from serving as both ends. Blanks inside the quotes
    // survive, because trimming came first.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    p.value = value;
    return p;
}

} // namespace platform::profile

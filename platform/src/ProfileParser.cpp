#include "ProfileParser.h"

namespace platform::profile {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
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
    ParsedLine p;
    const std::string t = Trim(line);
    if (t.empty()) return p;
    if (t.front() == ';') {
        p.kind = LineKind::Comment;
        return p;
    }
    if (t.front() == '[') {
        // A header without its ']' names the rest of the line, as Windows reads it.
        const std::size_t close = t.find(']');
        p.kind = LineKind::Section;
        p.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return p;
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) {
        p.kind = LineKind::Other;
        return p;
    }
    p.name = Trim(t.substr(0, eq));
    if (p.name.empty()) {
        p.kind = LineKind::Other;
        return p;
    }
    p.kind = LineKind::Entry;
    p.value = Trim(t.substr(eq + 1));
    if (p.value.size() >= 2 && (p.value.front() == '"' || p.value.front() == '\'') &&
        p.value.back() == p.value.front())
        p.value = p.value.substr(1, p.value.size() - 2);
    return p;
}

} // namespace platform::profile

#pragma once
// The line grammar of INI files, shared by the profile reader and writer so that both see the same
// sections and keys.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

struct Line {
    std::string text; // without its line end
    std::string end;  // "\r\n", "\n" or "" (last line without one)
};

enum class LineKind { Blank, Comment, Section, Entry, Other };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string name;  // section name or key, trimmed
    std::string value; // entry value, trimmed, one pair of enclosing quotes removed
};

std::vector<Line> SplitLines(const std::string& text);
std::string JoinLines(const std::vector<Line>& lines);
// "\n" when the text's first line end is a bare LF, else "\r\n" (also for a text without line ends).
std::string DominantLineEnd(const std::string& text);

ParsedLine ParseLine(const std::string& line);
ParsedLine ParseLine(std::string_view line);

// Reads a text in one pass: each line (up to LF; a CR before it is not part of the line) is parsed as it
// is found and given to fn, in file order. The same lines as SplitLines, without copying them.
template <typename Fn> void ForEachParsedLine(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    while (start < text.size()) {
        const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
        std::size_t end =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
        const std::size_t next = lf ? end + 1 : end;
        if (lf && end > start && text[end - 1] == '\r') --end;
        fn(ParseLine(text.substr(start, end - start)));
        start = next;
    }
}

std::string Trim(const std::string& s);
std::string Lower(const std::string& s);

} // namespace platform::profile

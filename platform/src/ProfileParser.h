#pragma once
// The line grammar of INI files, shared by the profile reader and writer so that both see the same
// sections and keys.
#include <string>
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

std::string Trim(const std::string& s);
std::string Lower(const std::string& s);

} // namespace platform::profile

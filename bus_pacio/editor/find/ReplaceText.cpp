#include "ReplaceText.h"

#include <cctype>

#include "GridColumns.h"
#include "Z6EditWrapApi.h"

namespace {

std::string Compared(std::string text, int options) {
    if (!(options & kFindMatchCase))
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The first line's own check when nothing is selected: a match leaves the line as it is.
bool FirstLineMatches(const CQ7FindRecord& record, const std::string& text) {
    if (text.empty() || record.m_strFind.empty()) return false;
    const std::string copy = Compared(text, record.m_nOptions);
    const std::string find = Compared(record.m_strFind, record.m_nOptions);
    if (record.m_nOptions & kFindWholeText) return copy == find;
    if (record.m_nOptions & kFindAnywhere) return copy.find(find) != std::string::npos;
    return copy.compare(0, find.size(), find) == 0;
}

} // namespace

bool ReplaceInCellText(const CQ7FindRecord& record, std::string& text) {
    // An empty find text would match everywhere and never let the search go on.
    if (record.m_strFind.empty()) return false;
    const std::string original = text;
    const std::string find = Compared(record.m_strFind, record.m_nOptions);
    std::string copy = Compared(text, record.m_nOptions);
    if (record.m_nOptions & kFindWholeText) {
        if (copy == find) text = record.m_strReplace;
    } else {
        // Upper-casing works byte by byte, so the copy follows each replacement in the same place.
        const std::string replaceCopy = Compared(record.m_strReplace, record.m_nOptions);
        for (std::size_t p = copy.find(find); p != std::string::npos;
             p = copy.find(find, p + record.m_strReplace.size())) {
            text.replace(p, find.size(), record.m_strReplace);
            if (!(record.m_nOptions & kFindEveryOccurrence)) break;
            copy.replace(p, find.size(), replaceCopy);
        }
    }
    return text != original;
}

bool ReplaceInSymbol(const CQ7FindRecord& record, std::string& symbol) {
    std::string text = symbol;
    if (!ReplaceInCellText(record, text)) return false;
    // A line end in a symbol would reach the configuration file and the project database.
    text = CleanOutsideSymbol(text);
    if (text == symbol) return false;
    symbol = std::move(text);
    return true;
}

std::intptr_t ReplaceNextInGrid(CZ6EditWrapApi& grid, const CQ7FindRecord& record) {
    const std::intptr_t first = grid.SendCommand("GetFirstItem");
    const std::intptr_t selected = grid.SendCommand("GetSelectedItem");
    std::intptr_t start = 0;
    std::intptr_t stop = 0;
    if (selected) {
        start = grid.SendCommandLong("GetNextLineItem", selected);
        if (!start) start = first;
        stop = selected;
    } else if (first) {
        if (FirstLineMatches(record, grid.GetItemText(first, 0))) return first;
        start = grid.SendCommandLong("GetNextLineItem", first);
        stop = first;
    }
    if (!start) return 0;
    for (std::intptr_t line = start;;) {
        std::string text = grid.GetItemText(line, 0);
        if (ReplaceInSymbol(record, text)) {
            grid.SetItemText(line, 0, text);
            return line;
        }
        if (line == stop) return 0;
        line = grid.SendCommandLong("GetNextLineItem", line);
        if (!line) line = grid.SendCommand("GetFirstItem");
        // Back at the start without passing the stop line: the lines changed under the search.
        if (!line || line == start) return 0;
    }
}

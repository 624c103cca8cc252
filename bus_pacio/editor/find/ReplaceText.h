#pragma once
// Replacing a find text in one cell text, and finding the next line of the variable grid to replace in.
#include <cstdint>
#include <string>

class CZ6EditWrapApi;

// Options of a find or replace (a bit set).
inline constexpr int kFindWholeText = 0x1;       // a cell matches only when its whole text is the find text
inline constexpr int kFindEveryOccurrence = 0x2; // replace every occurrence in a cell, not only the first
inline constexpr int kFindFocusPane = 0x40;      // after a hit, the pane takes the focus
inline constexpr int kFindAnywhere = 0x80;       // the first line matches with the find text anywhere in it
inline constexpr int kFindMatchCase = 0x100;     // without it texts are compared in upper case
inline constexpr int kFindInTree = 0x200;        // added for the module catalogue tree

// Actions of a find or replace; the first bit set wins.
inline constexpr int kFindActionFind = 0x1;
inline constexpr int kFindActionReplace = 0x2;
inline constexpr int kFindActionReplaceAll = 0x4;

struct CQ7FindRecord {
    std::string m_strFind;
    std::string m_strReplace;
    int m_nOptions = 0;
};

// Replaces the find text in text as the options say (an empty find text replaces nothing); answers
// whether text changed (exact case).
bool ReplaceInCellText(const CQ7FindRecord& record, std::string& text);

// The same for a symbol: the result is cleaned as every symbol from outside is (its first line without
// control characters, "???" when blank). Answers whether the symbol changed.
bool ReplaceInSymbol(const CQ7FindRecord& record, std::string& symbol);

// The next grid line whose cell-0 text (a symbol) is replaced, searching after the selected line and
// wrapping round; the line's new text is written into its cell 0. With no line selected, a first line
// that already matches is answered unchanged. 0 when no line changes.
std::intptr_t ReplaceNextInGrid(CZ6EditWrapApi& grid, const CQ7FindRecord& record);

#pragma once
// The state of one tree-list or property-list control of the editing library stand-in, and its text
// commands. The window procedure (Z6EditTL.cpp) owns one per window; README.md ("Z6EditTL") is the
// contract of every command.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Types.h"

enum class ControlKind { TreeList = 1, PropertyList = 2 };

class EditControl {
  public:
    static constexpr int kLineHeight = 16;
    static constexpr int kDefaultColumnWidth = 100;
    static constexpr std::intptr_t kTopLevelParent = -65536;
    static constexpr std::intptr_t kInsertFirst = -65535;
    static constexpr std::intptr_t kInsertLast = -65534;
    static constexpr int kControlTyped = 12;

    struct Column {
        std::string title;
        int width = kDefaultColumnWidth;
        int format = 0; // the second "InsertCol" number, kept as sent
        int kind = 0;   // 0 until "SetPropType"
        bool readOnly = false;
        std::vector<std::string> choices;
    };

    struct Line {
        std::intptr_t parent = 0;
        std::vector<std::intptr_t> children;
        std::vector<std::string> cells; // tree list: one per column, at least one
        std::intptr_t data = 0;
        int image = 0;
        platform::COLORREF colour = 0;
        bool expanded = false;
        // Property list.
        std::string name, value, header;
        int kind = 0;
        bool readOnly = false;
        std::vector<std::string> choices;
    };

    // A command's outcome: the answer and, when the command was refused, why ("" otherwise).
    struct Outcome {
        std::intptr_t answer = 0;
        std::string fault;
    };

    EditControl(platform::HWND hwnd, ControlKind kind) : m_hwnd(hwnd), m_kind(kind) {}

    // Runs one command (texts[0] the command word). Never throws.
    Outcome Execute(std::span<const std::string_view> texts);

    // What a user does; each answers false (and changes nothing) when the control refuses it.
    // Double click on a cell: the line becomes the only selected and the focused line, the column
    // current.
    bool UserDoubleClick(std::intptr_t item, int column);
    // Typing into a cell (tree list) or a property value (property list, column ignored).
    bool UserEdit(std::intptr_t item, int column, const std::string& text);
    // Selecting lines (ctrl-click): they become the selection, the first the focused line.
    bool UserSelect(const std::vector<std::intptr_t>& items);
    // Scrolling: the line at that display position becomes the first on screen; true when the lines on
    // screen changed.
    bool UserScroll(int topPosition);

    // Scripted answers; nullopt goes back to the control's own answer.
    void SetSelPosAnswer(std::optional<std::pair<int, int>> pos) { m_selPosAnswer = pos; }
    void SetTargetMark(std::intptr_t item) { m_targetMark = item; }
    void SetFindReplaceAnswer(std::intptr_t answer) { m_findReplaceAnswer = answer; }
    void SetAutoDeclare(bool on) { m_autoDeclare = on; }

    // Inspection (Z6EDITTLSTANDIN_Inspect); nullopt for an unknown field or index.
    std::optional<std::string> Inspect(const std::string& field, std::intptr_t index) const;

    ControlKind Kind() const { return m_kind; }
    bool IsRedrawOn() const { return m_redraw; }
    // Lines on screen, in display order, for painting.
    std::vector<std::intptr_t> LinesOnScreen() const;
    int Depth(std::intptr_t item) const;
    const Line* FindLine(std::intptr_t item) const;
    const std::vector<Column>& Columns() const { return m_columns; }
    bool IsSelected(std::intptr_t item) const { return m_selection.count(item) != 0; }
    bool HasHeader() const;

  private:
    using Args = std::span<const std::string_view>; // the texts after the command word, not copied
    using Handler = std::intptr_t (EditControl::*)(const Args&);
    struct CommandInfo {
        Handler handler;
        int argumentCount; // further texts after the command word
        bool treeList;
        bool propertyList;
    };
    static const std::unordered_map<std::string_view, CommandInfo>& Commands();

    // Refusals inside a handler: the command answers 0 and the log gets the reason.
    struct Refused {
        std::string fault;
    };

    std::intptr_t Number(std::string_view text) const;
    bool Flag(std::string_view text) const;
    Line& LineOf(std::string_view itemText);
    std::intptr_t NewLine(std::intptr_t parent, std::intptr_t position);
    int ColumnIndex(std::string_view text, bool allowEnd = false) const;
    Line& RowOf(std::string_view indexText);
    // Every line in display order, collapsed children included; kept until lines are added, emptied or
    // sorted, so that walking the selection of a long grid is not a walk of every line per step.
    const std::vector<std::intptr_t>& AllLines() const;
    // The place of a line in AllLines, and among its siblings; the places are found when first asked for,
    // so that walking a long grid line by line is not a search per step. AllLines().size() when unknown.
    std::size_t PlaceOf(std::intptr_t item) const;
    std::size_t SiblingPlaceOf(std::intptr_t item) const;
    // The lines that expansion shows, in display order.
    std::vector<std::intptr_t> ShownLines() const;
    int RowsOnScreen() const;
    void ClampTop();
    void Focus(std::intptr_t item, bool only);
    void Invalidate();
    std::intptr_t KeepText(std::string text);

    std::intptr_t SetStyle(const Args& a);
    std::intptr_t RemoveStyle(const Args& a);
    std::intptr_t SetProjectPath(const Args& a);
    std::intptr_t AutoDeclareSymbol(const Args& a);
    std::intptr_t SetReadOnly(const Args& a);
    std::intptr_t SetDebug(const Args& a);
    std::intptr_t SetRedraw(const Args& a);
    std::intptr_t SetTreeIcon(const Args& a);
    std::intptr_t Empty(const Args& a);
    std::intptr_t InsertCol(const Args& a);
    std::intptr_t RemoveCol(const Args& a);
    std::intptr_t GetNbCol(const Args& a);
    std::intptr_t SetColWidth(const Args& a);
    std::intptr_t GetColWidth(const Args& a);
    std::intptr_t SetPropType(const Args& a);
    std::intptr_t GetExColType(const Args& a);
    std::intptr_t SetPropReadOnly(const Args& a);
    std::intptr_t SetPropEnum(const Args& a);
    std::intptr_t SetCurrentCol(const Args& a);
    std::intptr_t GetCurrentCol(const Args& a);
    std::intptr_t InsertItem(const Args& a);
    std::intptr_t InsertItemEx(const Args& a);
    std::intptr_t SetItemText(const Args& a);
    std::intptr_t GetItemText(const Args& a);
    std::intptr_t SetItemData(const Args& a);
    std::intptr_t GetItemData(const Args& a);
    std::intptr_t SetItemImage(const Args& a);
    std::intptr_t SetItemColor(const Args& a);
    std::intptr_t SetCallback(const Args& a);
    std::intptr_t GetFirstItem(const Args& a);
    std::intptr_t GetNextSiblingItem(const Args& a);
    std::intptr_t GetNextLineItem(const Args& a);
    std::intptr_t GetParentItem(const Args& a);
    std::intptr_t GetFirstVisibleItem(const Args& a);
    std::intptr_t GetNextVisibleItem(const Args& a);
    std::intptr_t GetSelectedItem(const Args& a);
    std::intptr_t GetFirstSel(const Args& a);
    std::intptr_t GetNextSel(const Args& a);
    std::intptr_t GetNbItem(const Args& a);
    std::intptr_t IsItemExpanded(const Args& a);
    std::intptr_t GetSelPos(const Args& a);
    std::intptr_t GetTargetMark(const Args& a);
    std::intptr_t SelectItem(const Args& a);
    std::intptr_t SelectItems(const Args& a);
    std::intptr_t DeselectAll(const Args& a);
    std::intptr_t SelectTreeItem(const Args& a);
    std::intptr_t EnsureVisible(const Args& a);
    std::intptr_t ExpandItem(const Args& a);
    std::intptr_t Expand(const Args& a);
    std::intptr_t Collapse(const Args& a);
    std::intptr_t ExpandAll(const Args& a);
    std::intptr_t CollapseAll(const Args& a);
    std::intptr_t FocusTree(const Args& a);
    std::intptr_t SetPropName(const Args& a);
    std::intptr_t SetPropValue(const Args& a);
    std::intptr_t SetPropHeader(const Args& a);
    std::intptr_t GetPropHeader(const Args& a);
    std::intptr_t GetPropValue(const Args& a);
    std::intptr_t FindReplace(const Args& a);

    platform::HWND m_hwnd;
    ControlKind m_kind;
    std::vector<Column> m_columns;
    std::unordered_map<std::intptr_t, Line> m_lines;
    // Top-level lines (property rows) in order; a deque, since the grid is filled by putting each new line
    // first, as a real control does in constant time.
    std::deque<std::intptr_t> m_roots;
    std::set<std::intptr_t> m_selection;
    mutable std::vector<std::intptr_t> m_order; // AllLines, valid while m_orderValid
    struct Place {
        std::size_t line = 0;    // in AllLines
        std::size_t sibling = 0; // among the parent's children (or the top-level lines)
    };
    const Place* FindPlace(std::intptr_t item) const;
    // Valid while m_placeValid, which a rebuild of the display order clears: whatever changes the lines
    // clears m_orderValid, and the places are found again after the order.
    mutable std::unordered_map<std::intptr_t, Place> m_place;
    mutable bool m_orderValid = false;
    mutable bool m_placeValid = false;
    std::intptr_t m_focusLine = 0; // the selected line that "GetSelectedItem" answers; 0 when none
    int m_currentColumn = 0;
    int m_top = 0; // display position of the first line on screen
    unsigned long m_style = 0;
    std::string m_projectPath;
    bool m_autoDeclare = false;
    bool m_readOnly = false;
    bool m_debug = false;
    bool m_redraw = true;
    std::intptr_t m_treeIcon = 0;
    int m_treeIconSize = 0;
    std::optional<std::pair<int, int>> m_selPosAnswer;
    std::intptr_t m_targetMark = 0;
    std::intptr_t m_findReplaceAnswer = 0;
    std::vector<std::string> m_lastFindReplace;
    std::string m_keptText; // the text whose address the last text answer gave
};

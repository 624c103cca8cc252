/*
 * Runs text commands against an in-memory tree list or property list and answers each with a
 * number and a fault text. Execute looks the command word up in a table, checks the kind of
 * control and the argument count, then calls the handler, which parses its own arguments and
 * throws Refused on a bad one. Lines live in one map by handle, with the top-level handles in
 * m_roots and the others in their parent's children; display order and places are caches rebuilt
 * when the structure changes. The User methods change the same state from the user's side, and
 * Inspect reads it back as text.
 */
#include "EditControl.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/ui/WindowManager.h"

namespace {

// Item handles are unique in the process, so an item sent to the wrong control is refused there.
std::intptr_t g_nextItem = 0x1001;

constexpr char kChoiceSeparator = '\x02';

// An empty text means no choices at all, while an empty piece between or after separators is kept:
// "a", separator, "b" gives two choices, and "a" with a separator behind it gives "a" and an empty
// one.
std::vector<std::string> SplitChoices(std::string_view text) {
    std::vector<std::string> choices;
    if (text.empty()) return choices;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kChoiceSeparator, start);
        choices.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return choices;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) text += separator;
        text += parts[i];
    }
    return text;
}

// "Get..." and "Is..." commands only read the control's state.
bool IsQuery(std::string_view word) {
    // The prefix alone decides whether Execute repaints, so a handler under such a name must not
    // change anything that is drawn.
    return word.starts_with("Get") || word.starts_with("Is");
}

// A refusal's reason: what was wrong and the text it was wrong in.
std::string Fault(const char* what, std::string_view text) {
    return std::string(what).append(text);
}

std::string Bool(bool b) {
    return b ? "1" : "0";
}

} // namespace

// The table is built on the first call and shared by all controls. Its keys are views of string
// literals, which live as long as the program. The count leaves out the command word itself, so
// SetItemText with 3 needs four texts in all.
const std::unordered_map<std::string_view, EditControl::CommandInfo>& EditControl::Commands() {
    // command word -> handler, number of further texts, tree list, property list
    static const std::unordered_map<std::string_view, CommandInfo> commands = {
        {"SetStyle", {&EditControl::SetStyle, 1, true, true}},
        {"RemoveStyle", {&EditControl::RemoveStyle, 1, true, true}},
        {"SetProjectPath", {&EditControl::SetProjectPath, 1, true, true}},
        {"AutoDeclareSymbol", {&EditControl::AutoDeclareSymbol, 1, true, true}},
        {"SetReadOnly", {&EditControl::SetReadOnly, 1, true, true}},
        {"SetDebug", {&EditControl::SetDebug, 1, true, true}},
        {"SetRedraw", {&EditControl::SetRedraw, 1, true, true}},
        {"SetTreeIcon", {&EditControl::SetTreeIcon, 2, true, false}},
        {"Empty", {&EditControl::Empty, 0, true, true}},
        {"InsertCol", {&EditControl::InsertCol, 4, true, false}},
        {"RemoveCol", {&EditControl::RemoveCol, 1, true, false}},
        {"GetNbCol", {&EditControl::GetNbCol, 0, true, false}},
        {"SetColWidth", {&EditControl::SetColWidth, 2, true, false}},
        {"GetColWidth", {&EditControl::GetColWidth, 1, true, false}},
        {"SetPropType", {&EditControl::SetPropType, 2, true, true}},
        {"GetExColType", {&EditControl::GetExColType, 1, true, false}},
        {"SetPropReadOnly", {&EditControl::SetPropReadOnly, 2, true, true}},
        {"SetPropEnum", {&EditControl::SetPropEnum, 2, true, true}},
        {"SetCurrentCol", {&EditControl::SetCurrentCol, 1, true, false}},
        {"GetCurrentCol", {&EditControl::GetCurrentCol, 0, true, false}},
        {"InsertItem", {&EditControl::InsertItem, 2, true, false}},
        {"InsertItemEx", {&EditControl::InsertItemEx, 3, true, false}},
        {"SetItemText", {&EditControl::SetItemText, 3, true, false}},
        {"GetItemText", {&EditControl::GetItemText, 2, true, false}},
        {"SetItemData", {&EditControl::SetItemData, 2, true, true}},
        {"GetItemData", {&EditControl::GetItemData, 1, true, true}},
        {"SetItemImage", {&EditControl::SetItemImage, 2, true, false}},
        {"SetItemColor", {&EditControl::SetItemColor, 2, true, false}},
        {"SetCallback", {&EditControl::SetCallback, 3, true, false}},
        {"GetFirstItem", {&EditControl::GetFirstItem, 0, true, true}},
        {"GetNextSiblingItem", {&EditControl::GetNextSiblingItem, 1, true, true}},
        {"GetNextLineItem", {&EditControl::GetNextLineItem, 1, true, true}},
        {"GetParentItem", {&EditControl::GetParentItem, 1, true, false}},
        {"GetFirstVisibleItem", {&EditControl::GetFirstVisibleItem, 0, true, false}},
        {"GetNextVisibleItem", {&EditControl::GetNextVisibleItem, 1, true, false}},
        {"GetSelectedItem", {&EditControl::GetSelectedItem, 0, true, true}},
        {"GetFirstSel", {&EditControl::GetFirstSel, 0, true, false}},
        {"GetNextSel", {&EditControl::GetNextSel, 1, true, false}},
        {"GetNbItem", {&EditControl::GetNbItem, 0, true, false}},
        {"IsItemExpanded", {&EditControl::IsItemExpanded, 1, true, false}},
        {"GetSelPos", {&EditControl::GetSelPos, 0, true, false}},
        {"GetTargetMark", {&EditControl::GetTargetMark, 1, true, false}},
        {"SelectItem", {&EditControl::SelectItem, 2, true, true}},
        {"SelectItems", {&EditControl::SelectItems, 3, true, false}},
        {"DeselectAll", {&EditControl::DeselectAll, 0, true, false}},
        {"SelectTreeItem", {&EditControl::SelectTreeItem, 2, true, false}},
        {"EnsureVisible", {&EditControl::EnsureVisible, 1, true, true}},
        {"ExpandItem", {&EditControl::ExpandItem, 2, true, false}},
        {"Expand", {&EditControl::Expand, 0, true, false}},
        {"Collapse", {&EditControl::Collapse, 0, true, false}},
        {"ExpandAll", {&EditControl::ExpandAll, 0, true, false}},
        {"CollapseAll", {&EditControl::CollapseAll, 0, true, false}},
        {"FocusTree", {&EditControl::FocusTree, 0, true, true}},
        {"SetPropName", {&EditControl::SetPropName, 2, false, true}},
        {"SetPropValue", {&EditControl::SetPropValue, 2, false, true}},
        {"SetPropHeader", {&EditControl::SetPropHeader, 2, false, true}},
        {"GetPropHeader", {&EditControl::GetPropHeader, 1, false, true}},
        {"GetPropValue", {&EditControl::GetPropValue, 1, false, true}},
        {"FindReplace", {&EditControl::FindReplace, 5, true, true}},
    };
    return commands;
}

// Problems come back as answer 0 with a fault text. As 0 is also a proper answer, for example from
// GetFirstItem on an empty list, the fault is what tells the two apart.
EditControl::Outcome EditControl::Execute(std::span<const std::string_view> texts) {
    if (texts.empty()) return {0, "no command word"};
    const auto found = Commands().find(texts[0]);
    if (found == Commands().end()) return {0, "unknown command"};
    const CommandInfo& info = found->second;
    if (!(m_kind == ControlKind::TreeList ? info.treeList : info.propertyList)) {
        return {0, "unknown command for this kind of control"};
    }
    // Handlers index their arguments without checking the count, so this test must come before the
    // call.
    if (static_cast<int>(texts.size()) - 1 != info.argumentCount) return {0, "wrong number of arguments"};
    try {
        // Only a view of the caller's texts: a handler that wants to keep one has to copy it.
        const Args args(texts.data() + 1, texts.size() - 1);
        // A handler that throws leaves through the catch clauses below and so skips the repaint.
        const std::intptr_t answer = (this->*info.handler)(args);
        // A query changes nothing that is drawn: repainting after it would make every question cost a paint.
        if (!IsQuery(texts[0])) Invalidate();
        return {answer, ""};
    } catch (const Refused& refused) {
        return {0, refused.fault};
    } catch (const std::exception& e) {
        return {0, std::string("failed: ") + e.what()};
    }
}

// --- arguments ---

std::intptr_t EditControl::Number(std::string_view text) const {
    std::intptr_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no blank, plus sign or prefix, and ptr must reach the end:
    // "-5" passes, while "+5", " 5", "12x" and "0x10" are refused. A value too large for intptr_t
    // sets ec and is refused as well.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) throw Refused{Fault("not a decimal number: ", text)};
    return value;
}

// Just the two exact texts are accepted; "01" or "true" is refused.
bool EditControl::Flag(std::string_view text) const {
    if (text == "1") return true;
    if (text == "0") return false;
    throw Refused{Fault("not a flag: ", text)};
}

// Several handlers call this and drop the result, purely to have an unknown handle refused before
// they go on.
EditControl::Line& EditControl::LineOf(std::string_view itemText) {
    const std::intptr_t item = Number(itemText);
    const auto it = m_lines.find(item);
    if (it == m_lines.end()) throw Refused{Fault("unknown item: ", itemText)};
    return it->second;
}

// With three columns, 0 to 2 are accepted, and 3 only with allowEnd, which InsertCol needs to
// append a column behind the last.
int EditControl::ColumnIndex(std::string_view text, bool allowEnd) const {
    const std::intptr_t column = Number(text);
    const auto count = static_cast<std::intptr_t>(m_columns.size());
    if (column < 0 || column > count || (column == count && !allowEnd))
        throw Refused{Fault("unknown column: ", text)};
    return static_cast<int>(column);
}

// A property list has no store of its own for rows: row n is the n-th top-level line, so its
// position in m_roots is its index.
EditControl::Line& EditControl::RowOf(std::string_view indexText) {
    const std::intptr_t row = Number(indexText);
    if (row < 0 || row >= static_cast<std::intptr_t>(m_roots.size()))
        throw Refused{Fault("unknown row: ", indexText)};
    return m_lines.at(m_roots[static_cast<std::size_t>(row)]);
}

const EditControl::Line* EditControl::FindLine(std::intptr_t item) const {
    const auto it = m_lines.find(item);
    return it == m_lines.end() ? nullptr : &it->second;
}

// The parent must be 0, for a top-level line, or a handle already in m_lines. InsertItemEx checks
// this beforehand, because the new line is in the map before the parent is looked up here.
std::intptr_t EditControl::NewLine(std::intptr_t parent, std::intptr_t position) {
    const std::intptr_t item = g_nextItem++;
    m_orderValid = false;
    Line& line = m_lines[item];
    line.parent = parent;
    // A line has at least one cell even without columns, so cells[0] can be used unchecked and
    // holds the line's text until a column exists.
    line.cells.resize(std::max<std::size_t>(1, m_columns.size()));
    auto place = [&](auto& siblings) {
        if (position == kInsertFirst)
            siblings.insert(siblings.begin(), item);
        else
            siblings.push_back(item);
    };
    if (parent == 0)
        place(m_roots);
    else
        place(m_lines.at(parent).children);
    return item;
}

// Depth-first walk with a stack of its own, parents before children, whether expanded or not.
// Handles are pushed in reverse so that the first comes off first: with roots A and B, and C and D
// under A, the order is A, C, D, B. The result is kept until a line is added, sorted or removed; a
// reference to it shows the new order after a rebuild.
const std::vector<std::intptr_t>& EditControl::AllLines() const {
    if (m_orderValid) return m_order;
    m_order.clear();
    m_order.reserve(m_lines.size());
    // The place index is derived from this order, so it goes stale together with it.
    m_placeValid = false;
    std::vector<std::intptr_t> stack(m_roots.rbegin(), m_roots.rend());
    while (!stack.empty()) {
        const std::intptr_t item = stack.back();
        stack.pop_back();
        m_order.push_back(item);
        const Line& line = m_lines.at(item);
        stack.insert(stack.end(), line.children.rbegin(), line.children.rend());
    }
    m_orderValid = true;
    return m_order;
}

// Finds a line's position in display order and among its siblings through an index built on first
// need. A caller that steps through a long list thus does not search the whole order at each step.
const EditControl::Place* EditControl::FindPlace(std::intptr_t item) const {
    // This has to come before the test of m_placeValid, as rebuilding the order clears that flag.
    const std::vector<std::intptr_t>& order = AllLines();
    if (!m_placeValid) {
        m_place.clear();
        m_place.reserve(order.size());
        for (std::size_t place = 0; place < order.size(); ++place)
            m_place[order[place]].line = place;
        for (std::size_t place = 0; place < m_roots.size(); ++place)
            m_place[m_roots[place]].sibling = place;
        for (const auto& [parent, line] : m_lines)
            for (std::size_t place = 0; place < line.children.size(); ++place)
                m_place[line.children[place]].sibling = place;
        m_placeValid = true;
    }
    const auto it = m_place.find(item);
    return it == m_place.end() ? nullptr : &it->second;
}

// An unknown item gets the size of the order, a place past the end, so callers that add 1 and
// compare with the size find nothing.
std::size_t EditControl::PlaceOf(std::intptr_t item) const {
    const Place* place = FindPlace(item);
    return place ? place->line : m_order.size();
}

std::size_t EditControl::SiblingPlaceOf(std::intptr_t item) const {
    const Place* place = FindPlace(item);
    return place ? place->sibling : m_order.size();
}

// The same walk as AllLines, but the children of a collapsed line are left out along with
// everything below them. It is worked out afresh each time, because expanding and collapsing do
// not reset m_orderValid.
std::vector<std::intptr_t> EditControl::ShownLines() const {
    std::vector<std::intptr_t> order;
    std::vector<std::intptr_t> stack(m_roots.rbegin(), m_roots.rend());
    while (!stack.empty()) {
        const std::intptr_t item = stack.back();
        stack.pop_back();
        order.push_back(item);
        const Line& line = m_lines.at(item);
        if (line.expanded) stack.insert(stack.end(), line.children.rbegin(), line.children.rend());
    }
    return order;
}

// One column with a title is enough for a header; columns with empty titles alone give none, nor
// does a property list.
bool EditControl::HasHeader() const {
    return m_kind == ControlKind::TreeList &&
           std::any_of(m_columns.begin(), m_columns.end(), [](const Column& c) { return !c.title.empty(); });
}

int EditControl::RowsOnScreen() const {
    const int height =
        platform::WindowManager::Instance().GetClientRect(m_hwnd).Height() - (HasHeader() ? kLineHeight : 0);
    // A line whose top is inside the client area counts as on screen.
    return height <= 0 ? 0 : (height + kLineHeight - 1) / kLineHeight;
}

// Keeps the last page full where there are enough lines: with 10 shown lines and 4 rows, m_top
// ends up between 0 and 6. Needed after a change that can shorten the shown list or set m_top
// freely.
void EditControl::ClampTop() {
    const int shown = static_cast<int>(ShownLines().size());
    m_top = std::clamp(m_top, 0, std::max(0, shown - RowsOnScreen()));
}

std::vector<std::intptr_t> EditControl::LinesOnScreen() const {
    const std::vector<std::intptr_t> shown = ShownLines();
    const int rows = RowsOnScreen();
    std::vector<std::intptr_t> onScreen;
    for (int i = m_top; i < static_cast<int>(shown.size()) && i < m_top + rows; ++i) {
        onScreen.push_back(shown[static_cast<std::size_t>(i)]);
    }
    return onScreen;
}

// Counts the steps up to a line without a parent, so a top-level line has depth 0. An unknown
// handle gives 0 too.
int EditControl::Depth(std::intptr_t item) const {
    int depth = 0;
    for (const Line* line = FindLine(item); line != nullptr && line->parent != 0;
         line = FindLine(line->parent)) {
        ++depth;
    }
    return depth;
}

// Adds the line to the selection and makes it the focus line; with only set, the other lines are
// deselected first.
void EditControl::Focus(std::intptr_t item, bool only) {
    if (only) m_selection.clear();
    m_selection.insert(item);
    m_focusLine = item;
}

void EditControl::Invalidate() {
    // With redrawing off, nothing is marked for repaint. As Execute calls this after the handler,
    // SetRedraw "1" itself repaints what changed in the meantime, and SetRedraw "0" does not
    // repaint.
    if (m_redraw) platform::WindowManager::Instance().InvalidateRect(m_hwnd, nullptr, true);
}

// Answers the text's address as the number. There is one buffer for the control, so the next text
// answer replaces this one and callers must copy it before they ask again.
std::intptr_t EditControl::KeepText(std::string text) {
    m_keptText = std::move(text);
    return reinterpret_cast<std::intptr_t>(m_keptText.c_str());
}

// --- control-wide settings ---

std::intptr_t EditControl::SetStyle(const Args& a) {
    // Adds bits to those already set: a style of 1 followed by SetStyle 4 gives 5. RemoveStyle
    // clears just the bits it is given.
    m_style |= static_cast<unsigned long>(Number(a[0]));
    return 1;
}

std::intptr_t EditControl::RemoveStyle(const Args& a) {
    m_style &= ~static_cast<unsigned long>(Number(a[0]));
    return 1;
}

std::intptr_t EditControl::SetProjectPath(const Args& a) {
    m_projectPath = a[0];
    return 1;
}

std::intptr_t EditControl::AutoDeclareSymbol(const Args& a) {
    m_autoDeclare = Flag(a[0]);
    return 1;
}

std::intptr_t EditControl::SetReadOnly(const Args& a) {
    m_readOnly = Flag(a[0]);
    return 1;
}

std::intptr_t EditControl::SetDebug(const Args& a) {
    m_debug = Flag(a[0]);
    return 1;
}

std::intptr_t EditControl::SetRedraw(const Args& a) {
    m_redraw = Flag(a[0]);
    return 1;
}

std::intptr_t EditControl::SetTreeIcon(const Args& a) {
    const std::intptr_t bitmap = Number(a[0]);
    const std::intptr_t size = Number(a[1]);
    // Both numbers are read and checked before either is stored, so a refused size leaves the
    // former icon in place.
    if (size <= 0) throw Refused{"icon size must be positive"};
    m_treeIcon = bitmap;
    m_treeIconSize = static_cast<int>(size);
    return 1;
}

// Columns and control settings stay. The handle counter is not reset, so a handle from before is
// refused afterwards instead of meeting a new line.
std::intptr_t EditControl::Empty(const Args&) {
    m_lines.clear();
    m_roots.clear();
    m_orderValid = false;
    m_selection.clear();
    m_focusLine = 0;
    m_targetMark = 0;
    m_top = 0;
    return 1;
}

// --- columns, and rows of the property list ---

std::intptr_t EditControl::InsertCol(const Args& a) {
    const int column = ColumnIndex(a[0], true);
    Column c;
    c.title = a[1];
    const std::intptr_t width = Number(a[2]);
    c.format = static_cast<int>(Number(a[3]));
    // Zero or a negative width keeps the default of Column, unlike SetColWidth, which stores 0 and
    // refuses a negative one.
    if (width > 0) c.width = static_cast<int>(width);
    // The first column takes over the text that each line has without columns.
    const bool shiftCells = !m_columns.empty();
    m_columns.insert(m_columns.begin() + column, c);
    if (shiftCells) {
        // Keeps the cells in step with the columns. A line with the single cell "x" keeps it when
        // the first column arrives; a second column inserted at 0 then makes the cells "" and "x".
        for (auto& [item, line] : m_lines)
            line.cells.insert(line.cells.begin() + column, std::string());
    }
    return 1;
}

std::intptr_t EditControl::RemoveCol(const Args& a) {
    const int column = ColumnIndex(a[0]);
    m_columns.erase(m_columns.begin() + column);
    for (auto& [item, line] : m_lines) {
        // When the last column goes, its cell is emptied instead of erased, because a line must
        // keep one cell. With two columns and cells "a" and "b", removing column 0 leaves "b", and
        // removing the next leaves one empty cell.
        if (line.cells.size() > 1)
            line.cells.erase(line.cells.begin() + column);
        else
            line.cells[0].clear();
    }
    return 1;
}

std::intptr_t EditControl::GetNbCol(const Args&) {
    return static_cast<std::intptr_t>(m_columns.size());
}

std::intptr_t EditControl::SetColWidth(const Args& a) {
    Column& c = m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))];
    const std::intptr_t width = Number(a[1]);
    if (width < 0) throw Refused{"negative width"};
    c.width = static_cast<int>(width);
    ClampTop();
    return 1;
}

std::intptr_t EditControl::GetColWidth(const Args& a) {
    return m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))].width;
}

std::intptr_t EditControl::SetPropType(const Args& a) {
    const auto kind = static_cast<int>(Number(a[1]));
    // The first argument means a row in a property list and a column in a tree list.
    // SetPropReadOnly and SetPropEnum make the same distinction.
    if (m_kind == ControlKind::PropertyList)
        RowOf(a[0]).kind = kind;
    else
        m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))].kind = kind;
    return 1;
}

std::intptr_t EditControl::GetExColType(const Args& a) {
    const Column& c = m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))];
    // A column whose kind is 0 answers kControlTyped. Only the low 16 bits are passed on, so a
    // kind of 65538 answers 2 and -1 answers 65535.
    return (c.kind != 0 ? c.kind : kControlTyped) & 0xFFFF;
}

std::intptr_t EditControl::SetPropReadOnly(const Args& a) {
    const bool readOnly = Flag(a[1]);
    if (m_kind == ControlKind::PropertyList)
        RowOf(a[0]).readOnly = readOnly;
    else
        m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))].readOnly = readOnly;
    return 1;
}

std::intptr_t EditControl::SetPropEnum(const Args& a) {
    std::vector<std::string> choices = SplitChoices(a[1]);
    if (m_kind == ControlKind::PropertyList)
        RowOf(a[0]).choices = std::move(choices);
    else
        m_columns[static_cast<std::size_t>(ColumnIndex(a[0]))].choices = std::move(choices);
    return 1;
}

std::intptr_t EditControl::SetCurrentCol(const Args& a) {
    const std::intptr_t column = Number(a[0]);
    // Called just for its check, so an unknown column is refused before the current one changes;
    // -1 is let through unchecked.
    if (column != -1) ColumnIndex(a[0]);
    m_currentColumn = static_cast<int>(column);
    return 1;
}

std::intptr_t EditControl::GetCurrentCol(const Args&) {
    return m_currentColumn;
}

std::intptr_t EditControl::SetPropName(const Args& a) {
    const std::intptr_t row = Number(a[0]);
    // Naming the row just past the end creates it, so a caller fills the list by naming rows 0, 1,
    // 2 in turn. With three rows, row 3 is added but row 5 is refused by RowOf. The other property
    // commands need the row to exist already.
    if (row == static_cast<std::intptr_t>(m_roots.size())) NewLine(0, kInsertLast);
    RowOf(a[0]).name = a[1];
    return 1;
}

std::intptr_t EditControl::SetPropValue(const Args& a) {
    RowOf(a[0]).value = a[1];
    return 1;
}

std::intptr_t EditControl::SetPropHeader(const Args& a) {
    RowOf(a[0]).header = a[1];
    return 1;
}

std::intptr_t EditControl::GetPropHeader(const Args& a) {
    return KeepText(RowOf(a[0]).header);
}

std::intptr_t EditControl::GetPropValue(const Args& a) {
    return KeepText(RowOf(a[0]).value);
}

// --- lines ---

std::intptr_t EditControl::InsertItem(const Args& a) {
    if (a[0] != "1") throw Refused{"the first argument must be 1"};
    const std::intptr_t item = NewLine(0, kInsertLast);
    m_lines.at(item).cells[0] = a[1];
    return item;
}

std::intptr_t EditControl::InsertItemEx(const Args& a) {
    // A line without a parent stores 0, so the caller's top-level value is turned into that; any
    // other value must be a known handle.
    std::intptr_t parent = Number(a[1]);
    if (parent == kTopLevelParent)
        parent = 0;
    else if (m_lines.count(parent) == 0)
        throw Refused{Fault("unknown item: ", a[1])};
    const std::intptr_t position = Number(a[2]);
    // Checked before NewLine, so that a refused command leaves no line behind.
    if (position != kInsertFirst && position != kInsertLast) throw Refused{Fault("unknown position: ", a[2])};
    const std::intptr_t item = NewLine(parent, position);
    m_lines.at(item).cells[0] = a[0];
    return item;
}

std::intptr_t EditControl::SetItemText(const Args& a) {
    Line& line = LineOf(a[0]);
    const std::intptr_t column = Number(a[1]);
    // Tested against the cells, not the columns: column 0 is thus valid in a control that has no
    // columns yet.
    if (column < 0 || column >= static_cast<std::intptr_t>(line.cells.size())) {
        throw Refused{Fault("unknown column: ", a[1])};
    }
    line.cells[static_cast<std::size_t>(column)] = a[2];
    return 1;
}

std::intptr_t EditControl::GetItemText(const Args& a) {
    const Line& line = LineOf(a[0]);
    const std::intptr_t column = Number(a[1]);
    if (column < 0 || column >= static_cast<std::intptr_t>(line.cells.size())) {
        throw Refused{Fault("unknown column: ", a[1])};
    }
    return KeepText(line.cells[static_cast<std::size_t>(column)]);
}

std::intptr_t EditControl::SetItemData(const Args& a) {
    LineOf(a[0]).data = Number(a[1]);
    return 1;
}

std::intptr_t EditControl::GetItemData(const Args& a) {
    return LineOf(a[0]).data;
}

std::intptr_t EditControl::SetItemImage(const Args& a) {
    Line& line = LineOf(a[0]);
    const std::intptr_t image = Number(a[1]);
    if (image < 0) throw Refused{"negative image index"};
    line.image = static_cast<int>(image);
    return 1;
}

std::intptr_t EditControl::SetItemColor(const Args& a) {
    Line& line = LineOf(a[0]);
    const std::intptr_t colour = Number(a[1]);
    // The same 32 bits may be written signed or unsigned, so -1 and 4294967295 are both accepted
    // and give the same colour bits.
    if (colour < INT32_MIN || colour > static_cast<std::intptr_t>(UINT32_MAX)) throw Refused{"not a colour"};
    line.colour = static_cast<platform::COLORREF>(colour);
    return 1;
}

std::intptr_t EditControl::SetCallback(const Args& a) {
    // Sorts the direct children of one line with the caller's function. Both addresses arrive as
    // decimal numbers and must be valid in this process while the call runs.
    if (a[0] != "5") throw Refused{Fault("unknown callback kind: ", a[0])};
    using Compare = int (*)(std::intptr_t, std::intptr_t);
    const std::intptr_t function = Number(a[1]);
    const std::intptr_t record = Number(a[2]);
    if (function == 0 || record == 0) throw Refused{"null address"};
    const auto compare = reinterpret_cast<Compare>(function);
    // The first number of the record names the parent line. Since 0 is not a handle in m_lines,
    // top-level lines cannot be sorted this way.
    const std::intptr_t parent = reinterpret_cast<const std::intptr_t*>(record)[0];
    const auto it = m_lines.find(parent);
    if (it == m_lines.end()) throw Refused{"unknown item in the record"};
    // An insertion sort stays in bounds and stable whatever the function answers.
    std::vector<std::intptr_t>& children = it->second.children;
    // The children are about to change places, so the cached order and sibling positions must be
    // rebuilt before the next step through the lines.
    m_orderValid = false;
    for (std::size_t i = 1; i < children.size(); ++i) {
        // The function gets the lines' data values, not their handles, and a result above 0 moves
        // the later one forward. With data 3, 1, 2 and a numeric comparison the children become 1,
        // 3, 2 and then 1, 2, 3; equal ones are not swapped.
        for (std::size_t j = i;
             j > 0 && compare(m_lines.at(children[j - 1]).data, m_lines.at(children[j]).data) > 0; --j) {
            std::swap(children[j - 1], children[j]);
        }
    }
    return 1;
}

std::intptr_t EditControl::GetFirstItem(const Args&) {
    return m_roots.empty() ? 0 : m_roots.front();
}

std::intptr_t EditControl::GetNextSiblingItem(const Args& a) {
    const Line& line = LineOf(a[0]);
    // The place counts within the line's own sibling list, so it is compared with the roots or
    // with the parent's children below. The last sibling answers 0.
    const std::size_t next = SiblingPlaceOf(Number(a[0])) + 1;
    auto after = [next](const auto& siblings) -> std::intptr_t {
        return next < siblings.size() ? siblings[next] : 0;
    };
    return line.parent == 0 ? after(m_roots) : after(m_lines.at(line.parent).children);
}

std::intptr_t EditControl::GetNextLineItem(const Args& a) {
    LineOf(a[0]);
    const std::vector<std::intptr_t>& order = AllLines();
    // PlaceOf asks for the order again, but it was brought up to date just above, so the reference
    // stays in step with the place.
    const std::size_t next = PlaceOf(Number(a[0])) + 1;
    return next < order.size() ? order[next] : 0;
}

std::intptr_t EditControl::GetParentItem(const Args& a) {
    return LineOf(a[0]).parent;
}

// Visible here means inside the window at the present scroll position, not merely under expanded
// parents.
std::intptr_t EditControl::GetFirstVisibleItem(const Args&) {
    const std::vector<std::intptr_t> onScreen = LinesOnScreen();
    return onScreen.empty() ? 0 : onScreen.front();
}

std::intptr_t EditControl::GetNextVisibleItem(const Args& a) {
    LineOf(a[0]);
    const std::vector<std::intptr_t> onScreen = LinesOnScreen();
    const auto it = std::find(onScreen.begin(), onScreen.end(), Number(a[0]));
    // The last line on screen and a line outside it both answer 0, so a walk from the first
    // visible line stops at the bottom edge.
    return it == onScreen.end() || it + 1 == onScreen.end() ? 0 : *(it + 1);
}

std::intptr_t EditControl::GetNbItem(const Args&) {
    return static_cast<std::intptr_t>(m_lines.size());
}

// --- selection ---

std::intptr_t EditControl::GetSelectedItem(const Args&) {
    return m_focusLine;
}

std::intptr_t EditControl::GetFirstSel(const Args&) {
    // Goes by display order, not by the order of selecting, and finds selected lines under
    // collapsed parents too.
    for (const std::intptr_t item : AllLines()) {
        if (IsSelected(item)) return item;
    }
    return 0;
}

std::intptr_t EditControl::GetNextSel(const Args& a) {
    LineOf(a[0]);
    const std::vector<std::intptr_t>& order = AllLines();
    // The line to start from must exist but need not be selected itself.
    for (std::size_t place = PlaceOf(Number(a[0])) + 1; place < order.size(); ++place) {
        if (IsSelected(order[place])) return order[place];
    }
    return 0;
}

std::intptr_t EditControl::GetSelPos(const Args&) {
    int x = 0;
    int y = 0;
    // A preset answer wins over the computed position. Without one and without a focus line, both
    // coordinates stay 0.
    if (m_selPosAnswer) {
        std::tie(x, y) = *m_selPosAnswer;
    } else if (m_focusLine != 0) {
        const std::vector<std::intptr_t> shown = ShownLines();
        const auto it = std::find(shown.begin(), shown.end(), m_focusLine);
        if (it != shown.end()) {
            // Counts from the top line, so a focus line scrolled off above gets a negative
            // distance: place 1 with m_top 3 is -2 lines. One hidden under a collapsed parent
            // leaves y at 0.
            y = (HasHeader() ? kLineHeight : 0) + static_cast<int>(it - shown.begin() - m_top) * kLineHeight;
        }
        // Adds the widths of the columns to the left of the current one: widths 50 and 80 with
        // current column 2 give x = 130, and column 0 or -1 gives 0.
        for (int c = 0; c < m_currentColumn && c < static_cast<int>(m_columns.size()); ++c) {
            x += m_columns[static_cast<std::size_t>(c)].width;
        }
    }
    // x goes into the low 16 bits and y into the high 16: x = 100 and y = 20 give 20 * 65536 + 100
    // = 1310820.
    const std::uint32_t packed =
        (static_cast<std::uint32_t>(x) & 0xFFFF) | (static_cast<std::uint32_t>(y) << 16);
    // Going through a signed 32-bit value keeps a negative y negative in the wider answer.
    return static_cast<std::int32_t>(packed);
}

std::intptr_t EditControl::GetTargetMark(const Args& a) {
    const std::intptr_t address = Number(a[0]);
    if (address == 0) throw Refused{"null address"};
    // With no mark to report, the answer is 0 and the caller's memory is not written. Otherwise a
    // whole intptr_t is written there, so the address must have room for one.
    if (m_targetMark == 0 || m_lines.count(m_targetMark) == 0) return 0;
    *reinterpret_cast<std::intptr_t*>(address) = m_targetMark;
    return 1;
}

std::intptr_t EditControl::SelectItem(const Args& a) {
    const std::intptr_t data = Number(a[0]);
    const bool select = Flag(a[1]);
    // Finds the line by its data value, not its handle. Where several lines share a value, the
    // first in display order is taken and the others stay untouched.
    for (const std::intptr_t item : AllLines()) {
        if (m_lines.at(item).data != data) continue;
        if (select) {
            Focus(item, true);
        } else {
            m_selection.erase(item);
            if (m_focusLine == item) m_focusLine = 0;
        }
        return 1;
    }
    throw Refused{Fault("no line with the data ", a[0])};
}

std::intptr_t EditControl::SelectItems(const Args& a) {
    const std::intptr_t count = Number(a[0]);
    const std::intptr_t address = Number(a[1]);
    if (!Flag(a[2])) throw Refused{"only selecting is known"};
    if (count < 0 || (count > 0 && address == 0)) throw Refused{"bad array"};
    const auto* values = reinterpret_cast<const std::intptr_t*>(address);
    // The first line in display order of each data value, found once for all the values.
    std::map<std::intptr_t, std::intptr_t> lineOfData;
    // emplace keeps an entry that is already there, so the first line in display order wins, the
    // same choice as in SelectItem.
    for (const std::intptr_t item : AllLines())
        lineOfData.emplace(m_lines.at(item).data, item);
    // Counts values rather than lines, so a value given twice counts twice and the total can still
    // equal count.
    std::intptr_t selected = 0;
    for (std::intptr_t i = 0; i < count; ++i) {
        const auto it = lineOfData.find(values[i]);
        if (it == lineOfData.end()) continue;
        // Adds to the present selection, whereas SelectItem replaces it. The line of the first
        // value found becomes the focus line.
        m_selection.insert(it->second);
        if (selected++ == 0) m_focusLine = it->second;
    }
    if (selected != count) throw Refused{"some data values have no line"};
    return selected;
}

std::intptr_t EditControl::DeselectAll(const Args&) {
    m_selection.clear();
    m_focusLine = 0;
    return 1;
}

std::intptr_t EditControl::SelectTreeItem(const Args& a) {
    LineOf(a[0]);
    const std::intptr_t item = Number(a[0]);
    if (Flag(a[1])) {
        Focus(item, true);
    } else {
        m_selection.erase(item);
        // The focus must not stay on a line that was just deselected. Other selected lines remain,
        // but none of them takes the focus over.
        if (m_focusLine == item) m_focusLine = 0;
    }
    return 1;
}

std::intptr_t EditControl::EnsureVisible(const Args& a) {
    const std::intptr_t item = Number(a[0]);
    LineOf(a[0]);
    // The parents are opened before the shown lines are listed; under a collapsed one the line
    // would be missing from the list and have no position.
    for (std::intptr_t parent = m_lines.at(item).parent; parent != 0; parent = m_lines.at(parent).parent) {
        m_lines.at(parent).expanded = true;
    }
    const std::vector<std::intptr_t> shown = ShownLines();
    const int position = static_cast<int>(std::find(shown.begin(), shown.end(), item) - shown.begin());
    const int rows = RowsOnScreen();
    // Scrolls no further than needed. With top 0 and 5 rows, position 7 gives 7 - 5 + 1 = 3, which
    // puts the line last on screen; a line above the top becomes the top line.
    if (position < m_top)
        m_top = position;
    else if (rows > 0 && position >= m_top + rows)
        m_top = position - rows + 1;
    ClampTop();
    return 1;
}

// --- expansion ---

std::intptr_t EditControl::IsItemExpanded(const Args& a) {
    return LineOf(a[0]).expanded ? 1 : 0;
}

std::intptr_t EditControl::ExpandItem(const Args& a) {
    Line& line = LineOf(a[0]);
    line.expanded = Flag(a[1]);
    // Collapsing can leave fewer lines than the scroll position assumes.
    ClampTop();
    return 1;
}

std::intptr_t EditControl::Expand(const Args&) {
    if (m_focusLine == 0) throw Refused{"no selected line"};
    // The lookup relies on Empty setting the focus line to 0 when it drops the lines. Expanding
    // only makes the shown list longer, so no clamp is needed here, unlike in Collapse.
    m_lines.at(m_focusLine).expanded = true;
    return 1;
}

std::intptr_t EditControl::Collapse(const Args&) {
    if (m_focusLine == 0) throw Refused{"no selected line"};
    m_lines.at(m_focusLine).expanded = false;
    ClampTop();
    return 1;
}

std::intptr_t EditControl::ExpandAll(const Args&) {
    // Lines without children are marked as well, so a child added later to one of them shows at
    // once.
    for (auto& [item, line] : m_lines)
        line.expanded = true;
    return 1;
}

std::intptr_t EditControl::CollapseAll(const Args&) {
    for (auto& [item, line] : m_lines)
        line.expanded = false;
    ClampTop();
    return 1;
}

// --- focus and find ---

std::intptr_t EditControl::FocusTree(const Args&) {
    platform::WindowManager::Instance().SetFocus(m_hwnd);
    return 1;
}

std::intptr_t EditControl::FindReplace(const Args& a) {
    // Nothing is searched: the arguments from the third on must be numbers, the first two are
    // taken as they are, and the preset answer is returned.
    for (std::size_t i = 2; i < a.size(); ++i)
        Number(a[i]);
    return m_findReplaceAnswer;
}

// --- what a user does ---

bool EditControl::UserDoubleClick(std::intptr_t item, int column) {
    if (m_lines.count(item) == 0) return false;
    if (m_kind == ControlKind::TreeList) {
        // Without columns a line still has its one cell, so column 0 can be clicked. In a property
        // list the column is not looked at.
        if (column < 0 || column >= static_cast<int>(std::max<std::size_t>(1, m_columns.size())))
            return false;
        m_currentColumn = column;
    }
    Focus(item, true);
    Invalidate();
    return true;
}

bool EditControl::UserEdit(std::intptr_t item, int column, const std::string& text) {
    const auto it = m_lines.find(item);
    // The read-only settings hold back the user only; SetItemText and SetPropValue do not ask for
    // them.
    if (it == m_lines.end() || m_readOnly) return false;
    Line& line = it->second;
    if (m_kind == ControlKind::PropertyList) {
        if (line.readOnly) return false;
        line.value = text;
    } else {
        if (column < 0 || column >= static_cast<int>(line.cells.size())) return false;
        // A line can have a cell where no column exists, so the column must be known to exist
        // before its read-only mark is read.
        if (static_cast<std::size_t>(column) < m_columns.size() &&
            m_columns[static_cast<std::size_t>(column)].readOnly) {
            return false;
        }
        line.cells[static_cast<std::size_t>(column)] = text;
        m_currentColumn = column;
    }
    // Typing into a selected line keeps the selection; into another line, that line alone is selected.
    Focus(item, !IsSelected(item));
    Invalidate();
    return true;
}

bool EditControl::UserSelect(const std::vector<std::intptr_t>& items) {
    // All handles are checked before anything changes, so one unknown handle leaves the former
    // selection whole.
    for (const std::intptr_t item : items) {
        if (m_lines.count(item) == 0) return false;
    }
    m_selection.clear();
    m_focusLine = 0;
    for (const std::intptr_t item : items)
        Focus(item, false);
    // Focus moved to each item in turn and ended on the last; it is set back to the first one
    // given.
    if (!items.empty()) m_focusLine = items.front();
    Invalidate();
    return true;
}

bool EditControl::UserScroll(int topPosition) {
    const std::vector<std::intptr_t> before = LinesOnScreen();
    m_top = topPosition;
    ClampTop();
    Invalidate();
    // Tells whether the scroll had an effect. With 10 shown lines, 4 rows and top 6, a scroll to
    // 20 is clamped back to 6 and answers false.
    return LinesOnScreen() != before;
}

// --- inspection ---

std::optional<std::string> EditControl::Inspect(const std::string& field, std::intptr_t index) const {
    // Gives nothing for an unknown field or an index out of range. The fields up to Top ignore the
    // index.
    if (field == "Kind") return std::to_string(static_cast<int>(m_kind));
    if (field == "Style") return std::to_string(m_style);
    if (field == "ProjectPath") return m_projectPath;
    if (field == "AutoDeclare") return Bool(m_autoDeclare);
    if (field == "ReadOnly") return Bool(m_readOnly);
    if (field == "Debug") return Bool(m_debug);
    if (field == "Redraw") return Bool(m_redraw);
    if (field == "TreeIcon") return std::to_string(m_treeIcon);
    if (field == "TreeIconSize") return std::to_string(m_treeIconSize);
    // Has to be tested before the group of names starting with "Column", which would answer
    // nothing for it; the same goes for "LineCount" and the "Line" group.
    if (field == "ColumnCount") return std::to_string(m_columns.size());
    if (field == "LineCount") return std::to_string(m_lines.size());
    if (field == "CurrentColumn") return std::to_string(m_currentColumn);
    if (field == "Top") return std::to_string(m_top);

    if (field.rfind("Column", 0) == 0) {
        if (index < 0 || index >= static_cast<std::intptr_t>(m_columns.size())) return std::nullopt;
        const Column& c = m_columns[static_cast<std::size_t>(index)];
        if (field == "ColumnTitle") return c.title;
        if (field == "ColumnWidth") return std::to_string(c.width);
        if (field == "ColumnFormat") return std::to_string(c.format);
        if (field == "ColumnKind") return std::to_string(c.kind);
        if (field == "ColumnReadOnly") return Bool(c.readOnly);
        if (field == "ColumnChoices") return Join(c.choices, '\n');
        return std::nullopt;
    }
    if (field.rfind("Line", 0) == 0) {
        // The index is an item handle here, whereas the column and property groups take a position
        // from 0.
        const Line* line = FindLine(index);
        if (line == nullptr) return std::nullopt;
        if (field == "LineImage") return std::to_string(line->image);
        if (field == "LineColour") return std::to_string(line->colour);
        if (field == "LineExpanded") return Bool(line->expanded);
        if (field == "LineSelected") return Bool(IsSelected(index));
        if (field == "LineDepth") return std::to_string(Depth(index));
        return std::nullopt;
    }
    if (field.rfind("Prop", 0) == 0) {
        if (index < 0 || index >= static_cast<std::intptr_t>(m_roots.size())) return std::nullopt;
        const Line& row = m_lines.at(m_roots[static_cast<std::size_t>(index)]);
        if (field == "PropName") return row.name;
        if (field == "PropValue") return row.value;
        if (field == "PropHeader") return row.header;
        if (field == "PropKind") return std::to_string(row.kind);
        if (field == "PropReadOnly") return Bool(row.readOnly);
        if (field == "PropChoices") return Join(row.choices, '\n');
        return std::nullopt;
    }
    return std::nullopt;
}

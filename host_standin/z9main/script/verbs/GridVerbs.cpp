// The PAC I/O editor's variable grid (pane 10002) as its user sees it: the lines with their cells, typing
// a Description, choosing a symbol with the project database's picker.
#include "../PaneControl.h"
#include "../Script.h"
#include "../WindowFind.h"
#include "host_standin/db/Q7DBStandin.h"

using namespace platform;

namespace z9script {
namespace {

constexpr int kGridPane = 10002;
constexpr int kColumns = 5;
constexpr int kSymbolColumn = 0;
constexpr int kDescriptionColumn = 4;
constexpr int kCellEdited = 6;

HWND GridOf(Script& s, const Args& a) {
    const HWND pane = FindDescendant(a.Window(1), kGridPane);
    if (!pane) a.Fail(1, "has no variable grid");
    return HostControl(s, pane);
}

std::intptr_t Command(Script& s, HWND grid, const std::vector<std::string>& texts) {
    return PaneCommand(s, grid, texts)["value"].get<std::intptr_t>();
}

// Item number 0 ends the walk, so an empty grid gives an empty list. The walk follows siblings of
// the first item and does not descend into children.
std::vector<std::intptr_t> Lines(Script& s, HWND grid) {
    std::vector<std::intptr_t> lines;
    for (std::intptr_t line = Command(s, grid, {"GetFirstItem"}); line;
         line = Command(s, grid, {"GetNextSiblingItem", std::to_string(line)}))
        lines.push_back(line);
    return lines;
}

// The line at a display position; an error for a position without one.
std::intptr_t LineAt(Script& s, HWND grid, const Args& a, std::size_t i) {
    const std::int64_t position = a.Int(i);
    const std::vector<std::intptr_t> lines = Lines(s, grid);
    // Positions count from 0: with 3 lines, 0 to 2 are valid and 3 is refused. The check runs on
    // the 64-bit number, before the cast to an index.
    if (position < 0 || position >= static_cast<std::int64_t>(lines.size()))
        a.Fail(i, "names no line of the grid (it has " + std::to_string(lines.size()) + ")");
    return lines[static_cast<std::size_t>(position)];
}

Json GridLines(Script& s, const Args& a) {
    a.Expect(1);
    const HWND grid = GridOf(s, a);
    Json out = Json::array();
    for (const std::intptr_t line : Lines(s, grid)) {
        Json cells = Json::array();
        for (int column = 0; column < kColumns; ++column)
            cells.push_back(
                PaneCommand(s, grid, {"GetItemText", std::to_string(line), std::to_string(column)})["text"]);
        const Json selected = PaneAction(s, grid, "inspect", Json::array({"LineSelected", line}))["text"];
        // The item number is given for reference; the edit and pick verbs take the position in
        // this list instead.
        out.push_back({{"item", line},
                       {"cells", cells},
                       {"selected", selected.is_string() && selected.get<std::string>() == "1"}});
    }
    return out;
}

Json GridEdit(Script& s, const Args& a) {
    a.Expect(3);
    const HWND grid = GridOf(s, a);
    const std::intptr_t line = LineAt(s, grid, a, 2);
    return PaneAction(s, grid, "editCell",
                      Json::array({line, kDescriptionColumn, BytesToJson(a.Bytes(3)), kCellEdited}));
}

Json GridPick(Script& s, const Args& a) {
    a.Expect(3);
    const HWND grid = GridOf(s, a);
    const std::intptr_t line = LineAt(s, grid, a, 2);
    const std::optional<std::string> symbol = a.OptBytes(3);
    // The picker's counter is noted before the double click, because comparing it afterwards is
    // how the verb learns whether a picker opened.
    const int asked = Q7DBSTANDIN_GetSelectVarCount();
    // The answer must be in place before the double click. Without a symbol the scripted result is
    // 0 with an empty text.
    Q7DBSTANDIN_ScriptSelectVar(symbol ? 1 : 0, symbol ? symbol->c_str() : "");
    Json answer = PaneAction(s, grid, "doubleClick", Json::array({line, kSymbolColumn}));
    const bool opened = Q7DBSTANDIN_GetSelectVarCount() > asked;
    // An answer that no picker took would be given to the next one.
    if (!opened) Q7DBSTANDIN_ClearSelectVarScript();
    answer["picker"] = opened;
    return answer;
}

const VerbGroup kVerbs{{"grid.lines", GridLines}, {"grid.edit", GridEdit}, {"grid.pick", GridPick}};

} // namespace
} // namespace z9script

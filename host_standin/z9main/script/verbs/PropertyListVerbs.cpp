// The user on an editor's property list (pane 10003): its rows as the control shows them, a value typed
// into a row and confirmed, a double click on a row. Rows are numbered from 0 in the list's order.
#include "../PaneControl.h"
#include "../Script.h"
#include "../WindowFind.h"

using namespace platform;

namespace z9script {
namespace {

constexpr int kPropertyListId = 10003;
// What the control sends its parent when the user confirms a value, and the column a row ignores.
constexpr int kValueConfirmed = 12;

HWND PropertyList(Script& s, const Args& a) {
    const HWND pane = FindDescendant(a.Window(1), kPropertyListId);
    if (!pane) a.Fail(1, "has no property list");
    return HostControl(s, pane);
}

std::intptr_t Value(const Json& answer) {
    return answer.at("value").get<std::intptr_t>();
}

// The line of row n (a top-level line in order); throws for a row the list does not have.
std::intptr_t RowLine(Script& s, const Args& a, HWND list, std::size_t i) {
    const std::int64_t row = a.Int(i);
    std::intptr_t line = row < 0 ? 0 : Value(PaneCommand(s, list, {"GetFirstItem"}));
    for (std::int64_t r = 0; r < row && line; ++r)
        line = Value(PaneCommand(s, list, {"GetNextSiblingItem", std::to_string(line)}));
    if (!line) a.Fail(i, "names no row of the property list");
    return line;
}

Json Inspect(Script& s, HWND list, const char* field, int row) {
    return PaneAction(s, list, "inspect", Json::array({field, row})).at("text");
}

Json Rows(Script& s, const Args& a) {
    a.Expect(1);
    const HWND list = PropertyList(s, a);
    Json rows = Json::array();
    int row = 0;
    for (std::intptr_t line = Value(PaneCommand(s, list, {"GetFirstItem"})); line;
         line = Value(PaneCommand(s, list, {"GetNextSiblingItem", std::to_string(line)})), ++row) {
        const Json choices = Inspect(s, list, "PropChoices", row);
        Json split = Json::array();
        if (choices.is_string() && !choices.get<std::string>().empty()) {
            const std::string text = choices.get<std::string>();
            for (std::size_t start = 0; start <= text.size();) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                split.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
        const Json readOnly = Inspect(s, list, "PropReadOnly", row);
        rows.push_back({{"row", row},
                        {"name", Inspect(s, list, "PropName", row)},
                        {"value", Inspect(s, list, "PropValue", row)},
                        {"header", Inspect(s, list, "PropHeader", row)},
                        {"kind", Inspect(s, list, "PropKind", row)},
                        {"readOnly", readOnly.is_string() && readOnly.get<std::string>() == "1"},
                        {"choices", split}});
    }
    return rows;
}

Json Edit(Script& s, const Args& a) {
    a.Expect(3);
    a.Bytes(3); // a byte text, as the control takes it
    const HWND list = PropertyList(s, a);
    const std::intptr_t line = RowLine(s, a, list, 2);
    return PaneAction(s, list, "editCell", Json::array({line, 0, a.At(3), kValueConfirmed}));
}

Json DoubleClick(Script& s, const Args& a) {
    a.Expect(2);
    const HWND list = PropertyList(s, a);
    return PaneAction(s, list, "doubleClick", Json::array({RowLine(s, a, list, 2), 0}));
}

const VerbGroup kVerbs{{"prop.rows", Rows}, {"prop.edit", Edit}, {"prop.double", DoubleClick}};

} // namespace
} // namespace z9script

// The host controls inside an editor's panes: commands to read their state, their log, user actions.
#include "../PaneControl.h"
#include "../Script.h"
#include "../WindowFind.h"

using namespace platform;

namespace z9script {
namespace {

// Turns a window and a pane id into the host control inside that pane, then passes commands, log
// reads or user actions on to it. The three verbs share this lookup, so their first two arguments
// mean the same and a missing pane fails before the control is touched.
HWND PaneControlOf(Script& s, const Args& a) {
    const HWND w = a.Window(1);
    const HWND pane = FindDescendant(w, a.Int32(2));
    if (!pane) a.Fail(2, "names no pane of the window");
    return HostControl(s, pane);
}

Json PaneCmd(Script& s, const Args& a) {
    a.Expect(3, 1000);
    const HWND control = PaneControlOf(s, a);
    std::vector<std::string> texts;
    for (std::size_t i = 3; i <= a.Count(); ++i)
        texts.push_back(a.Bytes(i));
    return PaneCommand(s, control, texts);
}

Json PaneLogVerb(Script& s, const Args& a) {
    a.Expect(2);
    return PaneLog(s, PaneControlOf(s, a));
}

Json PaneAct(Script& s, const Args& a) {
    a.Expect(3, 1000);
    const HWND control = PaneControlOf(s, a);
    Json rest = Json::array();
    // Arguments from the fourth on go to the action unchanged, as JSON; with just three, the
    // action gets an empty list.
    for (std::size_t i = 4; i <= a.Count(); ++i)
        rest.push_back(a.At(i));
    return PaneAction(s, control, a.Text(3), rest);
}

const VerbGroup kVerbs{{"pane.cmd", PaneCmd}, {"pane.log", PaneLogVerb}, {"pane.act", PaneAct}};

} // namespace
} // namespace z9script

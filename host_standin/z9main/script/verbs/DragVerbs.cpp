// Drag and drop as the user's mouse and the host's variable lists do it. The drags that the system starts
// (a catalogue model, a slot) run while a verb runs, so their pointer is scripted beforehand
// (drag.script) and the drag is begun from a pane (drag.begin); a drag of the host's own data (variables
// of its lists) onto a window is one verb (drag.vars).
#include <deque>

#include "../PaneControl.h"
#include "../Script.h"
#include "../WindowFind.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Messages.h"

using namespace platform;

namespace z9script {
namespace {

UINT FormatId(const std::string& name) {
    if (name == "CF_TEXT") return CF_TEXT;
    return Clipboard::Instance().RegisterFormat(name);
}

// The window with that control id at or below a window.
HWND PaneOf(HWND window, const Json& id, const std::string& what) {
    if (!id.is_number_integer()) throw ScriptError(what + ": the pane id must be an integer");
    if (WindowManager::Instance().GetDlgCtrlID(window) == id.get<int>()) return window;
    const HWND pane = FindDescendant(window, id.get<int>());
    if (!pane) throw ScriptError(what + ": no pane " + std::to_string(id.get<int>()));
    return pane;
}

// Moves the pointer, drops or cancels as the actions say: [{"effects": [...], "result": n, "errors"}].
// "move" W paneId x y [modifiers]: the pointer to (x, y) of the pane with the left button (and the keys)
// held; "drop"; "cancel". A drag whose actions end before a drop or cancel is cancelled.
Json Perform(DragSession& drag, const Json& actions) {
    Json effects = Json::array();
    Json errors = Json::array();
    Json result = nullptr;
    for (const Json& action : actions) {
        const std::string verb =
            action.is_array() && !action.empty() && action[0].is_string() ? action[0].get<std::string>() : "";
        try {
            if (drag.IsOver()) throw ScriptError("the drag is over");
            if (verb == "move") {
                if (action.size() < 5 || action.size() > 6 || !action[1].is_number_integer() ||
                    !action[3].is_number_integer() || !action[4].is_number_integer())
                    throw ScriptError("[\"move\", window, paneId, x, y, [modifiers]]");
                const HWND window = action[1].get<HWND>();
                if (!IsWindow(window)) throw ScriptError("is no window");
                const HWND pane = PaneOf(window, action[2], "move");
                UINT keys = MK_LBUTTON;
                if (action.size() == 6 && action[5].is_array())
                    for (const Json& m : action[5]) {
                        if (m == "ctrl") keys |= MK_CONTROL;
                        if (m == "shift") keys |= MK_SHIFT;
                    }
                const Point screen = WindowManager::Instance().ClientToScreen(
                    pane, Point{action[3].get<int>(), action[4].get<int>()});
                effects.push_back(drag.MoveTo(screen, keys));
            } else if (verb == "drop") {
                result = drag.Drop();
            } else if (verb == "cancel") {
                drag.Cancel();
                result = DROPEFFECT_NONE;
            } else {
                throw ScriptError("unknown action");
            }
        } catch (const std::exception& e) {
            errors.push_back(action.dump() + ": " + e.what());
        }
    }
    if (!drag.IsOver()) {
        drag.Cancel();
        result = DROPEFFECT_NONE;
    }
    return {{"effects", effects}, {"result", result}, {"errors", errors}};
}

// The drags the system started: each takes the next script (none: cancelled at once).
class DragState {
  public:
    explicit DragState(Script&) {
        SetDragDriver([this](DragSession& drag) { m_runs.push_back(Perform(drag, Next())); });
    }
    ~DragState() { SetDragDriver({}); }
    DragState(const DragState&) = delete;
    DragState& operator=(const DragState&) = delete;

    void Queue(const Json& actions) { m_scripts.push_back(actions); }
    Json TakeRuns() {
        Json runs = std::move(m_runs);
        m_runs = Json::array();
        return runs;
    }

  private:
    Json Next() {
        if (m_scripts.empty()) return Json::array();
        Json actions = std::move(m_scripts.front());
        m_scripts.pop_front();
        return actions;
    }
    std::deque<Json> m_scripts;
    Json m_runs = Json::array();
};

Json Script_(Script& s, const Args& a) {
    a.Expect(1);
    s.Extension<DragState>().Queue(a.Array(1));
    return nullptr;
}

Json Drags(Script& s, const Args& a) {
    a.Expect(0);
    return s.Extension<DragState>().TakeRuns();
}

// A drag begun from a pane as the user begins one: a host control reports its begin-drag; any other
// window gets the left button pressed at (x, y) and moved 10 pixels right with it held, then released.
Json Begin(Script& s, const Args& a) {
    a.Expect(2, 4);
    DragState& state = s.Extension<DragState>();
    state.TakeRuns();
    const HWND pane = PaneOf(a.Window(1), a.At(2), "drag.begin");
    WindowManager& wm = WindowManager::Instance();
    HWND control = 0;
    try {
        control = HostControl(s, pane);
    } catch (const ScriptError&) {
        control = 0;
    }
    if (control) {
        PaneAction(s, control, "notify", Json::array({14}));
    } else {
        const Point at{a.Count() >= 3 ? a.Int32(3) : 20, a.Count() >= 4 ? a.Int32(4) : 20};
        wm.PostMouseMessage(WM_LBUTTONDOWN, wm.ClientToScreen(pane, at), MK_LBUTTON);
        wm.PumpMessages();
        wm.PostMouseMessage(WM_MOUSEMOVE, wm.ClientToScreen(pane, Point{at.x + 10, at.y}), MK_LBUTTON);
        wm.PumpMessages();
        wm.PostMouseMessage(WM_LBUTTONUP, wm.ClientToScreen(pane, Point{at.x + 10, at.y}), 0);
    }
    wm.PumpMessages();
    return state.TakeRuns();
}

// The host's own drag: its data (a byte text with a terminating zero under the format) moved and dropped.
Json Vars(Script&, const Args& a) {
    a.Expect(3);
    const std::string format = a.Text(1);
    if (format.empty()) a.Fail(1, "is no format name");
    DataObject data;
    data.SetData(FormatId(format), a.Bytes(2) + std::string(1, '\0'));
    DragSession drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    Json record = Perform(drag, a.Array(3));
    WindowManager::Instance().PumpMessages();
    return record;
}

const VerbGroup kVerbs{
    {"drag.script", Script_}, {"drag.begin", Begin}, {"drags", Drags}, {"drag.vars", Vars}};

} // namespace
} // namespace z9script

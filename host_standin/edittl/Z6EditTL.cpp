// The editing library stand-in: one window class for both kinds of control, the command export, the log
// and the test control.
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "CommandLog.h"
#include "EditControl.h"
#include "Z6EditTLStandin.h"
#include "host_api/Z6EditTL.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowManager.h"

// Registers one window class whose windows become tree lists or property lists, carries out text
// commands on them and records the outcome of each. A window gets its EditControl in WM_CREATE and
// loses it in WM_NCDESTROY; in between, every export finds it by window handle in the shared
// library state. Commands go through Q7ExecuteCommand to EditControl::Execute and then into the
// log. Simulated user actions change the control first and notify the parent window afterwards.
// The class must be registered through Q7GetClassName before a window can be created. The
// assertions stop the build when an export no longer matches its declared function type.
static_assert(std::is_same_v<decltype(&Q7GetClassName), Q7GetClassName_t>);
static_assert(std::is_same_v<decltype(&Q7ExecuteCommand), Q7ExecuteCommand_t>);
static_assert(std::is_same_v<decltype(&Q7SetString), Q7SetString_t>);

namespace {

using platform::HWND;
using platform::WindowManager;

constexpr const char* kClassName = "Z6EditTLControl";
constexpr const char* kTreeListKind = "8DE863BB-85E3-46d8-A6CC-71DB2E5EA2D4";
constexpr const char* kPropertyListKind = "64C49C4C-FA62-427e-8869-170BC45298C9";
constexpr platform::UINT kAutoDeclareMessage = 0x489;
constexpr unsigned kNotifyDoubleClick = 1;
constexpr unsigned kNotifySelectionChanged = 3;
constexpr unsigned kNotifySetFocus = 8;
constexpr unsigned kNotifyVisibleLinesChanged = 21;
// Shared by all windows and exports. The map owns the controls, so a pointer from FindControl is
// good only until the window's WM_NCDESTROY.
struct LibraryState {
    std::map<HWND, std::unique_ptr<EditControl>> controls;
    CommandLog log;
    int setStringCalls = 0;
    std::string text; // the last text answered by the test control
};

// Built on the first call, so it does not depend on the order in which static objects of other
// files are initialised.
LibraryState& State() {
    static LibraryState state;
    return state;
}

EditControl* FindControl(HWND hwnd) {
    const auto it = State().controls.find(hwnd);
    return it == State().controls.end() ? nullptr : it->second.get();
}

// The array behind the initializer list lives only until the calling statement ends, so the views
// are good for the duration of this call and no longer.
void Log(HWND hwnd, std::initializer_list<std::string_view> texts, std::intptr_t answer,
         std::string_view fault) {
    State().log.Add(hwnd, std::span<const std::string_view>(texts.begin(), texts.size()), answer, fault);
}

// The pointer stays good until the next answer that has a text. An empty optional gives null and
// leaves the previous text, and pointers to it, intact.
const char* Answer(std::optional<std::string> text) {
    if (!text) return nullptr;
    State().text = std::move(*text);
    return State().text.c_str();
}

void Paint(HWND hwnd, const EditControl& control) {
    using platform::RGB;
    platform::PaintInfo paint = WindowManager::Instance().BeginPaint(hwnd);
    // Checked after BeginPaint, so the paint request is still taken up while redraw is off;
    // nothing is drawn then, not even the background.
    if (!control.IsRedrawOn()) return;
    platform::DeviceContext& dc = paint.dc;
    const platform::Rect client = WindowManager::Instance().GetClientRect(hwnd);
    const int h = EditControl::kLineHeight;
    // DT_NOPREFIX keeps an ampersand in a cell as a plain character instead of an underline mark.
    const unsigned format =
        platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_END_ELLIPSIS | platform::DT_NOPREFIX;
    dc.FillSolidRect(client, RGB(255, 255, 255));
    dc.SetBkMode(platform::TRANSPARENT);
    int y = 0;
    if (control.HasHeader()) {
        int x = 0;
        for (const EditControl::Column& c : control.Columns()) {
            platform::Rect r{x, 0, x + c.width, h};
            dc.FillSolidRect(r, RGB(236, 236, 236));
            dc.FrameRect(r, RGB(160, 160, 160));
            platform::Rect text = r.Inflate(-3, 0);
            dc.SetTextColor(RGB(0, 0, 0));
            dc.DrawText(c.title, text, format);
            x += c.width;
        }
        // Lines start below the header, at 16 instead of 0.
        y = h;
    }
    for (const std::intptr_t item : control.LinesOnScreen()) {
        // Dereferenced without a test: LinesOnScreen must only give items that FindLine knows.
        const EditControl::Line& line = *control.FindLine(item);
        const bool selected = control.IsSelected(item);
        if (selected) dc.FillSolidRect({0, y, client.right, y + h}, RGB(0, 120, 215));
        dc.SetTextColor(selected ? RGB(255, 255, 255) : line.colour);
        if (control.Kind() == ControlKind::PropertyList) {
            // The name takes two fifths of the width. With a client width of 200 the split is 80:
            // the name runs from 3 to 77, the value from 83 to 197.
            const int split = client.Width() * 2 / 5;
            platform::Rect name{3, y, split - 3, y + h};
            platform::Rect value{split + 3, y, client.right - 3, y + h};
            dc.DrawText(line.name, name, format);
            dc.DrawText(line.value, value, format);
        } else {
            int x = 0;
            for (std::size_t c = 0; c < line.cells.size(); ++c) {
                // A line has at least one cell even when no column exists, so a cell without a
                // column gets the full client width.
                const int width = c < control.Columns().size() ? control.Columns()[c].width : client.Width();
                int indent = 3;
                if (c == 0) {
                    // Only the first column is indented by depth. At depth 2 and x 0 the indent is
                    // 3 + 24 = 27, so the mark spans 27 to 37 and the text starts at 39.
                    indent += control.Depth(item) * 12;
                    if (!line.children.empty()) {
                        platform::Rect mark{x + indent, y, x + indent + 10, y + h};
                        dc.DrawText(line.expanded ? "-" : "+", mark, format);
                    }
                    // Added whether or not a mark was drawn, so that lines of equal depth line up
                    // with and without children.
                    indent += 12;
                }
                platform::Rect r{x + indent, y, x + width - 3, y + h};
                dc.DrawText(line.cells[c], r, format);
                x += width;
            }
        }
        y += h;
    }
}

platform::LRESULT ControlProc(HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                              platform::LPARAM lParam) {
    WindowManager& wm = WindowManager::Instance();
    try {
        switch (msg) {
        case platform::WM_CREATE: {
            const auto* cs = reinterpret_cast<const platform::CreateStruct*>(lParam);
            ControlKind kind;
            // The window name given at creation selects the kind, which then stays fixed for the
            // life of the control.
            if (cs->name == kTreeListKind)
                kind = ControlKind::TreeList;
            else if (cs->name == kPropertyListKind)
                kind = ControlKind::PropertyList;
            else {
                Log(hwnd, {"#create", cs->name}, -1, "unknown kind of control");
                // Answering -1 to WM_CREATE makes the creation of the window fail; the log entry
                // keeps the name that was not recognised.
                return -1;
            }
            State().controls[hwnd] = std::make_unique<EditControl>(hwnd, kind);
            return 0;
        }
        case platform::WM_SETFOCUS:
            platform::NotifyParent(hwnd, kNotifySetFocus);
            return 0;
        case platform::WM_PAINT:
            if (const EditControl* control = FindControl(hwnd)) {
                Paint(hwnd, *control);
                return 0;
            }
            break;
        case kAutoDeclareMessage:
            if (EditControl* control = FindControl(hwnd)) {
                control->SetAutoDeclare(wParam != 0);
                // Named strings, because the log call takes views and temporaries made inside its
                // list would be harder to keep alive. Switching on with wParam 1 and lParam 0 logs
                // "#message", "1161", "1", "0".
                const std::string texts[] = {std::to_string(msg), std::to_string(wParam),
                                             std::to_string(lParam)};
                Log(hwnd, {"#message", texts[0], texts[1], texts[2]}, 0, "");
                return 0;
            }
            break;
        case platform::WM_NCDESTROY:
            // Erasing does nothing for a window that never got a control, such as one refused in
            // WM_CREATE. The message still goes on to the default procedure.
            State().controls.erase(hwnd);
            break;
        default:
            break;
        }
    } catch (...) {
        return 0;
    }
    return wm.DefWindowProc(hwnd, msg, wParam, lParam);
}

// A user action on a control, then its notification; 0 for a window that is no control.
template <typename Action> int UserAction(intptr_t hwnd, unsigned code, Action action) {
    try {
        EditControl* control = FindControl(hwnd);
        // A refused action ends here, so the parent is never notified of a change that did not
        // happen.
        if (control == nullptr || !action(*control)) return 0;
        // Sent after the change, so a parent that queries the control from its handler sees the
        // new state. The control pointer is not used afterwards, since that handler may destroy
        // the window. Code 0 means no notification.
        if (code != 0) platform::NotifyParent(hwnd, code);
        return 1;
    } catch (...) {
        return 0;
    }
}

// Sets a prepared answer without notifying the parent; 0 when the window has no control.
template <typename Action> int Script(intptr_t hwnd, Action action) {
    EditControl* control = FindControl(hwnd);
    if (control == nullptr) return 0;
    action(*control);
    return 1;
}

} // namespace

extern "C" {

const char* Q7GetClassName(void) {
    try {
        // The window manager forgets classes when a test resets it, and a class left by an earlier load
        // of this library has a stale procedure: register again in both cases.
        WindowManager& wm = WindowManager::Instance();
        const std::optional<platform::WindowClass> known = wm.GetClassInfo(kClassName);
        // Both tests use the copy taken before unregistering: a stale class passes both and is
        // replaced, a missing one only the second, and a current one neither.
        if (known && known->proc != &ControlProc) wm.UnregisterClass(kClassName);
        if (!known || known->proc != &ControlProc) {
            platform::WindowClass wc;
            wc.name = kClassName;
            wc.style = platform::CS_DBLCLKS;
            wc.proc = &ControlProc;
            wc.background = platform::RGB(255, 255, 255);
            wm.RegisterClass(wc);
        }
    } catch (...) {
        // The name is still the class's name; creating a window then fails if it could not be registered.
    }
    return kClassName;
}

intptr_t Q7ExecuteCommand(intptr_t hwnd, int argc, const char** argv) {
    try {
        // Views of the caller's texts: no copy until the log keeps them.
        constexpr int kInPlace = 8;
        // Up to eight texts, command word included, need no allocation; a ninth moves all of them
        // to the vector.
        std::string_view inPlace[kInPlace];
        std::vector<std::string_view> more;
        const int count = argv != nullptr && argc > 0 ? argc : 0;
        if (count > kInPlace) more.resize(static_cast<std::size_t>(count));
        std::string_view* views = count > kInPlace ? more.data() : inPlace;
        // A null array with a positive count leaves no texts to view, so it is marked here and
        // refused as a null text.
        bool nullText = argv == nullptr && argc > 0;
        for (int i = 0; i < count; ++i) {
            if (argv[i] == nullptr) nullText = true;
            // A string view must not be built from a null pointer, so an empty view takes its
            // place in the log.
            views[i] = argv[i] != nullptr ? std::string_view(argv[i]) : std::string_view();
        }
        const std::span<const std::string_view> texts(views, static_cast<std::size_t>(count));
        EditControl* control = FindControl(hwnd);
        EditControl::Outcome outcome;
        // The first reason that applies is the one logged. Execute is reached only with at least
        // one text and no null among them, so it can read the command word directly.
        if (control == nullptr)
            outcome = {0, "not a control of this library"};
        else if (argc < 1)
            outcome = {0, "no command word"};
        else if (nullText)
            outcome = {0, "null text"};
        else
            outcome = control->Execute(texts);
        // Refused calls are logged too, with answer 0 and their reason.
        State().log.Add(hwnd, texts, outcome.answer, outcome.fault);
        return outcome.answer;
    } catch (...) {
        return 0;
    }
}

// Ignores both texts and only counts the call.
intptr_t Q7SetString(const char*, const char*) {
    ++State().setStringCalls;
    return 0;
}

int Z6EDITTLSTANDIN_GetLogCount(void) {
    return static_cast<int>(State().log.Count());
}

int Z6EDITTLSTANDIN_GetLogEntry(int index, Z6EditTLLogEntry* entry) {
    if (entry == nullptr || index < 0) return 0;
    return State().log.Read(static_cast<std::size_t>(index), *entry) ? 1 : 0;
}

void Z6EDITTLSTANDIN_ClearLog(void) {
    State().log.Clear();
}

// Leaves the controls, their contents and their scripted answers as they are.
void Z6EDITTLSTANDIN_Reset(void) {
    State().log.Clear();
    State().setStringCalls = 0;
}

int Z6EDITTLSTANDIN_GetSetStringCalls(void) {
    return State().setStringCalls;
}

int Z6EDITTLSTANDIN_GetKind(intptr_t hwnd) {
    const EditControl* control = FindControl(hwnd);
    // 1 for a tree list, 2 for a property list, 0 when the window has no control.
    return control == nullptr ? 0 : static_cast<int>(control->Kind());
}

const char* Z6EDITTLSTANDIN_Inspect(intptr_t hwnd, const char* field, intptr_t index) {
    try {
        const EditControl* control = FindControl(hwnd);
        if (control == nullptr || field == nullptr) return nullptr;
        return Answer(control->Inspect(field, index));
    } catch (...) {
        return nullptr;
    }
}

int Z6EDITTLSTANDIN_DoubleClick(intptr_t hwnd, intptr_t item, int column) {
    return UserAction(hwnd, kNotifyDoubleClick,
                      [&](EditControl& c) { return c.UserDoubleClick(item, column); });
}

int Z6EDITTLSTANDIN_EditCell(intptr_t hwnd, intptr_t item, int column, const char* text, unsigned code) {
    // Must come before the action, where the pointer is converted to a std::string, which null
    // does not allow.
    if (text == nullptr) return 0;
    return UserAction(hwnd, code, [&](EditControl& c) { return c.UserEdit(item, column, text); });
}

int Z6EDITTLSTANDIN_Select(intptr_t hwnd, int count, const intptr_t* items) {
    // A count of 0 may come with a null pointer; it passes an empty selection on to the control.
    if (count < 0 || (count > 0 && items == nullptr)) return 0;
    return UserAction(hwnd, kNotifySelectionChanged, [&](EditControl& c) {
        return c.UserSelect(std::vector<std::intptr_t>(items, items + count));
    });
}

int Z6EDITTLSTANDIN_Focus(intptr_t hwnd) {
    if (FindControl(hwnd) == nullptr) return 0;
    // No notification is sent from here; ControlProc sends it when WM_SETFOCUS arrives.
    WindowManager::Instance().SetFocus(hwnd);
    return 1;
}

int Z6EDITTLSTANDIN_Scroll(intptr_t hwnd, int topPosition) {
    try {
        EditControl* control = FindControl(hwnd);
        if (control == nullptr) return 0;
        // Does not use UserAction, because a scroll that leaves the same lines on screen still
        // answers 1, only without a notification.
        if (control->UserScroll(topPosition)) platform::NotifyParent(hwnd, kNotifyVisibleLinesChanged);
        return 1;
    } catch (...) {
        return 0;
    }
}

int Z6EDITTLSTANDIN_Notify(intptr_t hwnd, unsigned code) {
    // The action changes nothing and always succeeds, so just the notification remains.
    return UserAction(hwnd, code, [](EditControl&) { return true; });
}

int Z6EDITTLSTANDIN_SetSelPos(intptr_t hwnd, int x, int y) {
    return Script(hwnd, [&](EditControl& c) { c.SetSelPosAnswer(std::make_pair(x, y)); });
}

int Z6EDITTLSTANDIN_ClearSelPos(intptr_t hwnd) {
    return Script(hwnd, [](EditControl& c) { c.SetSelPosAnswer(std::nullopt); });
}

int Z6EDITTLSTANDIN_SetTargetMark(intptr_t hwnd, intptr_t item) {
    return Script(hwnd, [&](EditControl& c) { c.SetTargetMark(item); });
}

int Z6EDITTLSTANDIN_SetFindReplaceAnswer(intptr_t hwnd, intptr_t answer) {
    return Script(hwnd, [&](EditControl& c) { c.SetFindReplaceAnswer(answer); });
}

} // extern "C"

// Modal dialogs driven by scripts, and message boxes answered by the script.
#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "../PaneControl.h"
#include "../Script.h"
#include "../WindowFind.h"
#include "platform/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {
namespace {

// Works modal dialogs with actions that a script prepared beforehand, and queues the answers for
// message boxes. DialogScript checks the action names and queues the list under its template id,
// which must happen before the dialog opens. When a dialog of that template runs, its driver calls
// Drive, which takes the oldest list and hands the actions to Act one by one. Act finds the
// control, makes sure it can be used and works it through DialogItems. Readings and failures go
// into a RunLog, which Runs later joins with the window manager's records.
bool SameClass(const std::string& a, const char* b) {
    // Both ranges are given with their ends, so texts of different length are unequal and nothing
    // is read past the shorter one.
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b), [](char x, char y) {
        // tolower must not get a negative value other than EOF, which a plain char above 127 could
        // be.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const std::set<std::string>& ActionNames() {
    // Act has a branch for each of these. A name added here alone would pass the check in
    // DialogScript and then do nothing, without an error.
    static const std::set<std::string> names = {"set",   "check",    "select",   "click",   "advance",
                                                "read",  "picture",  "end",      "double",  "key",
                                                "focus", "pane.cmd", "pane.act", "pane.log"};
    return names;
}

// One action's failure: recorded as an error of the run, the run goes on.
struct ActionError {
    // Holds the action as JSON and the reason. The type is no std::exception, so Drive needs a
    // catch of its own for it.
    std::string why;
};

// The scripts given per template and what each run recorded.
class DialogScripts {
  public:
    explicit DialogScripts(Script& script) : m_script(script) {}
    ~DialogScripts() {
        // The drivers hold a pointer to this object, so they have to be taken out before it goes.
        for (int id : m_installed)
            WindowManager::Instance().SetDialogDriver(id, {});
    }

    // Each list serves one run: two lists added for template 5 go to its first and its second
    // dialog.
    void Add(int templateId, Json actions) {
        m_pending[templateId].push_back(std::move(actions));
        // The insert succeeds only the first time a template is seen, so its driver is installed
        // once, however many lists follow.
        if (m_installed.insert(templateId).second)
            WindowManager::Instance().SetDialogDriver(
                templateId, [this, templateId](RunningDialog& run) { Drive(templateId, run); });
    }

    // Lists each recorded modal dialog, also those that had no script.
    Json Runs() const {
        std::vector<ModalRecord> records = WindowManager::Instance().GetModalRecords();
        std::stable_sort(records.begin(), records.end(),
                         [](const ModalRecord& a, const ModalRecord& b) { return a.order < b.order; });
        Json runs = Json::array();
        for (const auto& r : records) {
            Json run = {{"template", r.templateId},
                        {"caption", r.caption},
                        {"result", r.result},
                        {"reads", Json::array()},
                        {"errors", Json::array()}};
            // The order number links a record to its log. A run without a log keeps the record's
            // caption and empty lists.
            if (auto it = m_logs.find(r.order); it != m_logs.end()) {
                run["caption"] = it->second.caption;
                run["reads"] = it->second.reads;
                run["errors"] = it->second.errors;
            }
            runs.push_back(std::move(run));
        }
        return runs;
    }

  private:
    struct RunLog {
        std::string caption;
        Json reads = Json::array();
        Json errors = Json::array();
    };

    void Drive(int templateId, RunningDialog& run) {
        auto& queue = m_pending[templateId];
        if (queue.empty()) return; // no script: ends as cancelled
        // Taken off the queue before any action runs, because an action may open another dialog of
        // the same template, and that one must get the next list.
        const Json actions = std::move(queue.front());
        queue.pop_front();
        // The reference stays good while nested dialogs add logs of their own, since a std::map
        // does not move its elements.
        RunLog& log = m_logs[run.GetDialog().ModalOrder()];
        // Taken before the first action, so Runs shows the caption the dialog started with even if
        // an action changes it.
        log.caption = run.Caption();
        for (const Json& action : actions) {
            try {
                Act(run, action, log);
            } catch (const ActionError& e) {
                log.errors.push_back(e.why);
            } catch (const std::exception& e) {
                // Catches what the JSON library and the called helpers throw, for example a
                // ScriptError from JsonToBytes, so that it does not leave the dialog's driver.
                log.errors.push_back(e.what());
            }
        }
    }

    // Index 0 is the action's name, so in ["check", 10, 1] argument 1 is 10 and argument 2 is 1.
    static std::int64_t Int(const Json& action, std::size_t i) {
        if (i >= action.size() || !action[i].is_number_integer())
            throw ActionError{Describe(action) + ": argument " + std::to_string(i) + " must be an integer"};
        return action[i].get<std::int64_t>();
    }
    static std::string Text(const Json& action, std::size_t i) {
        if (i >= action.size() || !action[i].is_string())
            throw ActionError{Describe(action) + ": argument " + std::to_string(i) + " must be a text"};
        return action[i].get<std::string>();
    }
    static std::string Describe(const Json& action) {
        // Invalid UTF-8 is replaced instead of throwing, so that building an error text cannot
        // itself fail on it.
        return action.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // A control by id (first in a shown page or child dialog, then anywhere), or by [window id, id].
    static HWND Find(HWND dialog, const Json& ref, const Json& action) {
        WindowManager& wm = WindowManager::Instance();
        if (ref.is_array() && ref.size() == 2 && ref[0].is_number_integer() && ref[1].is_number_integer()) {
            // The first names a page or child window: a window that holds windows.
            const int pageId = ref[0].get<int>();
            // Asking for children passes over a plain control that happens to have the same id as
            // the page.
            const HWND within = FindDescendantIf(
                dialog, [&](HWND c) { return wm.GetDlgCtrlID(c) == pageId && !wm.GetChildren(c).empty(); });
            if (!within) throw ActionError{Describe(action) + ": no page or child window " + ref[0].dump()};
            const HWND h = FindDescendant(within, ref[1].get<int>());
            if (!h)
                throw ActionError{Describe(action) + ": no control " + ref[1].dump() + " in " +
                                  ref[0].dump()};
            return h;
        }
        if (!ref.is_number_integer())
            throw ActionError{Describe(action) + ": a control is an id or [window id, id]"};
        const int id = ref.get<int>();
        // The shown pages and child dialogs, the deepest first: visible windows inside the dialog that
        // hold windows of their own.
        std::vector<std::pair<int, HWND>> shown;
        std::function<void(HWND, int)> collect = [&](HWND h, int depth) {
            for (HWND c : wm.GetChildren(h)) {
                // A hidden window is skipped with everything below it, so a shown page inside a
                // hidden one does not count.
                if (!wm.IsWindowVisible(c) || wm.GetChildren(c).empty()) continue;
                shown.emplace_back(depth, c);
                collect(c, depth + 1);
            }
        };
        collect(dialog, 1);
        // Pages found at depths 1, 2, 1 are tried as 2, 1, 1. The sort is stable, so pages of
        // equal depth keep the order in which they were found.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, page] : shown)
            if (HWND h = wm.GetDlgItem(page, id)) return h;
        if (HWND h = wm.GetDlgItem(dialog, id)) return h;
        // The last resort reaches hidden pages too. This lets "read" look at a control there,
        // while MustAct refuses to work it.
        if (HWND h = FindDescendant(dialog, id)) return h;
        throw ActionError{Describe(action) + ": no control " + std::to_string(id)};
    }

    // Callers run this after they have read their arguments and just before they act. A control of
    // 0 stands for the dialog as a whole, and then only its end is checked. "read" does not come
    // through here, so it also works on hidden and disabled controls.
    static void MustAct(const RunningDialog& run, HWND control, const Json& action) {
        WindowManager& wm = WindowManager::Instance();
        if (run.IsEnded()) throw ActionError{Describe(action) + ": the dialog has ended"};
        if (control && !wm.IsWindowVisible(control))
            throw ActionError{Describe(action) + ": the control is hidden"};
        if (control && !wm.IsWindowEnabled(control))
            throw ActionError{Describe(action) + ": the control is disabled"};
    }

    static Json Read(HWND control) {
        WindowManager& wm = WindowManager::Instance();
        const int id = wm.GetDlgCtrlID(control);
        // DialogItems finds controls by id below one window, so it is given the direct parent,
        // which may be a page instead of the dialog.
        DialogItems items(wm.GetParent(control));
        Json read = {{"id", id},
                     {"text", wm.GetWindowText(control)},
                     {"enabled", wm.IsWindowEnabled(control)},
                     {"visible", wm.IsWindowVisible(control)}};
        const std::string cls = wm.GetClassName(control);
        if (SameClass(cls, "ComboBox")) {
            Json list = Json::array();
            for (int i = 0; i < items.ComboCount(id); ++i)
                list.push_back(items.ComboItem(id, i));
            read["items"] = list;
            read["selected"] = items.ComboSelection(id);
        } else if (SameClass(cls, "ListBox")) {
            const int columns = static_cast<int>(wm.SendMessage(control, LB_Q7_GETCOLUMNCOUNT, 0, 0));
            Json list = Json::array();
            for (int row = 0; row < items.ListCount(id); ++row) {
                // A list with several columns gives each row as a list of cells, one with a single
                // column gives plain texts.
                if (columns > 1) {
                    Json cells = Json::array();
                    for (int c = 0; c < columns; ++c)
                        cells.push_back(items.ListText(id, row, c));
                    list.push_back(cells);
                } else {
                    list.push_back(items.ListText(id, row));
                }
            }
            read["items"] = list;
            const std::vector<int> selection = items.ListSelection(id);
            // With rows 1 and 3 selected, "selected" is 1 and "selectedAll" is [1, 3]. With no
            // selection "selected" is -1, and "selectedAll" is there only for more than one row.
            read["selected"] = selection.empty() ? -1 : selection.front();
            if (selection.size() > 1) read["selectedAll"] = selection;
        } else if (SameClass(cls, "SysTabControl32")) {
            Json list = Json::array();
            for (int i = 0; i < items.TabCount(id); ++i)
                list.push_back(items.TabText(id, i));
            read["items"] = list;
            read["selected"] = items.TabSelection(id);
        } else if (SameClass(cls, "Button")) {
            const UINT type = wm.GetStyle(control) & BS_TYPEMASK;
            // Other kinds, such as push buttons, have no check state and get no "checked" entry.
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == 5 || type == 6 ||
                type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                read["checked"] = wm.SendMessage(control, BM_GETCHECK, 0, 0);
        }
        return read;
    }

    static unsigned Modifiers(const Json& action, std::size_t i) {
        unsigned keys = 0;
        // Modifiers may be left out or null, and both mean none.
        if (i >= action.size() || action[i].is_null()) return keys;
        if (!action[i].is_array()) throw ActionError{Describe(action) + ": modifiers are a list"};
        for (const Json& m : action[i]) {
            // ["ctrl", "shift"] gives MK_CONTROL | MK_SHIFT; a modifier named twice changes
            // nothing.
            if (m == "ctrl")
                keys |= MK_CONTROL;
            else if (m == "shift")
                keys |= MK_SHIFT;
            else
                throw ActionError{Describe(action) +
                                  ": a dialog key takes the modifiers \"ctrl\" and \"shift\""};
        }
        return keys;
    }

    void Act(RunningDialog& run, const Json& action, RunLog& log) {
        WindowManager& wm = WindowManager::Instance();
        // DialogScript lets only non-empty arrays that start with a known name into the queue, so
        // this neither reads past the end nor meets another type.
        const std::string name = action[0].get<std::string>();
        const HWND dialog = run.Handle();
        // A function, because some actions name no control. A missing reference becomes a null
        // Json, which Find refuses with an error.
        auto control = [&] { return Find(dialog, action.size() > 1 ? action[1] : Json(), action); };
        auto itemsOf = [&](HWND h) { return DialogItems(wm.GetParent(h)); };
        if (name == "read") {
            log.reads.push_back(Read(control()));
        } else if (name == "set") {
            const HWND h = control();
            const std::string text = Text(action, 2);
            MustAct(run, h, action);
            // The id is asked of the window, since the action may have named it as [window id,
            // id].
            itemsOf(h).Type(wm.GetDlgCtrlID(h), text);
        } else if (name == "check") {
            const HWND h = control();
            const std::int64_t state = Int(action, 2);
            MustAct(run, h, action);
            itemsOf(h).SetChecked(wm.GetDlgCtrlID(h), state != 0);
        } else if (name == "select" || name == "double") {
            const HWND h = control();
            const int index = static_cast<int>(Int(action, 2));
            MustAct(run, h, action);
            const std::string cls = wm.GetClassName(h);
            const int id = wm.GetDlgCtrlID(h);
            DialogItems items = itemsOf(h);
            // The double click is sorted out first, so that below only a plain "select" is left to
            // go by the control's class.
            if (name == "double" && SameClass(cls, "ListBox"))
                items.DoubleClickListRow(id, index);
            else if (name == "double")
                throw ActionError{Describe(action) + ": a double click takes a list"};
            else if (SameClass(cls, "ComboBox"))
                items.SelectCombo(id, index);
            else if (SameClass(cls, "ListBox"))
                items.ClickListRow(id, index);
            else if (SameClass(cls, "SysTabControl32"))
                items.SelectTab(id, index);
            else
                throw ActionError{Describe(action) + ": the control has no rows"};
        } else if (name == "click") {
            const HWND h = control();
            MustAct(run, h, action);
            itemsOf(h).Click(wm.GetDlgCtrlID(h));
        } else if (name == "focus") {
            const HWND h = control();
            MustAct(run, h, action);
            itemsOf(h).Focus(wm.GetDlgCtrlID(h));
        } else if (name == "key") {
            const int vk = static_cast<int>(Int(action, 1));
            const unsigned keys = Modifiers(action, 2);
            MustAct(run, 0, action);
            run.PressKey(static_cast<unsigned>(vk), keys);
        } else if (name == "advance") {
            const std::int64_t ms = Int(action, 1);
            if (ms < 0) throw ActionError{Describe(action) + ": the time must not be negative"};
            MustAct(run, 0, action);
            run.AdvanceClock(ms);
        } else if (name == "picture") {
            const std::string path = Text(action, 1);
            MustAct(run, 0, action);
            if (!run.SavePicture(path)) throw ActionError{Describe(action) + ": cannot write " + path};
        } else if (name == "end") {
            const std::int64_t code = Int(action, 1);
            MustAct(run, 0, action);
            // The remaining actions are still tried, but those that go through MustAct are
            // recorded as errors.
            run.End(static_cast<int>(code));
        } else if (name == "pane.cmd" || name == "pane.act" || name == "pane.log") {
            const HWND h = HostControl(m_script, control());
            if (name == "pane.log") {
                log.reads.push_back(PaneLog(m_script, h));
                // Leaves before the word is read, as "pane.log" takes nothing after the control.
                return;
            }
            const std::string word = Text(action, 2);
            if (name == "pane.cmd") {
                // Pane commands are bytes, so a character above U+00FF throws and is recorded as
                // an error. ["pane.cmd", 7, "A", "B"] sends the texts "A" and "B".
                std::vector<std::string> texts{JsonToBytes(word, Describe(action))};
                for (std::size_t i = 3; i < action.size(); ++i)
                    texts.push_back(JsonToBytes(Text(action, i), Describe(action)));
                log.reads.push_back(PaneCommand(m_script, h, texts));
            } else {
                // Only "pane.act" asks for a usable control; "pane.cmd" also goes to a hidden or
                // disabled one.
                MustAct(run, h, action);
                Json rest = Json::array();
                for (std::size_t i = 3; i < action.size(); ++i)
                    rest.push_back(action[i]);
                log.reads.push_back(PaneAction(m_script, h, word, rest));
            }
        }
    }

    Script& m_script;
    // Action lists by template id, the oldest first, each used up by one run.
    std::map<int, std::deque<Json>> m_pending;
    // Templates whose driver is installed, kept so that the destructor can remove them.
    std::set<int> m_installed;
    // Logs by the dialog's modal order, the number that ModalRecord::order is matched with.
    std::map<std::uint64_t, RunLog> m_logs;
};

Json DialogScript(Script& s, const Args& a) {
    a.Expect(2);
    const int templateId = a.Int32(1);
    const Json& actions = a.Array(2);
    // The whole list is checked before it is queued, so one bad name leaves nothing behind. Only
    // names are checked here; wrong arguments show up as errors of the run.
    for (const Json& action : actions) {
        if (!action.is_array() || action.empty() || !action[0].is_string() ||
            !ActionNames().count(action[0].get<std::string>()))
            a.Fail(
                2,
                "holds an action that is not one of set, check, select, click, advance, read, picture, end, "
                "double, key, focus, pane.cmd, pane.act, pane.log: " +
                    action.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    s.Extension<DialogScripts>().Add(templateId, actions);
    return nullptr;
}

Json Dialogs(Script& s, const Args& a) {
    a.Expect(0);
    return s.Extension<DialogScripts>().Runs();
}

// Answers 0 for what is no button. Names must be in lower case, and numbers are passed through as
// they are.
int ButtonId(const Json& b) {
    if (b.is_number_integer()) return b.get<int>();
    static const std::map<std::string, int> names = {
        {"ok", IDOK},       {"cancel", IDCANCEL},     {"abort", IDABORT},
        {"retry", IDRETRY}, {"ignore", IDIGNORE},     {"yes", IDYES},
        {"no", IDNO},       {"tryagain", IDTRYAGAIN}, {"continue", IDCONTINUE}};
    if (b.is_string())
        if (auto it = names.find(b.get<std::string>()); it != names.end()) return it->second;
    return 0;
}

Json MsgboxAnswer(Script&, const Args& a) {
    a.Expect(1, 1000);
    std::vector<int> answers;
    for (std::size_t i = 1; i <= a.Count(); ++i) {
        const int id = ButtonId(a.At(i));
        // Also refuses 0 and negative numbers that the script gave itself.
        if (id <= 0)
            a.Fail(
                i,
                "is no button (a number or ok, cancel, abort, retry, ignore, yes, no, tryagain, continue)");
        answers.push_back(id);
    }
    // Queued together once each one is checked, so a bad third answer does not leave the first two
    // waiting.
    QueueMessageBoxAnswers(answers);
    return nullptr;
}

Json Msgboxes(Script&, const Args& a) {
    a.Expect(0);
    Json boxes = Json::array();
    for (const auto& r : GetMessageBoxRecords())
        boxes.push_back({{"text", r.text}, {"caption", r.caption}, {"type", r.type}, {"answer", r.result}});
    return boxes;
}

const VerbGroup kVerbs{{"dialog.script", DialogScript},
                       {"dialogs", Dialogs},
                       {"msgbox.answer", MsgboxAnswer},
                       {"msgboxes", Msgboxes}};

} // namespace
} // namespace z9script

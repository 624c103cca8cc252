/*
 * Lets a script read and drive the list controls of the editing library through functions looked
 * up by name at run time. A caller first turns a window into a control handle with HostControl,
 * then hands that handle to the command, log or action function. Each of these builds a fresh
 * table of function pointers, so none is kept after the library is unloaded. Only the log position
 * of each control lasts between calls, as an extension of the Script. Bad arguments and missing
 * exports end in a ScriptError.
 */
#include "PaneControl.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <type_traits>

#include "Script.h"
#include "WindowFind.h"
#include "host_standin/edittl/Z6EditTLStandin.h"

using namespace platform;

namespace z9script {

namespace {

// The functions of the editing library, resolved for each use (the script may free and load it again).
struct EditTL {
    // Loads the library if need be and looks up the whole table at once. One missing export throws
    // here, before any function of the library has been called through the table.
    explicit EditTL(Script& script) {
        Library& lib = script.Plugin("Z6EditTL");
        auto need = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.Resolve(name));
            if (!fn) throw ScriptError(std::string("Z6EditTL has no ") + name);
        };
        need(execute, "Q7ExecuteCommand");
        need(getKind, "Z6EDITTLSTANDIN_GetKind");
        need(getLogCount, "Z6EDITTLSTANDIN_GetLogCount");
        need(getLogEntry, "Z6EDITTLSTANDIN_GetLogEntry");
        need(doubleClick, "Z6EDITTLSTANDIN_DoubleClick");
        need(editCell, "Z6EDITTLSTANDIN_EditCell");
        need(select, "Z6EDITTLSTANDIN_Select");
        need(focus, "Z6EDITTLSTANDIN_Focus");
        need(scroll, "Z6EDITTLSTANDIN_Scroll");
        need(notify, "Z6EDITTLSTANDIN_Notify");
        need(setSelPos, "Z6EDITTLSTANDIN_SetSelPos");
        need(clearSelPos, "Z6EDITTLSTANDIN_ClearSelPos");
        need(setTargetMark, "Z6EDITTLSTANDIN_SetTargetMark");
        need(setFindReplaceAnswer, "Z6EDITTLSTANDIN_SetFindReplaceAnswer");
        need(inspect, "Z6EDITTLSTANDIN_Inspect");
    }
    decltype(&Q7ExecuteCommand) execute;
    decltype(&Z6EDITTLSTANDIN_GetKind) getKind;
    decltype(&Z6EDITTLSTANDIN_GetLogCount) getLogCount;
    decltype(&Z6EDITTLSTANDIN_GetLogEntry) getLogEntry;
    decltype(&Z6EDITTLSTANDIN_DoubleClick) doubleClick;
    decltype(&Z6EDITTLSTANDIN_EditCell) editCell;
    decltype(&Z6EDITTLSTANDIN_Select) select;
    decltype(&Z6EDITTLSTANDIN_Focus) focus;
    decltype(&Z6EDITTLSTANDIN_Scroll) scroll;
    decltype(&Z6EDITTLSTANDIN_Notify) notify;
    decltype(&Z6EDITTLSTANDIN_SetSelPos) setSelPos;
    decltype(&Z6EDITTLSTANDIN_ClearSelPos) clearSelPos;
    decltype(&Z6EDITTLSTANDIN_SetTargetMark) setTargetMark;
    decltype(&Z6EDITTLSTANDIN_SetFindReplaceAnswer) setFindReplaceAnswer;
    decltype(&Z6EDITTLSTANDIN_Inspect) inspect;
};

// Takes its own copy to lower the case, so "GetItemText" matches too. These are the commands whose
// number PaneCommand goes on to read as the address of a text.
bool IsTextCommand(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == "getitemtext" || word == "getpropheader" || word == "getpropvalue";
}

// Where each control's log was read up to.
struct LogCursors {
    explicit LogCursors(Script&) {}
    std::map<HWND, int> next;
};

// The index counts from 0 but the message counts from 1: with i = 0 and no arguments it complains
// about argument 1. A number written as 2.0 is refused, since JSON reads it as a float.
std::int64_t IntArg(const std::string& action, const Json& args, std::size_t i) {
    if (i >= args.size() || !args[i].is_number_integer())
        throw ScriptError("argument " + std::to_string(i + 1) + " of the action \"" + action +
                          "\" must be an integer");
    return args[i].get<std::int64_t>();
}

std::string TextArg(const std::string& action, const Json& args, std::size_t i) {
    if (i >= args.size() || !args[i].is_string())
        throw ScriptError("argument " + std::to_string(i + 1) + " of the action \"" + action +
                          "\" must be a text");
    // The library gets one byte per character, so a character above U+00FF throws here.
    return JsonToBytes(args[i].get<std::string>(), "the action \"" + action + "\"");
}

void ExpectArgs(const std::string& action, const Json& args, std::size_t n) {
    if (args.size() != n)
        throw ScriptError("the action \"" + action + "\" takes " + std::to_string(n) + " argument" +
                          (n == 1 ? "" : "s"));
}

} // namespace

// The window itself is tried before its descendants, so a handle that is already a control comes
// back unchanged. A kind of 0 means that the library does not count the window among its controls.
HWND HostControl(Script& script, HWND window) {
    const EditTL tl(script);
    auto isControl = [&](HWND h) { return tl.getKind(h) != 0; };
    if (isControl(window)) return window;
    if (HWND c = FindDescendantIf(window, isControl)) return c;
    throw ScriptError("no host control in window " + std::to_string(window));
}

Json PaneCommand(Script& script, HWND control, const std::vector<std::string>& texts) {
    // These take addresses, which a number from a script must not stand for.
    static const char* const kAddress[] = {"selectitems", "gettargetmark", "setcallback"};
    std::string word = texts.empty() ? "" : texts.front();
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    // Compared in lower case, so "SelectItems" is refused as well. An empty list of texts passes
    // this test and is sent on with a count of 0.
    if (std::find(std::begin(kAddress), std::end(kAddress), word) != std::end(kAddress))
        throw ScriptError("\"" + texts.front() + "\" takes an address; pane.act offers what a user does");
    // Holds pointers into texts, not copies, so texts must stay unchanged until the call returns.
    std::vector<const char*> argv;
    for (const auto& t : texts)
        argv.push_back(t.c_str());
    const std::intptr_t r = EditTL(script).execute(control, static_cast<int>(argv.size()), argv.data());
    Json answer = {{"value", r}};
    // The text is copied out right after the call, while the address is fresh; a null address
    // gives a JSON null. The raw number stays in "value" either way.
    if (!texts.empty() && IsTextCommand(texts.front())) answer["text"] = TextAt(r);
    return answer;
}

Json PaneLog(Script& script, HWND control) {
    const EditTL tl(script);
    // A reference into the stored map, so moving it in the loop saves the position for the next
    // call. A control seen for the first time starts at 0 and gets its entries from the beginning
    // of the log.
    int& next = script.Extension<LogCursors>().next[control];
    const int count = tl.getLogCount();
    if (next > count) next = 0; // the log was cleared
    Json log = Json::array();
    for (; next < count; ++next) {
        Z6EditTLLogEntry e{};
        // The log is shared by all controls. Entries of others are passed over for good here, but
        // they are not lost, because each control has its own position.
        if (!tl.getLogEntry(next, &e) || e.hwnd != control) continue;
        Json texts = Json::array();
        // A null text is kept as a JSON null, so the texts after it keep their positions.
        for (int i = 0; i < e.argc; ++i)
            texts.push_back(e.argv[i] ? BytesToJson(e.argv[i]) : Json());
        log.push_back({{"texts", texts}, {"answer", e.answer}, {"fault", e.fault ? e.fault : ""}});
    }
    return log;
}

// Each branch checks its arguments before it calls the library, so a bad argument throws with
// nothing done to the control. The answer is the library's own number, passed on without judging
// it: a 0 is a value here, not an error.
Json PaneAction(Script& script, HWND control, const std::string& action, const Json& args) {
    const EditTL tl(script);
    int r = 0;
    if (action == "doubleClick") {
        ExpectArgs(action, args, 2);
        r = tl.doubleClick(control, IntArg(action, args, 0), static_cast<int>(IntArg(action, args, 1)));
    } else if (action == "editCell") {
        ExpectArgs(action, args, 4);
        // Kept in a local so that the pointer from c_str() stays valid during the call.
        const std::string text = TextArg(action, args, 2);
        r = tl.editCell(control, IntArg(action, args, 0), static_cast<int>(IntArg(action, args, 1)),
                        text.c_str(), static_cast<unsigned>(IntArg(action, args, 3)));
    } else if (action == "select") {
        // Takes any number of items, none included, in which case the library is called with a
        // count of 0.
        std::vector<intptr_t> items;
        for (std::size_t i = 0; i < args.size(); ++i)
            items.push_back(IntArg(action, args, i));
        r = tl.select(control, static_cast<int>(items.size()), items.data());
    } else if (action == "focus") {
        ExpectArgs(action, args, 0);
        r = tl.focus(control);
    } else if (action == "scroll") {
        ExpectArgs(action, args, 1);
        r = tl.scroll(control, static_cast<int>(IntArg(action, args, 0)));
    } else if (action == "notify") {
        ExpectArgs(action, args, 1);
        r = tl.notify(control, static_cast<unsigned>(IntArg(action, args, 0)));
    } else if (action == "setSelPos") {
        ExpectArgs(action, args, 2);
        r = tl.setSelPos(control, static_cast<int>(IntArg(action, args, 0)),
                         static_cast<int>(IntArg(action, args, 1)));
    } else if (action == "clearSelPos") {
        ExpectArgs(action, args, 0);
        r = tl.clearSelPos(control);
    } else if (action == "setTargetMark") {
        ExpectArgs(action, args, 1);
        r = tl.setTargetMark(control, IntArg(action, args, 0));
    } else if (action == "setFindReplaceAnswer") {
        ExpectArgs(action, args, 1);
        r = tl.setFindReplaceAnswer(control, IntArg(action, args, 0));
    } else if (action == "inspect") {
        ExpectArgs(action, args, 2);
        const std::string field = TextArg(action, args, 0);
        // The one action that answers a text, so it returns here instead of going through the
        // shared number. A null text becomes a JSON null, which keeps it apart from an empty one.
        const char* text = tl.inspect(control, field.c_str(), IntArg(action, args, 1));
        return {{"text", text ? BytesToJson(text) : Json()}};
    } else {
        throw ScriptError("unknown pane action \"" + action + "\"");
    }
    return {{"value", r}};
}

} // namespace z9script

#pragma once
// The editing library stand-in (Z6EditTL.so): its three exports and its test control. README.md
// ("Z6EditTL") is the contract: the commands, what a control keeps, and every choice made.
//
// Every command to every control goes into one log, kept while the library is loaded. The user actions
// below change the control as a user would and then notify the control's parent with WM_COMMAND (the
// control's id in the low word, the code in the high word, the control's window as lParam), sent at
// once. Texts returned here stay valid until the next Z6EDITTLSTANDIN_ call.
#include <stdint.h>

#ifdef __cplusplus
#include <string>
#include <vector>
extern "C" {
#endif

#if defined(Z6EDITTL_BUILD)
#define Z6EDITTL_API __attribute__((visibility("default")))
#else
#define Z6EDITTL_API
#endif

// The exports, of the types in host_api/Z6EditTL.h.
Z6EDITTL_API const char* Q7GetClassName(void);
Z6EDITTL_API intptr_t Q7ExecuteCommand(intptr_t hwnd, int argc, const char** argv);
// Does nothing and answers 0; counted (Z6EDITTLSTANDIN_GetSetStringCalls).
Z6EDITTL_API intptr_t Q7SetString(const char* key, const char* text);

// One logged command. The texts and the fault stay valid until Z6EDITTLSTANDIN_ClearLog.
typedef struct Z6EditTLLogEntry {
    intptr_t hwnd;
    int argc;
    const char* const* argv;
    intptr_t answer;
    // "" when the control did the command; else why it answered 0 ("unknown command", "unknown item: 7",
    // ...). A message that the control takes is logged too, as argv {"#message", number, wParam, lParam}.
    const char* fault;
} Z6EditTLLogEntry;

Z6EDITTL_API int Z6EDITTLSTANDIN_GetLogCount(void);
// 0 past the end; index 0 is the oldest entry.
Z6EDITTL_API int Z6EDITTLSTANDIN_GetLogEntry(int index, Z6EditTLLogEntry* entry);
Z6EDITTL_API void Z6EDITTLSTANDIN_ClearLog(void);
// Clears the log and the Q7SetString count; the controls keep their state.
Z6EDITTL_API void Z6EDITTLSTANDIN_Reset(void);
Z6EDITTL_API int Z6EDITTLSTANDIN_GetSetStringCalls(void);

// 1 for a tree list, 2 for a property list, 0 for any other window.
Z6EDITTL_API int Z6EDITTLSTANDIN_GetKind(intptr_t hwnd);
// A field of the control's state as text (see README.md), null for an unknown field, index or window.
Z6EDITTL_API const char* Z6EDITTLSTANDIN_Inspect(intptr_t hwnd, const char* field, intptr_t index);

// User actions; each answers 1 when the control took it (and notified), 0 when it refused.
// Double click on a cell (the column is ignored by a property list): code 1.
Z6EDITTL_API int Z6EDITTLSTANDIN_DoubleClick(intptr_t hwnd, intptr_t item, int column);
// Typing text into a cell, or into the value of a property row (column ignored), then the code given
// (6 or 12; 0 sends nothing). Refused in a read-only control, column or row.
Z6EDITTL_API int Z6EDITTLSTANDIN_EditCell(intptr_t hwnd, intptr_t item, int column, const char* text,
                                          unsigned code);
// Selecting lines: they become the selection, the first the focused line; code 3.
Z6EDITTL_API int Z6EDITTLSTANDIN_Select(intptr_t hwnd, int count, const intptr_t* items);
// Clicking into the control: it takes the keyboard focus, which sends code 8.
Z6EDITTL_API int Z6EDITTLSTANDIN_Focus(intptr_t hwnd);
// Scrolling so that the line at a display position is the first on screen; code 21 when the lines on
// screen changed.
Z6EDITTL_API int Z6EDITTLSTANDIN_Scroll(intptr_t hwnd, int topPosition);
// Any other notification (2 right click, 14 begin drag, 41 ...), with no change of state.
Z6EDITTL_API int Z6EDITTLSTANDIN_Notify(intptr_t hwnd, unsigned code);

// Scripted answers.
// "GetSelPos" answers x and y (packed as the protocol says) instead of the focused cell's position.
Z6EDITTL_API int Z6EDITTLSTANDIN_SetSelPos(intptr_t hwnd, int x, int y);
Z6EDITTL_API int Z6EDITTLSTANDIN_ClearSelPos(intptr_t hwnd);
// The drop target line that "GetTargetMark" reports; 0 for none (the initial state).
Z6EDITTL_API int Z6EDITTLSTANDIN_SetTargetMark(intptr_t hwnd, intptr_t item);
// What "FindReplace" answers (initially 0).
Z6EDITTL_API int Z6EDITTLSTANDIN_SetFindReplaceAnswer(intptr_t hwnd, intptr_t answer);

#ifdef __cplusplus
} // extern "C"

namespace z6edittl_standin {

struct Command {
    intptr_t hwnd = 0;
    std::vector<std::string> texts;
    intptr_t answer = 0;
    std::string fault;
};

// The log as copies, of one control (hwnd not 0) or of all.
inline std::vector<Command> GetLog(intptr_t hwnd = 0) {
    std::vector<Command> log;
    const int count = Z6EDITTLSTANDIN_GetLogCount();
    for (int i = 0; i < count; ++i) {
        Z6EditTLLogEntry e{};
        if (Z6EDITTLSTANDIN_GetLogEntry(i, &e) == 0 || (hwnd != 0 && e.hwnd != hwnd)) continue;
        Command c;
        c.hwnd = e.hwnd;
        c.texts.assign(e.argv, e.argv + e.argc);
        c.answer = e.answer;
        c.fault = e.fault;
        log.push_back(std::move(c));
    }
    return log;
}

// Only the texts of each command, for comparing command streams.
inline std::vector<std::vector<std::string>> GetCommandTexts(intptr_t hwnd = 0) {
    std::vector<std::vector<std::string>> texts;
    for (Command& c : GetLog(hwnd))
        texts.push_back(std::move(c.texts));
    return texts;
}

inline std::string Inspect(intptr_t hwnd, const char* field, intptr_t index = 0) {
    const char* text = Z6EDITTLSTANDIN_Inspect(hwnd, field, index);
    return text != nullptr ? std::string(text) : std::string("(none)");
}

} // namespace z6edittl_standin
#endif

#pragma once
// The host controls (Z6EditTL's tree list and property list) inside panes and dialogs: text commands to
// read their state, their command log, and user actions on them through the stand-in's test control.
#include <string>
#include <vector>

#include "Verbs.h"

namespace z9script {

// The editing library is loaded by full path from the host folder (as the plug-ins load it), never
// linked: its exports Q7GetClassName and Q7ExecuteCommand must not stand in the process's global scope,
// where they would answer for a plug-in's exports of the same names.

// The host control that is the window or lies below it; throws when there is none.
platform::HWND HostControl(Script& script, platform::HWND window);

// {"value": n} and, for a command whose answer is a text's address, "text".
Json PaneCommand(Script& script, platform::HWND control, const std::vector<std::string>& texts);

// The commands the control received since the last call for it: [{"texts": [...], "answer": n,
// "fault": why}].
Json PaneLog(Script& script, platform::HWND control);

// A user action or a scripted answer (README.md lists them); args are the action's arguments. Answers
// {"value": n} (or {"text": ...} for "inspect"); throws ScriptError for an unknown action or bad
// arguments.
Json PaneAction(Script& script, platform::HWND control, const std::string& action, const Json& args);

} // namespace z9script

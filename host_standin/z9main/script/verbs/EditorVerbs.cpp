// The PAC I/O editor as the host embeds it: a child window of the class that Q7GetClassName names, driven
// by Q7ExecuteCommand keywords.
#include <algorithm>
#include <cctype>
#include <vector>

#include "../Script.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {
namespace {

// Makes an editor window from a plug-in library, sends it keyword commands and closes it again.
// Opening asks the library for its window class and makes a child of the main window; the handle
// in the answer is what the script passes to later commands. Both command verbs end in the
// library's one command entry with a window, a count and an array of texts. The checked form
// builds count and array from its arguments, while the raw form lets the script choose them
// separately, nulls included. Both pass the address check before the library is called.
constexpr const char* kEditorLibrary = "Q7BusPacIo";
using GetClassNameFn = const char* (*)();
using ExecuteFn = std::intptr_t (*)(std::intptr_t, int, const char**);

// Looked up anew for each command, so no function pointer is kept here between verbs. A library
// without the entry ends the verb with an error instead of a call through null.
ExecuteFn Execute(Script& s) {
    auto execute = s.Plugin(kEditorLibrary).Get<ExecuteFn>("Q7ExecuteCommand");
    if (!execute) throw ScriptError(std::string(kEditorLibrary) + " has no Q7ExecuteCommand");
    return execute;
}

// The keywords whose result is the address of a text.
std::string Upper(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // byte above 127 would be as a signed char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsTextKeyword(const std::string& text) {
    const std::string keyword = Upper(text);
    static const char* const kText[] = {"GETPROJECTPATH", "GETPRINTABLETEXT", "GETSERIALEXPAND", "GETLINK",
                                        "GETSYMBOLNAME"};
    return std::find(std::begin(kText), std::end(kText), keyword) != std::end(kText);
}

// PRETRANSLATEMESSAGE takes the address of a message record: from a script only 0 (the "key" verb
// builds real records), or the editor would read wherever the number points.
void RefuseAddresses(const std::vector<std::optional<std::string>>& texts) {
    // The keyword is compared in upper case, so "PreTranslateMessage" is caught too. A null
    // keyword, or a list without an argument behind the keyword, has nothing to check.
    if (texts.size() < 2 || !texts[0] || Upper(*texts[0]) != "PRETRANSLATEMESSAGE") return;
    if (texts[1] && *texts[1] != "0")
        throw ScriptError("PRETRANSLATEMESSAGE takes a record's address; a script sends keys with \"key\"");
}

Json EditorOpen(Script& s, const Args& a) {
    a.Expect(1);
    const int id = a.Int32(1);
    Library& library = s.Plugin(kEditorLibrary);
    auto getClassName = library.Get<GetClassNameFn>("Q7GetClassName");
    if (!getClassName) throw ScriptError(std::string(kEditorLibrary) + " has no Q7GetClassName");
    // Called for its error alone: a library without the command entry fails here, before a window
    // has been made.
    Execute(s);
    const char* name = getClassName();
    if (!name) throw ScriptError("Q7GetClassName answered no class name");
    const std::string className = name;
    const HWND w = WindowManager::Instance().CreateWindowEx(
        0, className, "", WS_CHILD | WS_VISIBLE, Rect::FromSize(0, 0, s.MainWidth(), s.MainHeight()),
        s.Main(), id);
    if (!w) throw ScriptError("no window of the class \"" + className + "\" can be made");
    s.Remember(w);
    return {{"window", w}, {"class", className}};
}

Json EditorClose(Script&, const Args& a) {
    a.Expect(1);
    WindowManager::Instance().DestroyWindow(a.Window(1));
    return nullptr;
}

Json Cmd(Script& s, const Args& a) {
    a.Expect(2, 1000);
    const HWND w = a.AnyHandle(1);
    std::vector<std::string> texts;
    for (std::size_t i = 2; i <= a.Count(); ++i)
        texts.push_back(a.Bytes(i));
    RefuseAddresses({texts.begin(), texts.end()});
    std::vector<const char*> argv;
    // Pointers are taken once all texts are stored; a later push_back could move the strings and
    // leave earlier pointers dangling.
    for (const auto& t : texts)
        argv.push_back(t.c_str());
    const ExecuteFn execute = Execute(s);
    const std::intptr_t r = execute(w, static_cast<int>(argv.size()), argv.data());
    Json answer = {{"value", r}};
    // The value is read as an address just for the listed keywords, since other results are plain
    // numbers. At least one text exists because two arguments are required.
    if (IsTextKeyword(texts.front())) answer["text"] = TextAt(r);
    return answer;
}

Json CmdRaw(Script& s, const Args& a) {
    a.Expect(3);
    const HWND w = a.AnyHandle(1);
    const int argc = a.Int32(2);
    if (argc > 1000) a.Fail(2, "must be at most 1000");
    std::vector<std::optional<std::string>> texts;
    const bool nullArray = a.IsNull(3);
    if (!nullArray) {
        const Json& list = a.Array(3);
        if (list.size() > 1000) a.Fail(3, "holds more than 1000 texts");
        for (const Json& item : list) {
            if (item.is_null())
                texts.push_back(std::nullopt);
            else if (item.is_string())
                texts.push_back(JsonToBytes(item.get<std::string>(), "argument 3 of \"cmd.raw\""));
            else
                a.Fail(3, "must hold texts and nulls");
        }
    }
    // With a count below 2 the call announces no argument behind the keyword, so there is no
    // address to refuse.
    if (argc >= 2) RefuseAddresses(texts);
    // A count beyond the list reads null texts, never past the array.
    std::vector<const char*> argv;
    for (const auto& t : texts)
        argv.push_back(t ? t->c_str() : nullptr);
    // For example, a count of 3 with the list ["GETLINK"] gives one text and two nulls. A count
    // smaller than the list leaves the array whole and is passed on as it is.
    if (argc > static_cast<int>(argv.size())) argv.resize(static_cast<std::size_t>(argc), nullptr);
    // One more null follows the texts and is not part of the count.
    argv.push_back(nullptr);
    const ExecuteFn execute = Execute(s);
    return {{"value", execute(w, argc, nullArray ? nullptr : argv.data())}};
}

const VerbGroup kVerbs{
    {"editor.open", EditorOpen}, {"editor.close", EditorClose}, {"cmd", Cmd}, {"cmd.raw", CmdRaw}};

} // namespace
} // namespace z9script

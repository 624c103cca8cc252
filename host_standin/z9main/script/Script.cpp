/*
 * Reads one JSON list per line, runs the verb it names and writes one JSON answer per line. Verbs
 * are registered by name in a table; Script::Answer looks one up, gives it an Args view of the
 * line and turns its result or its exception into the answer. The Script owns what outlives a
 * line: the main window, the loaded libraries, the notifications and the handles seen so far.
 * Start must succeed before lines are answered, and after each verb the message queue is pumped,
 * so posted effects arrive before the next line.
 */
#include "Script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <csignal>
#include <unistd.h>

#include "../MainWindow.h"
#include "../Modes.h"
#include "SettingText.h"
#include "host_standin/db/Q7DBStandin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace z9script {

namespace {

// Built on first use, so a VerbGroup constructed during the static initialisation of another
// source file finds the table ready.
std::map<std::string, VerbFunction>& Registry() {
    static std::map<std::string, VerbFunction> verbs;
    return verbs;
}

// The database posts project events through this hook into the windows' queue, as the host's database
// server posts them to the windows its clients named.
void PostToWindow(intptr_t hWnd, unsigned int message, intptr_t wParam, intptr_t lParam) {
    WindowManager::Instance().PostMessage(hWnd, message, static_cast<WPARAM>(wParam), lParam);
}

// Bytes that are not UTF-8 are replaced instead of throwing. Answer relies on this in its catch
// block, where the exception text may hold such bytes and a second throw would escape. The indent
// of -1 keeps the result on one line.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Admits letters, digits and underscores only, so a name such as "../x" cannot lead Plugin out of
// the host folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Deep lines are refused before parsing: printing or walking them would recurse as deep.
constexpr int kMaxNesting = 64;

// Whether any window (or window object) is served by code of the library at path.
bool LibraryServesWindows(const std::string& path) {
    WindowManager& wm = WindowManager::Instance();
    // The loader names code by its resolved path; the plug-in was loaded by a path that may be relative.
    std::error_code ec;
    std::string resolved = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) resolved = path;
    // A std::function because the lambda has to call itself for the children. The walk stops at
    // the first window whose procedure lies in the library.
    std::function<bool(HWND)> serves = [&](HWND h) {
        const void* proc = reinterpret_cast<const void*>(wm.GetWindowProc(h));
        if (proc && GetModulePathOf(proc) == resolved) return true;
        for (HWND c : wm.GetChildren(h))
            if (serves(c)) return true;
        return false;
    };
    for (HWND top : wm.GetTopLevelWindows())
        if (serves(top)) return true;
    return false;
}

} // namespace

// ---- verbs and arguments ----

VerbGroup::VerbGroup(std::initializer_list<VerbEntry> verbs) {
    // emplace leaves an existing entry alone, so the first function registered under a name stays.
    for (const auto& v : verbs)
        Registry().emplace(v.name, v.function);
}

VerbFunction FindVerb(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

Args::Args(const std::string& verb, const Json& line, Script& script)
    : m_verb(verb), m_line(line), m_script(script) {}

// Both bounds are included. The bounds 2 and SIZE_MAX read "2 or more arguments", 1 and 3 read "1
// to 3 arguments", and 1 and 1 read "1 argument".
void Args::Expect(std::size_t min, std::size_t max) const {
    const std::size_t n = Count();
    if (n >= min && n <= max) return;
    std::string want = std::to_string(min);
    if (max != min) want += max == SIZE_MAX ? " or more" : " to " + std::to_string(max);
    throw ScriptError("\"" + m_verb + "\" takes " + want + " argument" + (min == 1 && max == 1 ? "" : "s") +
                      ", not " + std::to_string(n));
}

// Arguments count from 1, because element 0 of the line is the verb. A missing argument and a
// written null look the same to callers, which is how OptBytes treats both as absent. The null is
// static because a reference to it is returned.
const Json& Args::At(std::size_t i) const {
    static const Json null;
    return i >= 1 && i < m_line.size() ? m_line[i] : null;
}

void Args::Fail(std::size_t i, const std::string& what) const {
    throw ScriptError("argument " + std::to_string(i) + " of \"" + m_verb + "\" " + what);
}

std::int64_t Args::Int(std::size_t i) const {
    const Json& v = At(i);
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == static_cast<double>(static_cast<std::int64_t>(d)) && d > -9.2e18 && d < 9.2e18)
            return static_cast<std::int64_t>(d);
    }
    Fail(i, "must be an integer");
}

int Args::Int32(std::size_t i) const {
    const std::int64_t v = Int(i);
    // Checked before the cast, so 2147483648 is refused instead of wrapping to a negative number.
    if (v < INT32_MIN || v > INT32_MAX) Fail(i, "is out of range");
    return static_cast<int>(v);
}

std::string Args::Text(std::size_t i) const {
    const Json& v = At(i);
    if (!v.is_string()) Fail(i, "must be a text");
    return v.get<std::string>();
}

std::string Args::Bytes(std::size_t i) const {
    return JsonToBytes(Text(i), "argument " + std::to_string(i) + " of \"" + m_verb + "\"");
}

std::optional<std::string> Args::OptBytes(std::size_t i) const {
    if (At(i).is_null()) return std::nullopt;
    return Bytes(i);
}

const Json& Args::Array(std::size_t i) const {
    const Json& v = At(i);
    if (!v.is_array()) Fail(i, "must be a list");
    return v;
}

// Demands a window that exists now. The handles remembered by the Script serve only to tell a
// destroyed window from a number that never was one.
HWND Args::Window(std::size_t i) const {
    const HWND h = static_cast<HWND>(Int(i));
    if (WindowManager::Instance().IsWindow(h)) return h;
    Fail(i, m_script.IsKnown(h) ? "names a window that was destroyed" : "is no window handle");
}

// Unlike Window, this also accepts a remembered handle whose window is gone.
HWND Args::AnyHandle(std::size_t i) const {
    const HWND h = static_cast<HWND>(Int(i));
    if (m_script.IsKnown(h) || WindowManager::Instance().IsWindow(h)) return h;
    Fail(i, "is no window handle");
}

// Each byte is taken as the character with the same code, U+0000 to U+00FF, and written as UTF-8.
// Byte 0xE4 becomes 0xC3 0xA4: the top two bits go into the first byte, the low six into the
// second.
Json BytesToJson(const std::string& bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string JsonToBytes(const std::string& utf8, const std::string& what) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            bytes += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            throw ScriptError(what + " holds a character above U+00FF");
        }
    }
    return bytes;
}

// A null text gives an empty list. A line feed at the very end adds no empty entry, but an empty
// line in the middle is kept.
Json LinesToJson(const char* text) {
    Json lines = Json::array();
    std::istringstream in(text ? text : "");
    for (std::string line; std::getline(in, line);)
        lines.push_back(BytesToJson(line));
    return lines;
}

// Reads up to the terminating zero, so a nonzero address must point to a text that is still alive.
Json TextAt(std::intptr_t address) {
    if (!address) return nullptr;
    return BytesToJson(reinterpret_cast<const char*>(address));
}

// ---- the run ----

Script::Script(std::string hostFolder) : m_hostFolder(std::move(hostFolder)) {}

// The order matters. Extensions and windows go while the libraries are still loaded, since
// destroying a window runs its procedure, which may be library code. The pump then delivers what
// is left in the queue, the database hook is cleared, and the libraries are unloaded last.
Script::~Script() {
    m_extensions.clear();
    m_main.reset();
    WindowManager::Instance().PumpMessages();
    Q7DBSTANDIN_SetPostHook(nullptr);
    m_plugins.clear();
}

bool Script::Start() {
    WindowManager::Instance().ClearModalRecords();
    // The callback captures this, so the Script must stay at its address while the window lives.
    // It splits wParam into its halves: 0x00020005 gives id 5 and code 2. The sending window is
    // remembered, so a script can still name it after it is destroyed.
    m_main = std::make_unique<MainWindow>(
        kMainWindowClass, m_mainWidth, m_mainHeight, [this](WPARAM wParam, LPARAM lParam) {
            Remember(lParam);
            m_notifications.push_back({{"id", LOWORD(wParam)}, {"code", HIWORD(wParam)}, {"window", lParam}});
        });
    if (!m_main->IsValid()) return false;
    Remember(m_main->Handle());
    m_main->Show();
    Q7DBSTANDIN_SetPostHook(&PostToWindow);
    WindowManager::Instance().PumpMessages();
    return true;
}

HWND Script::Main() const {
    return m_main ? m_main->Handle() : 0;
}

void Script::SetMainSize(int width, int height) {
    m_mainWidth = width;
    m_mainHeight = height;
    WindowManager& wm = WindowManager::Instance();
    const Rect r = wm.GetWindowRect(Main());
    wm.MoveWindow(Main(), Rect::FromSize(r.left, r.top, width, height));
}

void Script::Remember(HWND hwnd) {
    if (hwnd) m_known.insert(hwnd);
}

bool Script::IsKnown(HWND hwnd) const {
    return m_known.count(hwnd) > 0;
}

// The swap leaves an empty list behind, so each notification is handed out once.
Json Script::TakeNotifications() {
    Json taken = Json::array();
    std::swap(taken, m_notifications);
    return taken;
}

// Loads on first use and then answers the same object until UnloadPlugin. The reference stays
// valid while other libraries are added, because the map holds pointers to them.
Library& Script::Plugin(const std::string& name) {
    if (auto* loaded = LoadedPlugin(name)) return *loaded;
    if (!IsPlainName(name)) throw ScriptError("\"" + name + "\" is no library name");
    auto library = Library::Load(m_hostFolder + name + ".so");
    if (!library) throw ScriptError(name + " cannot be loaded from " + m_hostFolder);
    return *m_plugins.emplace(name, std::move(library)).first->second;
}

Library* Script::LoadedPlugin(const std::string& name) const {
    auto it = m_plugins.find(name);
    return it == m_plugins.end() ? nullptr : it->second.get();
}

void Script::UnloadPlugin(const std::string& name) {
    auto it = m_plugins.find(name);
    if (it == m_plugins.end()) throw ScriptError(name + " is not loaded");
    // A window whose procedure was unmapped would crash at its next message, so its windows must
    // be destroyed first.
    if (LibraryServesWindows(it->second->Path())) throw ScriptError(name + " still has windows");
    m_plugins.erase(it);
}

// An empty answer means that nothing is to be printed, as for blank lines and lines starting with
// '#'. Any other line gets exactly one answer, and a failed verb does not end the run.
std::string Script::Answer(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || line[first] == '#') return "";
    // "ok" first, as a reader scanning the lines expects it.
    std::string answer;
    try {
        if (SettingNestsTooDeep(line, kMaxNesting))
            throw ScriptError("the line nests lists deeper than " + std::to_string(kMaxNesting));
        Json parsed;
        try {
            parsed = Json::parse(line);
        } catch (const std::exception& e) {
            throw ScriptError(std::string("the line is not JSON: ") + e.what());
        }
        if (!parsed.is_array() || parsed.empty() || !parsed[0].is_string())
            throw ScriptError("a line is a JSON list [verb, arguments...]");
        const std::string verb = parsed[0].get<std::string>();
        const VerbFunction function = FindVerb(verb);
        if (!function) throw ScriptError("unknown verb \"" + verb + "\"");
        Args args(verb, parsed, *this);
        answer = "{\"ok\":true,\"result\":" + Dump(function(*this, args)) + "}";
    } catch (const std::exception& e) {
        answer = "{\"ok\":false,\"error\":" + Dump(e.what()) + "}";
    } catch (...) {
        answer = "{\"ok\":false,\"error\":\"the verb failed\"}";
    }
    // Runs after failed verbs too. The answer is already made, so an exception from a window
    // procedure is dropped and does not replace it.
    try {
        WindowManager::Instance().PumpMessages();
    } catch (...) {
    }
    return answer;
}

} // namespace z9script

int RunScript(int argc, char** argv) {
    // Answers are the only thing on standard output: whatever the system writes there goes to stderr.
    std::fflush(stdout);
    // Keeps the real standard output under a new descriptor for the answers, then points
    // descriptor 1 at stderr. The flush above comes first, so text already buffered still goes to
    // the old target.
    const int answerFd = ::dup(1);
    if (answerFd < 0 || ::dup2(2, 1) < 0) return 1;
    FILE* answers = ::fdopen(answerFd, "w");
    if (!answers) return 1;
    // A reader that closes the pipe early then causes a failed write instead of killing the
    // process before the Script is torn down.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string file = argc > 0 ? argv[0] : "-";
    std::ifstream input;
    if (file != "-") {
        input.open(file, std::ios::binary);
        if (!input) {
            std::fprintf(stderr, "Z9Main script: cannot read %s\n", file.c_str());
            std::fclose(answers);
            return 2;
        }
    }
    std::istream& in = file == "-" ? std::cin : input;

    int code = 0;
    {
        // The inner block ends the Script, and with it the windows and libraries, before the
        // answer stream is closed.
        z9script::Script script(platform::GetHostProgramFolder());
        if (!script.Start()) {
            std::fprintf(stderr, "Z9Main script: the main window cannot be made\n");
            code = 1;
        } else {
            std::string line;
            while (std::getline(in, line)) {
                // getline leaves the carriage return of a CRLF file in the line.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const std::string answer = script.Answer(line);
                if (answer.empty()) continue;
                std::fputs(answer.c_str(), answers);
                std::fputc('\n', answers);
                // Flushed for each line, so a program that waits for one answer before it sends
                // the next line does not hang.
                std::fflush(answers);
            }
        }
    }
    std::fclose(answers);
    // 0 even when single lines failed, as their answers say so; 1 means that the window or the
    // streams could not be set up, 2 that the file could not be read.
    return code;
}

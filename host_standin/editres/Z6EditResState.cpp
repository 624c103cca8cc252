// The state of the dialog library stand-in, kept apart from Z6EditRes.so so that it outlives each load.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CallLogText.h"
#include "Z6EditResStandin.h"

namespace {

// One mutex guards every member. Two texts are handed out by pointer, each from its own buffer, so
// logging or reading the log leaves an answer in taken alone.
struct State {
    std::mutex mutex;
    std::deque<std::optional<std::string>> script;
    std::string taken; // the answer handed to the library, until it has copied it
    std::vector<std::string> log;
    int loads = 0;
    bool loaded = false;
    std::string text; // what the test-control texts point at
};

State& TheState() {
    static State* state = new State(); // never destroyed: the library may end after the program's statics
    return *state;
}

// The caller must hold the mutex. The text is moved into the shared buffer because a pointer into
// a local or a log line could dangle; the next successful Answer overwrites it.
const char* Answer(std::optional<std::string> text) {
    State& s = TheState();
    if (!text) return nullptr;
    s.text = std::move(*text);
    return s.text.c_str();
}

} // namespace

extern "C" {

void Z6EDITRESSTANDIN_ScriptEditIterate(const char* answer) {
    try {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        // A null is queued as an empty optional, apart from the empty text, and uses up one turn:
        // after null and then "a", the first TakeAnswer gives 0 and the second gives 1 with "a".
        s.script.push_back(answer ? std::optional<std::string>(answer) : std::nullopt);
    } catch (...) {
    }
}

int Z6EDITRESSTANDIN_GetScriptedCount(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.script.size());
}

int Z6EDITRESSTANDIN_GetCallCount(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.log.size());
}

const char* Z6EDITRESSTANDIN_GetCall(int index) {
    try {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        if (index < 0 || static_cast<std::size_t>(index) >= s.log.size()) return nullptr;
        return Answer(s.log[static_cast<std::size_t>(index)]);
    } catch (...) {
        return nullptr;
    }
}

const char* Z6EDITRESSTANDIN_GetCallLog(void) {
    try {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        std::string text;
        for (const std::string& line : s.log)
            text += line + "\n";
        // An empty log gives an empty text, not null; null is left for a failure.
        return Answer(std::move(text));
    } catch (...) {
        return nullptr;
    }
}

void Z6EDITRESSTANDIN_ClearCallLog(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

int Z6EDITRESSTANDIN_GetLoadCount(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.loads;
}

int Z6EDITRESSTANDIN_IsLoaded(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.loaded ? 1 : 0;
}

void Z6EDITRESSTANDIN_Reset(void) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // The buffers taken and text are left as they are, so a pointer handed out earlier still reads
    // the same.
    s.script.clear();
    s.log.clear();
    s.loads = 0;
}

void Z6EDITRESSTANDIN_NoteLoaded(int loaded) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Only a start counts: load, free and load again gives a count of 2 with loaded true.
    if (loaded) ++s.loads;
    s.loaded = loaded != 0;
}

int Z6EDITRESSTANDIN_TakeAnswer(const char** answer) {
    try {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        // Cleared first, so the returns of 0 below leave the caller a null pointer.
        if (answer) *answer = nullptr;
        if (s.script.empty()) return 0;
        std::optional<std::string> next = std::move(s.script.front());
        // Removed before it is looked at, so a scripted "no answer" is consumed too.
        s.script.pop_front();
        if (!next) return 0;
        // The local copy dies on return, so the text moves into the state, where it stays until a
        // later call takes another scripted text.
        s.taken = std::move(*next);
        if (answer) *answer = s.taken.c_str();
        return 1;
    } catch (...) {
        return 0;
    }
}

void Z6EDITRESSTANDIN_LogCall(intptr_t hWnd, int a, int b, int count, const char* answer) {
    try {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        s.log.push_back("Z6RES_EditIterate(" + std::to_string(hWnd) + ", " + std::to_string(a) + ", " +
                        std::to_string(b) + ", " + std::to_string(count) + ") -> " + calllog::Quote(answer));
    } catch (...) {
    }
}

} // extern "C"

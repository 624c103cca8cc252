// The record of the help library stand-in, kept apart from Q7HLP.so so that it outlives each load.
#include <memory>
#include <mutex>

#include "HelpRecord.h"
#include "Q7HLPStandin.h"

namespace {

std::mutex g_textMutex;
std::unique_ptr<std::string> g_text;

const char* Answer(std::optional<std::string> text) {
    std::lock_guard<std::mutex> lock(g_textMutex);
    g_text.reset();
    if (!text) return nullptr;
    g_text = std::make_unique<std::string>(std::move(*text));
    return g_text->c_str();
}

std::mutex g_loadMutex;
int g_loads = 0;
bool g_loaded = false;

} // namespace

extern "C" {

void Q7HLPSTANDIN_Record(intptr_t hWnd, const char* topicClass, const char* topic) {
    try {
        HelpRecord::Instance().Add(hWnd, topicClass, topic);
    } catch (...) {
        // The callers do not look at the answer; a lost record must not stop the help request.
    }
}

void Q7HLPSTANDIN_NoteLoaded(int loaded) {
    std::lock_guard<std::mutex> lock(g_loadMutex);
    if (loaded) ++g_loads;
    g_loaded = loaded != 0;
}

int Q7HLPSTANDIN_GetLoadCount(void) {
    std::lock_guard<std::mutex> lock(g_loadMutex);
    return g_loads;
}

int Q7HLPSTANDIN_IsLoaded(void) {
    std::lock_guard<std::mutex> lock(g_loadMutex);
    return g_loaded ? 1 : 0;
}

void Q7HLPSTANDIN_ResetLoadCount(void) {
    std::lock_guard<std::mutex> lock(g_loadMutex);
    g_loads = 0;
}

int Q7HLPSTANDIN_GetCallCount(void) {
    try {
        return static_cast<int>(HelpRecord::Instance().Count());
    } catch (...) {
        return 0;
    }
}

const char* Q7HLPSTANDIN_GetCall(int index) {
    try {
        if (index < 0) return Answer(std::nullopt);
        return Answer(HelpRecord::Instance().Get(static_cast<std::size_t>(index)));
    } catch (...) {
        return nullptr;
    }
}

const char* Q7HLPSTANDIN_GetCallLog(void) {
    try {
        return Answer(HelpRecord::Instance().Text());
    } catch (...) {
        return nullptr;
    }
}

void Q7HLPSTANDIN_ClearCalls(void) {
    try {
        HelpRecord::Instance().Clear();
    } catch (...) {
    }
}

} // extern "C"

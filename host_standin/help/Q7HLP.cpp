// The help library stand-in: shows nothing, answers 1 and records the call.
#include <memory>
#include <type_traits>

#include "HelpRecord.h"
#include "Q7HLPStandin.h"
#include "host_api/Q7HLP.h"

static_assert(std::is_same_v<decltype(&Q7HLP_Call), Q7HLP_Call_t>, "Q7HLP_Call must keep the host's type");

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

} // namespace

extern "C" {

int Q7HLP_Call(intptr_t hWnd, const char* topicClass, const char* topic) {
    try {
        HelpRecord::Instance().Add(hWnd, topicClass, topic);
    } catch (...) {
        // The callers do not look at the answer; a lost record must not stop the help request.
    }
    return 1;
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

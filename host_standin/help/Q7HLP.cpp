// The help library stand-in: shows nothing, answers 1 and records the call in Q7HLPStandin.so.
#include <type_traits>

#include "Q7HLPStandin.h"
#include "host_api/Q7HLP.h"

namespace {

__attribute__((constructor)) void OnLoad() {
    Q7HLPSTANDIN_NoteLoaded(1);
}

__attribute__((destructor)) void OnUnload() {
    Q7HLPSTANDIN_NoteLoaded(0);
}

} // namespace

#ifndef Q7HLP_WITHOUT_Call
static_assert(std::is_same_v<decltype(&Q7HLP_Call), Q7HLP_Call_t>, "Q7HLP_Call must keep the host's type");

extern "C" int Q7HLP_Call(intptr_t hWnd, const char* topicClass, const char* topic) {
    Q7HLPSTANDIN_Record(hWnd, topicClass, topic);
    return 1;
}
#endif

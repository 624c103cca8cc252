// The dialog library stand-in: the value-series dialog answers the next scripted text. Its state is in
// Z6EditResStandin.so; this library only keeps the text it answered, which goes when it is freed, as the
// host library's own text would.
#include <string>
#include <type_traits>

#include "Z6EditResStandin.h"
#include "host_api/Z6EditRes.h"

#define Z6RES_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::string* g_answer = nullptr; // made at load, freed at unload

__attribute__((constructor)) void OnLoad() {
    g_answer = new std::string();
    Z6EDITRESSTANDIN_NoteLoaded(1);
}

__attribute__((destructor)) void OnUnload() {
    Z6EDITRESSTANDIN_NoteLoaded(0);
    delete g_answer;
    g_answer = nullptr;
}

} // namespace

#ifndef Z6EDITRES_WITHOUT_EditIterate
Z6RES_EXPORT const char* Z6RES_EditIterate(intptr_t hWnd, int reserved1, int reserved2, int count) {
    const char* answer = nullptr;
    try {
        const char* scripted = nullptr;
        if (Z6EDITRESSTANDIN_TakeAnswer(&scripted) && scripted && g_answer) {
            *g_answer = scripted;
            answer = g_answer->c_str();
        }
    } catch (...) {
        answer = nullptr;
    }
    Z6EDITRESSTANDIN_LogCall(hWnd, reserved1, reserved2, count, answer);
    return answer;
}
static_assert(std::is_same_v<decltype(&Z6RES_EditIterate), Z6RES_EditIterate_t>, "keep the host's type");
#endif

// The online exports of the middleware stand-in: thin calls into the simulated runtime, each logged
// with its arguments and result, each failing as a test scripted.
#include "CallRecord.h"
#include "MwError.h"
#include "OnlineRuntime.h"
#include "Q7MWStandin.h"

#include <optional>
#include <string>

using mw::LogText;

namespace {

// Writes a handle, window or id in decimal, as the log lines need: the first connection,
// 0x130000001, appears as 5100273665.
std::string N(std::intptr_t value) {
    return std::to_string(value);
}

// The value texts handed out, valid until the next value read.
const char* HandOut(const std::optional<std::string>& value) {
    // Q7MW_GetIDStringValue and Q7MW_GetStringValue share this buffer, so a text from one is
    // overwritten by the next value the other finds. A missing value gives null and leaves the
    // buffer as it was.
    static std::string text;
    if (!value) return nullptr;
    text = *value;
    return text.c_str();
}

// Whether a test scripted this call of a function that answers a handle or a text to fail.
bool Fails(const char* function) {
    // The scripted code itself is dropped, since such a function can report failure just as 0 or
    // null.
    return mw::TheCalls().TakeFailure(function) != 0;
}

// A report of the runtime kept in text until the next call of the same function.
template <typename Report> const char* Keep(std::string& text, Report report) {
    // The caller passes its own static string, so the pointer returned outlives the call. When
    // building the report throws, the answer is "" and not null.
    try {
        text = report();
    } catch (...) {
        text.clear();
    }
    return text.c_str();
}

// The result of the int exports below when an exception is caught; a caller cannot tell it from a
// refused argument.
constexpr int kInternal = static_cast<int>(mw::MwError::InvalidArgument);

} // namespace

extern "C" {

// The runtime takes just the window and the message, to which value changes are later posted. The
// reserved numbers and the client path go to the log alone. 0 means failure.
Q7MW_API intptr_t Q7MW_Connect(intptr_t hWnd, unsigned int message, int reserved1, int reserved2,
                               const char* clientPath) {
    try {
        const intptr_t result = Fails("Q7MW_Connect") ? 0 : mw::TheRuntime().Connect(hWnd, message);
        mw::TheCalls().Log("Q7MW_Connect\t" + N(hWnd) + "\t" + std::to_string(message) + "\t" +
                           std::to_string(reserved1) + "\t" + std::to_string(reserved2) + "\t" +
                           LogText(clientPath) + "\t" + N(result));
        return result;
    } catch (...) {
        return 0;
    }
}

// Needs an open connection and a path that is not empty, otherwise the runtime answers 0. The
// options, mode and flags are logged and have no other effect.
Q7MW_API intptr_t Q7MW_OpenProject(intptr_t connection, const char* projectPath, const char* option1,
                                   const char* option2, int mode, int flags) {
    try {
        const intptr_t result =
            Fails("Q7MW_OpenProject") ? 0 : mw::TheRuntime().OpenProject(connection, projectPath);
        mw::TheCalls().Log("Q7MW_OpenProject\t" + N(connection) + "\t" + LogText(projectPath) + "\t" +
                           LogText(option1) + "\t" + LogText(option2) + "\t" + std::to_string(mode) + "\t" +
                           std::to_string(flags) + "\t" + N(result));
        return result;
    } catch (...) {
        return 0;
    }
}

// Handles that do not belong together close nothing. There is no result to report this, but the
// call is logged all the same.
Q7MW_API void Q7MW_CloseProject(intptr_t connection, intptr_t project) {
    try {
        mw::TheRuntime().CloseProject(connection, project);
        mw::TheCalls().Log("Q7MW_CloseProject\t" + N(connection) + "\t" + N(project));
    } catch (...) {
    }
}

// The runtime closes the connection's projects along with it, and their subscriptions go too, so
// no Q7MW_CloseProject is needed first.
Q7MW_API void Q7MW_Disconnect(intptr_t connection) {
    try {
        mw::TheRuntime().Disconnect(connection);
        mw::TheCalls().Log("Q7MW_Disconnect\t" + N(connection));
    } catch (...) {
    }
}

// The id is the caller's own choice and comes back in the message posted on a change. Subscribing
// an id again within the project replaces its symbol. The flags are just logged.
Q7MW_API int Q7MW_Subscribe(intptr_t connection, intptr_t project, intptr_t id, const char* symbol,
                            int flags) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_Subscribe");
        if (result == 0) result = mw::TheRuntime().Subscribe(connection, project, id, symbol);
        mw::TheCalls().Log("Q7MW_Subscribe\t" + N(connection) + "\t" + N(project) + "\t" + N(id) + "\t" +
                           LogText(symbol) + "\t" + std::to_string(flags) + "\t" + std::to_string(result));
        return result;
    } catch (...) {
        return kInternal;
    }
}

// An id without a subscription gives NotSubscribed, and handles that do not match give
// InvalidHandle, so a test can tell the two apart.
Q7MW_API int Q7MW_Unsubscribe(intptr_t connection, intptr_t project, intptr_t id) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_Unsubscribe");
        if (result == 0) result = mw::TheRuntime().Unsubscribe(connection, project, id);
        mw::TheCalls().Log("Q7MW_Unsubscribe\t" + N(connection) + "\t" + N(project) + "\t" + N(id) + "\t" +
                           std::to_string(result));
        return result;
    } catch (...) {
        return kInternal;
    }
}

// Finds the value through the symbol subscribed under id. Null stands for a scripted failure,
// unknown handles, an unknown id or a symbol without a value.
Q7MW_API const char* Q7MW_GetIDStringValue(intptr_t connection, intptr_t project, intptr_t id) {
    try {
        const char* text = Fails("Q7MW_GetIDStringValue")
                               ? nullptr
                               : HandOut(mw::TheRuntime().ValueOfId(connection, project, id));
        // The log line reads the shared buffer while it still holds this answer.
        mw::TheCalls().Log("Q7MW_GetIDStringValue\t" + N(connection) + "\t" + N(project) + "\t" + N(id) +
                           "\t" + LogText(text));
        return text;
    } catch (...) {
        return nullptr;
    }
}

// Reads by name, so no subscription is needed, but the project must be open on this connection.
// The text lives in the buffer shared with Q7MW_GetIDStringValue.
Q7MW_API const char* Q7MW_GetStringValue(intptr_t connection, intptr_t project, const char* symbol,
                                         int flags) {
    try {
        const char* text = Fails("Q7MW_GetStringValue")
                               ? nullptr
                               : HandOut(mw::TheRuntime().ValueOf(connection, project, symbol));
        mw::TheCalls().Log("Q7MW_GetStringValue\t" + N(connection) + "\t" + N(project) + "\t" +
                           LogText(symbol) + "\t" + std::to_string(flags) + "\t" + LogText(text));
        return text;
    } catch (...) {
        return nullptr;
    }
}

// The runtime knows one command form, "Toggle:" and a symbol. A scripted failure skips it, so the
// value stays and nothing is posted.
Q7MW_API int Q7MW_Execute(intptr_t connection, intptr_t project, const char* command) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_Execute");
        if (result == 0) result = mw::TheRuntime().Execute(connection, project, command);
        mw::TheCalls().Log("Q7MW_Execute\t" + N(connection) + "\t" + N(project) + "\t" + LogText(command) +
                           "\t" + std::to_string(result));
        return result;
    } catch (...) {
        return kInternal;
    }
}

// No dialog is shown: the runtime applies the value set by Q7MWSTANDIN_ScriptControl, if there is
// one. The window, position and reserved numbers are just logged.
Q7MW_API int Q7MW_Control(intptr_t connection, intptr_t project, intptr_t hWnd, int x, int y,
                          const char* symbol, int reserved1, int reserved2) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_Control");
        if (result == 0) result = mw::TheRuntime().Control(connection, project, symbol);
        mw::TheCalls().Log("Q7MW_Control\t" + N(connection) + "\t" + N(project) + "\t" + N(hWnd) + "\t" +
                           std::to_string(x) + "\t" + std::to_string(y) + "\t" + LogText(symbol) + "\t" +
                           std::to_string(reserved1) + "\t" + std::to_string(reserved2) + "\t" +
                           std::to_string(result));
        return result;
    } catch (...) {
        return kInternal;
    }
}

// Test control of the runtime.

Q7MW_API int Q7MWSTANDIN_SetValue(const char* symbol, const char* value) {
    // The result counts the change messages tried, so 0 can also mean an unchanged value or one
    // without subscribers. A null value removes the symbol.
    try {
        return symbol != nullptr ? mw::TheRuntime().SetValue(symbol, value) : 0;
    } catch (...) {
        return 0;
    }
}

// Has a buffer of its own, so a test may look at a value without spoiling the text a client still
// holds from the value exports.
Q7MW_API const char* Q7MWSTANDIN_GetValue(const char* symbol) {
    static std::string text;
    try {
        if (symbol == nullptr) return nullptr;
        const std::optional<std::string> value = mw::TheRuntime().Value(symbol);
        if (!value) return nullptr;
        text = *value;
        return text.c_str();
    } catch (...) {
        return nullptr;
    }
}

// Null clears the script, and the next Q7MW_Control then succeeds without changing anything. An
// empty text is a value like others.
Q7MW_API void Q7MWSTANDIN_ScriptControl(const char* value) {
    try {
        mw::TheRuntime().ScriptControl(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    } catch (...) {
    }
}

Q7MW_API int Q7MWSTANDIN_GetConnectionCount(void) {
    return static_cast<int>(mw::TheRuntime().ConnectionCount());
}

Q7MW_API int Q7MWSTANDIN_GetOpenProjectCount(void) {
    return static_cast<int>(mw::TheRuntime().ProjectCount());
}

// Counts over all open projects, so a symbol subscribed under two ids counts twice.
Q7MW_API int Q7MWSTANDIN_GetSubscriptionCount(void) {
    return static_cast<int>(mw::TheRuntime().SubscriptionCount());
}

// Each of the three reports below keeps its text in its own static, so reading one leaves the
// others valid.
Q7MW_API const char* Q7MWSTANDIN_GetSubscriptions(void) {
    static std::string text;
    return Keep(text, [] { return mw::TheRuntime().Subscriptions(); });
}

Q7MW_API const char* Q7MWSTANDIN_GetOpenHandles(void) {
    static std::string text;
    return Keep(text, [] { return mw::TheRuntime().OpenHandles(); });
}

Q7MW_API const char* Q7MWSTANDIN_GetPostLog(void) {
    static std::string text;
    return Keep(text, [] { return mw::TheRuntime().PostLog(); });
}

Q7MW_API void Q7MWSTANDIN_ClearPostLog(void) {
    mw::TheRuntime().ClearPostLog();
}

} // extern "C"

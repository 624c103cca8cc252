// The file-transfer exports of the middleware stand-in and its error texts, each call logged.
#include "CallRecord.h"
#include "FileTransfer.h"
#include "OnlineRuntime.h"
#include "Q7MWStandin.h"

#include <string>

using mw::LogText;

extern "C" {

// Opens the transfer unless a scripted failure comes first. A nonzero scripted code skips Open, so
// the transfer keeps its state, and the log line carries that code as the result.
Q7MW_API int Q7MW_FTOpen(const char* deviceAddress, int timeoutMs, const char* access, const char* driver) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_FTOpen");
        if (result == 0) result = mw::TheTransfer().Open(deviceAddress, timeoutMs, access, driver);
        mw::TheCalls().Log("Q7MW_FTOpen\t" + LogText(deviceAddress) + "\t" + std::to_string(timeoutMs) +
                           "\t" + LogText(access) + "\t" + LogText(driver) + "\t" + std::to_string(result));
        return result;
    } catch (...) {
        // An exception must not cross the C interface, so it becomes an ordinary result code.
        return static_cast<int>(mw::MwError::NoConnection);
    }
}

// Works as Q7MW_FTOpen does: a scripted failure leaves the connection and the local file
// untouched, and either outcome is logged.
Q7MW_API int Q7MW_FTReceive(const char* localPath, const char* remoteName) {
    try {
        int result = mw::TheCalls().TakeFailure("Q7MW_FTReceive");
        if (result == 0) result = mw::TheTransfer().Receive(localPath, remoteName);
        mw::TheCalls().Log("Q7MW_FTReceive\t" + LogText(localPath) + "\t" + LogText(remoteName) + "\t" +
                           std::to_string(result));
        return result;
    } catch (...) {
        return static_cast<int>(mw::MwError::TransferFailed);
    }
}

// Without an open transfer Close does nothing, yet the call is still logged.
Q7MW_API void Q7MW_FTClose(void) {
    try {
        mw::TheTransfer().Close();
        mw::TheCalls().Log("Q7MW_FTClose");
    } catch (...) {
    }
}

Q7MW_API const char* Q7MW_GetMessage(int code) {
    // The text is fetched before logging, so the caller gets it even when the log throws. It is a
    // literal and outlives the call.
    const char* message = mw::ErrorMessage(code);
    try {
        mw::TheCalls().Log("Q7MW_GetMessage\t" + std::to_string(code));
    } catch (...) {
    }
    return message;
}

Q7MW_API const char* Q7MWSTANDIN_GetCallLog(void) {
    static std::string log; // the text handed out, valid until the next call
    try {
        log = mw::TheCalls().CallLog();
    } catch (...) {
        // An emptied string still has a valid c_str, so the caller gets "" and not null.
        log.clear();
    }
    return log.c_str();
}

Q7MW_API int Q7MWSTANDIN_CountCalls(const char* function) {
    try {
        return function != nullptr ? mw::TheCalls().CountCalls(function) : 0;
    } catch (...) {
        return 0;
    }
}

Q7MW_API void Q7MWSTANDIN_ClearCallLog(void) {
    mw::TheCalls().ClearCallLog();
}

// Answers 1 when the failure was accepted, 0 for a null name, a refusal or an exception.
Q7MW_API int Q7MWSTANDIN_FailCall(const char* function, int code, int count) {
    try {
        return function != nullptr && mw::TheCalls().FailCall(function, code, count) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

Q7MW_API void Q7MWSTANDIN_ClearFailures(void) {
    mw::TheCalls().ClearFailures();
}

Q7MW_API int Q7MWSTANDIN_IsTransferOpen(void) {
    return mw::TheTransfer().IsOpen() ? 1 : 0;
}

// Closing the transfer says BYE to the peer before the runtime, the log and the scripted failures
// are emptied.
Q7MW_API void Q7MWSTANDIN_Reset(void) {
    try {
        mw::TheTransfer().Close();
        mw::TheRuntime().Reset();
        mw::TheCalls().ClearCallLog();
        mw::TheCalls().ClearFailures();
    } catch (...) {
    }
}

} // extern "C"

// The exports of the middleware stand-in: file transfer and error texts, each call logged.
#include "FileTransfer.h"
#include "Q7MWStandin.h"

#include <string>

namespace {

std::string Text(const char* text) {
    return text != nullptr ? text : "(null)";
}

} // namespace

extern "C" {

Q7MW_API int Q7MW_FTOpen(const char* deviceAddress, int timeoutMs, const char* access, const char* driver) {
    try {
        mw::FileTransfer& transfer = mw::TheTransfer();
        int result = transfer.TakeFailure("Q7MW_FTOpen");
        if (result == 0) result = transfer.Open(deviceAddress, timeoutMs, access, driver);
        transfer.Log("Q7MW_FTOpen\t" + Text(deviceAddress) + "\t" + std::to_string(timeoutMs) + "\t" +
                     Text(access) + "\t" + Text(driver) + "\t" + std::to_string(result));
        return result;
    } catch (...) {
        return static_cast<int>(mw::MwError::NoConnection);
    }
}

Q7MW_API int Q7MW_FTReceive(const char* localPath, const char* remoteName) {
    try {
        mw::FileTransfer& transfer = mw::TheTransfer();
        int result = transfer.TakeFailure("Q7MW_FTReceive");
        if (result == 0) result = transfer.Receive(localPath, remoteName);
        transfer.Log("Q7MW_FTReceive\t" + Text(localPath) + "\t" + Text(remoteName) + "\t" +
                     std::to_string(result));
        return result;
    } catch (...) {
        return static_cast<int>(mw::MwError::TransferFailed);
    }
}

Q7MW_API void Q7MW_FTClose(void) {
    try {
        mw::FileTransfer& transfer = mw::TheTransfer();
        transfer.Close();
        transfer.Log("Q7MW_FTClose");
    } catch (...) {
    }
}

Q7MW_API const char* Q7MW_GetMessage(int code) {
    const char* message = mw::FileTransfer::Message(code);
    try {
        mw::TheTransfer().Log("Q7MW_GetMessage\t" + std::to_string(code));
    } catch (...) {
    }
    return message;
}

Q7MW_API const char* Q7MWSTANDIN_GetCallLog(void) {
    return mw::TheTransfer().CallLog().c_str();
}

Q7MW_API int Q7MWSTANDIN_CountCalls(const char* function) {
    try {
        return function != nullptr ? mw::TheTransfer().CountCalls(function) : 0;
    } catch (...) {
        return 0;
    }
}

Q7MW_API void Q7MWSTANDIN_ClearCallLog(void) {
    mw::TheTransfer().ClearCallLog();
}

Q7MW_API int Q7MWSTANDIN_FailCall(const char* function, int code, int count) {
    try {
        return function != nullptr && mw::TheTransfer().FailCall(function, code, count) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

Q7MW_API void Q7MWSTANDIN_ClearFailures(void) {
    mw::TheTransfer().ClearFailures();
}

Q7MW_API int Q7MWSTANDIN_IsTransferOpen(void) {
    return mw::TheTransfer().IsOpen() ? 1 : 0;
}

Q7MW_API void Q7MWSTANDIN_Reset(void) {
    mw::FileTransfer& transfer = mw::TheTransfer();
    transfer.Close();
    transfer.ClearCallLog();
    transfer.ClearFailures();
}

} // extern "C"

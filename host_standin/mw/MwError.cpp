/*
 * Maps a result code to a fixed English text, with one general text for numbers outside the enum.
 */
#include "MwError.h"

namespace mw {

const char* ErrorMessage(int code) {
    // MwError has int as its fixed underlying type, so casting any int is well defined, even one
    // without an enumerator.
    switch (static_cast<MwError>(code)) {
    case MwError::None:
        return "No error";
    case MwError::NoConnection:
        return "No connection to the device";
    case MwError::FileNotFound:
        return "The file is not present on the device";
    case MwError::NotOpen:
        return "No file transfer is open";
    case MwError::AlreadyOpen:
        return "A file transfer is already open";
    case MwError::LocalWrite:
        return "The local file cannot be written";
    case MwError::TransferFailed:
        return "The transfer with the device failed";
    case MwError::InvalidArgument:
        return "Invalid argument";
    case MwError::InvalidHandle:
        return "The handle is not open";
    case MwError::NotSubscribed:
        return "No subscription with this id";
    case MwError::UnknownCommand:
        return "Unknown runtime command";
    }
    // Standing after the switch, not in a default, this lets compilers warn about an enumerator
    // without a case.
    return "Unknown middleware error";
}

} // namespace mw

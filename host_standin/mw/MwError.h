#pragma once
// The middleware stand-in's result codes and their texts.

namespace mw {

// Error codes of the stand-in (Q7MW_GetMessage gives their texts).
enum class MwError : int {
    None = 0,
    NoConnection = 67,   // the device cannot be reached or did not answer the greeting
    FileNotFound = 78,   // the device has no such file
    NotOpen = 31,        // FTReceive without an open transfer
    AlreadyOpen = 85,    // FTOpen while a transfer is open
    LocalWrite = 29,     // the local file cannot be written
    TransferFailed = 59, // the device broke off or answered something unreadable
    InvalidArgument = 87,
    InvalidHandle = 6,  // a connection or project handle that is not open
    NotSubscribed = 2,  // Q7MW_Unsubscribe of an id without a subscription
    UnknownCommand = 1, // Q7MW_Execute of a command the runtime does not know
};

// The text of a code (Q7MW_GetMessage): never null, a literal.
const char* ErrorMessage(int code);

} // namespace mw

#pragma once
// Internal helpers shared by the platform's file code.
#include "platform/Files.h"

#include <string>

namespace platform {

// Backslashes become '/'.
std::string NativeFilePath(const std::string& path);

// The Windows error for an errno of a call on nativePath.
FileError FileErrorFromErrno(int err, const std::string& nativePath);

} // namespace platform

#pragma once
// Internal helpers shared by the platform's file code.
#include "platform/Files.h"

#include <cstdint>
#include <string>

namespace platform {

// Backslashes become '/'.
std::string NativeFilePath(const std::string& path);

// The Windows error for an errno of a call on nativePath.
FileError FileErrorFromErrno(int err, const std::string& nativePath);

// A counter that every change made through this layer's file functions raises, so that caches of file
// contents know at once that they must look at the disk again.
void NoteFileChanged();
std::uint64_t FileChangeGeneration();

} // namespace platform

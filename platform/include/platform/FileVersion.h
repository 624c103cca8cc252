#pragma once
// The file version that the build embeds in every deliverable ("Q7FILEVERSION=a.b.c.d;"), read back from
// the file itself as Windows reads a version resource.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileVersion {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;
};

// nullopt when the file cannot be read or carries no version record.
std::optional<FileVersion> GetFileVersion(const std::string& path);

} // namespace platform

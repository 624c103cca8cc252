/*
 * Reads four keys of one ini file through a shared helper that supplies the default and limits the
 * length.
 */
#include "VersionInfo.h"

#include "Utf16.h"

#include <platform/Module.h>
#include <platform/ProfileString.h>

namespace about {

namespace {

constexpr std::size_t kBufferChars = 256;

std::u16string ReadValue(const char* key, const char* fallback, const std::string& file) {
    const std::string value = platform::GetPrivateProfileString("Version", key, fallback, file, 1 << 16);
    // Converted before the cut, so that the limit counts UTF-16 units instead of bytes: 300 digits
    // leave 255.
    return CutUtf16(ToUtf16(value), kBufferChars - 1);
}

} // namespace

VersionInfo ReadVersionInfo() {
    const std::string file = platform::GetHostProgramFolder() + "VxVer.ini";
    VersionInfo info;
    info.major = ReadValue("Major", "xx", file);
    info.minor1 = ReadValue("Minor1", "x", file);
    info.minor2 = ReadValue("Minor2", "xx", file);
    info.date = ReadValue("Date", "xx", file);
    return info;
}

} // namespace about

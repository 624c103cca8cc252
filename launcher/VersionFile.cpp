/*
 * Each value makes a round trip: its UTF-16 default goes into the profile lookup as UTF-8, and the
 * answer comes back as UTF-16 and is cut to 255 units.
 */
#include "VersionFile.h"

#include <platform/ProfileString.h>
#include <platform/Utf16.h>

namespace launcher {

namespace {

constexpr std::size_t kBufferChars = 256;

std::u16string ReadValue(const char* key, const std::u16string& fallback, const std::string& file) {
    const std::string value =
        platform::GetPrivateProfileString("Version", key, platform::ToUtf8(fallback), file, 1 << 16);
    return platform::CutUtf16(platform::ToUtf16(value), kBufferChars - 1);
}

} // namespace

VersionInfo ReadVersionFile(const std::string& folder) {
    const std::string file = folder + "VxVer.ini";
    VersionInfo info;
    // The field still holds its default here, so it serves as the fallback.
    info.major = ReadValue("Major", info.major, file);
    info.minor1 = ReadValue("Minor1", info.minor1, file);
    info.minor2 = ReadValue("Minor2", info.minor2, file);
    info.date = ReadValue("Date", info.date, file);
    return info;
}

} // namespace launcher

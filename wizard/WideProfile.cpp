/*
 * Serves UTF-16 callers from the platform's UTF-8 profile calls, converting arguments on the way
 * in and the value on the way out.
 */
#include "WideProfile.h"

#include "Utf16.h"

#include <platform/ProfileString.h>

namespace wizard {

namespace {
// Large enough that the byte-counted read never cuts before the wide-character cut does.
constexpr std::size_t kByteBuffer = 1 << 16;
} // namespace

std::u16string GetProfileStringW(const std::u16string& section, const std::u16string& key,
                                 const std::u16string& defaultValue, const std::u16string& file,
                                 std::size_t bufferChars) {
    const std::string value = platform::GetPrivateProfileString(
        ToUtf8(section), ToUtf8(key), ToUtf8(defaultValue), ToUtf8(file), kByteBuffer);
    // One unit is kept back for a terminator: 10 gives at most 9 units, and a default is cut
    // alike. Zero is tested first because 0 - 1 would wrap to the largest size and cut nothing.
    return CutUtf16(ToUtf16(value), bufferChars == 0 ? 0 : bufferChars - 1);
}

bool WriteProfileStringW(const std::u16string& section, const std::u16string& key,
                         const std::u16string& value, const std::u16string& file) {
    return platform::WritePrivateProfileString(ToUtf8(section), ToUtf8(key), ToUtf8(value), ToUtf8(file));
}

bool DeleteProfileSectionW(const std::u16string& section, const std::u16string& file) {
    return platform::DeletePrivateProfileSection(ToUtf8(section), ToUtf8(file));
}

} // namespace wizard

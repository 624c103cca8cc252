#pragma once
// The profile-string calls in their wide-character form: UTF-16 in and out, a read cut to the caller's
// buffer of wide characters as the Windows call cuts it.
#include <cstddef>
#include <string>

namespace wizard {

// At most bufferChars - 1 units of the value; defaultValue when the file, section or key is missing.
std::u16string GetProfileStringW(const std::u16string& section, const std::u16string& key,
                                 const std::u16string& defaultValue, const std::u16string& file,
                                 std::size_t bufferChars);
// False when the file cannot be written (its folder is never created).
bool WriteProfileStringW(const std::u16string& section, const std::u16string& key,
                         const std::u16string& value, const std::u16string& file);
// False when the file cannot be written.
bool DeleteProfileSectionW(const std::u16string& section, const std::u16string& file);

} // namespace wizard

#pragma once
// UTF-8 and UTF-16 conversions for the parts that work in UTF-16 inside and meet the host in UTF-8.
#include <string>
#include <string_view>

namespace platform {

// Malformed UTF-8 turns into U+FFFD per bad sequence; nothing is dropped silently.
std::u16string ToUtf16(std::string_view utf8);
// A lone surrogate turns into U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// The first maxUnits units of text, one less when that would split a surrogate pair: a buffer of
// maxUnits + 1 wide characters read by a Windows profile-string call keeps that much.
std::u16string CutUtf16(std::u16string text, std::size_t maxUnits);

} // namespace platform

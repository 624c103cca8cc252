/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, with a Unicode code point
 * as the step between. Both directions use the same table for 0x80 to 0x9F, one by index and the
 * other by search, which is what makes the round trip exact.
 */
#include "HostCodePage.h"

#include <cstdint>

namespace {

// Windows-1252 bytes 0x80 to 0x9F.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are the most needed, as the table's largest code point is U+2122. Byte 0x80 becomes
// U+20AC and is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// U+0081 is in the table and comes back as 0x81, but U+0085 is not, since byte 0x85 stands for
// U+2026, so it gives '?'.
char ToHostByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at pos; false (pos unchanged) when the bytes there are not a valid one.
bool DecodeUtf8(const std::string& text, std::size_t& pos, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    int length = 0;
    // The smallest code point that needs this length; anything below it is an overlong form, such
    // as C0 80 for zero, and is refused at the end.
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // Checked before the following bytes are read, so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (pos + length > text.size()) return false;
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    pos += length;
    return true;
}

} // namespace

std::string HostTextToUtf8(const std::string& hostText) {
    std::string out;
    out.reserve(hostText.size());
    for (const char ch : hostText) {
        const auto b = static_cast<std::uint8_t>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

std::string Utf8ToHostText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = 0;
        if (DecodeUtf8(utf8, pos, c)) {
            out += ToHostByte(c);
        } else {
            out += '?';
            ++pos;
        }
    }
    return out;
}

/*
 * Turns any bytes into text that fits on one log line. Quote wraps what Escape returns, and its
 * bare null for a null pointer stays distinct from the quoted text "null".
 */
#include "CallLogText.h"

#include <cstdio>

namespace calllog {

std::string Escape(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The unsigned copy matters: where char is signed, a byte from 0x80 up would compare
            // as below 0x20. Byte 0x01 becomes \x01.
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::string Quote(const char* text) {
    if (!text) return "null";
    std::string quoted(1, '"');
    quoted += Escape(text);
    quoted += '"';
    return quoted;
}

} // namespace calllog

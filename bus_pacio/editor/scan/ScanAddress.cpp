/*
 * Cuts the address out of the project property and accepts it only in strict four-part form, so
 * that a host name or a short form never counts as an address.
 */
#include "ScanAddress.h"

bool IsDottedIPv4(std::string_view text) {
    int parts = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t dot = text.find('.', at);
        const std::string_view part =
            text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        // Three digits at most keep value below 1000, so it cannot overflow; a lone "0" passes,
        // "01" does not.
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || ++parts > 4) return false;
        // The last part has no dot after it: "127.1" ends here with parts at 2 and is refused.
        if (dot == std::string_view::npos) return parts == 4;
        at = dot + 1;
    }
}

std::optional<std::string> ScanAddressFromProperty(const char* property) {
    if (property == nullptr) return std::nullopt;
    const std::string_view text(property);
    const std::string_view address = text.substr(0, text.find(':'));
    if (!IsDottedIPv4(address)) return std::nullopt;
    return std::string(address);
}

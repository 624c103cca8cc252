/*
 * Classifies and formats symbol and value texts by plain ASCII ranges, so the result does not
 * depend on the locale.
 */
#include "OnlineText.h"

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string UpperValue(std::string_view value) {
    std::string upper(value);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool IsOnlineSymbol(std::string_view symbol) {
    return !symbol.empty() && UpperValue(symbol) != "???";
}

int OnlineValueColourIndex(std::string_view upperValue) {
    // TRUE is tested first, so "TRUE OR FALSE" gives 22; lower case matches nothing, so callers
    // pass the result of UpperValue.
    if (upperValue.find("TRUE") != std::string_view::npos) return 22;
    if (upperValue.find("FALSE") != std::string_view::npos) return 23;
    return 0;
}

bool IsPlainIdentifier(std::string_view symbol) {
    if (symbol.empty() || !(IsLetter(symbol[0]) || symbol[0] == '_')) return false;
    for (const char c : symbol)
        if (!(IsLetter(c) || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

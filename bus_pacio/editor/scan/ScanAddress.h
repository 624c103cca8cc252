#pragma once
// The controller's address for a scan, from the project's address property: the text before its first
// ":" (the whole text without one), which must be a dotted IPv4 address.
#include <optional>
#include <string>
#include <string_view>

// Four decimal numbers 0 to 255 joined by ".", without signs, blanks or leading zeros (which other
// readers take as octal).
bool IsDottedIPv4(std::string_view text);

// The address to connect to, none when the property is missing, empty or not a dotted IPv4 address.
std::optional<std::string> ScanAddressFromProperty(const char* property);

#pragma once
// The one-line text form of a node that the host stores: level, tab, id, then tab-separated KEY=value
// fields.
#include <map>
#include <string>
#include <string_view>

// Values of a descriptor by upper-case key.
using BusValueMap = std::map<std::string, std::string>;

// Splits a descriptor; each output may be null. Keys are trimmed and upper-cased, values trimmed; a later
// field with the same key wins; fields without "=" are skipped. Returns 1 when the text is not empty.
int ParseNodeDescriptor(const char* descriptor, int* level, int* id, BusValueMap* values);
int ParseNodeDescriptor(std::string_view descriptor, int* level, int* id, BusValueMap* values);

// A decimal number as the descriptor reader takes it: leading white space, optional sign, digits up to
// the first other character; 0 when there are none. Out-of-range numbers wrap to int like a 32-bit read.
int BusParseInt(const char* text);

// A value as it may be written into a descriptor: tab, CR and LF become blanks, so that no value can
// inject fields or lines.
std::string BusDescriptorSafe(const std::string& value);

// White space (blank, tab, CR, LF, VT, FF) removed at both ends.
std::string BusTrim(const std::string& text);

#pragma once
// Checks on the JSON texts that plug-ins keep in a node's "Setting" property.
#include <string>

// Writing and copying a JSON value recurse once per nesting level. A stored text nested deeper than any
// setting needs is refused before it is parsed, so that no stored text can exhaust the host's stack.
inline constexpr int kMaxSettingNesting = 64;

// True when arrays and objects in text (outside strings) nest deeper than maxDepth.
bool SettingNestsTooDeep(const std::string& text, int maxDepth = kMaxSettingNesting);

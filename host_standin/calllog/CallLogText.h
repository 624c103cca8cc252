#pragma once
// How the stand-ins write texts into their call logs, so that every log reads the same way.
#include <string>

namespace calllog {

// The text with '"', '\' and control bytes escaped (\", \\, \r, \n, \t, \xNN); other bytes as they are.
std::string Escape(const std::string& text);

// The escaped text in double quotes; a null text is written as null.
std::string Quote(const char* text);

} // namespace calllog

#pragma once
// The keywords of the editor window: the host drives an open editor only through them.
#include <cstdint>

#include "platform/ui/Types.h"

// Runs the keyword argv[0] (compared without regard to case) on the editor window's dialog with the
// arguments argv[1] to argv[argc - 1]. 0 for a window without a dialog, a missing keyword or argv, an
// unknown keyword, and a keyword that lacks a text argument it needs. A text result is the address of a
// text that the dialog owns, valid until the next command to that window changes it.
std::intptr_t ExecuteEditorCommand(platform::HWND hwnd, int argc, const char* const* argv);

// A decimal number as the keywords read one: leading white space, an optional sign, the digits up to the
// first other character; 0 for null or a text without digits. Values past 32 bits wrap as a 32-bit
// integer would.
int ParseNumberArgument(const char* text);
// A missing text is false; a non-zero number is true; otherwise "TRUE" and "ON" (any case) are true and
// everything else false.
bool ParseBoolArgument(const char* text);

// The number of keywords and the name of one in the order of comparison (null outside), for tests.
int GetEditorKeywordCount();
const char* GetEditorKeyword(int index);

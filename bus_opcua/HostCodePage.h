#pragma once
// The host hands this plug-in single-byte texts in its Windows code page (Windows-1252 here), while the
// server configuration document keeps its strings as UTF-8. Both directions are total and never throw,
// so every text typed into the host reaches the document as valid UTF-8 and the document's text always
// serialises.
#include <string>

// Every byte maps to one character: 0x80 to 0x9F through the code page's table (the five bytes it leaves
// undefined to U+0081, U+008D, U+008F, U+0090, U+009D, as Windows converts them), every other byte to the
// code point of the same number. Utf8ToHostText(HostTextToUtf8(x)) == x for every x.
std::string HostTextToUtf8(const std::string& hostText);

// The reverse mapping; a character the code page lacks, and every byte that is not part of valid UTF-8,
// becomes '?'.
std::string Utf8ToHostText(const std::string& utf8);

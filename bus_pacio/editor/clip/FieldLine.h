#pragma once
// The fields of one line of a variable import file: separated by ";"; a field that begins with a double
// quote runs to the next double quote that is not doubled (two stand for one, ";" is plain text there)
// and drops whatever follows it up to the next ";"; a quoted field without its closing quote runs to the
// end of the line. A ";" at the end of the line opens no further field.
#include <string>
#include <vector>

// Replaces fields by the fields of line; an empty line gives none.
void SplitFieldLine(const std::string& line, std::vector<std::string>& fields);

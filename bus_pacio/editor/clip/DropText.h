#pragma once
// Reading what the host's variable lists drop on the variable grid: one variable a line, written as its
// index in the project database, ":" and its name, and the element symbols of an array variable.
#include <cstdint>
#include <string>
#include <vector>

struct DroppedVariable {
    std::int64_t index = 0; // the database's variable; 0 when the line names none
    std::string name;
};

// The part before the first ":" is the index (decimal; anything else, or a number past 32 bits, gives 0),
// the rest the name; a line without ":" is all name.
DroppedVariable ParseDroppedVariable(const std::string& line);

// The sizes of an array of count elements: the sizes of the comma-separated list when each is above 0
// and their product is count, else the single size count. None for count 0 or below (no array).
std::vector<std::int64_t> ArrayDimensionSizes(std::int64_t count, const std::string& sizeList);

// The index text of element e: its component for every size, the last size's first, separated by ",".
// Sizes must be above 0 (as ArrayDimensionSizes gives them).
std::string ArrayIndexText(std::int64_t element, const std::vector<std::int64_t>& sizes);

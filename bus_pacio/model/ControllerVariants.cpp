/*
 * Looks a variant name up in a fixed table and returns a pointer into it; the table lives until
 * the program ends, so the caller must not delete the result.
 */
#include "ControllerVariants.h"

#include <array>
#include <utility>

#include "BusProperty.h"

namespace {

struct Variant {
    std::string variant;
    std::string base;
};

// Eight variant names onto five base controllers.
const std::array<Variant, 8>& Variants() {
    static const std::array<Variant, 8> list = {{
        {"VX1010-RT", "VX1010"},
        {"VX1010-LX", "VX1010"},
        {"VX1020-RT", "VX1020"},
        {"VX2020-RT", "VX2020"},
        {"VX2020-LX", "VX2020"},
        {"VX2030-RT", "VX2030"},
        {"VX3010-RT", "VX3010"},
        {"VX3010-LX", "VX3010"},
    }};
    return list;
}

} // namespace

const std::string* FindControllerBaseName(const std::string& name, bool ignoreCase) {
    // Both sides pass through BusUpper when case is ignored. "VX1010-RT" gives "VX1010", while
    // "VX1010" itself has no row and gives null.
    const std::string key = ignoreCase ? BusUpper(name) : name;
    for (const Variant& row : Variants())
        if ((ignoreCase ? BusUpper(row.variant) : row.variant) == key) return &row.base;
    return nullptr;
}

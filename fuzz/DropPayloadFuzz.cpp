// What the host's variable lists drop on the grid: a line of index, ":" and name, and an array variable's
// element count and size list. Beyond "no crash": the sizes used are above 0 and multiply to the count
// (or are the count alone); every element's index text has one component per size, each below its size,
// and names that element again; a cleaned symbol holds no control character and is never blank.
#include <cstdint>
#include <cstring>
#include <string>

#include "DropText.h"
#include "FuzzCheck.h"
#include "GridColumns.h"

namespace {

// The element an index text names, components last size first; -1 when it does not fit the sizes.
std::int64_t ElementOf(const std::string& text, const std::vector<std::int64_t>& sizes) {
    std::vector<std::int64_t> components;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        components.push_back(std::stoll(text.substr(start, end - start)));
        start = end + 1;
    }
    if (components.size() != sizes.size()) return -1;
    // The text's first component is the last size's: the most significant.
    std::int64_t element = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const std::int64_t size = sizes[sizes.size() - 1 - i];
        if (components[i] < 0 || components[i] >= size) return -1;
        element = element * size + components[i];
    }
    return element;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || size > 4096) return 0;
    std::int32_t count = 0;
    std::memcpy(&count, data, 4);
    const std::string rest(reinterpret_cast<const char*>(data) + 4, size - 4);
    const std::size_t zero = rest.find('\0');
    const std::string sizeList = rest.substr(0, zero);
    const std::string line = zero == std::string::npos ? std::string() : rest.substr(zero + 1);

    const DroppedVariable dropped = ParseDroppedVariable(line);
    const std::size_t colon = line.find(':');
    FUZZ_CHECK(dropped.name == (colon == std::string::npos ? line : line.substr(colon + 1)), {"line", line});
    const std::string symbol = CleanOutsideSymbol(dropped.name);
    FUZZ_CHECK(symbol.find_first_not_of(' ') != std::string::npos, {"name", dropped.name});
    for (const char c : symbol)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, {"name", dropped.name},
                   {"symbol", symbol});

    const std::vector<std::int64_t> sizes = ArrayDimensionSizes(count, sizeList);
    FUZZ_CHECK(sizes.empty() == (count <= 0), {"sizes", sizeList});
    if (sizes.empty()) return 0;
    std::int64_t product = 1;
    for (const std::int64_t s : sizes) {
        FUZZ_CHECK(s > 0, {"sizes", sizeList});
        product *= s;
    }
    FUZZ_CHECK(product == count, {"sizes", sizeList});
    for (const std::int64_t element :
         {std::int64_t{0}, std::int64_t{count} - 1, std::int64_t{count} / 2, std::int64_t{count} / 3}) {
        const std::string text = ArrayIndexText(element, sizes);
        FUZZ_CHECK(ElementOf(text, sizes) == element, {"sizes", sizeList}, {"index", text});
    }
    return 0;
}

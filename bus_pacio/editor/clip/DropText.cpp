/*
 * Turns dropped text into a database index and a name, and an array's element number into its
 * index text. ArrayDimensionSizes checks the size list against the element count first, and
 * ArrayIndexText then splits each element number by those sizes. The functions share no state, and
 * unusable input gives a fallback value instead of an error.
 */
#include "DropText.h"

#include <cstdlib>
#include <limits>

namespace {

// A decimal number of at most 32 bits, sign allowed, nothing else around it; fallback otherwise.
std::int64_t ParseDecimal(const std::string& text, std::int64_t fallback) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return fallback;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow however long the text is. 2147483648
        // falls back with either sign.
        if (value > std::numeric_limits<std::int32_t>::max()) return fallback;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i != text.size()) return fallback;
    return negative ? -value : value;
}

} // namespace

DroppedVariable ParseDroppedVariable(const std::string& line) {
    DroppedVariable dropped;
    // Only the first colon separates: "7:a:b" gives index 7 and the name "a:b".
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
        dropped.name = line;
        return dropped;
    }
    dropped.index = ParseDecimal(line.substr(0, colon), 0);
    dropped.name = line.substr(colon + 1);
    return dropped;
}

std::vector<std::int64_t> ArrayDimensionSizes(std::int64_t count, const std::string& sizeList) {
    if (count <= 0) return {};
    if (count > std::numeric_limits<std::int32_t>::max()) return {count}; // the database's counts are 32-bit
    std::vector<std::int64_t> sizes;
    std::int64_t product = 1;
    bool usable = !sizeList.empty();
    // start may equal the length, so that a comma at the end yields an empty last part, which
    // counts as size 0 and spoils the list.
    for (std::size_t start = 0; usable && start <= sizeList.size();) {
        std::size_t end = sizeList.find(',', start);
        if (end == std::string::npos) end = sizeList.size();
        const std::int64_t size = ParseDecimal(sizeList.substr(start, end - start), 0);
        // Both factors are at most 32 bits wide: the product of two fits, and it stops once past count.
        if (size <= 0 || product > count) {
            usable = false;
            break;
        }
        product *= size;
        sizes.push_back(size);
        start = end + 1;
    }
    // For count 6, "2,3" is kept, while "2,4" gives the single size 6.
    if (!usable || product != count) return {count};
    return sizes;
}

std::string ArrayIndexText(std::int64_t element, const std::vector<std::int64_t>& sizes) {
    std::vector<std::int64_t> components;
    components.reserve(sizes.size());
    for (const std::int64_t size : sizes) {
        if (size <= 0) break;
        // The first size runs fastest but is written last: with sizes 2 and 3, element 5 gives 1,
        // then 2, and the text "2,1".
        components.push_back(element % size);
        element /= size;
    }
    std::string text;
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (!text.empty()) text.push_back(',');
        text += std::to_string(*it);
    }
    return text;
}

// The texts that come from outside: import lines, dropped variable lines, array element names, symbols.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "DropText.h"
#include "FieldLine.h"

namespace {

using Fields = std::vector<std::string>;

// The cases fix the edges: a closing semicolon adds no empty field, a quote has meaning only at
// the start of a field, a doubled one inside quotes stands for one, text after the closing quote
// is dropped, and an unclosed quote runs to the end of the line.
TEST(SplitFieldLineTest, SplitsAtSemicolonsOutsideQuotes) {
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {"a;;b", {"a", "", "b"}},
        {";", {""}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"q\"dropped;n", {"q", "n"}},
        {"\"open;to the end", {"open;to the end"}},
        {"\"\";b", {"", "b"}},
        {"a\"b;c", {"a\"b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts filled to show that the call replaces the old contents and does not append to
        // them.
        Fields fields{"left over"};
        SplitFieldLine(c.line, fields);
        EXPECT_EQ(fields, c.fields);
    }
}

// The first colon divides, so "7:a:b" keeps "a:b" as its name. An index that is no number or too
// large counts as 0, and the name is still taken.
TEST(DropTextTest, ALineIsAnIndexAndAName) {
    const struct {
        const char* line;
        std::int64_t index;
        const char* name;
    } cases[] = {
        {"12:Motor", 12, "Motor"}, {"Motor", 0, "Motor"},     {":Motor", 0, "Motor"}, {"7:a:b", 7, "a:b"},
        {"x7:Motor", 0, "Motor"},  {"99999999999:M", 0, "M"}, {"-3:M", -3, "M"},      {"", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const DroppedVariable dropped = ParseDroppedVariable(c.line);
        EXPECT_EQ(dropped.index, c.index);
        EXPECT_EQ(dropped.name, c.name);
    }
}

// The list is used when its sizes are positive and multiply to the count: 2 * 3 = 6 gives {2, 3}.
// Otherwise the array counts as one dimension of all its elements. In the overflow case 65536 *
// 65536 is already 2^32, more than 32 bits hold.
TEST(DropTextTest, ArrayElementsFollowTheSizesOnlyWhenTheyMakeTheCount) {
    const std::int64_t big = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* what;
        std::int64_t count;
        std::string sizes;
        std::vector<std::int64_t> used;
    } cases[] = {
        {"no array", 0, "2,3", {}},
        {"negative count", -4, "", {}},
        {"no list", 3, "", {3}},
        {"one size", 3, "3", {3}},
        {"two sizes", 6, "2,3", {2, 3}},
        {"product too small", 6, "2,2", {6}},
        {"product too large", 6, "4,4", {6}},
        {"a zero size", 6, "0,6", {6}},
        {"a negative size", 6, "-2,-3", {6}},
        {"not a number", 6, "2,x", {6}},
        {"an empty size", 6, "2,,3", {6}},
        {"sizes whose product overflows 32 bits", 6, "65536,65536,65536,6", {6}},
        {"the largest count", big, std::to_string(big), {big}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ArrayDimensionSizes(c.count, c.sizes), c.used);
    }
}

// The first size runs fastest and is written last. Element 23 of {2, 3, 4}: 23 % 2 = 1 leaves 11,
// 11 % 3 = 2 leaves 3, so the text is "3,2,1".
TEST(DropTextTest, TheIndexTextNamesTheLastSizesComponentFirst) {
    std::vector<std::string> names;
    for (int e = 0; e < 6; ++e)
        names.push_back(ArrayIndexText(e, {2, 3}));
    EXPECT_EQ(names, (std::vector<std::string>{"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}));
    EXPECT_EQ(ArrayIndexText(2, {3}), "2");
    EXPECT_EQ(ArrayIndexText(23, {2, 3, 4}), "3,2,1");
}

} // namespace

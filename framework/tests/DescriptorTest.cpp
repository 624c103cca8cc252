/*
 * Checks the descriptor reader on its own, then through TestTree, which loads whole tree texts and
 * writes them back. Trees are compared as one string: Ids shows shape and numbering, SerializeNode
 * shows values. A node's id is the number in its line, while its index is counted depth first from
 * 1, so the two differ when the ids of a text do not run in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "NodeDescriptor.h"
#include "TestTree.h"

namespace {

struct DescriptorCase {
    const char* text;
    int level;
    int id;
    BusValueMap values;
};

TEST(ParseNodeDescriptor, SplitsLevelIdAndTrimmedUpperCaseFields) {
    // Only the first "=" splits a field, so "A=x=y" gives A the value "x=y", and a field may even
    // have an empty key. The id of the last case wraps modulo 2^32 to 1215752191.
    const DescriptorCase cases[] = {
        {"3", 3, -1, {}},
        {"4\t12", 4, 12, {}},
        {"", 0, -1, {}},
        {"abc", 0, -1, {}},
        {"  2\t-7\t", 2, -7, {}},
        {"1\t2\t  name  =  abc  ", 1, 2, {{"NAME", "abc"}}},
        {"1\t2\tnoequals\t\tKey=1\tkey=2", 1, 2, {{"KEY", "2"}}},
        {"1\t2\tA=x=y\t=empty", 1, 2, {{"A", "x=y"}, {"", "empty"}}},
        {"4\t99999999999\tX=", 4, static_cast<int>(99999999999LL & 0xffffffff), {{"X", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int level = -5, id = -5;
        // STALE must be gone afterwards: the parser clears the map before it fills it.
        BusValueMap values{{"STALE", "1"}};
        ParseNodeDescriptor(c.text, &level, &id, &values);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(values, c.values);
    }
}

TEST(ParseNodeDescriptor, ReadsNumbersToTheirEndWhateverTheirLength) {
    // Long runs of white space before a number, and more digits than an int holds (wrapping like a
    // 32-bit read), are read to their end.
    const std::string blanks(70, ' ');
    // 71 digits with the value 4; a reader that stopped after 70 characters would get 0.
    const std::string digits = std::string(70, '0') + "4";
    const struct {
        std::string text;
        int level;
        int id;
    } cases[] = {
        {blanks + "3", 3, -1},
        {blanks + "4\t" + blanks + "12", 4, 12},
        {blanks + "2\t" + blanks + "-5\tA=1", 2, -5},
        {digits + "\t-" + digits + "\tA=1", 4, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int level = -5, id = -5;
        ParseNodeDescriptor(c.text, &level, &id, nullptr);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(id, c.id);
        // Takes the whole line and still gives the level, as reading stops at the first tab.
        EXPECT_EQ(BusParseInt(c.text.c_str()), c.level);
    }
}

TEST(ParseNodeDescriptor, AcceptsNullOutputsAndNullText) {
    EXPECT_EQ(ParseNodeDescriptor("1\t2\tA=1", nullptr, nullptr, nullptr), 1);
    int level = 9;
    EXPECT_EQ(ParseNodeDescriptor(nullptr, &level, nullptr, nullptr), 0);
    EXPECT_EQ(level, 0);
}

class TreeTextTest : public ::testing::Test {
  protected:
    void SetUp() override { g_switches = TestSwitches{}; }
    // Writes the children of a node as (level:id#index) with their own children nested inside; the
    // node itself is left out.
    static std::string Ids(const CQ7BusNode& node) {
        std::string out;
        for (const auto& child : node.Children()) {
            out += "(" + std::to_string(child->m_nLevel) + ":" + std::to_string(child->m_nId) + "#" +
                   std::to_string(child->m_nIndex) + Ids(*child) + ")";
        }
        return out;
    }
};

TEST_F(TreeTextTest, LineEndsAndBlankLinesLoadTheSameTree) {
    const char* texts[] = {
        "1\t1\r\n2\t2\r\n3\t3\r\n4\t4\r\n2\t5",
        "1\t1\n2\t2\n3\t3\n4\t4\n2\t5",
        "1\t1\r\n\r\n\n  2\t2\r3\t3\n\n4\t4\r\n2\t5\r\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TestTree tree;
        tree.LoadTreeText(text);
        EXPECT_EQ(Ids(tree), "(1:1#1(2:2#2(3:3#3(4:4#4)))(2:5#5))");
        EXPECT_EQ(tree.m_nIndex, 0);
    }
}

TEST_F(TreeTextTest, OrphansAreDroppedUntilALowerLevelIsPlaced) {
    TestTree tree;
    // Ids 1 to 3 come before any level-1 node and are dropped. Levels 9 and 0 are skipped without
    // touching the current nodes, so id 9 still goes below id 5, and id 10 then finds its level-3
    // parent, which id 8 did not have.
    tree.LoadTreeText("2\t1\n3\t2\n4\t3\n1\t4\n2\t5\n9\t6\n0\t7\n4\t8\n3\t9\n4\t10");
    // The level-4 line after the master has no slave above it; the slave after it does.
    EXPECT_EQ(Ids(tree), "(1:4#1(2:5#2(3:9#3(4:10#4))))");
}

TEST_F(TreeTextTest, NewBusStartsWithoutMasterOrSlave) {
    TestTree tree;
    // Placing id 4 clears the current nodes of levels 2 and 3, so id 5 has no parent and is
    // dropped instead of landing below id 3.
    tree.LoadTreeText("1\t1\n2\t2\n3\t3\n1\t4\n4\t5");
    EXPECT_EQ(Ids(tree), "(1:1#1(2:2#2(3:3#3)))(1:4#4)");
}

TEST_F(TreeTextTest, SerializeWritesDepthFirstWithoutTrailingBreak) {
    TestTree empty;
    EXPECT_EQ(empty.SerializeNode(), "");
    TestTree tree;
    tree.LoadTreeText("1\t7\t#F=123\n2\t8");
    EXPECT_EQ(tree.SerializeNode(), "1\t7\t#F=-1\r\n2\t8\t#F=-1");
}

TEST_F(TreeTextTest, RoundTripKeepsValuesAndMapsDisplayTexts) {
    TestTree tree;
    // Keys match in any case but are written back as the node spells them, and the display text
    // #true# is stored as its value 1.
    tree.LoadTreeText("1\t1\n2\t2\n3\t3\n4\t4\tname= x1 \tMODE=#true#\tNote=kept");
    EXPECT_EQ(tree.SerializeNode(),
              "1\t1\t#F=-1\r\n2\t2\t#F=-1\r\n3\t3\t#F=-1\r\n4\t4\tNAME=x1\tMode=1\tNote=kept\t#F=-1");
}

TEST_F(TreeTextTest, ValuesWithTabsOrLineBreaksCannotInjectFields) {
    TestTree tree;
    tree.LoadTreeText("1\t1\n2\t2\n3\t3\n4\t4");
    auto* var = static_cast<TestVar*>(tree.FindNodeById(4));
    ASSERT_NE(var, nullptr);
    // Each tab, CR and LF becomes one blank when written, so the line break leaves two blanks and
    // 99 never starts a node of its own.
    var->m_strName = "a\tMode=1\r\n1\t99";
    const std::string text = tree.SerializeNode();
    EXPECT_NE(text.find("NAME=a Mode=1  1 99\tMode=\t"), std::string::npos) << text;
    TestTree reread;
    reread.LoadTreeText(text);
    EXPECT_EQ(reread.FindNodeById(99), nullptr);
    EXPECT_EQ(reread.SerializeNode(), text);
}

} // namespace

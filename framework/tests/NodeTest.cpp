/*
 * Exercises nodes, properties and trees directly through their classes, without the plug-in's
 * export. Most tests build nodes from descriptors or tree texts with TestTree, change them, and
 * compare the line that SerializeNode writes, which shows key order and values at once. How a
 * level 4 node answers is steered through the global g_switches, which must be set before the call
 * it is meant to affect. The last test stands outside the fixture because SharedVar reads no
 * switches.
 */
#include <gtest/gtest.h>

#include "BusModuleState.h"
#include "TestTree.h"

namespace {

class NodeTest : public ::testing::Test {
  protected:
    // Switches set by one test would otherwise carry over into the next. This also drops a
    // checkOf4 whose lambda refers to a local of a test that has ended.
    void SetUp() override { g_switches = TestSwitches{}; }
};

TEST_F(NodeTest, PlainNodeHasOnlyTheHiddenCapabilityProperty) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        TestTree tree;
        auto node = tree.CreateNodeFromDescriptor(level, 5, {});
        ASSERT_EQ(node->GetPropertyCount(), 1);
        const CQ7BusProperty* flags = node->GetProperty(0);
        EXPECT_EQ(flags->m_strKey, "#F");
        EXPECT_EQ(flags->m_bVisible, 0);
        EXPECT_EQ(flags->CurrentValue(), "-1");
    }
}

TEST_F(NodeTest, CapabilityMaskClearsTheBitsOfMissingCapabilities) {
    struct Case {
        int capability2, capability6;
        // -1 has all bits set. A missing capability2 clears 8 and a missing capability6 clears 4,
        // so both missing give -1 - 8 - 4 = -13.
        const char* mask;
    } cases[] = {{1, 1, "-1"}, {0, 1, "-9"}, {1, 0, "-5"}, {0, 0, "-13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        g_switches.capability2 = c.capability2;
        g_switches.capability6 = c.capability6;
        TestTree tree;
        // The descriptor brings -1 in every case, so the expected masks show that the node's own
        // capabilities win over the value read in.
        auto node = tree.CreateNodeFromDescriptor(4, 1, {{"#F", "-1"}});
        EXPECT_EQ(node->SerializeNode(), std::string("4\t1\tNAME=\tMode=\tNote=\t#F=") + c.mask);
    }
}

TEST_F(NodeTest, CapabilityPropertyIsAddedOnceAndRefreshed) {
    TestTree tree;
    auto node = tree.CreateNodeFromDescriptor(4, 1, {});
    g_switches.capability2 = 0;
    node->AddCapabilityFlags();
    // TestVar's three properties plus the #F added at creation make 4; a second #F would make 5.
    EXPECT_EQ(node->GetPropertyCount(), 4);
    EXPECT_EQ(node->FindProperty("#f")->CurrentValue(), "-9");
}

TEST_F(NodeTest, MessageLinesCarryThePrefixOfTheTree) {
    TestTree tree;
    auto node = tree.CreateNodeFromDescriptor(1, 3, {});
    std::string line;
    node->FormatMessageLine(line, "hello");
    // A message without a line end gets one, while a text that already ends in a newline is kept
    // as it is.
    EXPECT_EQ(line, "[[Test Bus]: (3): hello\r\n");
    node->FormatMessageLine(line, "ends\n");
    EXPECT_EQ(line, "[[Test Bus]: (3): ends\n");
    // With id 0 the driver name and the number drop out and only the opening bracket stays.
    node->m_nId = 0;
    node->FormatMessageLine(line, "zero");
    EXPECT_EQ(line, "[zero\r\n");
    CQ7BusNode loose;
    loose.FormatMessageLine(line, "");
    // The line still held the previous text, so an empty message must clear it and gain neither
    // prefix nor line end.
    EXPECT_EQ(line, "");

    std::string messages = "first";
    node->AddMessage(messages, "second");
    // The line break after "first" is put in by AddMessage, since the earlier text had none. The
    // node's id is still 0, hence the short prefix.
    EXPECT_EQ(messages, "first\r\n[second\r\n");
}

TEST_F(NodeTest, DefaultCheckAndsTheChildrenAndJoinsTheirMessages) {
    TestTree empty;
    std::string messages = "kept";
    EXPECT_EQ(empty.Check(messages), 1);
    EXPECT_EQ(messages, "kept");

    int call = 0;
    // Each call assigns its text instead of appending. That m1 and m2 survive shows that a child's
    // messages are collected apart and joined afterwards.
    g_switches.checkOf4 = [&call](std::string& text) {
        ++call;
        text = "m" + std::to_string(call);
        return call == 1 ? 0 : (call == 2 ? 1 : 3);
    };
    TestTree tree;
    tree.LoadTreeText("1\t1\n2\t2\n3\t3\n4\t4\n4\t5\n4\t6");
    messages.clear();
    // The first child answers 0, yet m2 and m3 are expected too: a failure settles the result but
    // does not stop the remaining checks.
    EXPECT_EQ(tree.Check(messages), 0);
    EXPECT_EQ(messages, "m1\r\nm2\r\nm3");
}

TEST_F(NodeTest, RenumberIdsGoesDepthFirstFromZero) {
    TestTree tree;
    tree.LoadTreeText("1\t50\n2\t40\n3\t30\n2\t20");
    tree.RenumberIds(nullptr, nullptr);
    EXPECT_EQ(tree.m_nId, 0);
    // The second level 2 node comes after the level 3 node in the text and gets 4; numbering level
    // by level would have given it 3.
    EXPECT_EQ(tree.SerializeNode(), "1\t1\t#F=-1\r\n2\t2\t#F=-1\r\n3\t3\t#F=-1\r\n2\t4\t#F=-1");
    EXPECT_EQ(tree.FindNodeById(3)->m_nLevel, 3);
    EXPECT_EQ(tree.FindNodeById(0), nullptr); // the tree itself is never found
}

TEST_F(NodeTest, DeletingANodeSurvivesAChildThatUnlinksItself) {
    struct Unlinking : CQ7BusNode {
        ~Unlinking() override {
            // The destructor is already running, so the pointer handed back by DetachChild is
            // released; letting it go out of scope would delete the node a second time.
            if (m_pParent) m_pParent->DetachChild(this).release();
        }
    };
    static int deleted = 0;
    struct Counted : Unlinking {
        ~Counted() override { ++deleted; }
    };
    // The counter is static because a local class cannot use an automatic variable of its
    // function, so a repeated run in the same process has to start it again at 0.
    deleted = 0;
    {
        auto parent = std::make_unique<CQ7BusNode>();
        parent->AddChild(std::make_unique<Counted>());
        parent->AddChild(std::make_unique<Counted>());
    }
    EXPECT_EQ(deleted, 2);
}

TEST_F(NodeTest, ChoicesMapValuesAndTextsWithoutRegardToCase) {
    CQ7BusNode node;
    auto property = std::make_unique<CQ7BusProperty>();
    property->AddListItem("0", "#FALSE#");
    property->AddListItem("1", "#TRUE#");
    node.AddProperty(std::move(property));
    EXPECT_EQ(node.GetProperty(0)->m_strChoices, "#FALSE#|#TRUE#");
    EXPECT_EQ(node.PropertyTextToValue(0, "#false#"), "0");
    EXPECT_EQ(node.PropertyValueToText(0, "1"), "#TRUE#");
    // A value that is not among the choices comes back unchanged, and so does one asked for with
    // an index outside the properties.
    EXPECT_EQ(node.PropertyValueToText(0, "2"), "2");
    EXPECT_EQ(node.PropertyValueToText(5, "1"), "1");
    EXPECT_EQ(node.PropertyTextToValue(-1, "#TRUE#"), "#TRUE#");
}

TEST_F(NodeTest, SharedChoiceMapsChangeOnlyTheCopyThatIsWritten) {
    BusTextMap prototype;
    prototype["0"] = "#FALSE#";
    CQ7BusProperty first, second;
    first.m_mapValueToText = prototype;
    second.m_mapValueToText = prototype;
    // second is written both through AddListItem and through the index operator; neither way may
    // reach prototype or first, which began with equal contents.
    second.AddListItem("1", "#TRUE#");
    second.m_mapValueToText["0"] = "off";
    EXPECT_EQ(prototype.size(), 1u);
    EXPECT_EQ(prototype.find("0")->second, "#FALSE#");
    EXPECT_EQ(first.m_mapValueToText.find("0")->second, "#FALSE#");
    EXPECT_EQ(first.m_mapValueToText.count("1"), 0u);
    EXPECT_EQ(second.m_mapValueToText.find("0")->second, "off");
    EXPECT_EQ(second.m_mapValueToText.find("1")->second, "#TRUE#");
}

TEST_F(NodeTest, ResetAndCopyTouchOnlyBoundProperties) {
    TestTree tree;
    auto first = tree.CreateNodeFromDescriptor(4, 1, {{"NAME", "a"}, {"NOTE", "own"}, {"MODE", "1"}});
    first->ResetPropertiesToDefaults();
    // Note has no bound variable, so it keeps "own" instead of going back to its default "none".
    EXPECT_EQ(first->SerializeNode(), "4\t1\tNAME=???\tMode=0\tNote=own\t#F=-1");

    auto source = tree.CreateNodeFromDescriptor(4, 2, {{"NAME", "src"}, {"NOTE", "theirs"}});
    EXPECT_EQ(first->CopyValuesFrom(source.get()), 4);
    // The source was given no Mode, and its empty value replaces the "0" left by the reset. Note
    // stays as it was because it is unbound.
    EXPECT_EQ(first->SerializeNode(), "4\t1\tNAME=src\tMode=\tNote=own\t#F=-1");
}

TEST_F(NodeTest, LanguageStartsAtZero) {
    CQ7BusNode node;
    EXPECT_EQ(node.m_nLanguage, 0);
}

} // namespace

TEST(SharedProperty, WhatANodeIsAskedForIsItsOwn) {
    SharedVar first, second;
    first.SetPropertyValue(0, "Motor");
    second.SetPropertyValue(1, "kept");
    CQ7BusProperty* own = first.GetProperty(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_pBoundValue, &first.m_strName);
    EXPECT_EQ(own->m_strValue, "Motor");
    // Both nodes were built from the same static shapes, so a write through this pointer must show
    // in first and leave second with the label "Symbol".
    own->m_strLabel = "Changed";
    own->m_bVisible = 0;
    EXPECT_EQ(first.GetPropertyFields(0)->m_strLabel, "Changed");
    EXPECT_EQ(second.GetPropertyFields(0)->m_strLabel, "Symbol");
    EXPECT_EQ(second.GetPropertyFields(0)->m_bVisible, 1);
    EXPECT_EQ(second.FindProperty("NOTE")->m_strValue, "kept");
    EXPECT_EQ(first.GetProperty(0), own); // asked again: the same property
    EXPECT_EQ(first.SerializeNode(), ""); // level 0 writes no line
    first.m_nLevel = 4;
    // No #F follows here, because the node was constructed directly and not through
    // CreateNodeFromDescriptor.
    EXPECT_EQ(first.SerializeNode(), "4\t0\tName=Motor\tNote=");
}

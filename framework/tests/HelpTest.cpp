#include <gtest/gtest.h>

#include "BusTree.h"
#include "host_standin/help/Q7HLPStandin.h"

namespace {

struct HelpTree : CQ7BusTree {
    int help = 1;
    std::string GetDriverName() override { return "PAC I O"; }
    int HasHelp() override { return help; }
};

TEST(ShowHelp, CallsTheHostHelpWithTheDriverNameAsTopic) {
    Q7HLPSTANDIN_ClearCalls();
    HelpTree tree;
    EXPECT_EQ(tree.ShowHelp(), 1);
    ASSERT_EQ(Q7HLPSTANDIN_GetCallCount(), 1);
    // Blanks in the driver name reach the help topic as dots.
    EXPECT_STREQ(Q7HLPSTANDIN_GetCall(0), "0\tBusDriver\tPAC.I.O");
}

TEST(ShowHelp, WithoutHelpNothingIsCalled) {
    Q7HLPSTANDIN_ClearCalls();
    HelpTree tree;
    tree.help = 0;
    EXPECT_EQ(tree.ShowHelp(), 0);
    EXPECT_EQ(Q7HLPSTANDIN_GetCallCount(), 0);
}

} // namespace

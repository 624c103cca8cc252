// The editor's help: one call of the topic with the library loaded only for it, or one message box when
// the library or its function is missing; directly and through HELP to an open editor.
#include <gtest/gtest.h>

#include <filesystem>

#include "EditorFixture.h"
#include "EditorHelp.h"
#include "Q7HLPStandin.h"
#include "platform/MessageBox.h"
#include "testsupport/HostFolder.h"

namespace {

class EditorHelpTest : public ::testing::Test {
  protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        Q7HLPSTANDIN_ClearCalls();
        Q7HLPSTANDIN_ResetLoadCount();
        platform::ResetMessageBoxes();
    }
};

TEST_F(EditorHelpTest, HelpCallsTheTopicOnceWithTheLibraryLoadedOnlyForTheCall) {
    EXPECT_TRUE(ShowEditorHelp(0x10030));
    ASSERT_EQ(Q7HLPSTANDIN_GetCallCount(), 1);
    EXPECT_STREQ(Q7HLPSTANDIN_GetCall(0), "65584\tIOWIZARD\tBusPacIo");
    EXPECT_EQ(Q7HLPSTANDIN_GetLoadCount(), 1);
    EXPECT_EQ(Q7HLPSTANDIN_IsLoaded(), 0);
    EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
}

TEST_F(EditorHelpTest, AMissingLibraryOrFunctionShowsNoHelpAvailableOnce) {
    // The first pass leaves the host folder without a help library, so Load fails. The second
    // supplies a library that loads but lacks Q7HLP_Call, so Load succeeds and the null pointer
    // leads to the same box.
    for (const bool variant : {false, true}) {
        SCOPED_TRACE(variant ? "no Q7HLP_Call" : "no library");
        platform::ResetMessageBoxes();
        testsupport::HostFolder host;
        if (variant) host.CopyIntoBin(Q7HLP_WITHOUT_CALL, "Q7HLP.so");
        EXPECT_FALSE(ShowEditorHelp(0x10030));
        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "No help available");
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, platform::MB_OK);
        EXPECT_EQ(Q7HLPSTANDIN_IsLoaded(), 0);
    }
    // Calls and loads are not reset between the passes, so these are totals over both.
    EXPECT_EQ(Q7HLPSTANDIN_GetCallCount(), 0);
    EXPECT_EQ(Q7HLPSTANDIN_GetLoadCount(), 1) << "only the variant loaded";
}

TEST_F(EditorHelpTest, HelpShowsTheEditorTopicOwnedByTheEditorDialog) {
    EditorHost host;
    // This host gets the help library linked into its own folder before the editor asks for help;
    // the last test leaves the link out to get the message box.
    std::filesystem::create_symlink(testsupport::StagedBin("Q7HLP.so"), host.Bin() / "Q7HLP.so");
    const platform::HWND editor = host.OpenProject();
    // The keyword is in lower case here and in upper case in the next test; both reach the help.
    EXPECT_EQ(host.Cmd(editor, {"help"}), 0);
    ASSERT_EQ(Q7HLPSTANDIN_GetCallCount(), 1);
    EXPECT_EQ(std::string(Q7HLPSTANDIN_GetCall(0)),
              std::to_string(host.Dialog(editor)) + "\tIOWIZARD\tBusPacIo");
    EXPECT_EQ(Q7HLPSTANDIN_GetLoadCount(), 1);
    EXPECT_EQ(Q7HLPSTANDIN_IsLoaded(), 0);
    EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
}

TEST_F(EditorHelpTest, WithoutTheHelpLibraryEachHelpSaysSoOnce) {
    EditorHost host;
    const platform::HWND editor = host.OpenProject();
    EXPECT_EQ(host.Cmd(editor, {"HELP"}), 0);
    EXPECT_EQ(host.Cmd(editor, {"HELP"}), 0);
    const auto boxes = platform::GetMessageBoxRecords();
    // Two requests give two boxes, because a failed load is not remembered and the second request
    // tries again.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "No help available");
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.type, platform::MB_OK);
        EXPECT_EQ(box.owner, host.Frame()) << "a box belongs to the top-level window of its owner";
    }
    EXPECT_EQ(Q7HLPSTANDIN_GetLoadCount(), 0);
    EXPECT_EQ(Q7HLPSTANDIN_GetCallCount(), 0);
}

} // namespace

/*
 * Checks where a MessageBox call gets its answer: from the queued answers first, then from the
 * responder, and with neither from the default button given in the type. Each call also leaves a
 * record of owner, text, caption, type and result, which the tests read back. Queue, responder,
 * owner resolver and records outlive a single call, so the fixture resets them around each test.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class MessageBoxTest : public ::testing::Test {
  protected:
    // Reset on both sides: before, so that state left by other code in the program does not count,
    // and after, so that a responder holding references to a test's locals does not outlive them.
    void SetUp() override { ResetMessageBoxes(); }
    void TearDown() override { ResetMessageBoxes(); }
};

} // namespace

// The MB_DEFBUTTON value picks a position in the button set: with MB_YESNOCANCEL, button 3 of Yes,
// No, Cancel gives IDCANCEL. Icon flags share the same integer and must not affect the choice.
TEST_F(MessageBoxTest, WithoutResponderTheDefaultButtonAnswers) {
    struct Case {
        int type;
        int expected;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // beyond the set: the first button
        {MB_OK | MB_DEFBUTTON4, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBox(0, "text", "caption", c.type), c.expected);
    }
    // Exact because SetUp emptied the records and each call adds one.
    EXPECT_EQ(GetMessageBoxRecords().size(), std::size(cases));
}

TEST_F(MessageBoxTest, EveryBoxIsRecordedWithItsAnswer) {
    MessageBox(0x1234, "Vextral Workbench files are missing!\n", "Vextral Workbench: Start Error",
               MB_OK | MB_ICONERROR);
    MessageBox(0, "x is read olny. Do you want delete it?", "Warning", MB_YESNOCANCEL | MB_ICONQUESTION);
    const std::vector<MessageBoxRecord> records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].owner, 0x1234);
    EXPECT_EQ(records[0].text, "Vextral Workbench files are missing!\n");
    EXPECT_EQ(records[0].caption, "Vextral Workbench: Start Error");
    EXPECT_EQ(records[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(records[0].result, IDOK);
    // The type is recorded with all its flags, so the icon has to be masked out of the button set.
    EXPECT_EQ(records[1].type & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(records[1].result, IDYES);
    ClearMessageBoxRecords();
    EXPECT_TRUE(GetMessageBoxRecords().empty());
}

// A host that runs for days keeps only the latest boxes.
TEST_F(MessageBoxTest, RecordsKeepTheLatestBoxes) {
    // The texts count from 0, so five boxes too many push out "0" to "4": the oldest one kept is
    // "5" and the newest is the maximum plus 4.
    for (std::size_t i = 0; i < kMaxMessageBoxRecords + 5; ++i)
        MessageBox(0, std::to_string(i), "", MB_OK);
    const std::vector<MessageBoxRecord> records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), kMaxMessageBoxRecords);
    EXPECT_EQ(records.front().text, "5");
    EXPECT_EQ(records.back().text, std::to_string(kMaxMessageBoxRecords + 4));
}

TEST_F(MessageBoxTest, ScriptedAnswersComeBeforeTheResponder) {
    std::vector<std::string> asked;
    SetMessageBoxResponder([&](const MessageBoxRecord& box) {
        asked.push_back(box.text);
        // The responder gets the record before there is an answer, so the result is still 0, which
        // is no button's value.
        EXPECT_EQ(box.result, 0);
        return IDNO;
    });
    // Queued answers are used up in order, one per box. The third call finds the queue empty and
    // is the first to reach the responder, so asked holds "three" alone.
    QueueMessageBoxAnswers({IDCANCEL, IDRETRY});
    EXPECT_EQ(MessageBox(0, "one", "", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(0, "two", "", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(MessageBox(0, "three", "", MB_YESNO), IDNO);
    EXPECT_EQ(asked, std::vector<std::string>{"three"});
    const std::vector<MessageBoxRecord> records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].result, IDCANCEL);
    EXPECT_EQ(records[2].result, IDNO);
    // Removing the responder brings the default button back, here the second one, No.
    SetMessageBoxResponder(nullptr);
    EXPECT_EQ(MessageBox(0, "four", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST_F(MessageBoxTest, OwnerResolverFillsInTheOwner) {
    // The resolver sees the owner the caller passed, and the record stores what it returns: 0
    // becomes 77, while 5 stays 5.
    SetMessageBoxOwnerResolver([](std::intptr_t owner) { return owner == 0 ? std::intptr_t{77} : owner; });
    MessageBox(0, "a", "", MB_OK);
    MessageBox(5, "b", "", MB_OK);
    const std::vector<MessageBoxRecord> records = GetMessageBoxRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].owner, 77);
    EXPECT_EQ(records[1].owner, 5);
}

// These are the Win32 numbers, so code that holds them as plain integers keeps its meaning.
TEST(MessageBoxValues, AreTheWindowsOnes) {
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    EXPECT_EQ(MB_YESNOCANCEL, 3);
    EXPECT_EQ(MB_ICONQUESTION, 0x20);
    EXPECT_EQ(MB_ICONERROR, 0x10);
    EXPECT_EQ(MB_DEFBUTTON2, 0x100);
}

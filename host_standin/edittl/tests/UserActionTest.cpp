// What a user does to a control, the notifications its parent gets, and the answers a test scripts.
#include "EditTLTestSupport.h"

using namespace edittl_test;
using z6edittl_standin::Inspect;

// Plays the user against a control and checks both sides of each action: the state the control
// ends in and the WM_COMMAND codes its parent receives. SetUp builds a grid of four columns, with
// column 1 read-only, and three lines S0 to S2. The Z6EDITTLSTANDIN_ calls act on it, the parent
// records what arrives before they return, and commands then read the state back. Later tests
// script answers, destroy the control, take its picture and fill the log to its limit.
class UserActionTest : public EditTLTest {
  protected:
    void SetUp() override {
        // Must come first: it resets the windows and creates the parent that Make puts the grid
        // into.
        EditTLTest::SetUp();
        grid = Make(kTreeList);
        for (const char* title : {"Symbol", "Channel", "Value Format", "Data Type"}) {
            // The current column count serves as the index, 0 to 3 in turn, so each column is
            // appended.
            Cmd(grid, {"InsertCol", N(Cmd(grid, {"GetNbCol"})), title, "0", "0"});
        }
        Cmd(grid, {"SetPropReadOnly", "1", "1"});
        for (int i = 0; i < 3; ++i)
            line[i] = Add(grid, "S" + N(i));
    }
    // The notification expected from the grid: 10002 is the id Make gives by default, and the last
    // field is the grid's own window.
    Notification Note(unsigned code) const { return {10002, code, grid}; }

    platform::HWND grid = 0;
    intptr_t line[3] = {};
};

TEST_F(UserActionTest, DoubleClickSelectsTheLineMakesTheColumnCurrentAndNotifiesCodeOne) {
    Cmd(grid, {"SelectTreeItem", N(line[0]), "1"});
    EXPECT_TRUE(parent.notifications.empty()); // changes made by commands notify nothing
    ASSERT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid, line[2], 3), 1);
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{Note(1)}));
    EXPECT_EQ(Cmd(grid, {"GetSelectedItem"}), line[2]);
    // The starting line is no longer selected, yet the step still finds the next selected line
    // after it.
    EXPECT_EQ(Cmd(grid, {"GetNextSel", N(line[0])}), line[2]);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), line[2]);
    EXPECT_EQ(Cmd(grid, {"GetCurrentCol"}), 3);
    // An unknown line or column is no click.
    EXPECT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid, 999999, 0), 0);
    // The columns are 0 to 3, so 4 is the first one refused.
    EXPECT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid, line[0], 4), 0);
    EXPECT_EQ(parent.notifications.size(), 1u);
}

TEST_F(UserActionTest, EditingACellStoresTheTextAndSendsTheCodeUnlessReadOnly) {
    const intptr_t both[] = {line[0], line[1]};
    ASSERT_EQ(Z6EDITTLSTANDIN_Select(grid, 2, both), 1);
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{Note(3)}));
    // Starts the record afresh, so that the counts below cover the edits alone.
    parent.notifications.clear();

    // Typing into a selected line keeps the selection (the analog pages walk it).
    ASSERT_EQ(Z6EDITTLSTANDIN_EditCell(grid, line[1], 2, "2's Complement", 12), 1);
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{Note(12)}));
    EXPECT_EQ(Text(grid, {"GetItemText", N(line[1]), "2"}), "2's Complement");
    // An edit makes its column the current one, just as a double click does.
    EXPECT_EQ(Cmd(grid, {"GetCurrentCol"}), 2);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), line[0]);
    EXPECT_EQ(Cmd(grid, {"GetNextSel", N(line[0])}), line[1]);
    // Typing into another line selects that line alone.
    ASSERT_EQ(Z6EDITTLSTANDIN_EditCell(grid, line[2], 0, "SYM", 6), 1);
    EXPECT_EQ(Cmd(grid, {"GetFirstSel"}), line[2]);
    EXPECT_EQ(parent.notifications.back(), Note(6));

    // A read-only column, then a read-only control, refuse the edit without a notification.
    EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(grid, line[0], 1, "DI9", 12), 0);
    Cmd(grid, {"SetReadOnly", "1"});
    EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(grid, line[0], 0, "X", 12), 0);
    // One entry each from the edits with codes 12 and 6; the two refusals added none.
    EXPECT_EQ(parent.notifications.size(), 2u);
    EXPECT_EQ(Text(grid, {"GetItemText", N(line[0]), "0"}), "S0");
}

TEST_F(UserActionTest, PropertyValueEditsRespectTheRowsReadOnlyFlag) {
    const platform::HWND props = Make(kPropertyList, 200, 10003);
    Cmd(props, {"SetPropName", "0", "Slot"});
    Cmd(props, {"SetPropReadOnly", "0", "1"});
    Cmd(props, {"SetPropName", "1", "Note"});
    // SetProp commands name a row by index, but EditCell wants its item, so the items are fetched
    // by walking the rows.
    const intptr_t slot = Cmd(props, {"GetFirstItem"});
    const intptr_t note = Cmd(props, {"GetNextSiblingItem", N(slot)});
    EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(props, slot, 0, "9", 12), 0);
    ASSERT_EQ(Z6EDITTLSTANDIN_EditCell(props, note, 0, "new note", 12), 1);
    EXPECT_EQ(Text(props, {"GetPropValue", "1"}), "new note");
    // A single entry, with the property list's own id 10003: the refused edit of the Slot row sent
    // nothing.
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{{10003, 12, props}}));
}

TEST_F(UserActionTest, FocusByTheUserOrByFocusTreeSendsCodeEight) {
    const platform::HWND props = Make(kPropertyList, 200, 10003);
    ASSERT_EQ(Z6EDITTLSTANDIN_Focus(grid), 1);
    EXPECT_EQ(platform::WindowManager::Instance().GetFocus(), grid);
    // Unlike the selection commands, this command does notify the parent, because the control
    // taking the focus is what sends code 8.
    EXPECT_EQ(Cmd(props, {"FocusTree"}), 1);
    EXPECT_EQ(platform::WindowManager::Instance().GetFocus(), props);
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{Note(8), {10003, 8, props}}));
}

TEST_F(UserActionTest, ScrollingNotifiesOnlyWhenTheLinesOnScreenChange) {
    const platform::HWND small = Make(kTreeList, 16 * 3, 10001); // a header and two lines
    // Without a titled column there would be no header, and three lines would fit into the 48
    // pixels.
    Cmd(small, {"InsertCol", "0", "Symbol", "0", "0"});
    const intptr_t a = Add(small, "a");
    const intptr_t b = Add(small, "b");
    const intptr_t c = Add(small, "c");
    ASSERT_EQ(Z6EDITTLSTANDIN_Scroll(small, 5), 1); // clamped to the last screenful
    // With three lines and room for two, the last possible top is 3 - 2 = 1, so position 5 becomes
    // 1 and b is first.
    EXPECT_EQ(Cmd(small, {"GetFirstVisibleItem"}), b);
    EXPECT_EQ(Cmd(small, {"GetNextVisibleItem", N(b)}), c);
    EXPECT_EQ(Cmd(small, {"GetNextVisibleItem", N(c)}), 0);
    EXPECT_EQ(Cmd(small, {"GetNextVisibleItem", N(a)}), 0); // a line off screen has no next on screen
    // The top is already at position 1, so this call changes nothing on screen and the single code
    // 21 below comes from the first scroll.
    Z6EDITTLSTANDIN_Scroll(small, 1);
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{{10001, 21, small}}));
    ASSERT_EQ(Z6EDITTLSTANDIN_Notify(small, 14), 1);
    EXPECT_EQ(parent.notifications.back(), (Notification{10001, 14, small}));
}

TEST_F(UserActionTest, SelPosIsTheFocusedCellOrTheScriptedPointPackedAsSignedHalves) {
    // No cell has the focus yet, and the answer is then 0.
    EXPECT_EQ(Cmd(grid, {"GetSelPos"}), 0);
    Z6EDITTLSTANDIN_DoubleClick(grid, line[1], 2);
    // Header and one line above; columns 0 and 1 of the default width to the left.
    const intptr_t pos = Cmd(grid, {"GetSelPos"});
    // The low half is x: two columns of 100 give 200. The high half is y: 16 for the header and 16
    // for the line above give 32. Packed, that is 32 * 65536 + 200 = 2097352.
    EXPECT_EQ(static_cast<int16_t>(pos & 0xFFFF), 200);
    EXPECT_EQ(static_cast<int16_t>((pos >> 16) & 0xFFFF), 32);
    ASSERT_EQ(Z6EDITTLSTANDIN_SetSelPos(grid, -5, -7), 1);
    const intptr_t scripted = Cmd(grid, {"GetSelPos"});
    // The cast to int16_t brings the sign back: -5 travels as 0xFFFB and would otherwise read as
    // 65531.
    EXPECT_EQ(static_cast<int16_t>(scripted & 0xFFFF), -5);
    EXPECT_EQ(static_cast<int16_t>((scripted >> 16) & 0xFFFF), -7);
    Z6EDITTLSTANDIN_ClearSelPos(grid);
    // The script only covered the focused cell's position; clearing it brings the same point back.
    EXPECT_EQ(Cmd(grid, {"GetSelPos"}), pos);
}

TEST_F(UserActionTest, TargetMarkIsWrittenThroughTheAddressOnlyWhileALineIsMarked) {
    // -1 is neither an item here nor 0, so it shows whether the command wrote to the address at
    // all.
    intptr_t target = -1;
    const std::string address = N(reinterpret_cast<intptr_t>(&target));
    EXPECT_EQ(Cmd(grid, {"GetTargetMark", address}), 0);
    EXPECT_EQ(target, -1);
    Z6EDITTLSTANDIN_SetTargetMark(grid, line[2]);
    EXPECT_EQ(Cmd(grid, {"GetTargetMark", address}), 1);
    EXPECT_EQ(target, line[2]);
    // A line is still marked at this point, so the null address alone causes the refusal.
    EXPECT_EQ(Cmd(grid, {"GetTargetMark", "0"}), 0);
    EXPECT_EQ(LastFault(), "null address");
    Cmd(grid, {"Empty"}); // the marked line is gone
    // Set back to -1 because the earlier success left the item in it, which would hide whether the
    // last call writes.
    target = -1;
    EXPECT_EQ(Cmd(grid, {"GetTargetMark", address}), 0);
    EXPECT_EQ(target, -1);
}

TEST_F(UserActionTest, FindReplaceAnswersTheScriptAndLogsItsArguments) {
    EXPECT_EQ(Cmd(grid, {"FindReplace", "DI", "DO", "1", "576", "0"}), 0);
    Z6EDITTLSTANDIN_SetFindReplaceAnswer(grid, 1);
    EXPECT_EQ(Cmd(grid, {"FindReplace", "DI", "DO", "1", "576", "0"}), 1);
    EXPECT_EQ(z6edittl_standin::GetCommandTexts(grid).back(),
              (std::vector<std::string>{"FindReplace", "DI", "DO", "1", "576", "0"}));
    // The script still says 1, but "x" is not a number; the arguments are checked before the
    // scripted answer is given.
    EXPECT_EQ(Cmd(grid, {"FindReplace", "DI", "DO", "x", "0", "0"}), 0);
}

TEST_F(UserActionTest, AutoDeclareMessageSwitchesDeclarationAndIsLogged) {
    Cmd(grid, {"AutoDeclareSymbol", "1"});
    EXPECT_EQ(Inspect(grid, "AutoDeclare"), "1");
    // SendMessage returns after the control has handled the message, so the state can be read at
    // once. The log shows the number in decimal: 0x489 is 1161.
    platform::SendMessage(grid, 0x489, 0, 0);
    EXPECT_EQ(Inspect(grid, "AutoDeclare"), "0");
    EXPECT_EQ(z6edittl_standin::GetCommandTexts(grid).back(),
              (std::vector<std::string>{"#message", "1161", "0", "0"}));
}

TEST_F(UserActionTest, ModeCommandsAreKeptAndADestroyedControlAnswersNothing) {
    Cmd(grid, {"SetStyle", "18272"});
    Cmd(grid, {"SetStyle", "8192"});
    Cmd(grid, {"RemoveStyle", "96"});
    // SetStyle adds bits to those already there, and RemoveStyle clears just the ones named: 18272
    // | 8192 is 26464, and without 96 that leaves 26368.
    EXPECT_EQ(Inspect(grid, "Style"), N((18272 | 8192) & ~96));
    Cmd(grid, {"SetProjectPath", "/p/My Project"});
    Cmd(grid, {"SetDebug", "1"});
    Cmd(grid, {"SetTreeIcon", "77", "16"});
    EXPECT_EQ(Inspect(grid, "ProjectPath"), "/p/My Project");
    EXPECT_EQ(Inspect(grid, "Debug"), "1");
    EXPECT_EQ(Inspect(grid, "TreeIcon"), "77");
    EXPECT_EQ(Inspect(grid, "NoSuchField"), "(none)");

    // From here the window value is stale: commands and user actions alike must answer 0 and not
    // reach the old state.
    ASSERT_TRUE(platform::WindowManager::Instance().DestroyWindow(grid));
    EXPECT_EQ(Cmd(grid, {"GetFirstItem"}), 0);
    EXPECT_EQ(LastFault(), "not a control of this library");
    EXPECT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid, line[0], 0), 0);
}

TEST_F(UserActionTest, PaintsLinesSoThatAPictureShowsThem) {
    Cmd(grid, {"SelectTreeItem", N(line[0]), "1"});
    const platform::Bitmap picture = platform::WindowManager::Instance().GetWindowPicture(grid);
    // At x = 250 the pixels below lie in column 2, whose cells are empty, so no text can disturb
    // the colours.
    ASSERT_EQ(picture.Width(), 300);
    // The selected first line (below the header) carries the highlight colour.
    EXPECT_EQ(picture.GetPixel(250, 16 + 8), platform::RGB(0, 120, 215));
    // The header and three lines end at y = 64, so y = 88 is empty background.
    EXPECT_EQ(picture.GetPixel(250, 16 * 5 + 8), platform::RGB(255, 255, 255));
}

TEST_F(UserActionTest, TheLogKeepsTheNewestEntriesWholeAndAnEntryReadStaysValidUntilDropped) {
    // Removes the setup commands, so that the big entry gets index 0 and the counting to the limit
    // is exact.
    Z6EDITTLSTANDIN_ClearLog();
    const std::string big(70000, 'x'); // longer than any block the log fills
    Cmd(grid, {"SetItemText", N(line[0]), "0", big});
    Z6EditTLLogEntry kept{};
    ASSERT_EQ(Z6EDITTLSTANDIN_GetLogEntry(0, &kept), 1);
    int sent = 0;
    // The counter lives outside the lambda and runs on between calls, so the texts are numbered
    // from 0 to 99999 without a break.
    auto send = [&](int count) {
        for (int i = 0; i < count; ++i, ++sent) // column 9 does not exist: each is refused and says why
            Cmd(grid, {"SetItemText", N(line[sent % 3]), "9", "text " + N(sent)});
    };
    send(5000);
    ASSERT_EQ(kept.argc, 4);
    // Read through the pointers fetched before the 5000 commands: the log may grow, but it must
    // not move or cut an entry it still holds.
    EXPECT_EQ(kept.argv[3], big);
    EXPECT_STREQ(kept.fault, "");

    // With the big entry this makes 100001 commands, one over the limit, so exactly that entry is
    // dropped. What was read into kept must not be used after this.
    send(100000 - 5000);
    const int limit = Z6EDITTLSTANDIN_GetLogCount();
    EXPECT_EQ(limit, 100000);
    Z6EditTLLogEntry oldest{}, newest{};
    ASSERT_EQ(Z6EDITTLSTANDIN_GetLogEntry(0, &oldest), 1);
    ASSERT_EQ(Z6EDITTLSTANDIN_GetLogEntry(limit - 1, &newest), 1);
    // The count itself is the first index past the end. The call must leave the struct as it was,
    // since the checks below still read the newest entry from it.
    EXPECT_EQ(Z6EDITTLSTANDIN_GetLogEntry(limit, &newest), 0);
    ASSERT_EQ(oldest.argc, 4);
    EXPECT_STREQ(oldest.argv[3], "text 0"); // the big entry went first
    EXPECT_STREQ(oldest.fault, "unknown column: 9");
    ASSERT_EQ(newest.argc, 4);
    EXPECT_STREQ(newest.argv[0], "SetItemText");
    // The last number sent is 99999, and 99999 % 3 is 0, so the newest entry names the first line.
    EXPECT_EQ(newest.argv[1], N(line[(sent - 1) % 3]));
    EXPECT_EQ(newest.argv[3], "text " + N(sent - 1));
    EXPECT_EQ(newest.answer, 0);
}

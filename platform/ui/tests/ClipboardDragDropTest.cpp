/*
 * Tests of the clipboard and of drag and drop, run in one process with screen points and key
 * states handed in by the test. The clipboard part follows a format from its name to its data and
 * back, with opening and closing as the gate. The drag part hangs one recording target on a
 * top-level frame with two child windows, moves a drag session across them, and compares the list
 * of calls the target heard. The order of that list matters as much as its content: an enter is
 * answered by either a leave or a drop.
 */
#include "UiTestSupport.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class ClipboardTest : public UiTest {};

// The name is matched without regard to case, but the spelling of the first registration is the
// one handed back. 0xC000 is where Windows starts its registered formats, so predefined ones such
// as CF_TEXT lie below it and have no registered name. An empty name gives 0, which stands for no
// format.
TEST_F(ClipboardTest, ANameAlwaysGetsTheSameFormatWhateverItsCase) {
    Clipboard& clip = Clipboard::Instance();
    const UINT corvane = clip.RegisterFormat("Q7CF_CORVANE");
    EXPECT_GE(corvane, 0xC000u);
    EXPECT_EQ(clip.RegisterFormat("q7cf_corvane"), corvane);
    EXPECT_NE(clip.RegisterFormat("CF_DBNVARSPY"), corvane);
    EXPECT_EQ(clip.GetFormatName(corvane), "Q7CF_CORVANE");
    EXPECT_EQ(clip.GetFormatName(CF_TEXT), "");
    EXPECT_EQ(clip.RegisterFormat(""), 0u);
}

TEST_F(ClipboardTest, DataGoesInAndOutOnlyWhileTheClipboardIsOpenAndABusyOneRefuses) {
    Clipboard& clip = Clipboard::Instance();
    const UINT corvane = clip.RegisterFormat("Q7CF_CORVANE");
    EXPECT_FALSE(clip.SetData(corvane, "[VAR1]")) << "not open";
    ASSERT_TRUE(clip.Open(0x10010));
    EXPECT_FALSE(clip.Open(0x10020)) << "busy";
    EXPECT_TRUE(clip.Empty());
    // The length is given because the text holds a zero byte: 19 characters, the written \0 and
    // the literal's own terminator make 21. Built from the pointer alone, the string would stop at
    // 19.
    EXPECT_TRUE(clip.SetData(corvane, std::string("[VAR1]\r\nVERSION=1\r\n\0", 21)));
    EXPECT_TRUE(clip.Close());
    EXPECT_TRUE(clip.IsFormatAvailable(corvane));
    EXPECT_FALSE(clip.IsFormatAvailable(CF_TEXT));
    EXPECT_EQ(clip.GetData(corvane), std::nullopt) << "not open";
    ASSERT_TRUE(clip.Open(0));
    ASSERT_TRUE(clip.GetData(corvane).has_value());
    EXPECT_EQ(clip.GetData(corvane)->size(), 21u);
    EXPECT_EQ(clip.GetData(CF_TEXT), std::nullopt);
    // The clipboard is a single shared object, so the test empties it again and leaves no formats
    // behind.
    EXPECT_TRUE(clip.Empty());
    EXPECT_TRUE(clip.Close());
    EXPECT_TRUE(clip.AvailableFormats().empty());
}

// A drop target that records what it hears and answers as told.
class RecordingTarget : public DropTarget {
  public:
    // The effect returned from enter and over; the session still masks it with the effects the
    // drag allows.
    int answer = DROPEFFECT_COPY;
    bool take = true;
    std::vector<std::string> heard;
    // Set by enter, over and drop but not by leave, so it holds the point of the latest of those
    // three.
    Point lastPoint;

    int OnDragEnter(HWND, const DataObject&, UINT keys, Point client) override {
        heard.push_back(keys & MK_CONTROL ? "enter+ctrl" : "enter");
        lastPoint = client;
        return answer;
    }
    int OnDragOver(HWND, const DataObject&, UINT keys, Point client) override {
        heard.push_back(keys & MK_CONTROL ? "over+ctrl" : "over");
        lastPoint = client;
        return answer;
    }
    void OnDragLeave(HWND) override { heard.push_back("leave"); }
    bool OnDrop(HWND, const DataObject& data, int effect, Point client) override {
        // The effect goes in as its number, so a copy of the fixture's data reads "drop 1
        // 12:Motor" and a move "drop 2 12:Motor". Data without text leaves the end blank.
        heard.push_back("drop " + std::to_string(effect) + " " + data.GetData(CF_TEXT).value_or(""));
        lastPoint = client;
        return take;
    }
};

class DragDropTest : public UiTest {
  protected:
    // Only the frame is registered. The two children have no target of their own, so a point over
    // them must find the frame's target through the parent. On the screen the slots cover (110,
    // 110)-(310, 210) and the grid (110, 250)-(310, 350).
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(frame.CreateEx(0, "Frame", "", WS_VISIBLE, {100, 100, 500, 400}, 0));
        ASSERT_TRUE(slots.CreateEx(0, "Slots", "", WS_CHILD | WS_VISIBLE, {10, 10, 210, 110},
                                   frame.GetSafeHwnd(), 10000));
        ASSERT_TRUE(grid.CreateEx(0, "Grid", "", WS_CHILD | WS_VISIBLE, {10, 150, 210, 250},
                                  frame.GetSafeHwnd(), 10002));
        ASSERT_TRUE(RegisterDragDrop(frame.GetSafeHwnd(), &target));
        data.SetData(CF_TEXT, "12:Motor");
    }
    Window frame, slots, grid;
    RecordingTarget target;
    DataObject data;
};

// Points go in as screen coordinates and arrive relative to the window that holds the
// registration, not the child under the pointer: (160, 130) less the frame's corner (100, 100) is
// (60, 30). A session is used up by its drop, so a later move gives no effect and is not heard.
TEST_F(DragDropTest, TheTargetHearsEnterOverAndDropInItsWindowsCoordinates) {
    DragSession drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(drag.MoveTo({50, 50}), DROPEFFECT_NONE) << "outside every target";
    EXPECT_EQ(drag.MoveTo({150, 130}), DROPEFFECT_COPY); // over the slot view, inside the frame
    EXPECT_EQ(drag.CurrentWindow(), frame.GetSafeHwnd());
    EXPECT_EQ(drag.MoveTo({160, 130}, MK_CONTROL), DROPEFFECT_COPY);
    EXPECT_EQ(drag.Drop(), DROPEFFECT_COPY);
    EXPECT_THAT(target.heard, ElementsAre("enter", "over+ctrl", "drop 1 12:Motor"));
    EXPECT_EQ(target.lastPoint, (Point{60, 30}));
    EXPECT_TRUE(drag.IsOver());
    EXPECT_EQ(drag.MoveTo({150, 130}), DROPEFFECT_NONE);
}

// The target answers move, the source allows copy, and the two have no bit in common. Dropping
// there reaches the target as a leave, so it can undo what it did on enter.
TEST_F(DragDropTest, EffectsAreLimitedToTheAllowedOnesAndARefusedPlaceDropsNothing) {
    target.answer = DROPEFFECT_MOVE;
    DragSession copyOnly(data, DROPEFFECT_COPY);
    EXPECT_EQ(copyOnly.MoveTo({150, 130}), DROPEFFECT_NONE);
    EXPECT_EQ(copyOnly.Drop(), DROPEFFECT_NONE);
    EXPECT_THAT(target.heard, ElementsAre("enter", "leave"));
}

// (700, 700) lies outside the frame, which gives the first leave. (150, 300) is over the grid and
// enters the same target again; the session's destructor then sends the second leave.
TEST_F(DragDropTest, LeavingTheTargetOrCancellingIsHeard) {
    {
        DragSession drag(data, DROPEFFECT_COPY);
        drag.MoveTo({150, 130});
        drag.MoveTo({700, 700});
        drag.MoveTo({150, 300});
    } // ends without a drop
    EXPECT_THAT(target.heard, ElementsAre("enter", "leave", "enter", "leave"));
}

// Without a driver nobody can move the pointer, so the call returns at once with no effect. With
// one, the result is the effect of the drop made inside the driver.
TEST_F(DragDropTest, ADragStartedByCodeRunsUnderTheDriverOrIsCancelled) {
    EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE) << "no driver";
    EXPECT_TRUE(target.heard.empty());
    target.answer = DROPEFFECT_MOVE;
    SetDragDriver([](DragSession& drag) {
        drag.MoveTo({150, 130});
        drag.MoveTo({170, 135});
        drag.Drop();
    });
    EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_THAT(target.heard, ElementsAre("enter", "over", "drop 2 12:Motor"));
}

TEST_F(DragDropTest, AWindowThatGoesTakesItsRegistrationWithIt) {
    EXPECT_EQ(FindDropTarget(grid.GetSafeHwnd()), &target) << "found through the parent";
    frame.DestroyWindow();
    DragSession drag(data, DROPEFFECT_COPY);
    EXPECT_EQ(drag.MoveTo({150, 130}), DROPEFFECT_NONE);
    EXPECT_TRUE(target.heard.empty());
    EXPECT_FALSE(RevokeDragDrop(0));
}

// The search starts at the window itself and climbs: the inner window does not accept files, its
// parent label does. From the grid it passes the frame and finds no taker, so the call reports
// false.
TEST_F(DragDropTest, DroppedFilesReachTheNearestWindowThatAcceptsThem) {
    class Accepting : public Window {
      public:
        std::vector<std::string> got;

      protected:
        void OnDropFiles(const std::vector<std::string>& paths) override { got = paths; }
    } label;
    ASSERT_TRUE(label.CreateEx(WS_EX_ACCEPTFILES, "Static", "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20},
                               frame.GetSafeHwnd(), 1001));
    Window inner;
    ASSERT_TRUE(inner.CreateEx(0, "Inner", "", WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, label.GetSafeHwnd(), 1));
    EXPECT_TRUE(DropFiles(inner.GetSafeHwnd(), {"/tmp/SPLASH.BMP"}));
    EXPECT_THAT(label.got, ElementsAre("/tmp/SPLASH.BMP"));
    EXPECT_FALSE(DropFiles(grid.GetSafeHwnd(), {"/tmp/a.bmp"})) << "the grid and the frame take no files";
}

} // namespace
} // namespace platform::test

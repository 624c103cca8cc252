// Hit tests and scrolling as tables: the slot under a point, the last visible slot, keeping the
// selection visible, the scroll strip's buttons, track and thumb, and a track too narrow to have a width.
#include "SlotViewFixture.h"

using namespace platform;
using namespace slotview_test;

namespace {

// Ten slots of 100 pixels in a 600 x 300 view: six fit. The strip: first-slot button (7, 278)-(22, 293),
// previous (24..39), next (561..576), last-slot (578..593), track (41..559), 518 wide.
class SlotViewScroll : public SlotViewTest {
  protected:
    void SetUp() override {
        MakeView(600, 300);
        AddSlots(10, 100);
    }
};

TEST_F(SlotViewScroll, HitTestSlot) {
    struct Case {
        int first;
        Point p;
        int slot;
        bool after;
    };
    const Case cases[] = {
        {0, {3, 50}, 0, false}, // left of the drawing area
        {0, {7, 50}, 0, false},    {0, {56, 50}, 0, false},
        {0, {57, 50}, 0, true}, // the middle of slot 0
        {0, {107, 50}, 1, false},  {0, {599, 50}, 5, true},
        {0, {50, -1}, -1, false}, // above the client area
        {0, {50, 256}, 0, false}, // bottom minus 44 is still in the band
        {0, {50, 257}, -1, false}, {8, {150, 50}, 9, false},
        {8, {300, 50}, 9, true}, // right of all slots: the last, after it
        {8, {3, 50}, 0, false},    {8, {50, 50}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " (" << c.p.x << ", " << c.p.y << ")");
        view.m_nFirstVisible = c.first;
        bool after = !c.after;
        EXPECT_EQ(view.HitTestSlot(c.p, &after), c.slot);
        if (c.slot != -1) {
            EXPECT_EQ(after, c.after);
        }
    }
}

TEST_F(SlotViewScroll, SlotsWithoutPicturesHaveNoWidth) {
    view.RemoveAllSlots();
    AddSlots(3, 0);
    bool after = false;
    EXPECT_EQ(view.HitTestSlot({100, 50}, &after), 2);
    EXPECT_TRUE(after);
    EXPECT_EQ(view.GetLastVisibleSlot(), 2);
}

TEST_F(SlotViewScroll, GetLastVisibleSlot) {
    const std::pair<int, int> cases[] = {{0, 5}, {3, 8}, {4, 9}, {9, 9}};
    for (const auto& [first, last] : cases) {
        view.m_nFirstVisible = first;
        EXPECT_EQ(view.GetLastVisibleSlot(), last) << first;
    }
    view.RemoveAllSlots();
    AddSlots(2, 700); // none fits: the first visible slot
    EXPECT_EQ(view.GetLastVisibleSlot(), 0);
    view.m_nFirstVisible = 1;
    EXPECT_EQ(view.GetLastVisibleSlot(), 1);
}

TEST_F(SlotViewScroll, EnsureSelectionVisible) {
    struct Case {
        int first, selected, firstAfter;
    };
    const Case cases[] = {{0, 3, 0}, {0, 9, 4}, {5, 2, 2}, {0, -1, 0}, {3, 7, 3}, {3, 9, 4}, {9, 9, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " -> " << c.selected);
        view.m_nFirstVisible = c.first;
        view.m_nSelected = c.selected;
        view.EnsureSelectionVisible();
        EXPECT_EQ(view.m_nFirstVisible, c.firstAfter);
    }
    view.RemoveAllSlots();
    AddSlots(8, 700); // wider than the view: the selection becomes the first visible slot
    view.m_nSelected = 5;
    view.EnsureSelectionVisible();
    EXPECT_EQ(view.m_nFirstVisible, 5);
}

TEST_F(SlotViewScroll, ScrollStripClicks) {
    struct Case {
        const char* what;
        int first;
        Point p;
        int answer, firstAfter;
    };
    const Case cases[] = {
        {"first-slot button", 5, {14, 285}, SVHT_FIRST, 0},
        {"previous at the start", 0, {31, 285}, SVHT_PREVIOUS, 0},
        {"previous", 3, {31, 285}, SVHT_PREVIOUS, 2},
        {"next", 0, {568, 285}, SVHT_NEXT, 1},
        {"next at the last slot", 9, {568, 285}, SVHT_NEXT, 9},
        // Right until slot 9 fits (first 4), then one further.
        {"last-slot button", 0, {585, 285}, SVHT_NEXT, 5},
        {"last-slot button, last slot shown", 5, {585, 285}, SVHT_NEXT, 5},
        {"thumb", 0, {100, 285}, SVHT_THUMB, 0},
        {"page right", 0, {450, 285}, SVHT_PAGERIGHT, 6},
        {"page right near the end", 6, {558, 285}, SVHT_PAGERIGHT, 9},
        // Left until slot 6 is the last visible one.
        {"page left", 6, {100, 285}, SVHT_PAGELEFT, 1},
        {"page left from the last slot", 9, {100, 285}, SVHT_PAGELEFT, 3},
        {"between two buttons", 3, {23, 285}, SVHT_NOWHERE, 3},
        {"over the slots", 3, {300, 100}, SVHT_NOWHERE, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.m_nFirstVisible = c.first;
        EXPECT_EQ(view.HitTestScrollStrip(c.p), c.answer);
        EXPECT_EQ(view.m_nFirstVisible, c.firstAfter);
    }
}

TEST_F(SlotViewScroll, AllSlotsVisibleLeaveNoThumbAndTheTrackDoesNothing) {
    view.RemoveAllSlots();
    AddSlots(3, 100);
    EXPECT_TRUE(view.GetScrollThumbBaseRect().IsEmpty());
    EXPECT_TRUE(view.GetScrollThumbRect().IsEmpty());
    EXPECT_EQ(view.HitTestScrollStrip({300, 285}), SVHT_TRACK);
    EXPECT_EQ(view.m_nFirstVisible, 0);
}

TEST_F(SlotViewScroll, ThumbRectangles) {
    struct Case {
        int first, offset;
        Rect base, dragged;
    };
    const Case cases[] = {
        {0, 0, {41, 278, 351, 293}, {41, 278, 351, 293}}, // 6 of 10 visible: 518 x 6 / 10 wide
        {0, 104, {41, 278, 351, 293}, {145, 278, 455, 293}},
        {0, 1000, {41, 278, 351, 293}, {249, 278, 559, 293}}, // pushed back to end at the track's end
        {2, -500, {144, 278, 454, 293}, {41, 278, 351, 293}}, // never left of the track
        {6, 0, {351, 278, 558, 293}, {351, 278, 558, 293}},   // slots 6 to 9: 4 of 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " + " << c.offset);
        view.m_nFirstVisible = c.first;
        view.m_nThumbOffset = c.offset;
        EXPECT_EQ(view.GetScrollThumbBaseRect(), c.base);
        EXPECT_EQ(view.GetScrollThumbRect(), c.dragged);
    }
}

TEST_F(SlotViewScroll, AThumbDragMovesTheView) {
    struct Case {
        int dx, firstAfter;
    };
    // 10 / 518 slots a pixel: 104 pixels give 2.007; 1000 pixels end at the track's end (left 249: 4.01).
    const Case cases[] = {{104, 2}, {100, 1}, {1000, 4}, {-50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        view.m_nFirstVisible = 0;
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 285));
        EXPECT_EQ(WindowManager::Instance().GetCapture(), view.GetSafeHwnd());
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + c.dx, 285));
        EXPECT_EQ(view.m_nThumbOffset, c.dx);
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100 + c.dx, 285));
        EXPECT_EQ(view.m_nFirstVisible, c.firstAfter);
        EXPECT_EQ(view.m_nThumbOffset, 0);
        EXPECT_EQ(view.m_ptThumbStart, (Point{-1, -1}));
        EXPECT_EQ(WindowManager::Instance().GetCapture(), 0);
        Pump();
    }
}

TEST_F(SlotViewScroll, ATrackWithoutWidthDividesByNothing) {
    for (int width : {82, 60}) { // a track of 0 and of -22 pixels
        SCOPED_TRACE(width);
        view.MoveWindow({0, 0, width, 300});
        view.m_nFirstVisible = 1;
        EXPECT_TRUE(view.GetScrollThumbRect().IsEmpty());
        // A drag under way when the view shrank.
        view.m_ptThumbStart = {45, 285};
        view.m_nThumbOffset = 10;
        view.Invalidate(false);
        Pump();
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(55, 285));
        EXPECT_EQ(view.m_nFirstVisible, 1);
        EXPECT_EQ(view.m_nThumbOffset, 0);
        EXPECT_EQ(view.m_ptThumbStart, (Point{-1, -1}));
    }
}

} // namespace

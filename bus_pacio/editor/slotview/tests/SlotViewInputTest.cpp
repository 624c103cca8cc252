// Mouse and keys of the slot view: the focus and selection a click gives, the drag threshold, double
// clicks, the context menu and the navigation keys, with the notifications each posts to the dialog.
#include "SlotViewFixture.h"

using namespace platform;
using namespace slotview_test;

namespace {

// Ten slots of 100 pixels in a view of 600, so six fit. The hit test starts 7 pixels in: slot 1
// reaches from x 107 to 206, slot 3 from 307 to 406.
class SlotViewInput : public SlotViewTest {
  protected:
    void SetUp() override {
        MakeView(600, 300);
        AddSlots(10, 100);
        // Painting once with the slots in place sets m_bPainted, so clicks in the tests take the
        // selection-only path, and leaves nothing waiting to be painted.
        view.Invalidate(false);
        Pump();
    }
    void Mouse(UINT msg, int x, int y) {
        view.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Key(UINT vk) { view.SendMessage(WM_KEYDOWN, vk, 0); }
};

TEST_F(SlotViewInput, AClickTakesTheFocusAndSelects) {
    Mouse(WM_LBUTTONDOWN, 150, 100);
    Mouse(WM_LBUTTONUP, 150, 100);
    Pump();
    EXPECT_EQ(WindowManager::Instance().GetFocus(), view.GetSafeHwnd());
    EXPECT_EQ(view.m_nSelected, 1);
    // The order matters: OnLButtonDown reports the focus before it selects.
    EXPECT_EQ(Codes(), (std::vector<unsigned>{SVN_SETFOCUS, SVN_SELCHANGE}));
    EXPECT_EQ(parent.notifications[0].id, IDC_SLOT_VIEW);

    // The selected slot again, with the focus: no repaint, no notification.
    parent.notifications.clear();
    Mouse(WM_LBUTTONDOWN, 160, 100);
    // Asked before pumping, because a paint would make the window valid again and hide a needless
    // repaint.
    EXPECT_FALSE(WindowManager::Instance().IsInvalid(view.GetSafeHwnd()));
    Mouse(WM_LBUTTONUP, 160, 100);
    Pump();
    EXPECT_TRUE(parent.notifications.empty());
    EXPECT_FALSE(view.m_bSelectionOnly);
}

// The point is the top left pixel of the next button. The view takes the focus and scrolls by one,
// and OnLButtonDown returns before it selects.
TEST_F(SlotViewInput, AClickInTheScrollStripSelectsNothing) {
    view.SelectSlot(2);
    Pump();
    parent.notifications.clear();
    Mouse(WM_LBUTTONDOWN, 568, 285); // next
    Mouse(WM_LBUTTONUP, 568, 285);
    Pump();
    EXPECT_EQ(view.m_nSelected, 2);
    EXPECT_EQ(view.m_nFirstVisible, 1);
    EXPECT_EQ(Codes(), (std::vector<unsigned>{SVN_SETFOCUS}));
}

// Each axis is compared on its own and must exceed 5, so (5, 5) is no drag although the distance
// is about 7.
TEST_F(SlotViewInput, ADragBeginsOnlyPastFivePixels) {
    struct Case {
        int dx, dy;
        bool drags;
    };
    const Case cases[] = {{5, 0, false}, {6, 0, true},  {0, -5, false},
                          {0, -6, true}, {5, 5, false}, {-6, 2, true}};
    view.SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Mouse(WM_LBUTTONDOWN, 150, 100);
        EXPECT_EQ(WindowManager::Instance().GetCapture(), view.GetSafeHwnd());
        Pump();
        // Drops what the press itself sent, such as the selection change in the first case.
        parent.notifications.clear();
        Mouse(WM_MOUSEMOVE, 150 + c.dx, 100 + c.dy);
        Pump();
        EXPECT_EQ(Codes(), c.drags ? std::vector<unsigned>{SVN_BEGINDRAG} : std::vector<unsigned>{});
        // The start of a drag gives the capture back, while a press that has not become a drag
        // keeps it until the button is released.
        EXPECT_EQ(WindowManager::Instance().GetCapture() == view.GetSafeHwnd(), !c.drags);
        Mouse(WM_LBUTTONUP, 150 + c.dx, 100 + c.dy);
        EXPECT_EQ(WindowManager::Instance().GetCapture(), 0);
        EXPECT_EQ(view.m_ptDragStart, (Point{-1, -1}));
    }
}

// The controller can be selected, but a press on it records no drag start, so even a move of 40
// pixels does nothing.
TEST_F(SlotViewInput, TheControllerIsNeverDragged) {
    Mouse(WM_LBUTTONDOWN, 50, 100);
    EXPECT_EQ(view.m_nSelected, 0);
    EXPECT_EQ(view.m_ptDragStart, (Point{-1, -1}));
    Pump();
    parent.notifications.clear();
    Mouse(WM_MOUSEMOVE, 90, 100);
    Pump();
    EXPECT_TRUE(parent.notifications.empty());
}

TEST_F(SlotViewInput, DoubleClickOnASlotNotifiesButNotInTheStrip) {
    view.SetFocus();
    Pump();
    parent.notifications.clear();
    view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(250, 100));
    Pump();
    EXPECT_EQ(Codes(), (std::vector<unsigned>{SVN_DBLCLK}));
    parent.notifications.clear();
    // The strip is tested first and acts on the double click like on a single one, which scrolls
    // the view by one slot.
    view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(568, 285));
    Pump();
    EXPECT_TRUE(parent.notifications.empty());
    EXPECT_EQ(view.m_nFirstVisible, 1); // the strip handled it
}

TEST_F(SlotViewInput, TheContextMenuFocusesSelectsAndNotifies) {
    // The message carries screen coordinates and the view converts them back, so the client point
    // in slot 3 is converted here first.
    const Point screen = view.ClientToScreen(Point{350, 100});
    view.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(view.GetSafeHwnd()), MAKELPARAM(screen.x, screen.y));
    Pump();
    EXPECT_EQ(view.m_nSelected, 3);
    EXPECT_EQ(WindowManager::Instance().GetFocus(), view.GetSafeHwnd());
    EXPECT_EQ(Codes(), (std::vector<unsigned>{SVN_SETFOCUS, SVN_SELCHANGE, SVN_CONTEXTMENU}));
}

// With six slots to a page, End selects 9 and scrolls to 4, and Right from 5 scrolls by one to
// show 6. Home with slot 0 already selected still scrolls back to 0 but sends nothing. Delete is
// no navigation key and changes nothing.
TEST_F(SlotViewInput, NavigationKeys) {
    struct Case {
        UINT vk;
        int selected, first;
        int selectedAfter, firstAfter;
        bool notifies;
    };
    const Case cases[] = {
        {VK_HOME, 5, 3, 0, 0, true},    {VK_PRIOR, 5, 3, 0, 0, true}, {VK_HOME, 0, 3, 0, 0, false},
        {VK_END, 0, 0, 9, 4, true},     {VK_NEXT, 0, 0, 9, 4, true},  {VK_RIGHT, 5, 0, 6, 1, true},
        {VK_LEFT, 3, 3, 2, 2, true},    {VK_LEFT, 0, 0, 0, 0, false}, {VK_RIGHT, 9, 4, 9, 4, false},
        {VK_DELETE, 5, 0, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vk << " at " << c.selected);
        // Set directly, so each case starts from its own state and sends nothing before the key.
        view.m_nSelected = c.selected;
        view.m_nFirstVisible = c.first;
        parent.notifications.clear();
        Key(c.vk);
        Pump();
        EXPECT_EQ(view.m_nSelected, c.selectedAfter);
        EXPECT_EQ(view.m_nFirstVisible, c.firstAfter);
        EXPECT_EQ(Codes(), c.notifies ? std::vector<unsigned>{SVN_SELCHANGE} : std::vector<unsigned>{});
    }
    view.RemoveAllSlots();
    Key(VK_HOME);
    EXPECT_EQ(view.m_nSelected, -1);
}

} // namespace

// The slot list: inserting, removing, taking out and moving items, their pictures, and the selection.
#include "SlotViewFixture.h"

using namespace platform;
using namespace slotview_test;

namespace {

std::vector<std::string> Names(const CArrModule& view) {
    std::vector<std::string> names;
    for (const auto& item : view.m_items)
        names.push_back(item->m_strName);
    return names;
}

// Index 5 lies past the end of a list of one, so C is appended and the result is its real place,
// 1. B at 1 then pushes C on to 2.
TEST_F(SlotViewTest, InsertPlacesItemsAndAppendsForMinusOneOrPastTheEnd) {
    EXPECT_EQ(view.InsertSlot(-1, std::make_unique<CModule>("A", "", "")), 0);
    EXPECT_EQ(view.InsertSlot(5, std::make_unique<CModule>("C", "", "")), 1);
    EXPECT_EQ(view.InsertSlot(1, std::make_unique<CModule>("B", "", "")), 1);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(view.GetSlotItem(3), nullptr);
    EXPECT_EQ(view.GetSlotItem(-1), nullptr);
}

TEST_F(SlotViewTest, ReplacingAPictureFreesTheOldOne) {
    CModule& item = AddSlot(0);
    // A width of 0 gave the slot no picture, so this count is the state without one and the test
    // can end by comparing with it.
    const std::size_t before = LiveBitmapCount();
    const HBITMAP first = MakePicture(40, 30, RGB(1, 2, 3));
    ASSERT_EQ(view.SetSlotBitmap(0, first), 1);
    EXPECT_EQ(item.m_nWidth, 40);
    EXPECT_EQ(item.m_nHeight, 30);
    ASSERT_EQ(view.SetSlotItem(0, "N", "Cap", "Stat", MakePicture(50, 20, RGB(4, 5, 6)), 77), 1);
    EXPECT_EQ(BitmapFromHandle(first), nullptr);
    // One more than before, not two: the second picture replaced the first.
    EXPECT_EQ(LiveBitmapCount(), before + 1);
    EXPECT_EQ(item.m_nWidth, 50);
    EXPECT_EQ(item.m_strCaption, "Cap");
    EXPECT_EQ(item.m_strStatus, "Stat");
    EXPECT_EQ(item.m_pModule->GetCatalogId(), 77u);
    // Setting the same picture again keeps it; no picture gives no size.
    const HBITMAP current = item.m_hBitmap;
    view.SetSlotBitmap(0, current);
    EXPECT_NE(BitmapFromHandle(current), nullptr);
    view.SetSlotBitmap(0, 0);
    EXPECT_EQ(BitmapFromHandle(current), nullptr);
    EXPECT_EQ(item.m_nWidth, 0);
    EXPECT_EQ(item.m_nHeight, 0);
    EXPECT_EQ(LiveBitmapCount(), before);
}

// A result of 0 means the view did not take the picture, so the test still owns it and deletes it
// itself. Index 1 is the first one past a list of one.
TEST_F(SlotViewTest, AnIndexOutsideTheListLeavesThePictureWithTheCaller) {
    AddSlot(10);
    const HBITMAP picture = MakePicture(5, 5, RGB(0, 0, 0));
    EXPECT_EQ(view.SetSlotBitmap(1, picture), 0);
    EXPECT_EQ(view.SetSlotItem(-1, "x", "x", "x", picture, 1), 0);
    EXPECT_NE(BitmapFromHandle(picture), nullptr);
    DeleteBitmap(picture);
}

// The fixture lists each module under root as well as in its item, so an empty children list shows
// that deleting the items took the modules out.
TEST_F(SlotViewTest, DeletingAnItemFreesItsPictureAndDetachesItsModule) {
    const std::size_t before = LiveBitmapCount();
    AddSlots(3, 20);
    EXPECT_EQ(root.Children().size(), 3u);
    view.RemoveAllSlots();
    EXPECT_TRUE(root.Children().empty());
    EXPECT_EQ(LiveBitmapCount(), before);
    EXPECT_EQ(view.m_nSelected, -1);
    EXPECT_EQ(view.m_nFirstVisible, 0);
}

// Tries the controller, the first index past the end and a negative one. -1 is tested apart
// because it stands for the selected slot.
TEST_F(SlotViewTest, RemoveSlotNeverRemovesTheControllerOrAnIndexOutside) {
    AddSlots(3, 20);
    for (int index : {0, 3, -2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(view.RemoveSlot(index), 0);
    }
    view.m_nSelected = 0;
    EXPECT_EQ(view.RemoveSlot(-1), 0); // the selected slot is the controller
    EXPECT_EQ(view.GetSlotCount(), 3);
}

// Each case builds a new list and writes selection and scroll position straight into the view, so
// the start does not depend on SelectSlot or on the case before. In the third case nothing is
// selected and that stays so, while first visible 2 is still valid in the remaining three.
TEST_F(SlotViewTest, RemovingSlotsKeepsSelectionAndFirstVisibleInsideTheList) {
    struct Case {
        int count, selected, firstVisible, removed;
        int selectedAfter, firstVisibleAfter;
    };
    const Case cases[] = {
        {4, 3, 3, 3, 2, 2}, // the last slot, shown alone: both move to the new last slot
        {4, 1, 0, 1, 1, 0}, // the next module becomes selected
        {4, -1, 2, 2, -1, 2},
        {3, 2, 2, -1, 1, 1}, // -1 removes the selected slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << "/" << c.selected << "/" << c.removed);
        view.RemoveAllSlots();
        AddSlots(c.count, 20);
        view.m_nSelected = c.selected;
        view.m_nFirstVisible = c.firstVisible;
        EXPECT_EQ(view.RemoveSlot(c.removed), 1);
        EXPECT_EQ(view.GetSlotCount(), c.count - 1);
        EXPECT_EQ(view.m_nSelected, c.selectedAfter);
        EXPECT_EQ(view.m_nFirstVisible, c.firstVisibleAfter);
    }
}

// The module of slot 2 moves up to position 1 under root, which shows that the right module left
// the list and the other was not replaced.
TEST_F(SlotViewTest, RemoveSlotDeletesTheModuleAndTakesItOutOfItsParent) {
    AddSlots(3, 20);
    const CQ7BusNode* second = view.GetSlotItem(2)->m_pModule.get();
    ASSERT_EQ(view.RemoveSlot(1), 1);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[1].get(), second);
}

// The target is the index the item has after the move: A goes from 1 to 3 and B and D close up.
// Index 4 equals the count and is refused, so a move cannot append.
TEST_F(SlotViewTest, AMoveTakesTheItemOutAndKeepsItsModule) {
    AddSlot(20, 80, RGB(0, 0, 255), "C");
    AddSlot(20, 80, RGB(0, 0, 255), "A");
    AddSlot(20, 80, RGB(0, 0, 255), "B");
    AddSlot(20, 80, RGB(0, 0, 255), "D");
    CPIOM_Module* moved = view.GetSlotItem(1)->m_pModule.get();
    const HBITMAP picture = view.GetSlotItem(1)->m_hBitmap;
    ASSERT_TRUE(view.MoveSlot(1, 3));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"C", "B", "D", "A"}));
    EXPECT_EQ(view.GetSlotItem(3)->m_pModule.get(), moved);
    EXPECT_NE(BitmapFromHandle(picture), nullptr);
    EXPECT_EQ(root.Children().size(), 4u);
    EXPECT_EQ(moved->m_pParent, &root);
    ASSERT_TRUE(view.MoveSlot(3, 1));
    EXPECT_EQ(Names(view), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_FALSE(view.MoveSlot(1, 4));

    // The caller now owns the item, but its module is still listed under root: four children for
    // three slots. Only deleting the item would take it out.
    std::unique_ptr<CModule> taken = view.TakeOutSlot(2);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->m_strName, "B");
    EXPECT_EQ(root.Children().size(), 4u);
    EXPECT_EQ(view.InsertSlot(1, std::move(taken)), 1);
    EXPECT_EQ(Names(view), (std::vector<std::string>{"C", "B", "A", "D"}));
    // The item is back in the list, so there are four slots again and index 4 is outside.
    EXPECT_EQ(view.TakeOutSlot(4), nullptr);
}

// The cases run in order and build on each other: 7 is clamped to 2, -5 to 0, and -1 is clamped to
// 0 as well, which is no change any more and so gives no notification.
TEST_F(SlotViewTest, SelectSlotClampsAndNotifiesOnlyAChange) {
    MakeView(600, 300);
    AddSlots(3, 100);
    struct Case {
        int index, selected;
        bool changed;
    };
    const Case cases[] = {{1, 1, true}, {1, 1, false}, {7, 2, true}, {-5, 0, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        parent.notifications.clear();
        EXPECT_EQ(view.SelectSlot(c.index), c.changed);
        EXPECT_EQ(view.m_nSelected, c.selected);
        // The parent receives notifications through the message queue, so they can be compared
        // only after pumping.
        Pump();
        EXPECT_EQ(Codes(), c.changed ? std::vector<unsigned>{SVN_SELCHANGE} : std::vector<unsigned>{});
    }
    // Switching notifications off silences the parent only: the selection still changes and the
    // call still returns true.
    view.m_bNotify = false;
    parent.notifications.clear();
    EXPECT_TRUE(view.SelectSlot(2));
    Pump();
    EXPECT_TRUE(parent.notifications.empty());

    view.m_bNotify = true;
    view.SelectSlot(1);
    Pump();
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].id, IDC_SLOT_VIEW);
    EXPECT_EQ(parent.notifications[0].window, view.GetSafeHwnd());

    // In an empty list there is nothing to clamp to, so the selection stays at -1 and no change is
    // reported.
    view.RemoveAllSlots();
    EXPECT_FALSE(view.SelectSlot(0));
    EXPECT_EQ(view.m_nSelected, -1);
}

} // namespace

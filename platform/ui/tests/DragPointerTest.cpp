// A drag moves the window manager's pointer and tells its source the effect; a sleeping thread lets the
// clock run without dispatching.
#include "UiTestSupport.h"

namespace platform::test {
namespace {

class PointerTarget : public DropTarget {
  public:
    // Filled by Note() on enter, over and drop, so its length shows which phases ran as well as
    // where the pointer stood.
    std::vector<Point> cursors; // what GetCursorPos said in each phase
    int OnDragEnter(HWND, const DataObject&, UINT, Point) override { return Note(); }
    int OnDragOver(HWND, const DataObject&, UINT, Point) override { return Note(); }
    void OnDragLeave(HWND) override { Note(); }
    bool OnDrop(HWND, const DataObject&, int, Point) override { return Note() != 0; }

  private:
    int Note() {
        cursors.push_back(WindowManager::Instance().GetCursorPos());
        // OnDrop compares this with 0 to accept the data, so a DROPEFFECT_NONE here would refuse
        // the drop too.
        return DROPEFFECT_MOVE;
    }
};

class CountingSource : public DropSource {
  public:
    std::vector<int> effects;
    int GiveFeedback(int effect) override {
        effects.push_back(effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
};

class DragPointerTest : public UiTest {};

TEST_F(DragPointerTest, TheTargetReadsThePointerWhereTheDragIsAndTheSourceHearsEachEffect) {
    Window frame;
    ASSERT_TRUE(frame.CreateEx(0, "Frame", "", WS_VISIBLE, {100, 100, 300, 300}, 0));
    PointerTarget target;
    ASSERT_TRUE(RegisterDragDrop(frame.GetSafeHwnd(), &target));
    CountingSource source;
    SetDragDriver([](DragSession& drag) {
        // (10, 10) misses the frame at (100, 100), so the source hears DROPEFFECT_NONE and the
        // target records nothing. The next two moves enter and cross the frame, and the drop adds
        // a third cursor at the last position without another effect.
        drag.MoveTo({10, 10});
        drag.MoveTo({150, 120});
        drag.MoveTo({160, 125});
        drag.Drop();
    });
    DataObject data;
    EXPECT_EQ(DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE, &source), DROPEFFECT_MOVE);
    EXPECT_THAT(target.cursors, ::testing::ElementsAre(Point{150, 120}, Point{160, 125}, Point{160, 125}));
    EXPECT_THAT(source.effects, ::testing::ElementsAre(DROPEFFECT_NONE, DROPEFFECT_MOVE, DROPEFFECT_MOVE));
    EXPECT_EQ(wm.GetCursorPos(), (Point{160, 125}));
}

TEST_F(DragPointerTest, SleepMovesTheClockAndQueuesDueTimersOnceInTheirOrder) {
    std::vector<Received> log;
    Recorder timed(log, {WM_TIMER});
    ASSERT_TRUE(timed.CreateEx(0, "Timed", "", 0, {0, 0, 10, 10}, 0));
    // The later timer is set first, so the expected order cannot come from the order of creation.
    wm.SetTimer(timed.GetSafeHwnd(), 2, 300);
    wm.SetTimer(timed.GetSafeHwnd(), 1, 100);
    // Timer 1 falls due at 100, 200 and 300 within this sleep yet leaves a single message; timer 2
    // falls due at 300.
    wm.Sleep(350);
    EXPECT_EQ(wm.Now(), 350);
    EXPECT_TRUE(log.empty()) << "nothing dispatched while asleep";
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].wParam, 1u) << "due first";
    EXPECT_EQ(log[1].wParam, 2u);
    wm.Sleep(-5);
    EXPECT_EQ(wm.Now(), 350);
    // AdvanceClock dispatches what falls due, unlike Sleep, so the log grows without a pump.
    wm.AdvanceClock(50);
    EXPECT_EQ(log.size(), 3u) << "the 100 ms timer is due again at 400";
}

} // namespace
} // namespace platform::test

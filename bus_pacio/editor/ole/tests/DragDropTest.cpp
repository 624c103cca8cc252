// Drags from a test source window to a test target window: the target forwards each phase to its owner
// as WM_DROP_NOTIFY with the record and the pointer the handler reads; StartDrag offers the text and
// runs the drag; the auto-scroll pause runs on the window manager's clock.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AutoScroll.h"
#include "Drop.h"
#include "OleTestSupport.h"
#include "RTLDropTarget.h"
#include "platform/ui/Window.h"

namespace {

using ::testing::ElementsAre;
using namespace platform;

// What the owner's handler saw of one phase, and the pointer it read at that moment.
struct Heard {
    // The lParam record is valid only during the send, so its contents are copied into values that
    // the test can examine after the drag.
    WPARAM phase;
    bool record;
    std::string text; // the data object's CF_TEXT, read within its block
    UINT keyState;
    int dropEffect;
    Point point;
    Point cursor;
};

// Stands in for the dialog as the owner of the drop target: it logs every WM_DROP_NOTIFY and
// answers with an effect that the test chooses.
class OwnerWindow : public Window {
  public:
    std::vector<Heard> heard;
    // Indexed by the phase itself, so place 0 is only a filler: phases start at 1.
    std::vector<int> answers;                 // per phase 1..4
    OwnerWindow() : answers{0, 1, 2, 0, 0} {} // enter copy, over move, drop none

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != WM_DROP_NOTIFY) return Window::WindowProc(msg, wParam, lParam);
        const auto* r = reinterpret_cast<const DropNotifyRecord*>(lParam);
        // The cursor is read inside the handler, because after the drag it could no longer show
        // where the pointer stood in this phase.
        Heard h{wParam, r != nullptr, "", 0, 0, {}, WindowManager::Instance().GetCursorPos()};
        // The leave phase brings no record, so the text, key state, effect and point keep their
        // empty defaults.
        if (r) {
            h.text = TextOfBlock(r->pDataObject->GetData(CF_TEXT).value_or(""));
            h.keyState = r->keyState;
            h.dropEffect = r->dropEffect;
            h.point = {r->x, r->y};
        }
        heard.push_back(h);
        // A phase beyond the list answers 0, which also covers a test that sets a shorter list.
        return wParam < answers.size() ? answers[wParam] : 0;
    }
};

// Two top-level windows that do not overlap: drags start from the source at the left, and only the
// target at (400, 100) has a drop target registered.
class DragDropTest : public OleTest {
  protected:
    void SetUp() override {
        OleTest::SetUp();
        ASSERT_TRUE(source.CreateEx(0, "Source", "", WS_VISIBLE, {0, 0, 300, 200}, 0));
        ASSERT_TRUE(target.CreateEx(0, "Target", "", WS_VISIBLE, {400, 100, 800, 500}, 0));
        ASSERT_TRUE(drop.Create(source.GetSafeHwnd()));
        ASSERT_TRUE(dropTarget.Register(target.GetSafeHwnd()));
    }
    Window source;
    OwnerWindow target;
    CQ7Drop drop;
    CQ7RTLDropTarget dropTarget;
};

// Screen points become client points by subtracting the target's corner: (450, 130) less (400,
// 100) is (50, 30), and (460, 140) gives (60, 40).
TEST_F(DragDropTest, EveryPhaseReachesTheOwnerWithItsRecordAndThePointerItReads) {
    std::vector<bool> dragging;
    // The driver runs inside DoDragDrop, while StartDrag is still waiting, so it can sample
    // m_bDragging in the middle of the drag.
    SetDragDriver([&](DragSession& drag) {
        dragging.push_back(drop.m_bDragging);
        drag.MoveTo({100, 100});             // over the source: no target
        drag.MoveTo({450, 130});             // enter
        drag.MoveTo({460, 140}, MK_CONTROL); // over
        drag.Drop();
    });
    EXPECT_EQ(drop.StartDrag(CF_TEXT, "PAC-DI8", 77), 1);
    EXPECT_EQ(dragging, std::vector<bool>{true});
    // Three phases from three moves and a drop: the move over the source reaches no target and is
    // not heard.
    ASSERT_EQ(target.heard.size(), 3u);
    const Heard& enter = target.heard[0];
    EXPECT_EQ(enter.phase, DROP_PHASE_ENTER);
    EXPECT_EQ(enter.text, "PAC-DI8");
    EXPECT_EQ(enter.point, (Point{50, 30}));
    EXPECT_EQ(enter.cursor, (Point{450, 130})) << "the pointer the handler reads is where the drag is";
    const Heard& over = target.heard[1];
    EXPECT_EQ(over.phase, DROP_PHASE_OVER);
    EXPECT_EQ(over.keyState, MK_CONTROL);
    EXPECT_EQ(over.point, (Point{60, 40}));
    EXPECT_EQ(over.cursor, (Point{460, 140}));
    const Heard& dropped = target.heard[2];
    EXPECT_EQ(dropped.phase, DROP_PHASE_DROP);
    // The drop record carries the 2 that the owner answered to phase 2, not the 1 it answered to
    // enter.
    EXPECT_EQ(dropped.dropEffect, DROPEFFECT_MOVE) << "the effect the last over answered";
    EXPECT_EQ(dropped.point, (Point{60, 40}));
    // Forward stores the answer to phase 3 last, and answers[3] is 0.
    EXPECT_EQ(dropTarget.m_nLastEffect, 0) << "the drop's own answer";
    EXPECT_EQ(drop.m_nDragValue, 77);
    EXPECT_FALSE(drop.m_bDragging);
    EXPECT_TRUE(drop.m_manager.m_dataSource.Formats().empty()) << "the data goes with the drag";
    EXPECT_FALSE(drop.m_wndDrag.IsWindowVisible());
    EXPECT_EQ(drop.m_wndDrag.GetDlgCtrlID(), 0xFFFF);
}

TEST_F(DragDropTest, LeavingSendsTheLeavePhaseWithoutARecordAndADropIsAlwaysTaken) {
    target.answers = {0, 1, 1, 0, 0};
    DataObject data;
    // Nine bytes are the eight characters and the zero, the same form of block that StartDrag
    // offers.
    data.SetData(CF_TEXT, std::string("12:Motor\0", 9));
    {
        // The first session has a scope of its own, so it has ended before the second one starts
        // over the same windows.
        DragSession drag(data, DROPEFFECT_COPY);
        drag.MoveTo({450, 130});
        drag.MoveTo({100, 100});
    }
    ASSERT_EQ(target.heard.size(), 2u);
    EXPECT_EQ(target.heard[1].phase, DROP_PHASE_LEAVE);
    EXPECT_FALSE(target.heard[1].record);
    EXPECT_EQ(target.heard[0].text, "12:Motor");

    // The second session enters and drops without a move in between, so the effect offered is the
    // owner's answer to enter, copy.
    DragSession drag(data, DROPEFFECT_COPY);
    EXPECT_EQ(drag.MoveTo({450, 130}), DROPEFFECT_COPY);
    EXPECT_EQ(drag.Drop(), DROPEFFECT_COPY) << "taken although the owner answers 0 to the drop";
    EXPECT_EQ(dropTarget.m_nLastEffect, 0);
}

// The callbacks are called directly with the source's handle, since a real drag over that window
// would find no target there to call.
TEST_F(DragDropTest, AWindowOtherThanTheOwnerGetsNothingForwarded) {
    DataObject data;
    dropTarget.m_nLastEffect = 2;
    EXPECT_EQ(dropTarget.OnDragEnter(source.GetSafeHwnd(), data, 0, {1, 1}), 0);
    EXPECT_EQ(dropTarget.m_nLastEffect, 0) << "enter forgets the last effect";
    // Set again because the enter above has just cleared it; over must then hand back the stored 2
    // without asking the owner.
    dropTarget.m_nLastEffect = 2;
    EXPECT_EQ(dropTarget.OnDragOver(source.GetSafeHwnd(), data, 0, {1, 1}), 2) << "over keeps it";
    // The drop is accepted even for a foreign window, although no message is sent.
    EXPECT_TRUE(dropTarget.OnDrop(source.GetSafeHwnd(), data, DROPEFFECT_COPY, {1, 1}));
    dropTarget.OnDragLeave(source.GetSafeHwnd());
    EXPECT_TRUE(target.heard.empty());
}

// The constructor stores the registered identifier and a successful Register replaces it with 1,
// so the two targets show the value before and after.
TEST_F(DragDropTest, TheRegistrationSetsThePrivateFormatAndGoesWithTheTarget) {
    CQ7RTLDropTarget fresh;
    EXPECT_EQ(fresh.m_cfPrivate, Clipboard::Instance().RegisterFormat("OUTBAR_OLE_FORMAT"));
    EXPECT_EQ(dropTarget.m_cfPrivate, 1u);
    EXPECT_EQ(dropTarget.m_pOwner, target.GetSafeHwnd());
    {
        // The inner scope makes the destructor run, which must take the registration off the
        // source window.
        CQ7RTLDropTarget other;
        ASSERT_TRUE(other.Register(source.GetSafeHwnd()));
        EXPECT_EQ(FindDropTarget(source.GetSafeHwnd()), &other);
    }
    EXPECT_EQ(FindDropTarget(source.GetSafeHwnd()), nullptr);
    EXPECT_FALSE(fresh.Register(0));
}

TEST_F(DragDropTest, TheSourceLeavesTheCursorsToTheDefaultAndHidesAShownImage) {
    // The drag source only tests this pointer for null, so the address of any object will do as an
    // image list.
    int image = 0;
    drop.m_manager.m_dragSource.m_pImageList = &image;
    std::vector<bool> shown;
    std::vector<int> feedback;
    SetDragDriver([&](DragSession& drag) {
        // StartDrag has set the flag just before the driver runs; the move then asks for feedback,
        // and GiveFeedback clears it. That gives true, then false.
        shown.push_back(drop.m_manager.m_dragSource.m_bImageShown);
        drag.MoveTo({450, 130});
        shown.push_back(drop.m_manager.m_dragSource.m_bImageShown);
        feedback.push_back(drag.LastFeedback());
        drag.Cancel();
    });
    drop.StartDrag(CF_TEXT, "", -1);
    EXPECT_THAT(shown, ElementsAre(true, false));
    EXPECT_THAT(feedback, ElementsAre(DRAGDROP_S_USEDEFAULTCURSORS));
    EXPECT_FALSE(drop.m_manager.m_dragSource.m_bImageShown);
    EXPECT_EQ(target.heard.back().phase, DROP_PHASE_LEAVE) << "a cancel is heard as leave";
}

// No driver is set here, so DoDragDrop comes back without visiting a window, and StartDrag still
// answers 1 and clears its flag.
TEST_F(DragDropTest, WithoutADriverTheDragEndsAtOnce) {
    EXPECT_EQ(drop.StartDrag(CF_TEXT, "X", 5), 1);
    EXPECT_TRUE(target.heard.empty());
    EXPECT_FALSE(drop.m_bDragging);
}

// At -5 the pause is (-5 + 10) x 10 = 50 ms. 40 reaches 500 exactly, and 41 would give 510 and is
// cut. The two huge values need the first clamp, without which the sum or the product would
// overflow.
TEST(AutoScrollTest, ThePauseShortensTowardsTheEdgeAndStaysWithin0To500) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const std::pair<std::int64_t, int> cases[] = {{0, 100},  {40, 500}, {20, 300},   {-5, 50},   {-10, 0},
                                                  {-400, 0}, {41, 500}, {5000, 500}, {big, 500}, {-big, 0}};
    for (const auto& [distance, ms] : cases)
        EXPECT_EQ(AutoScrollPauseMs(distance), ms) << distance;
}

TEST_F(DragDropTest, ThePauseRunsOnTheClockAndDispatchesNothing) {
    int ticks = 0;
    // Counts the WM_TIMER messages that are really dispatched to it; the counter lives in the test
    // and is held by reference.
    class Ticking : public Window {
      public:
        explicit Ticking(int& n) : m_n(n) {}

      protected:
        LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
            if (msg == WM_TIMER) ++m_n;
            return Window::WindowProc(msg, w, l);
        }

      private:
        int& m_n;
    } timed(ticks);
    ASSERT_TRUE(timed.CreateEx(0, "Timed", "", 0, {0, 0, 10, 10}, 0));
    wm.SetTimer(timed.GetSafeHwnd(), 1, 150);
    const auto before = wm.Now();
    // (30 + 10) x 10 = 400 ms, longer than the timer's 150 ms, so the timer falls due during the
    // sleep.
    EXPECT_EQ(SleepForAutoScroll(30), 400);
    EXPECT_EQ(wm.Now(), before + 400);
    EXPECT_EQ(ticks, 0) << "a sleeping thread dispatches nothing";
    // Only pumping delivers the timer. Periods passed at 150 and 300 ms are merged into one
    // message.
    wm.PumpMessages();
    EXPECT_EQ(ticks, 1) << "the timer due meanwhile comes once";
}

} // namespace

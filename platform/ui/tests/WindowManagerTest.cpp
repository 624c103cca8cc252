/*
 * Checks the window manager by its visible effects: the order in which messages arrive, handle
 * lifetime, focus, mouse routing, timers, painting, subclassing and command notifications. Most
 * tests create Recorder windows that share one log, act on the manager, pump the queue when
 * something was posted, and compare the log with the expected sequence. The manager is a single
 * shared instance, so the fixtures reset it before and after each test. Windows declared in a test
 * body are destroyed before that last reset.
 */
#include "UiTestSupport.h"

#include "platform/ui/Controls.h"

#include <cstring>

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class WindowManagerTest : public UiTest {};

TEST_F(WindowManagerTest, SentMessagesRunAtOncePostedOnesInOrderWhenPumped) {
    std::vector<Received> log;
    // Naming the kinds keeps creation messages out of the log, so the exact counts below cover
    // just what the test sends and posts.
    Recorder w(log, {WM_USER + 1, WM_USER + 2, WM_USER + 3});
    ASSERT_TRUE(w.Make({0, 0, 100, 100}));
    // The three messages lie between WM_USER and WM_APP, where Recorder returns this value itself
    // and does not call the base class.
    w.answer = 42;
    EXPECT_TRUE(wm.PostMessage(w.GetSafeHwnd(), WM_USER + 1, 1, 0));
    EXPECT_TRUE(wm.PostMessage(w.GetSafeHwnd(), WM_USER + 2, 2, 0));
    EXPECT_EQ(wm.SendMessage(w.GetSafeHwnd(), WM_USER + 3, 3, 0), 42);
    ASSERT_EQ(log.size(), 1u); // only the sent one so far
    EXPECT_EQ(log[0].msg, WM_USER + 3u);
    EXPECT_EQ(wm.QueuedMessages().size(), 2u);
    // The count returned is that of the messages taken from the queue, here the two posted ones.
    EXPECT_EQ(wm.PumpMessages(), 2u);
    EXPECT_THAT(Messages(log), ElementsAre(WM_USER + 3, WM_USER + 1, WM_USER + 2));
    EXPECT_TRUE(wm.QueuedMessages().empty());
}

TEST_F(WindowManagerTest, MessagesPostedWhileDispatchingComeAfterThoseAlreadyQueued) {
    std::vector<UINT> order;
    // A window procedure is a plain function pointer, so the lambda cannot capture the local
    // vector. It reaches it through this static, which has to be set before the window gets its
    // first message.
    static std::vector<UINT>* sink;
    sink = &order;
    WindowClass wc;
    wc.name = "ChainPoster";
    wc.proc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        // Creation and destruction messages lie below WM_USER, so they never touch the vector.
        // That matters because this window is still alive when the vector goes out of scope.
        if (msg >= WM_USER) {
            sink->push_back(msg);
            // WM_USER + 2 is already waiting when this runs, so the new message joins the queue
            // behind it. The same pump still delivers it, which gives the order 1, 2, 9.
            if (msg == WM_USER + 1) PostMessage(h, WM_USER + 9);
        }
        return DefWindowProc(h, msg, w, l);
    };
    ASSERT_TRUE(wm.RegisterClass(wc));
    const HWND h = wm.CreateWindowEx(0, "chainposter", "", 0, {0, 0, 10, 10}, 0, 0);
    ASSERT_NE(h, 0);
    wm.PostMessage(h, WM_USER + 1, 0, 0);
    wm.PostMessage(h, WM_USER + 2, 0, 0);
    wm.PumpMessages();
    EXPECT_THAT(order, ElementsAre(WM_USER + 1, WM_USER + 2, WM_USER + 9));
}

TEST_F(WindowManagerTest, AFilterConsumesMessagesBeforeDispatch) {
    std::vector<Received> log;
    Recorder w(log, {WM_USER + 1, WM_USER + 2});
    ASSERT_TRUE(w.Make({0, 0, 10, 10}));
    wm.PostMessage(w.GetSafeHwnd(), WM_USER + 1, 0, 0);
    wm.PostMessage(w.GetSafeHwnd(), WM_USER + 2, 0, 0);
    // A filter that returns true has dealt with the message, and the window never sees it; false
    // lets the dispatch go on.
    wm.PumpMessages([](MSG& m) { return m.message == WM_USER + 1; });
    EXPECT_THAT(Messages(log), ElementsAre(WM_USER + 2));
}

TEST_F(WindowManagerTest, HandlesOfDestroyedWindowsAreDeadAndNeverReused) {
    std::vector<Received> log;
    auto first = std::make_unique<Recorder>(log);
    ASSERT_TRUE(first->Make({0, 0, 10, 10}));
    // The handle is copied out first because the object that knows it is about to be deleted.
    const HWND old = first->GetSafeHwnd();
    first.reset();
    EXPECT_FALSE(wm.IsWindow(old));
    EXPECT_FALSE(wm.PostMessage(old, WM_USER, 0, 0));
    // Sending to a dead handle is harmless and answers 0, the same value a window procedure may
    // return, so the answer alone does not show that a window existed.
    EXPECT_EQ(wm.SendMessage(old, WM_USER, 0, 0), 0);
    Recorder second(log);
    ASSERT_TRUE(second.Make({0, 0, 10, 10}));
    // A reused number would let a stale handle reach an unrelated window, so a fresh window must
    // get a different one.
    EXPECT_NE(second.GetSafeHwnd(), old);
    EXPECT_FALSE(wm.IsWindow(0));
}

TEST_F(WindowManagerTest, PostedMessagesForAWindowDieWithIt) {
    std::vector<Received> log;
    auto w = std::make_unique<Recorder>(log);
    ASSERT_TRUE(w->Make({0, 0, 10, 10}));
    wm.PostMessage(w->GetSafeHwnd(), WM_USER, 0, 0);
    w.reset();
    // Destroying the window also removes its entries from the queue, so a later pump finds nothing
    // addressed to a dead handle.
    EXPECT_TRUE(wm.QueuedMessages().empty());
}

TEST_F(WindowManagerTest, ClassesAreFoundByNameInAnyCaseAndKeepTheirExtraBytes) {
    WindowClass wc;
    wc.name = "Q7-Editor-Class";
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.proc = &DefWindowProc;
    // Eight bytes hold one pointer-sized value, which is valid at offset 0 alone. At offset 4 the
    // value would cover bytes 4 to 11, so that read gives 0.
    wc.windowExtra = 8;
    ASSERT_TRUE(wm.RegisterClass(wc));
    EXPECT_FALSE(wm.RegisterClass(wc)) << "a second class of the same name";
    const HWND h = wm.CreateWindowEx(0, "q7-editor-CLASS", "Editor", WS_VISIBLE, {0, 0, 50, 50}, 0, 7);
    ASSERT_NE(h, 0);
    EXPECT_EQ(wm.GetClassName(h), "Q7-Editor-Class");
    int object = 0;
    const auto address = reinterpret_cast<std::intptr_t>(&object);
    // Setting returns the value held before, and the extra bytes of a new window start as zero.
    EXPECT_EQ(wm.SetWindowLongPtr(h, 0, address), 0);
    EXPECT_EQ(wm.GetWindowLongPtr(h, 0), address);
    EXPECT_EQ(wm.GetWindowLongPtr(h, 4), 0) << "a read past the 8 extra bytes";
    EXPECT_EQ(wm.GetWindowLongPtr(h, GWL_ID), 7);
    EXPECT_EQ(wm.GetWindowText(h), "Editor");
    EXPECT_FALSE(wm.UnregisterClass("Q7-EDITOR-CLASS")) << "while a window of it exists";
    wm.DestroyWindow(h);
    // With its last window gone the class can be removed, in any case of the name, and creating a
    // window by that name then fails with 0.
    EXPECT_TRUE(wm.UnregisterClass("Q7-EDITOR-CLASS"));
    EXPECT_EQ(wm.CreateWindowEx(0, "Q7-Editor-Class", "", 0, {0, 0, 5, 5}, 0, 0), 0);
}

TEST_F(WindowManagerTest, CreationAnswerOfMinusOneDestroysTheWindow) {
    WindowClass wc;
    wc.name = "Refuses";
    wc.proc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        // Refusing at WM_CREATE has to undo the whole creation: the caller gets 0 and no half-made
        // window stays in the count.
        return msg == WM_CREATE ? -1 : DefWindowProc(h, msg, w, l);
    };
    ASSERT_TRUE(wm.RegisterClass(wc));
    EXPECT_EQ(wm.CreateWindowEx(0, "Refuses", "", 0, {0, 0, 5, 5}, 0, 0), 0);
    EXPECT_EQ(wm.WindowCount(), 0u);
}

TEST_F(WindowManagerTest, TreeIdsTextAndRectangles) {
    std::vector<Received> log;
    Recorder top(log), child(log), grandchild(log);
    ASSERT_TRUE(top.Make({100, 50, 400, 350}));
    ASSERT_TRUE(child.Make({10, 20, 210, 220}, top.GetSafeHwnd(), 10002));
    ASSERT_TRUE(grandchild.Make({5, 5, 25, 25}, child.GetSafeHwnd(), 3));
    EXPECT_EQ(wm.GetParent(child.GetSafeHwnd()), top.GetSafeHwnd());
    EXPECT_EQ(wm.GetDlgItem(top.GetSafeHwnd(), 10002), child.GetSafeHwnd());
    EXPECT_EQ(wm.GetDlgItem(top.GetSafeHwnd(), 3), 0) << "only direct children";
    EXPECT_TRUE(wm.IsChild(top.GetSafeHwnd(), grandchild.GetSafeHwnd()));
    EXPECT_EQ(wm.GetRoot(grandchild.GetSafeHwnd()), top.GetSafeHwnd());
    // Child rectangles are relative to their parent, so the origins add up: 100 + 10 + 5 = 115
    // across and 50 + 20 + 5 = 75 down. The size stays 20 by 20.
    EXPECT_EQ(grandchild.GetWindowRect(), (Rect{115, 75, 135, 95}));
    EXPECT_EQ(grandchild.GetClientRect(), (Rect{0, 0, 20, 20}));
    // The screen point less the window's origin: 120 - 115 and 80 - 75 give 5 and 5.
    EXPECT_EQ(grandchild.ScreenToClient(Point{120, 80}), (Point{5, 5}));
    child.SetWindowText("pane");
    EXPECT_EQ(child.GetWindowText(), "pane");
    // Room for two characters and the terminator. The text is cut to fit, and the answer counts
    // the characters without the terminator.
    char small[3];
    EXPECT_EQ(wm.SendMessage(child.GetSafeHwnd(), WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)),
              2);
    EXPECT_STREQ(small, "pa");
}

TEST_F(WindowManagerTest, MoveWindowSendsSizeAndMoveOnlyWhenTheyChange) {
    std::vector<Received> log;
    Recorder top(log, {WM_SIZE, WM_MOVE});
    ASSERT_TRUE(top.Make({0, 0, 100, 100}));
    log.clear();
    top.MoveWindow({0, 0, 300, 200});
    // The first call changes just the size, this one changes nothing and stays silent, and the
    // next shifts the window by 5 at the same 300 by 200 size. That leaves one WM_SIZE and one
    // WM_MOVE.
    top.MoveWindow({0, 0, 300, 200});
    top.MoveWindow({5, 0, 305, 200});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].msg, WM_SIZE);
    EXPECT_EQ(log[0].lParam, MAKELPARAM(300, 200));
    EXPECT_EQ(log[1].msg, WM_MOVE);
}

TEST_F(WindowManagerTest, DestroyTellsParentsFirstAndForgetsChildrenFirst) {
    std::vector<Received> log;
    Recorder top(log, {WM_DESTROY, WM_NCDESTROY}), a(log, {WM_DESTROY, WM_NCDESTROY}),
        b(log, {WM_DESTROY, WM_NCDESTROY});
    ASSERT_TRUE(top.Make({0, 0, 100, 100}));
    ASSERT_TRUE(a.Make({0, 0, 10, 10}, top.GetSafeHwnd(), 1));
    ASSERT_TRUE(b.Make({0, 0, 5, 5}, a.GetSafeHwnd(), 2));
    const HWND t = top.GetSafeHwnd(), ha = a.GetSafeHwnd(), hb = b.GetSafeHwnd();
    // WM_DESTROY goes down the tree (top, a, b), then WM_NCDESTROY comes back up (b, a, top), six
    // messages in all. Parents can thus still reach their children while handling WM_DESTROY.
    top.DestroyWindow();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].hwnd, t);
    EXPECT_EQ(log[1].hwnd, ha);
    EXPECT_EQ(log[2].hwnd, hb);
    EXPECT_EQ(log[3].hwnd, hb);
    EXPECT_EQ(log[3].msg, WM_NCDESTROY);
    EXPECT_EQ(log[5].hwnd, t);
    EXPECT_FALSE(a.IsWindow());
    EXPECT_EQ(a.GetSafeHwnd(), 0) << "the object outlives its window without a handle";
}

TEST_F(WindowManagerTest, FocusChangeTellsTheOldWindowThenTheNewOne) {
    std::vector<Received> log;
    Recorder top(log, {WM_SETFOCUS, WM_KILLFOCUS}), a(log, {WM_SETFOCUS, WM_KILLFOCUS}),
        b(log, {WM_SETFOCUS, WM_KILLFOCUS});
    ASSERT_TRUE(top.Make({0, 0, 100, 100}));
    ASSERT_TRUE(a.Make({0, 0, 10, 10}, top.GetSafeHwnd(), 1));
    ASSERT_TRUE(b.Make({20, 0, 30, 10}, top.GetSafeHwnd(), 2));
    // SetFocus returns the window that had the focus before, which is 0 as long as none had it.
    EXPECT_EQ(a.SetFocus(), 0);
    log.clear();
    EXPECT_EQ(b.SetFocus(), a.GetSafeHwnd());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a.GetSafeHwnd());
    EXPECT_EQ(log[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(static_cast<HWND>(log[0].wParam), b.GetSafeHwnd());
    EXPECT_EQ(log[1].hwnd, b.GetSafeHwnd());
    EXPECT_EQ(log[1].msg, WM_SETFOCUS);
    EXPECT_EQ(static_cast<HWND>(log[1].wParam), a.GetSafeHwnd());
    EXPECT_EQ(wm.GetFocus(), b.GetSafeHwnd());
    // Activation belongs to the top-level window even though the focus is on its child.
    EXPECT_EQ(wm.GetActiveWindow(), top.GetSafeHwnd());
    log.clear();
    b.SetFocus();
    EXPECT_TRUE(log.empty()) << "focusing the focus window again says nothing";
    // The focus does not pass to a sibling or the parent when its window dies; it becomes empty.
    b.DestroyWindow();
    EXPECT_EQ(wm.GetFocus(), 0);
}

// One row of the timer table: the timers to set, how far to move the clock, and the ids that must
// fire, in order.
struct TimerCase {
    const char* name;
    std::vector<std::pair<std::uintptr_t, UINT>> timers; // id, period
    std::int64_t advance;
    std::vector<std::uintptr_t> expected; // fired ids in order
};

class TimerTest : public UiTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, TimersFireInClockOrderWhenTheClockIsAdvanced) {
    const TimerCase& c = GetParam();
    std::vector<Received> log;
    Recorder w(log, {WM_TIMER});
    ASSERT_TRUE(w.Make({0, 0, 10, 10}));
    for (auto [id, period] : c.timers)
        ASSERT_EQ(w.SetTimer(id, period), id);
    wm.PumpMessages();
    EXPECT_TRUE(log.empty()) << "nothing before the clock moves";
    // The log is read without another pump, so advancing the clock has to deliver the due WM_TIMER
    // messages itself.
    wm.AdvanceClock(c.advance);
    std::vector<std::uintptr_t> fired;
    for (const Received& r : log)
        fired.push_back(r.wParam);
    EXPECT_EQ(fired, c.expected);
    // Equality with the advance alone holds because the clock starts at zero in each case.
    EXPECT_EQ(wm.Now(), c.advance);
}

// A timer is due at the end of its period, inclusive: 200 fires five times in 1000 and not at all
// in 199. For periods 300 and 200 the order is 2 at 200, 1 at 300, 2 at 400, then both at 600,
// where timer 1, set first, goes first.
INSTANTIATE_TEST_SUITE_P(
    Clock, TimerTest,
    ::testing::Values(TimerCase{"one_timer_five_periods", {{1, 200}}, 1000, {1, 1, 1, 1, 1}},
                      TimerCase{"not_yet_due", {{1, 200}}, 199, {}},
                      TimerCase{"two_timers_interleaved", {{1, 300}, {2, 200}}, 700, {2, 1, 2, 1, 2}},
                      TimerCase{"same_due_time_in_setting_order", {{7, 100}, {3, 100}}, 100, {7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowManagerTest, KillTimerStopsATimerAndSettingItAgainRestartsIt) {
    std::vector<Received> log;
    Recorder w(log, {WM_TIMER});
    ASSERT_TRUE(w.Make({0, 0, 10, 10}));
    w.SetTimer(1, 10);
    EXPECT_TRUE(wm.KillTimer(w.GetSafeHwnd(), 1));
    // A timer that is already gone is reported as false, not as a second success.
    EXPECT_FALSE(wm.KillTimer(w.GetSafeHwnd(), 1));
    wm.AdvanceClock(100);
    EXPECT_TRUE(log.empty());
    w.SetTimer(2, 10);
    w.SetTimer(2, 50); // set again: restarted with the new period
    // Had the period of 10 survived, it would have fired by now. One more unit reaches 50 and
    // fires the timer once.
    wm.AdvanceClock(49);
    EXPECT_TRUE(log.empty());
    wm.AdvanceClock(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(WindowManagerTest, KeysGoToTheFocusWindowAndTheirStateIsReadable) {
    std::vector<Received> log;
    Recorder top(log, {WM_KEYDOWN}), pane(log, {WM_KEYDOWN});
    ASSERT_TRUE(top.Make({0, 0, 100, 100}));
    ASSERT_TRUE(pane.Make({0, 0, 10, 10}, top.GetSafeHwnd(), 1));
    pane.SetFocus();
    bool ctrlSeen = false;
    wm.PostKeyMessage(WM_KEYDOWN, VK_CONTROL);
    wm.PostKeyMessage(WM_KEYDOWN, 'Z');
    // The state is read inside the filter, while Z is being handled and control is still held.
    // Returning false lets both keys go on to the focus window, hence two log entries.
    wm.PumpMessages([&](MSG& m) {
        if (m.message == WM_KEYDOWN && m.wParam == 'Z') ctrlSeen = (wm.GetKeyState(VK_CONTROL) & 0x8000) != 0;
        return false;
    });
    // No pump follows, so IsKeyDown has to show the release as soon as it is posted.
    wm.PostKeyMessage(WM_KEYUP, VK_CONTROL);
    EXPECT_TRUE(ctrlSeen);
    EXPECT_FALSE(wm.IsKeyDown(VK_CONTROL));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].hwnd, pane.GetSafeHwnd());
    EXPECT_EQ(log[1].wParam, static_cast<WPARAM>('Z'));
}

TEST_F(WindowManagerTest, MouseGoesToTheDeepestWindowUnderThePointerOrToTheCapture) {
    std::vector<Received> log;
    const std::vector<UINT> kinds{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE};
    Recorder top(log, kinds), pane(log, kinds), other(log, kinds);
    ASSERT_TRUE(top.Make({100, 100, 400, 400}));
    ASSERT_TRUE(pane.Make({10, 10, 110, 110}, top.GetSafeHwnd(), 1));
    ASSERT_TRUE(other.Make({200, 10, 250, 60}, top.GetSafeHwnd(), 2, WS_VISIBLE | WS_DISABLED));
    // The pane's origin on the screen is 100 + 10 in both directions, so 130, 140 arrives as 20,
    // 30 in its own coordinates.
    wm.PostMouseMessage(WM_LBUTTONDOWN, {130, 140});
    wm.PostMouseMessage(WM_LBUTTONDBLCLK, {130, 140});
    wm.PostMouseMessage(WM_LBUTTONDOWN, {320, 120}); // over the disabled child: its parent gets it
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].hwnd, pane.GetSafeHwnd());
    EXPECT_EQ(log[0].lParam, MAKELPARAM(20, 30));
    EXPECT_TRUE(log[0].wParam & MK_LBUTTON);
    EXPECT_EQ(log[1].msg, WM_LBUTTONDBLCLK);
    EXPECT_EQ(log[2].hwnd, top.GetSafeHwnd());
    log.clear();
    pane.SetCapture();
    wm.PostMouseMessage(WM_MOUSEMOVE, {90, 95}); // outside everything: the capture still gets it
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hwnd, pane.GetSafeHwnd());
    // Under capture the coordinates can be negative: 90 - 110 = -20 and 95 - 110 = -15. They have
    // to be read as signed values; LOWORD would turn -20 into 65516.
    EXPECT_EQ(GET_X_LPARAM(log[0].lParam), -20);
    EXPECT_EQ(GET_Y_LPARAM(log[0].lParam), -15);
}

TEST_F(WindowManagerTest, ADoubleClickOnAClassWithoutDoubleClicksArrivesAsAButtonDown) {
    static std::vector<UINT>* sink;
    std::vector<UINT> got;
    sink = &got;
    WindowClass wc;
    // The style is left without CS_DBLCLKS, which is what makes the manager deliver the second
    // click as a plain button down.
    wc.name = "NoDoubleClicks";
    wc.proc = [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) sink->push_back(msg);
        return DefWindowProc(h, msg, w, l);
    };
    ASSERT_TRUE(wm.RegisterClass(wc));
    ASSERT_NE(wm.CreateWindowEx(0, "NoDoubleClicks", "", WS_VISIBLE, {0, 0, 50, 50}, 0, 0), 0);
    wm.PostMouseMessage(WM_LBUTTONDBLCLK, {5, 5});
    wm.PumpMessages();
    EXPECT_THAT(got, ElementsAre(WM_LBUTTONDOWN));
}

TEST_F(WindowManagerTest, CaptureChangeIsToldToTheWindowThatLosesIt) {
    std::vector<Received> log;
    Recorder a(log, {WM_CAPTURECHANGED}), b(log, {WM_CAPTURECHANGED});
    ASSERT_TRUE(a.Make({0, 0, 10, 10}));
    ASSERT_TRUE(b.Make({20, 0, 30, 10}));
    a.SetCapture();
    // Taking the capture tells a, with the new holder in lParam. The release that follows tells b,
    // so each loser hears of it exactly once.
    b.SetCapture();
    wm.ReleaseCapture();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a.GetSafeHwnd());
    EXPECT_EQ(static_cast<HWND>(log[0].lParam), b.GetSafeHwnd());
    EXPECT_EQ(log[1].hwnd, b.GetSafeHwnd());
    EXPECT_EQ(wm.GetCapture(), 0);
}

TEST_F(WindowManagerTest, ASendFromAnotherThreadRunsOnTheWindowsThreadWhenItPumps) {
    std::vector<Received> log;
    Recorder w(log, {WM_APP + 1});
    ASSERT_TRUE(w.Make({0, 0, 10, 10}));
    // The sender waits until the window's own thread has run the message, so this thread has to
    // pump before it joins; joining first would block both. The log is written on the pumping
    // thread alone and needs no lock.
    std::thread sender([&] { wm.SendMessage(w.GetSafeHwnd(), WM_APP + 1, 5, 0); });
    while (log.empty()) {
        wm.WaitForMessage(1000);
        wm.PumpMessages();
    }
    sender.join();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].wParam, 5u);
}

TEST_F(WindowManagerTest, InvalidWindowsArePaintedParentsFirstWhenTheQueueIsEmpty) {
    std::vector<Received> log;
    Recorder top(log, {WM_PAINT}), pane(log, {WM_PAINT}), hidden(log, {WM_PAINT});
    ASSERT_TRUE(top.Make({0, 0, 100, 100}));
    ASSERT_TRUE(pane.Make({10, 10, 50, 50}, top.GetSafeHwnd(), 1));
    // The last argument replaces the default WS_VISIBLE with 0. The hidden window therefore gets
    // no WM_PAINT, and two entries are expected, not three.
    ASSERT_TRUE(hidden.Make({60, 10, 90, 50}, top.GetSafeHwnd(), 2, 0));
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, top.GetSafeHwnd());
    EXPECT_EQ(log[1].hwnd, pane.GetSafeHwnd());
    log.clear();
    wm.PumpMessages();
    EXPECT_TRUE(log.empty()) << "painted windows are valid";
    // Invalidating a child repaints that child and leaves its parent valid.
    pane.Invalidate();
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hwnd, pane.GetSafeHwnd());
}

} // namespace
} // namespace platform::test

namespace platform::test {
namespace {

class SubclassTest : public UiTest {};

// Stands for a class with behaviour of its own. The 1234 stored at creation and the answer 55 are
// marks by which the test can tell that this procedure really ran.
LRESULT CountingProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_CREATE)
        WindowManager::Instance().SetWindowLongPtr(h, 0, 1234); // the class's own bookkeeping
    if (msg == WM_USER + 5) return 55;
    return DefWindowProc(h, msg, w, l);
}

// Counts the message and then forwards it. Without the forwarding call the class's procedure would
// never answer.
class Wrapper : public Window {
  public:
    int seen = 0;

  protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_USER + 5) ++seen;
        return Window::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(SubclassTest, AnObjectOverAWindowOfARegisteredClassSeesItsMessagesFirstAndPassesThemOn) {
    WindowClass wc;
    wc.name = "8DE863BB-Control";
    wc.proc = &CountingProc;
    wc.windowExtra = 8;
    ASSERT_TRUE(wm.RegisterClass(wc));
    Window frame;
    ASSERT_TRUE(frame.CreateEx(0, "Frame", "", WS_VISIBLE, {0, 0, 100, 100}, 0));
    Wrapper wrapper;
    ASSERT_TRUE(wrapper.CreateEx(0, "8de863bb-control", "8DE863BB-85E3", WS_CHILD | WS_VISIBLE,
                                 {4, 4, 50, 50}, frame.GetSafeHwnd(), 10002));
    EXPECT_EQ(wm.GetWindowLongPtr(wrapper.GetSafeHwnd(), 0), 1234) << "the class made the window";
    // The 55 comes from the class and the count from the wrapper, so together they prove that one
    // message passed through both.
    EXPECT_EQ(wrapper.SendMessage(WM_USER + 5), 55);
    EXPECT_EQ(wrapper.seen, 1);
    EXPECT_EQ(wrapper.GetWindowText(), "8DE863BB-85E3");
    EXPECT_EQ(Window::FromHandle(wrapper.GetSafeHwnd()), &wrapper);
}

TEST_F(SubclassTest, TakingOverADialogsControlReplacesItsObject) {
    Window frame;
    ASSERT_TRUE(frame.CreateEx(0, "Frame", "", WS_VISIBLE, {0, 0, 100, 100}, 0));
    const HWND label = CreateWindowEx(0, "Static", "Version xx.xx", WS_CHILD | WS_VISIBLE, {0, 0, 80, 20},
                                      frame.GetSafeHwnd(), 1001);
    ASSERT_NE(label, 0);
    class VersionLine : public Static {
      public:
        bool subclassed = false;

      protected:
        // The hook can read the control's text, so the object must already be attached to the
        // window when it is called.
        void PreSubclassWindow() override { subclassed = GetWindowText() == "Version xx.xx"; }
    } line;
    EXPECT_TRUE(line.SubclassDlgItem(1001, frame.GetSafeHwnd()));
    EXPECT_TRUE(line.subclassed);
    EXPECT_EQ(Window::FromHandle(label), static_cast<Window*>(&line));
    // Text set through the object is read back through the handle, which shows that both mean the
    // same window.
    line.SetWindowText("Version 12.0.1");
    EXPECT_EQ(wm.GetWindowText(label), "Version 12.0.1");
}

class MessageBoxOwnerTest : public UiTest {};

TEST_F(MessageBoxOwnerTest, ABoxShownFromAControlIsOwnedByItsTopLevelWindow) {
    Window frame, pane;
    ASSERT_TRUE(frame.CreateEx(0, "Frame", "", WS_VISIBLE, {0, 0, 100, 100}, 0));
    ASSERT_TRUE(pane.CreateEx(0, "Pane", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, frame.GetSafeHwnd(), 3));
    MessageBox(pane.GetSafeHwnd(), "PAC I/O cannot be used in Task2.", "Message", MB_ICONEXCLAMATION);
    // The local window is destroyed as the lambda returns, which leaves a handle that was valid
    // once and is now dead.
    const HWND gone = [] {
        Window w;
        w.CreateEx(0, "Short", "", 0, {0, 0, 1, 1}, 0);
        return w.GetSafeHwnd();
    }();
    MessageBox(gone, "stale", "", MB_OK);
    MessageBox(0, "Vextral Workbench files are missing!", "Vextral Workbench: Start Error", MB_OK);
    const std::vector<MessageBoxRecord> boxes = GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 3u);
    // The owner is the root of the window passed in, here the pane's parent frame. A dead handle
    // and 0 both give a box without an owner.
    EXPECT_EQ(boxes[0].owner, frame.GetSafeHwnd());
    EXPECT_EQ(boxes[1].owner, 0);
    EXPECT_EQ(boxes[2].owner, 0);
}

} // namespace
} // namespace platform::test

namespace platform::test {
namespace {

// One notification to pack: the control's id, the code, and whether it is posted or sent.
struct PackingCase {
    const char* name;
    int id;
    UINT code;
    bool post;
};

class CommandPackingTest : public UiTest, public ::testing::WithParamInterface<PackingCase> {};

TEST_P(CommandPackingTest, NotificationsCarryTheIdLowTheCodeHighAndTheControlsHandle) {
    const PackingCase& c = GetParam();
    std::vector<Received> log;
    Recorder host(log, {WM_COMMAND});
    ASSERT_TRUE(host.Make({0, 0, 300, 300}));
    Window pane;
    ASSERT_TRUE(
        pane.CreateEx(0, "Pane", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, host.GetSafeHwnd(), c.id));
    // A sent notification is in the log when this returns, while a posted one appears after the
    // pump. The final count of one also shows that neither arrives twice.
    NotifyParent(pane.GetSafeHwnd(), c.code, c.post);
    EXPECT_EQ(log.size(), c.post ? 0u : 1u) << "posted notifications wait for the pump";
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(LOWORD(log[0].wParam), static_cast<unsigned>(c.id));
    EXPECT_EQ(HIWORD(log[0].wParam), c.code);
    EXPECT_EQ(static_cast<HWND>(log[0].lParam), pane.GetSafeHwnd());
}

// The id fills the low 16 bits and the code the high 16, so 10002 (0x2712) with 0xFDD9 packs to
// 0xFDD92712. That code has its top bit set and must come back unsigned.
INSTANTIATE_TEST_SUITE_P(Codes, CommandPackingTest,
                         ::testing::Values(PackingCase{"button_click_sent", 1, BN_CLICKED, false},
                                           PackingCase{"pane_focus_posted", 10003, 8, true},
                                           PackingCase{"modified_posted", 0x7FFF, 0x14, true},
                                           PackingCase{"high_code_sent", 10002, 0xFDD9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandPackingTest, AButtonsClickReachesItsParentAsBnClicked) {
    std::vector<Received> log;
    Recorder host(log, {WM_COMMAND});
    ASSERT_TRUE(host.Make({0, 0, 300, 300}));
    Button add;
    ASSERT_TRUE(add.Create("Add", WS_VISIBLE, {10, 10, 60, 30}, host.GetSafeHwnd(), 1021));
    // Both events fall inside the button, which spans 10 to 60 across and 10 to 30 down. The pair
    // makes a single click, and it also moves the focus to the button.
    wm.PostMouseMessage(WM_LBUTTONDOWN, {20, 20});
    wm.PostMouseMessage(WM_LBUTTONUP, {20, 20});
    wm.PumpMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].wParam, MAKEWPARAM(1021, BN_CLICKED));
    EXPECT_EQ(static_cast<HWND>(log[0].lParam), add.GetSafeHwnd());
    EXPECT_EQ(wm.GetFocus(), add.GetSafeHwnd());
}

} // namespace
} // namespace platform::test

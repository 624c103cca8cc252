// The middleware stand-in's online part as the editor calls it: handles, subscriptions, values a test
// sets, changes posted to the subscribers' windows, commands, the call log and scripted failures.
#include "Q7MWStandin.h"

#include <platform/ui/WindowManager.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The message number every connection here registers. It is 2024 in decimal, which is how it reads
// in the handle listing, the post log and the call log below.
constexpr unsigned kOnlineValues = 0x7E8;

// Window, then wParam and lParam, in the order the messages were dispatched. It is a global
// because the window procedure is a plain function with no test object to write to, so SetUp has
// to empty it.
std::vector<std::pair<platform::HWND, std::pair<platform::WPARAM, platform::LPARAM>>> g_received;

// Stores the online message and answers 0 without passing it on. Other messages, such as those
// sent while a window is created or destroyed, go to the default handling and leave no entry.
platform::LRESULT RecordingProc(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                platform::LPARAM lParam) {
    if (msg == kOnlineValues) {
        g_received.push_back({hwnd, {wParam, lParam}});
        return 0;
    }
    return platform::WindowManager::Instance().DefWindowProc(hwnd, msg, wParam, lParam);
}

class OnlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Q7MWSTANDIN_Reset();
        g_received.clear();
        auto& wm = platform::WindowManager::Instance();
        platform::WindowClass wc;
        wc.name = "MWONLINETEST";
        wc.proc = &RecordingProc;
        wm.RegisterClass(wc);
        // The windows are made anew for each test, so their handles are not fixed numbers. That is
        // why the expected logs are built from m_windows with std::to_string.
        for (platform::HWND& w : m_windows)
            w = wm.CreateWindowEx(0, "MWONLINETEST", "", 0, platform::Rect{0, 0, 10, 10}, 0, 0);
    }
    void TearDown() override {
        // The reset comes before the windows go, so no connection is left that names a destroyed
        // window.
        Q7MWSTANDIN_Reset();
        for (platform::HWND w : m_windows)
            platform::WindowManager::Instance().DestroyWindow(w);
    }
    // A connection of a window with its project open.
    std::pair<intptr_t, intptr_t> Open(platform::HWND window) {
        // Nothing is asserted here: with a scripted failure of the connect, the pair holds a 0
        // handle. The caller that expects success notices it through its own checks.
        const intptr_t connection = Q7MW_Connect(window, kOnlineValues, 0, 0, "/stage/Q7BusPacIo.so");
        const intptr_t project = Q7MW_OpenProject(connection, "/projects/p", "", "", 1, 0);
        return {connection, project};
    }
    platform::HWND m_windows[2] = {0, 0};
};

// Walks one connection through its whole life, then adds a second one to show that closing affects
// just what belongs to the handle being closed.
TEST_F(OnlineTest, HandlesArePointerSizedAndClosingDropsWhatHangsOnThem) {
    const auto [connection, project] = Open(m_windows[0]);
    // The limit is the largest unsigned 32-bit number. A handle above it changes when it is cut to
    // 32 bits, so a caller that does so fails at once and not by chance.
    EXPECT_GT(connection, intptr_t{0xFFFFFFFF}) << "a handle kept in an int would be lost";
    EXPECT_GT(project, intptr_t{0xFFFFFFFF});
    EXPECT_NE(connection, project);
    EXPECT_EQ(Q7MW_OpenProject(project, "/projects/p", "", "", 1, 0), 0) << "a project is no connection";
    EXPECT_EQ(Q7MW_OpenProject(connection, "", "", "", 1, 0), 0);
    EXPECT_EQ(Q7MW_Subscribe(connection, project, 1, "Pump_On", 0), 0);
    EXPECT_EQ(Q7MW_Subscribe(connection, project, 2, "Level", 0), 0);
    // An empty symbol is answered with 87 while both handles are good. The two calls after it
    // carry a good symbol and a bad handle, so they show the handle check by itself.
    EXPECT_EQ(Q7MW_Subscribe(connection, project, 3, "", 0), 87);
    EXPECT_EQ(Q7MW_Subscribe(0, project, 3, "Level", 0), Q7MW_ERR_INVALID_HANDLE) << "the zero handle";
    EXPECT_EQ(Q7MW_Subscribe(connection, 0, 3, "Level", 0), Q7MW_ERR_INVALID_HANDLE);
    EXPECT_EQ(Q7MW_Unsubscribe(connection, project, 2), 0);
    EXPECT_EQ(Q7MW_Unsubscribe(connection, project, 2), 2) << "no longer subscribed";
    // One line per subscription: connection, project, id, symbol. Id 2 has been removed and the
    // three refused calls with id 3 left nothing, so a single line remains.
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptions(),
              std::to_string(connection) + "\t" + std::to_string(project) + "\t1\tPump_On\n");
    // The connection line carries its window and message number, and the project line its owning
    // connection and the path as given. The two refused opens above must not show up here.
    EXPECT_EQ(Q7MWSTANDIN_GetOpenHandles(), "connection\t" + std::to_string(connection) + "\t" +
                                                std::to_string(m_windows[0]) + "\t2024\n" + "project\t" +
                                                std::to_string(project) + "\t" + std::to_string(connection) +
                                                "\t/projects/p\n");

    const auto second = Open(m_windows[1]);
    // Id 1 is already in use on the first connection. Ids count per connection and project, so
    // this is a second subscription and the total is now 2.
    Q7MW_Subscribe(second.first, second.second, 1, "Level", 0);
    Q7MW_CloseProject(connection, second.second); // not this connection's project: nothing happens
    EXPECT_EQ(Q7MWSTANDIN_GetOpenProjectCount(), 2);
    Q7MW_CloseProject(connection, project);
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 1) << "closing the project drops its subscriptions";
    // No CloseProject comes before this, so the project and the subscription checked next can have
    // gone only through the disconnect.
    Q7MW_Disconnect(second.first);
    EXPECT_EQ(Q7MWSTANDIN_GetOpenProjectCount(), 0) << "a disconnect closes the connection's projects";
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 0);
    EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 1);
    Q7MW_Disconnect(connection);
    EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 0);
    // The reset drops the handles but must not restart their numbering. Otherwise a stale handle
    // from before it could match a new connection.
    Q7MWSTANDIN_Reset();
    EXPECT_NE(Open(m_windows[0]).first, connection) << "handles are never used twice";
}

// Follows values from the set to the subscriber's window, then takes subscribers away one at a
// time and compares the number of posts with those left.
TEST_F(OnlineTest, AChangeIsPostedToEverySubscriberOfTheSymbolAndNeverDeliveredInsideTheCall) {
    const auto a = Open(m_windows[0]);
    const auto b = Open(m_windows[1]);
    Q7MW_Subscribe(a.first, a.second, 7, "Pump_On", 0);
    Q7MW_Subscribe(a.first, a.second, 8, "Level", 0);
    Q7MW_Subscribe(b.first, b.second, 3, "PUMP_ON", 0); // symbols are compared without case
    EXPECT_EQ(Q7MW_GetIDStringValue(a.first, a.second, 7), nullptr) << "no value yet";

    // The result is the number of messages posted. Ids 7 and 3 follow this symbol and id 8 follows
    // another, so it is 2.
    EXPECT_EQ(Q7MWSTANDIN_SetValue("pump_on", "true"), 2);
    EXPECT_TRUE(g_received.empty()) << "posted, not sent";
    // The messages wait in the queue until this call dispatches them to RecordingProc. Without it
    // g_received would stay empty.
    platform::WindowManager::Instance().PumpMessages();
    // lParam is the id the receiving window subscribed with, 7 for the first and 3 for the second.
    // The message does not carry the text, so the receiver fetches it by that id.
    const decltype(g_received) expected = {{m_windows[0], {1, 7}}, {m_windows[1], {1, 3}}};
    EXPECT_EQ(g_received, expected);
    EXPECT_STREQ(Q7MW_GetIDStringValue(a.first, a.second, 7), "true") << "the value as set";
    EXPECT_STREQ(Q7MW_GetStringValue(b.first, b.second, "Pump_On", 0), "true");
    EXPECT_EQ(Q7MW_GetIDStringValue(a.first, a.second, 8), nullptr);

    EXPECT_EQ(Q7MWSTANDIN_SetValue("Pump_On", "true"), 0) << "the same value is no change";
    Q7MW_Unsubscribe(b.first, b.second, 3);
    // The value does change here, and with id 3 gone one subscriber is left. The result falls from
    // 2 to 1.
    EXPECT_EQ(Q7MWSTANDIN_SetValue("Pump_On", "FALSE"), 1);
    Q7MW_CloseProject(a.first, a.second);
    EXPECT_EQ(Q7MWSTANDIN_SetValue("Pump_On", "TRUE"), 0) << "a closed project gets nothing";
    // Four sets give three lines: two for the first, one for the change to FALSE, none for the
    // repeated value and none after the close. The log is filled on posting, so the third line is
    // there although the queue was not pumped again.
    EXPECT_EQ(Q7MWSTANDIN_GetPostLog(), std::to_string(m_windows[0]) + "\t2024\t1\t7\t1\n" +
                                            std::to_string(m_windows[1]) + "\t2024\t1\t3\t1\n" +
                                            std::to_string(m_windows[0]) + "\t2024\t1\t7\t1\n");
}

// Covers the two ways a value changes from the editor's side, a command text and the input
// control, with the value read back after each step.
TEST_F(OnlineTest, ToggleAndControlChangeValues) {
    const auto [c, p] = Open(m_windows[0]);
    Q7MW_Subscribe(c, p, 1, "Pump_On", 0);
    // The mixed case is deliberate. The first toggle must recognise this spelling as true and
    // write FALSE in capitals.
    Q7MWSTANDIN_SetValue("Pump_On", "True");
    Q7MWSTANDIN_SetValue("Level", "12.5");
    // Setting Pump_On above posted a message to its subscriber. Clearing the log leaves the
    // toggles as the sole source of the lines compared below.
    Q7MWSTANDIN_ClearPostLog();
    struct Case {
        const char* command;
        int result;
        const char* pumpAfter;
    };
    // The order matters because the cases share one value: True becomes FALSE, then TRUE again
    // through the other spelling, and the last three must leave it there. The results tell the
    // refusals apart: 87 for a number or an unknown symbol, 1 for a command that is not a toggle.
    for (const Case& k :
         {Case{"Toggle:Pump_On", 0, "FALSE"}, Case{"Toggle:PUMP_ON", 0, "TRUE"},
          Case{"Toggle:Level", 87, "TRUE"}, Case{"Toggle:Missing", 87, "TRUE"}, Case{"Start", 1, "TRUE"}}) {
        SCOPED_TRACE(k.command);
        EXPECT_EQ(Q7MW_Execute(c, p, k.command), k.result);
        EXPECT_STREQ(Q7MWSTANDIN_GetValue("Pump_On"), k.pumpAfter);
    }
    EXPECT_EQ(Q7MW_Execute(0, p, "Toggle:Pump_On"), Q7MW_ERR_INVALID_HANDLE);
    const std::string post = std::to_string(m_windows[0]) + "\t2024\t1\t1\t1\n";
    // Two of the five commands changed the value, so there are two equal lines. The refused ones
    // and the call with the zero handle posted nothing.
    EXPECT_EQ(Q7MWSTANDIN_GetPostLog(), post + post) << "each toggle posted once";

    // With no script waiting, the control acts like a dialog that was left without input: it
    // answers 0, the same as after a real entry. The result therefore does not tell whether the
    // value changed.
    EXPECT_EQ(Q7MW_Control(c, p, 55, 10, 20, "Level", 0, 0), 0);
    EXPECT_STREQ(Q7MWSTANDIN_GetValue("Level"), "12.5") << "the user entered nothing";
    // Plays the user's entry for the next Control call, which writes 40 over 12.5 and uses the
    // script up.
    Q7MWSTANDIN_ScriptControl("40");
    EXPECT_EQ(Q7MW_Control(c, p, 55, 10, 20, "Level", 0, 0), 0);
    EXPECT_STREQ(Q7MWSTANDIN_GetValue("Level"), "40");
    EXPECT_EQ(Q7MW_Control(c, p, 55, 10, 20, "Level", 0, 0), 0);
    EXPECT_STREQ(Q7MWSTANDIN_GetValue("Level"), "40") << "the script was for one call";
}

// Scripts failures for several kinds of function, then compares the complete call log, in which
// failed calls must appear with the value they answered.
TEST_F(OnlineTest, ScriptedFailuresAnswerTheFailureValueAndEveryCallIsLogged) {
    // The arguments are the function, the error code and how many calls fail, with -1 for no
    // limit. A function that returns a handle or a text answers 0 or null whatever the code is,
    // and one that returns a code answers that code. The result tells whether the function can be
    // scripted at all.
    ASSERT_EQ(Q7MWSTANDIN_FailCall("Q7MW_Connect", 1, 1), 1);
    EXPECT_EQ(Q7MWSTANDIN_FailCall("Q7MW_Disconnect", 1, 1), 0) << "no result to fail";
    EXPECT_EQ(Q7MW_Connect(m_windows[0], kOnlineValues, 0, 0, "/stage/Q7BusPacIo.so"), 0);
    EXPECT_EQ(Q7MWSTANDIN_GetConnectionCount(), 0);
    // The single scripted failure was used up by the connect above, so this one succeeds.
    const auto [c, p] = Open(m_windows[0]);
    Q7MWSTANDIN_SetValue("Pump_On", "TRUE");
    Q7MW_Subscribe(c, p, 1, "Pump_On", 0);
    Q7MWSTANDIN_FailCall("Q7MW_GetIDStringValue", 1, 1);
    // Scripted after the good subscription with id 1, so the count of 1 below shows that the later
    // calls added nothing.
    Q7MWSTANDIN_FailCall("Q7MW_Subscribe", 5, -1);
    EXPECT_EQ(Q7MW_GetIDStringValue(c, p, 1), nullptr);
    EXPECT_STREQ(Q7MW_GetIDStringValue(c, p, 1), "TRUE");
    EXPECT_EQ(Q7MW_Subscribe(c, p, 2, "Level", 0), 5);
    EXPECT_EQ(Q7MW_Subscribe(c, p, 2, "Level", 0), 5) << "every call";
    EXPECT_EQ(Q7MWSTANDIN_GetSubscriptionCount(), 1) << "a failed call does nothing";
    Q7MW_CloseProject(c, p);
    Q7MW_Disconnect(c);

    const std::string C = std::to_string(c), P = std::to_string(p), W = std::to_string(m_windows[0]);
    EXPECT_EQ(Q7MWSTANDIN_GetCallLog(),
              "Q7MW_Connect\t" + W + "\t2024\t0\t0\t/stage/Q7BusPacIo.so\t0\n" + "Q7MW_Connect\t" + W +
                  "\t2024\t0\t0\t/stage/Q7BusPacIo.so\t" + C + "\n" + "Q7MW_OpenProject\t" + C +
                  "\t/projects/p\t\t\t1\t0\t" + P + "\n" + "Q7MW_Subscribe\t" + C + "\t" + P +
                  "\t1\tPump_On\t0\t0\n" + "Q7MW_GetIDStringValue\t" + C + "\t" + P + "\t1\t(null)\n" +
                  "Q7MW_GetIDStringValue\t" + C + "\t" + P + "\t1\tTRUE\n" + "Q7MW_Subscribe\t" + C + "\t" +
                  P + "\t2\tLevel\t0\t5\n" + "Q7MW_Subscribe\t" + C + "\t" + P + "\t2\tLevel\t0\t5\n" +
                  "Q7MW_CloseProject\t" + C + "\t" + P + "\n" + "Q7MW_Disconnect\t" + C + "\n");
    // One successful call and two failed ones.
    EXPECT_EQ(Q7MWSTANDIN_CountCalls("Q7MW_Subscribe"), 3);
}

} // namespace

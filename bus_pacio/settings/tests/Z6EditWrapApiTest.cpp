// The control wrapper against the staged editing library: what it sends, what it reads back, and how it
// behaves without the library or one of its entries. The test reaches the stand-in's test control by
// loading it from the stage like the wrapper does, so that a test can also let go of it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>

#include "Z6EditTLStandin.h"
#include "Z6EditWrapApi.h"

namespace {

using Texts = std::vector<std::string>;

// One command notification as the parent window got it: the low word of wParam is the control's
// id, the high word the code. The defaulted equality lets a test compare a whole list in one
// expectation.
struct Notification {
    unsigned id;
    unsigned code;
    friend bool operator==(const Notification&, const Notification&) = default;
};

// Keeps notifications in the order they arrive and drops the LPARAM, so a test tells the sending
// control by its id alone.
class Parent : public platform::Window {
  public:
    std::vector<Notification> notifications;

  protected:
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM) override {
        notifications.push_back({platform::LOWORD(wParam), platform::HIWORD(wParam)});
        return true;
    }
};

// The way a derived control (the catalogue tree) reaches the library's class name.
class ClassNameProbe : public CZ6EditWrapApi {
  public:
    using CZ6EditWrapApi::GetControlClassName;
};

// The stand-in's test control, bound by name.
class StandIn {
  public:
    // Must succeed before any other method is used, because they all go through F, which needs the
    // loaded library.
    bool Load() {
        m_library = platform::Library::Load(std::string(Q7_STAGE_BIN) + "/Z6EditTL.so");
        return m_library != nullptr;
    }
    // From here on F finds nothing and records a failure, so a test calls this once it has no more
    // need of the log or of Inspect. The library itself stays loaded while a wrapper still holds
    // it.
    void Release() { m_library.reset(); }
    template <typename Fn> Fn F(const char* name) const {
        Fn fn = m_library ? m_library->Get<Fn>(name) : nullptr;
        if (fn == nullptr) ADD_FAILURE() << "no " << name;
        return fn;
    }
    int LogCount() const {
        return F<decltype(&Z6EDITTLSTANDIN_GetLogCount)>("Z6EDITTLSTANDIN_GetLogCount")();
    }
    void ClearLog() const { F<decltype(&Z6EDITTLSTANDIN_ClearLog)>("Z6EDITTLSTANDIN_ClearLog")(); }
    void Reset() const { F<decltype(&Z6EDITTLSTANDIN_Reset)>("Z6EDITTLSTANDIN_Reset")(); }
    // The texts of every command to one window, and their answers.
    std::vector<std::pair<Texts, intptr_t>> Log(platform::HWND hwnd) const {
        const auto entry = F<decltype(&Z6EDITTLSTANDIN_GetLogEntry)>("Z6EDITTLSTANDIN_GetLogEntry");
        std::vector<std::pair<Texts, intptr_t>> log;
        for (int i = 0; i < LogCount(); ++i) {
            // Entries that cannot be read and those of other windows are skipped, so two controls
            // can be watched through one log. The texts are copied out of argv and no longer
            // depend on the logged entry.
            Z6EditTLLogEntry e{};
            if (entry(i, &e) != 0 && e.hwnd == hwnd)
                log.emplace_back(Texts(e.argv, e.argv + e.argc), e.answer);
        }
        return log;
    }
    int Kind(platform::HWND hwnd) const {
        return F<decltype(&Z6EDITTLSTANDIN_GetKind)>("Z6EDITTLSTANDIN_GetKind")(hwnd);
    }
    std::string Inspect(platform::HWND hwnd, const char* field, intptr_t index = 0) const {
        // A null answer must not reach the std::string constructor, and "(none)" keeps it distinct
        // from a field whose text is empty.
        const char* text =
            F<decltype(&Z6EDITTLSTANDIN_Inspect)>("Z6EDITTLSTANDIN_Inspect")(hwnd, field, index);
        return text != nullptr ? text : "(none)";
    }
    int SetStringCalls() const {
        return F<decltype(&Z6EDITTLSTANDIN_GetSetStringCalls)>("Z6EDITTLSTANDIN_GetSetStringCalls")();
    }
    std::string ClassName() const { return F<decltype(&Q7GetClassName)>("Q7GetClassName")(); }
    int DoubleClick(platform::HWND hwnd, intptr_t item, int column) const {
        return F<decltype(&Z6EDITTLSTANDIN_DoubleClick)>("Z6EDITTLSTANDIN_DoubleClick")(hwnd, item, column);
    }
    int EditCell(platform::HWND hwnd, intptr_t item, int column, const char* text, unsigned code) const {
        return F<decltype(&Z6EDITTLSTANDIN_EditCell)>("Z6EDITTLSTANDIN_EditCell")(hwnd, item, column, text,
                                                                                  code);
    }
    int Focus(platform::HWND hwnd) const {
        return F<decltype(&Z6EDITTLSTANDIN_Focus)>("Z6EDITTLSTANDIN_Focus")(hwnd);
    }

  private:
    std::unique_ptr<platform::Library> m_library;
};

class Z6EditWrapApiTest : public ::testing::Test {
  protected:
    // The order matters: Reset is reached through the library and so needs Load first, and the
    // parent is created last because resetting the window manager afterwards would take its window
    // away. A failed assertion here keeps the test body from running.
    void SetUp() override {
        platform::WindowManager::Instance().Reset();
        ASSERT_TRUE(standIn.Load());
        standIn.Reset();
        UseHostFolder(Q7_STAGE_BIN);
        ASSERT_TRUE(parent.CreateEx(0, "TestParent", "", platform::WS_VISIBLE, {0, 0, 640, 480}, 0));
    }
    // The environment variable belongs to the process and outlives the test, so a test that
    // pointed it at another folder must not leave it that way for the next one.
    void TearDown() override {
        UseHostFolder(Q7_STAGE_BIN);
        platform::WindowManager::Instance().Reset();
    }
    // The last argument makes setenv replace a value that is already there. A wrapper has to be
    // loaded after this call for the folder to count.
    static void UseHostFolder(const std::string& folder) { ::setenv("Q7_HOST_DIR", folder.c_str(), 1); }

    // Create is tried only after the library has loaded, since the window class name comes from
    // the library. The result is false if either step answers 0.
    bool Make(CZ6EditWrapApi& wrapper, const char* kind, int id = CZ6EditWrapApi::kGridId) {
        return wrapper.LoadEditorLibrary(kind) != 0 &&
               wrapper.Create(CZ6EditWrapApi::kControlStyle, {4, 4, 304, 204}, parent.GetSafeHwnd(), id) != 0;
    }
    // Gives the texts of the latest logged command to this wrapper's window. The placeholder
    // avoids calling back() on an empty vector and makes a missing command readable in the failure
    // message.
    Texts Last(const CZ6EditWrapApi& wrapper) const {
        const auto log = standIn.Log(wrapper.GetSafeHwnd());
        return log.empty() ? Texts{"(nothing sent)"} : log.back().first;
    }
    static std::string N(intptr_t n) { return std::to_string(n); }

    StandIn standIn;
    Parent parent;
};

TEST_F(Z6EditWrapApiTest, CreatesAControlOfEachKindAsAChildWithItsId) {
    CZ6EditWrapApi grid;
    CZ6EditWrapApi props;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    ASSERT_TRUE(Make(props, CZ6EditWrapApi::kPropertyListKind, CZ6EditWrapApi::kPropertyListId));
    EXPECT_TRUE(grid.IsLibraryLoaded());
    EXPECT_EQ(grid.GetKindText(), CZ6EditWrapApi::kTreeListKind);
    EXPECT_EQ(standIn.Kind(grid.GetSafeHwnd()), 1);
    EXPECT_EQ(standIn.Kind(props.GetSafeHwnd()), 2);
    EXPECT_EQ(grid.GetWindowText(), CZ6EditWrapApi::kTreeListKind);
    EXPECT_EQ(grid.GetParent(), parent.GetSafeHwnd());
    EXPECT_EQ(props.GetDlgCtrlID(), CZ6EditWrapApi::kPropertyListId);
    EXPECT_EQ(grid.GetStyle(), CZ6EditWrapApi::kControlStyle);
    EXPECT_EQ(grid.GetRectInParent(), (platform::Rect{4, 4, 304, 204}));
    EXPECT_EQ(ClassNameProbe().GetControlClassName(), ""); // nothing loaded
    // The class name is available as soon as the library is loaded; no window has to be created
    // for it.
    ClassNameProbe probe;
    probe.LoadEditorLibrary(CZ6EditWrapApi::kTreeListKind);
    EXPECT_EQ(probe.GetControlClassName(), standIn.ClassName());
    // The string entry is looked up, never called.
    EXPECT_EQ(standIn.SetStringCalls(), 0);
}

// Checks the texts sent and not the answers, so item 77 need not exist in the control.
TEST_F(Z6EditWrapApiTest, EachOperationSendsItsTextsInOrder) {
    CZ6EditWrapApi grid;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    // The value with just the top bit set, which as a signed number is INTPTR_MIN. Item data is
    // sent as signed decimal text, so the SetItemData case expects a negative number.
    const intptr_t upperHalf = static_cast<intptr_t>(UINTPTR_MAX / 2 + 1);
    struct Case {
        const char* name;
        std::function<void()> call;
        Texts expected;
    };
    // Expected texts show the conversions. InsertColumn keeps the low 16 bits of its last two
    // numbers: 70000 - 65536 = 4464, and -1 becomes 65535. A colour has blue in its third byte, so
    // RGB(0, 0, 255) is 255 * 65536 = 16711680. Flags travel as "1" or "0", and ExpandItem serves
    // both directions with one command name. An empty text is still sent as an argument of its
    // own, which keeps the later ones in place.
    const Case cases[] = {
        {"SelectItem", [&] { grid.SelectItem(-2147483647 - 1); }, {"SelectItem", "-2147483648", "1"}},
        {"InsertColumn",
         [&] { grid.InsertColumn(1, "Note", 70000, -1); },
         {"InsertCol", "1", "Note", "4464", "65535"}},
        {"InsertColumn tree", [&] { grid.InsertColumn(0, "", 11, 18); }, {"InsertCol", "0", "", "11", "18"}},
        {"SetItemText", [&] { grid.SetItemText(77, 3, "a note"); }, {"SetItemText", "77", "3", "a note"}},
        {"GetItemText", [&] { grid.GetItemText(77, 0); }, {"GetItemText", "77", "0"}},
        {"SetItemData", [&] { grid.SetItemData(77, upperHalf); }, {"SetItemData", "77", N(INTPTR_MIN)}},
        {"InsertItemEx",
         [&] { grid.InsertItemEx("", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertFirst); },
         {"InsertItemEx", "", "-65536", "-65535"}},
        {"SetPropReadOnly", [&] { grid.SetPropReadOnly(2, true); }, {"SetPropReadOnly", "2", "1"}},
        {"SetPropReadOnly off", [&] { grid.SetPropReadOnly(3, false); }, {"SetPropReadOnly", "3", "0"}},
        {"FindReplace",
         [&] { grid.FindReplace("DI", "DO", 1, 576, -3); },
         {"FindReplace", "DI", "DO", "1", "576", "-3"}},
        {"SetItemColor",
         [&] { grid.SetItemColor(77, platform::RGB(0, 0, 255)); },
         {"SetItemColor", "77", "16711680"}},
        {"ExpandItem", [&] { grid.ExpandItem(77, true); }, {"ExpandItem", "77", "1"}},
        {"CollapseItem", [&] { grid.ExpandItem(77, false); }, {"ExpandItem", "77", "0"}},
        {"SelectTreeItem", [&] { grid.SelectTreeItem(77); }, {"SelectTreeItem", "77", "1"}},
        {"SendCommandLong", [&] { grid.SendCommandLong("SetStyle", 18272); }, {"SetStyle", "18272"}},
        {"SendCommandInt", [&] { grid.SendCommandInt("SetCurrentCol", -1); }, {"SetCurrentCol", "-1"}},
        {"SendCommandLongText",
         [&] {
             // The literal is split because a hex escape takes every hex digit that follows:
             // "\x02B" would be the one character 0x2B instead of 0x02 and "B".
             grid.SendCommandLongText("SetPropEnum", 3,
                                      "A\x02"
                                      "B");
         },
         {"SetPropEnum", "3",
          "A\x02"
          "B"}},
        {"SendCommandTwoLongs",
         [&] { grid.SendCommandTwoLongs("SetColWidth", 3, 300); },
         {"SetColWidth", "3", "300"}},
        {"SendCommand", [&] { grid.SendCommand("Empty"); }, {"Empty"}},
        {"SendCommandText", [&] { grid.SendCommandText("GetPropValue", {"0"}); }, {"GetPropValue", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one control and one log, so the count is taken afresh before each call.
        const int before = standIn.LogCount();
        c.call();
        EXPECT_EQ(standIn.LogCount(), before + 1); // one command per operation
        EXPECT_EQ(Last(grid), c.expected);
    }
}

// Each answer is checked against the state that earlier calls left in the same control, so the
// order of the steps matters.
TEST_F(Z6EditWrapApiTest, ReadsAnswersAsTheCallersUseThem) {
    CZ6EditWrapApi grid;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    grid.InsertColumn(0, "Symbol", 0, 0);
    // The answer is the new item's handle, which the later calls pass back; 0 would mean that
    // nothing was inserted.
    const intptr_t line =
        grid.InsertItemEx("DI0", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertLast);
    ASSERT_NE(line, 0);
    EXPECT_EQ(grid.GetItemText(line, 0), "DI0");
    EXPECT_TRUE(grid.SetItemText(line, 0, "SYM"));
    EXPECT_EQ(grid.GetItemText(line, 0), "SYM");
    // A refused text command answers 0, which reads as an empty text.
    EXPECT_FALSE(grid.SetItemText(line, 5, "x"));
    // A handle 1000 past the only item names no item. The log is read next to show that the empty
    // text came from the answer 0, not from an item whose text is empty.
    EXPECT_EQ(grid.GetItemText(line + 1000, 0), "");
    EXPECT_EQ(standIn.Log(grid.GetSafeHwnd()).back().second, 0);
    EXPECT_TRUE(grid.SetItemColor(line, 255));
    // The refused selection comes first, so that GetSelectedItem below can answer the line only
    // through the second, accepted one.
    EXPECT_FALSE(grid.SelectTreeItem(line + 1000));
    EXPECT_TRUE(grid.SelectTreeItem(line));
    EXPECT_EQ(grid.SendCommand("GetSelectedItem"), line);
    // Pointer-sized item data, also in the upper half of the address space.
    const int variable = 0;
    // The address serves as a number and is never followed. It goes out as decimal text and must
    // come back with all its bits.
    grid.SetItemData(line, reinterpret_cast<intptr_t>(&variable));
    EXPECT_EQ(grid.SendCommandLong("GetItemData", line), reinterpret_cast<intptr_t>(&variable));
    grid.SetItemData(line, INTPTR_MIN);
    EXPECT_EQ(grid.SendCommandLong("GetItemData", line), INTPTR_MIN);
    // SelectItem finds the item by its data, here the INTPTR_MIN stored just before, while
    // GetFirstSel answers with the item's handle.
    grid.SelectItem(INTPTR_MIN);
    EXPECT_EQ(grid.SendCommand("GetFirstSel"), line);
}

// The first half needs no control, as the text helpers are static. The second half sends a
// converted choice list and looks at what the library made of it.
TEST_F(Z6EditWrapApiTest, NumbersAndChoiceListsTravelAsTheProtocolSays) {
    EXPECT_EQ(CZ6EditWrapApi::NumberText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(CZ6EditWrapApi::NumberText(INTPTR_MIN), N(INTPTR_MIN));
    // Addresses are written as signed numbers, so the highest one, with all bits set, reads "-1".
    EXPECT_EQ(CZ6EditWrapApi::AddressText(reinterpret_cast<const void*>(UINTPTR_MAX)), "-1");
    EXPECT_EQ(CZ6EditWrapApi::AddressText(nullptr), "0");
    EXPECT_EQ(CZ6EditWrapApi::ChoiceListText("2's Complement|Engineering"), "2's Complement\x02"
                                                                            "Engineering");
    // Every bar becomes one 0x02 character and empty choices are kept: the three bars of "|a||"
    // give three separators, at the start and the end too.
    EXPECT_EQ(CZ6EditWrapApi::ChoiceListText("|a||"), "\x02"
                                                      "a\x02\x02");

    CZ6EditWrapApi grid;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    // Makes columns 0 to 3, because the choice list below is meant for column 3.
    for (int c = 0; c < 4; ++c)
        grid.InsertColumn(c, "c", 0, 0);
    grid.SendCommandLongText("SetPropEnum", 3, CZ6EditWrapApi::ChoiceListText("2's Complement|Engineering"));
    EXPECT_EQ(standIn.Inspect(grid.GetSafeHwnd(), "ColumnChoices", 3), "2's Complement\nEngineering");
}

TEST_F(Z6EditWrapApiTest, NotificationsReachTheParentAndTheDeclarationMessageReachesTheControl) {
    CZ6EditWrapApi grid;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    grid.InsertColumn(0, "Symbol", 0, 0);
    const intptr_t line = grid.InsertItemEx("", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertLast);
    ASSERT_EQ(standIn.DoubleClick(grid.GetSafeHwnd(), line, 0), 1);
    ASSERT_EQ(standIn.EditCell(grid.GetSafeHwnd(), line, 0, "X", CZ6EditWrapApi::kNotifyValueEdited), 1);
    ASSERT_EQ(standIn.Focus(grid.GetSafeHwnd()), 1);
    // Id 10002 is the default id that Make gives the control. The list is compared whole, so an
    // extra, missing or reordered notification fails.
    EXPECT_EQ(parent.notifications, (std::vector<Notification>{{10002, CZ6EditWrapApi::kNotifyDoubleClick},
                                                               {10002, CZ6EditWrapApi::kNotifyValueEdited},
                                                               {10002, CZ6EditWrapApi::kNotifySetFocus}}));
    grid.SendMessage(CZ6EditWrapApi::kAutoDeclareMessage, 1, 0);
    EXPECT_EQ(Last(grid), (Texts{"#message", "1161", "1", "0"}));
    EXPECT_EQ(standIn.Inspect(grid.GetSafeHwnd(), "AutoDeclare"), "1");
}

// The three cases fail at successive stages: loading, creating the window, sending a command. The
// calls after that are the same for all and must answer 0, an empty text or false.
TEST_F(Z6EditWrapApiTest, WithoutTheLibraryOrAnEntryNothingIsCreatedOrSent) {
    const std::string stubs = Z6EDITWRAP_TEST_DIR;
    struct Case {
        const char* name;
        std::string folder;
        int loaded;
        int created;
    };
    // LoadEditorLibrary answers 1 once the library file is loaded, even if an entry is absent. The
    // class name decides whether Create works; without the command entry the window still exists.
    const Case cases[] = {
        {"no library", "/nonexistent-z6edittl-folder/", 0, 0},
        {"no class name entry", stubs + "/edittl_no_class/", 1, 0},
        {"no command entry", stubs + "/edittl_no_command/", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHostFolder(c.folder);
        CZ6EditWrapApi grid;
        EXPECT_EQ(grid.LoadEditorLibrary(CZ6EditWrapApi::kTreeListKind), c.loaded);
        EXPECT_EQ(grid.Create(CZ6EditWrapApi::kControlStyle, {0, 0, 100, 100}, parent.GetSafeHwnd(), 10002),
                  c.created);
        EXPECT_EQ(grid.GetSafeHwnd() != 0, c.created != 0);
        EXPECT_EQ(grid.InsertItemEx("", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertLast), 0);
        EXPECT_EQ(grid.SendCommand("GetFirstItem"), 0);
        EXPECT_EQ(grid.GetItemText(1, 0), "");
        EXPECT_FALSE(grid.SetItemText(1, 0, "x"));
    }
    // The fixture still holds the staged library, so an empty log shows that no command went there
    // in place of the chosen folder.
    EXPECT_EQ(standIn.LogCount(), 0);
}

// The window is destroyed through the window manager and not through the wrapper, which must
// notice by itself that its control is gone.
TEST_F(Z6EditWrapApiTest, AfterTheControlWindowIsGoneNothingIsSent) {
    CZ6EditWrapApi grid;
    ASSERT_TRUE(Make(grid, CZ6EditWrapApi::kTreeListKind));
    const platform::HWND hwnd = grid.GetSafeHwnd();
    ASSERT_TRUE(platform::WindowManager::Instance().DestroyWindow(hwnd));
    // Cleared after the window is destroyed, so that entries from creating or destroying it do not
    // count below.
    standIn.ClearLog();
    EXPECT_EQ(grid.SendCommand("GetNbItem"), 0);
    EXPECT_EQ(grid.GetItemText(1, 0), "");
    EXPECT_EQ(standIn.LogCount(), 0);
}

// The first wrapper is on the heap so that it can be destroyed in the middle of the test while the
// second goes on working.
TEST_F(Z6EditWrapApiTest, EachWrapperHoldsTheLibraryForItsOwnControl) {
    auto first = std::make_unique<CZ6EditWrapApi>();
    CZ6EditWrapApi second;
    ASSERT_TRUE(Make(*first, CZ6EditWrapApi::kTreeListKind));
    ASSERT_TRUE(Make(second, CZ6EditWrapApi::kTreeListKind, 10001));
    const platform::HWND firstWindow = first->GetSafeHwnd();
    first.reset(); // its window goes first, then its hold on the library
    EXPECT_FALSE(platform::IsWindow(firstWindow));
    EXPECT_EQ(standIn.Kind(firstWindow), 0);
    const intptr_t line =
        second.InsertItemEx("still here", CZ6EditWrapApi::kTopLevelParent, CZ6EditWrapApi::kInsertLast);
    EXPECT_EQ(second.GetItemText(line, 0), "still here");

    // Loading again while the control exists keeps the control's library loaded, also when this wrapper
    // is the library's only holder.
    standIn.Release();
    // A different kind is asked for on purpose: the kind text changes, but the existing tree list
    // control and its line remain as they were.
    EXPECT_EQ(second.LoadEditorLibrary(CZ6EditWrapApi::kPropertyListKind), 1);
    EXPECT_EQ(second.GetItemText(line, 0), "still here");
    EXPECT_EQ(second.GetKindText(), CZ6EditWrapApi::kPropertyListKind);
}

} // namespace

// The editor's keys as the host's message loop offers them: PRETRANSLATEMESSAGE with the address of a
// message record, the answer telling whether the host must not dispatch it.
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "platform/MessageBox.h"

namespace {

using platform::HWND;

// The four large numbers are the pane ids the editor dialog uses, so they can be passed to Pane
// and appear in the focus field of State. The small ones below are tokens that only Focus
// understands.
constexpr int kSlotView = 10000;
constexpr int kTree = 10001;
constexpr int kGrid = 10002;
constexpr int kList = 10003;
constexpr int kDialog = 1;   // the editor dialog itself, in none of its panes
constexpr int kFrame = 2;    // the host's frame, outside the editor
constexpr int kCellEdit = 3; // an in-place editor inside the grid control

// Separate bits, which Offer tests one by one.
enum Modifier { kNone = 0, kCtrl = 1, kShift = 2 };

// An editor on a controller with E-DI8 (its first channel named Door_1) in slot 1 and E-DO4 added in
// slot 2 (one undo step), slot 1 selected again: its channels fill the grid, the first line selected.
class KeyEditor {
  public:
    // The file holds slot 1 only. Right moves the selection to slot 2, where E-DO4 is added as the
    // one undo step, and Left brings it back to slot 1 so that the grid shows Door_1 again.
    explicit KeyEditor(EditorHost& editorHost) : host(editorHost) {
        const std::string path = (host.Root() / "keys.cfg").string();
        testsupport::WriteFile(
            path, "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=E-DI8\r\n"
                  "[LVL4:1:1:1]\r\nADDRESS=1025\r\nNAME=Door_1\r\nPINNAME=Module Name\r\nTYPE=STRING\r\n");
        editor = host.OpenProject(path);
        SlotKey(platform::VK_RIGHT);
        host.Add(editor, "E-DO4");
        SlotKey(platform::VK_LEFT);
        // Puts the tree on its first item, a group, so that a row without a selected model has
        // nothing to add when Enter is pressed there.
        const HWND tree = Pane(kTree);
        host.TreeCommand(tree,
                         {"SelectTreeItem", std::to_string(host.TreeCommand(tree, {"GetFirstItem"})), "1"});
        // Comes last in the setup, so boxes and dialogs from before this point do not count. The
        // box records can be cleared; for the modal records the present number is kept and
        // subtracted in State, as the host is shared by many editors.
        platform::ResetMessageBoxes();
        m_dialogsBefore = platform::WindowManager::Instance().GetModalRecords().size();
    }
    ~KeyEditor() { platform::WindowManager::Instance().DestroyWindow(editor); }
    HWND Pane(int id) { return host.Pane(editor, id); }
    // Sends the key straight to the slot view, past PRETRANSLATEMESSAGE, so that the setup does
    // not depend on the routing these tests check.
    void SlotKey(unsigned vk) {
        platform::SendMessage(Pane(kSlotView), platform::WM_KEYDOWN, vk, 0);
        EditorHost::Pump();
    }
    void Focus(int where) {
        auto& windows = platform::WindowManager::Instance();
        if (where == kTree || where == kGrid || where == kList)
            Z6EDITTLSTANDIN_Focus(Pane(where));
        else if (where == kSlotView)
            windows.SetFocus(Pane(kSlotView));
        else if (where == kDialog)
            windows.SetFocus(host.Dialog(editor));
        else if (where == kFrame)
            windows.SetFocus(host.Frame());
        else
            windows.SetFocus(CellEditor());
        EditorHost::Pump();
        // Without a focus the editor would pass the key on unhandled, and a row that expects 0
        // would succeed for the wrong reason.
        EXPECT_NE(windows.GetFocus(), 0);
    }
    // A child window of the grid control, as the control's in-place editor of a cell is.
    HWND CellEditor() {
        // Being a child of the grid, this window puts the focus inside the pane but not on the
        // control itself. That is the difference by which Delete and Backspace are left to the
        // cell instead of clearing symbols.
        auto& windows = platform::WindowManager::Instance();
        platform::WindowClass cell;
        cell.name = "KeyTestCellEditor";
        cell.proc = &platform::DefWindowProc;
        windows.RegisterClass(cell);
        return windows.CreateWindowEx(0, cell.name, "", platform::WS_CHILD | platform::WS_VISIBLE,
                                      platform::Rect{0, 0, 50, 16}, Pane(kGrid), 1);
    }
    // The message as the host hands it: the record's address as decimal text.
    std::intptr_t Offer(platform::UINT message, platform::WPARAM wParam, int modifiers) {
        auto& windows = platform::WindowManager::Instance();
        // The editor reads Ctrl and Shift from the key state, not from the message, so they must
        // be set before the command is sent. They are released afterwards so that the next key
        // starts without them.
        windows.SetKeyState(platform::VK_CONTROL, modifiers & kCtrl);
        windows.SetKeyState(platform::VK_SHIFT, modifiers & kShift);
        platform::MSG msg;
        msg.hwnd = windows.GetFocus();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = 1;
        // The record lives on this stack frame and is passed by address, so the editor has to be
        // done with it when Cmd returns.
        const std::intptr_t answer =
            host.Cmd(editor, {"PRETRANSLATEMESSAGE", std::to_string(reinterpret_cast<std::intptr_t>(&msg))});
        windows.SetKeyState(platform::VK_CONTROL, false);
        windows.SetKeyState(platform::VK_SHIFT, false);
        return answer;
    }
    // What the keys can change, in one line.
    std::string State() {
        // The line is made of key=value fields parted by single blanks. TheKeyTable replaces
        // fields by searching for the key and the next blank, so a new field needs a key of its
        // own and a value without blanks.
        auto& windows = platform::WindowManager::Instance();
        // Stays "other" when the focus is on the dialog itself or on the host's frame.
        std::string focus = "other";
        for (const int id : {kSlotView, kTree, kGrid, kList}) {
            const HWND pane = Pane(id);
            // A focus on a child window counts for its pane, so the cell editor is reported as
            // 10002 like the grid.
            if (windows.GetFocus() == pane || windows.IsChild(pane, windows.GetFocus()))
                focus = std::to_string(id);
        }
        std::string slots;
        // The module names come from the printable text: in each line that starts with "Slot", the
        // name runs from after the first blank to the line end. The setup gives "E-DI8,E-DO4". The
        // search for the end starts at at + 1 because at is itself a line feed.
        const std::string printable = host.Text(editor, "GETPRINTABLETEXT");
        for (std::size_t at = printable.find("\nSlot"); at != std::string::npos;
             at = printable.find("\nSlot", at + 1))
            slots += (slots.empty() ? "" : ",") +
                     printable.substr(printable.find(' ', at) + 1,
                                      printable.find('\n', at + 1) - printable.find(' ', at) - 1);
        const HWND grid = Pane(kGrid);
        // The symbol is column 0 of the first grid line; a grid without lines, or a cell without
        // text, gives "-".
        const std::intptr_t first = host.TreeCommand(grid, {"GetFirstItem"});
        const std::intptr_t symbol =
            first ? host.TreeCommand(grid, {"GetItemText", std::to_string(first), "0"}) : 0;
        // The paired fields hold one digit per answer: left/right=01 means the module can move
        // right but not left, and undo/redo=10 means there is a step to undo and none to redo.
        return "focus=" + focus + " zoom=" + std::to_string(host.Cmd(editor, {"GETZOOM"})) +
               " slots=" + slots + " left/right=" + std::to_string(host.Cmd(editor, {"CANMOVEMODULELEFT"})) +
               std::to_string(host.Cmd(editor, {"CANMOVEMODULERIGHT"})) +
               " undo/redo=" + std::to_string(host.Cmd(editor, {"CANUNDO"})) +
               std::to_string(host.Cmd(editor, {"CANREDO"})) +
               " symbol=" + (symbol ? reinterpret_cast<const char*>(symbol) : "-") +
               " boxes=" + std::to_string(platform::GetMessageBoxRecords().size()) +
               " dialogs=" + std::to_string(windows.GetModalRecords().size() - m_dialogsBefore);
    }

    // Borrowed, so the host must outlive this object; the destructor still needs the window it
    // opened there.
    EditorHost& host;
    HWND editor = 0;

  private:
    std::size_t m_dialogsBefore = 0;
};

// For each row a new editor is set up and its state taken, the row's changes are written over that
// text, the key is offered, and the state afterwards must equal the result. A key that does too
// much fails as surely as one that does too little.
TEST(EditorKeys, TheKeyTable) {
    // The state after the setup, with the focus on the slot view: what each row changes of it.
    const std::string base =
        "zoom=100 slots=E-DI8,E-DO4 left/right=01 undo/redo=10 symbol=Door_1 boxes=0 dialogs=0";
    const struct {
        const char* name;
        std::vector<std::string> before; // keywords sent first, each with "1"
        bool model;                      // a model selected in the catalogue tree
        int focus;
        unsigned vk;
        int modifiers;
        std::intptr_t handled;
        std::string state; // "" for the base state with the focus where it was
    } rows[] = {
        // clang-format off
        {"Tab on the slot view", {}, false, kSlotView, platform::VK_TAB, kNone, 1, "focus=10001"},
        {"Tab in the tree", {}, false, kTree, platform::VK_TAB, kNone, 1, "focus=10003"},
        {"Tab in the property list", {}, false, kList, platform::VK_TAB, kNone, 1, "focus=10002"},
        {"Tab in the grid", {}, false, kGrid, platform::VK_TAB, kNone, 1, "focus=10000"},
        {"Shift+Tab on the slot view", {}, false, kSlotView, platform::VK_TAB, kShift, 1, "focus=10002"},
        {"Shift+Tab in the grid", {}, false, kGrid, platform::VK_TAB, kShift, 1, "focus=10003"},
        {"Shift+Tab in the tree", {}, false, kTree, platform::VK_TAB, kShift, 1, "focus=10000"},
        {"Tab elsewhere in the dialog", {}, false, kDialog, platform::VK_TAB, kNone, 1, ""},
        {"Enter on the slot view: the module settings", {}, false, kSlotView, platform::VK_RETURN, kNone, 1, "dialogs=1"},
        {"Enter in the tree on a model", {}, true, kTree, platform::VK_RETURN, kNone, 1,
         "focus=10000 slots=E-DO4,E-DI8,E-DO4 symbol=???"},
        {"Enter in the tree on a group", {}, false, kTree, platform::VK_RETURN, kNone, 1, ""},
        {"Enter in the grid", {}, false, kGrid, platform::VK_RETURN, kNone, 1, ""},
        {"Enter elsewhere", {}, false, kDialog, platform::VK_RETURN, kNone, 0, ""},
        {"Insert on the slot view", {}, true, kSlotView, platform::VK_INSERT, kNone, 1,
         "slots=E-DO4,E-DI8,E-DO4 symbol=???"},
        {"Insert in the grid", {}, true, kGrid, platform::VK_INSERT, kNone, 1, ""},
        {"Insert in the tree", {}, true, kTree, platform::VK_INSERT, kNone, 0, ""},
        {"Delete on the slot view", {}, false, kSlotView, platform::VK_DELETE, kNone, 1,
         "slots=E-DO4 left/right=00 symbol=???"},
        {"Delete in the grid", {}, false, kGrid, platform::VK_DELETE, kNone, 1, "symbol=???"},
        {"Delete in the grid, online", {"SETDEBUG"}, false, kGrid, platform::VK_DELETE, kNone, 1, ""},
        {"Delete in the property list", {}, false, kList, platform::VK_DELETE, kNone, 1, ""},
        {"Delete in a cell being edited", {}, false, kCellEdit, platform::VK_DELETE, kNone, 0, ""},
        {"Backspace in the grid", {}, false, kGrid, platform::VK_BACK, kNone, 1, "symbol=???"},
        {"Backspace in the grid, read-only", {"SETREADONLY"}, false, kGrid, platform::VK_BACK, kNone, 1, ""},
        {"Backspace on the slot view", {}, false, kSlotView, platform::VK_BACK, kNone, 1, ""},
        {"Backspace in a cell being edited", {}, false, kCellEdit, platform::VK_BACK, kNone, 0, ""},
        {"Ctrl+C in the grid", {}, false, kGrid, 'C', kCtrl, 1, ""},
        {"Ctrl+V on the slot view", {}, false, kSlotView, 'V', kCtrl, 1, ""},
        {"X without Ctrl", {}, false, kGrid, 'X', kNone, 0, ""},
        {"Ctrl+Z", {}, false, kSlotView, 'Z', kCtrl, 1, "slots=E-DI8 left/right=00 undo/redo=01"},
        {"Ctrl+Z online", {"SETDEBUG"}, false, kSlotView, 'Z', kCtrl, 1, ""},
        {"Ctrl+Z read-only", {"SETREADONLY"}, false, kSlotView, 'Z', kCtrl, 1, ""},
        {"Ctrl+Y with nothing to redo", {}, false, kSlotView, 'Y', kCtrl, 1, ""},
        {"Ctrl+Y after an undo", {"UNDO"}, false, kSlotView, 'Y', kCtrl, 1,
         "slots=E-DI8,E-DO4 left/right=01 undo/redo=10"},
        {"Z without Ctrl", {}, false, kSlotView, 'Z', kNone, 0, ""},
        {"keypad + on the slot view at 100", {}, false, kSlotView, platform::VK_ADD, kNone, 1, ""},
        {"keypad - on the slot view", {}, false, kSlotView, platform::VK_SUBTRACT, kNone, 1, "zoom=80"},
        {"keypad + in the grid on the symbol column", {}, false, kGrid, platform::VK_ADD, kNone, 1, ""},
        {"keypad + in the tree", {}, false, kTree, platform::VK_ADD, kNone, 0, ""},
        {"keypad - in the property list", {}, false, kList, platform::VK_SUBTRACT, kNone, 0, ""},
        {"F1: the help, here without its library", {}, false, kGrid, platform::VK_F1, kNone, 1, "boxes=1"},
        {"Right on the slot view goes to the slot view", {}, false, kSlotView, platform::VK_RIGHT, kNone, 1,
         "left/right=10 symbol=???"},
        {"Ctrl+F11 on the slot view is any other key", {}, false, kSlotView, 0x7A, kCtrl, 1, ""},
        {"Ctrl+keypad 3 in the grid is any other key", {}, false, kGrid, 0x63, kCtrl, 0, ""},
        {"another key in the tree", {}, false, kTree, platform::VK_RIGHT, kNone, 0, ""},
        {"a key with the focus outside the editor", {}, false, kFrame, platform::VK_DELETE, kNone, 0, ""},
        // clang-format on
    };
    // One host serves all rows, while each KeyEditor writes the project file anew and closes its
    // editor at the end of the row, so no row sees the changes of another.
    EditorHost host;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KeyEditor keys(host);
        // Sent before the expected state is taken, so their own effects are not part of the row's
        // changes. After UNDO, for example, the state starts at undo/redo=01 and Ctrl+Y has to
        // bring it to 10.
        for (const std::string& keyword : row.before)
            keys.host.Cmd(keys.editor, {keyword, "1"});
        if (row.model) {
            ASSERT_TRUE(keys.host.SelectModel(keys.editor, "E-DO4"));
        }
        // The focus is set last, so that selecting a model cannot leave it elsewhere when the key
        // is offered.
        keys.Focus(row.focus);
        std::string expected = keys.State();
        // The row's fields replace those of the state before the key.
        std::size_t at = 0;
        const std::string changes = row.state;
        // Takes one field at a time. For "zoom=80" the key is "zoom=", and in the expected text
        // everything from there to the next blank, "zoom=100", is replaced. The last field,
        // dialogs, has no blank after it and reaches to the end of the text.
        while (at < changes.size()) {
            const std::size_t end =
                changes.find(' ', at) == std::string::npos ? changes.size() : changes.find(' ', at);
            const std::string field = changes.substr(at, end - at);
            const std::string key = field.substr(0, field.find('=') + 1);
            const std::size_t place = expected.find(key);
            const std::size_t placeEnd = expected.find(' ', place);
            expected.replace(place, (placeEnd == std::string::npos ? expected.size() : placeEnd) - place,
                             field);
            at = end + 1;
        }
        // The key must be offered before the state is read again in the next check.
        EXPECT_EQ(keys.Offer(platform::WM_KEYDOWN, row.vk, row.modifiers), row.handled);
        EXPECT_EQ(keys.State(), expected);
    }
    // The rows compare an editor with its own earlier state, so a wrong setup could slip through
    // them. This check pins the starting values themselves.
    KeyEditor keys(host);
    keys.Focus(kSlotView);
    EXPECT_EQ(keys.State(), "focus=10000 " + base);
}

TEST(EditorKeys, CtrlWheelZoomsTheSlotView) {
    EditorHost host;
    KeyEditor keys(host);
    // Starts at 20 to leave room for a step up; at 100 the keypad row above shows that a further
    // step changes nothing.
    keys.host.Cmd(keys.editor, {"SETZOOM", "0", "20"});
    keys.Focus(kSlotView);
    // The wheel distance sits in the high word as 16 bits: -120 becomes 0xFF88, which the editor
    // turns back into a signed number. It uses the sign alone, so one message is one zoom step.
    auto wheel = [](int delta) { return platform::MAKEWPARAM(0, static_cast<unsigned>(delta & 0xFFFF)); };
    EXPECT_EQ(keys.Offer(platform::WM_MOUSEWHEEL, wheel(120), kCtrl), 1);
    EXPECT_EQ(keys.host.Cmd(keys.editor, {"GETZOOM"}), 40);
    EXPECT_EQ(keys.Offer(platform::WM_MOUSEWHEEL, wheel(-120), kCtrl), 1);
    // The first step down goes from 40 to 20 and the second stays at 20, the lower end; the
    // message is answered with 1 even when the zoom cannot change.
    EXPECT_EQ(keys.Offer(platform::WM_MOUSEWHEEL, wheel(-120), kCtrl), 1);
    EXPECT_EQ(keys.host.Cmd(keys.editor, {"GETZOOM"}), 20);
    EXPECT_EQ(keys.Offer(platform::WM_MOUSEWHEEL, wheel(120), kNone), 0) << "without Ctrl";
    keys.Focus(kGrid);
    EXPECT_EQ(keys.Offer(platform::WM_MOUSEWHEEL, wheel(120), kCtrl), 0) << "not on the slot view";
    EXPECT_EQ(keys.host.Cmd(keys.editor, {"GETZOOM"}), 20);
    // An address of 0 and a missing address are both answered with 0, so the host goes on to
    // dispatch the message itself.
    EXPECT_EQ(keys.host.Cmd(keys.editor, {"PRETRANSLATEMESSAGE", "0"}), 0);
    EXPECT_EQ(keys.host.Cmd(keys.editor, {"PRETRANSLATEMESSAGE"}), 0);
}

} // namespace

// Keyword sequences on one editor window: each step picks a keyword of the editor's table (or a text of
// the input) and its arguments from the input, or a user action on the variable grid (a cell edit of any
// text in any column, a symbol picked with any text, the numeric pad's plus and minus), on the property
// list (a row's value of any text confirmed, a row double-clicked) or on the slot view (a click or a
// double click anywhere). Paths stay inside the host folder; nothing may crash, a symbol from the picker
// holds no control character, and the configuration saved at the end must read back to the same text.
// PRETRANSLATEMESSAGE gets a key or wheel message of the input with the focus on any pane.
#include <string>
#include <vector>

#include "EditorFuzzHost.h"
#include "EditorIds.h"
#include "FuzzCheck.h"
#include "PIOM_Variable.h"
#include "platform/ui/Messages.h"

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Done() const { return m_pos >= m_size; }
    unsigned Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A short text of the input, up to a 0 byte.
    std::string Text() {
        std::string text;
        while (m_pos < m_size && m_data[m_pos] != 0 && text.size() < 24)
            text += static_cast<char>(m_data[m_pos++]);
        ++m_pos;
        return text;
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The grid's line at a position of the input (0 when there is none).
std::intptr_t PickLine(CQ7DlgConfig& dialog, Input& input) {
    const std::vector<std::intptr_t> lines = dialog.m_variableGrid.GetLines();
    return lines.empty() ? 0 : lines[input.Byte() % lines.size()];
}

void NotifyFromGrid(CQ7DlgConfig& dialog, unsigned code) {
    platform::SendMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND,
                          platform::MAKEWPARAM(IDC_PANE_GRID, code), dialog.m_grid.GetSafeHwnd());
}

// 251 to 253: what a user does in the variable grid.
void GridAction(CQ7DlgConfig& dialog, unsigned pick, Input& input) {
    CZ6EditWrapApi& grid = dialog.m_grid;
    const std::intptr_t line = PickLine(dialog, input);
    if (line) grid.SelectItem(grid.SendCommandLong("GetItemData", line));
    if (pick == 253) { // a cell typed into, any column, then the control's notification
        const int column = static_cast<int>(input.Byte() % 6);
        grid.SetItemText(line, column, input.Text());
        grid.SendCommandInt("SetCurrentCol", column);
        NotifyFromGrid(dialog, input.Byte() & 1 ? CZ6EditWrapApi::kNotifyCellEdited
                                                : CZ6EditWrapApi::kNotifyValueEdited);
    } else if (pick == 252) { // a double click on the symbol, the picker answering any text
        auto* variable = dynamic_cast<CPIOM_Variable*>(dialog.m_variableGrid.GetLineVariable(line));
        const std::string before = variable ? variable->GetSymbol() : std::string();
        Q7DBSTANDIN_ScriptSelectVar(1, input.Text().c_str());
        grid.SendCommandInt("SetCurrentCol", static_cast<int>(input.Byte() % 3 == 0));
        NotifyFromGrid(dialog, CZ6EditWrapApi::kNotifyDoubleClick);
        Q7DBSTANDIN_ClearSelectVarScript();
        const std::string after = variable ? variable->GetSymbol() : std::string();
        if (after != before)
            for (const char c : after)
                FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, {"symbol", after});
    } else { // the numeric pad
        grid.SendCommandInt("SetCurrentCol", static_cast<int>(input.Byte() % 6));
        if (input.Byte() & 1)
            dialog.IncrementSelectedCells();
        else
            dialog.DecrementSelectedCells();
    }
}

// 250: what a user does in the property list: a value of any text typed into a row and confirmed, or a
// double click on a row; or the grid taking the focus, so that EDITPROPERTIES may act on its line.
void PropertyListAction(CQ7DlgConfig& dialog, Input& input) {
    const unsigned what = input.Byte();
    if (what & 4) return NotifyFromGrid(dialog, CZ6EditWrapApi::kNotifySetFocus);
    CZ6EditWrapApi& list = dialog.m_propertyList;
    const std::string row = std::to_string(input.Byte() % 8);
    if (what & 1) list.SendCommand("SetPropValue", {row, input.Text()});
    list.SelectItem(0);
    platform::SendMessage(dialog.GetSafeHwnd(), platform::WM_COMMAND,
                          platform::MAKEWPARAM(IDC_PANE_PROPERTIES, what & 2
                                                                        ? CZ6EditWrapApi::kNotifyDoubleClick
                                                                        : CZ6EditWrapApi::kNotifyValueEdited),
                          list.GetSafeHwnd());
}

// 249: the mouse on the slot view: a click, or a double click (which opens a module's settings dialog;
// without a driver it ends at once), at a point of the input.
void SlotViewAction(CQ7DlgConfig& dialog, Input& input) {
    auto& manager = platform::WindowManager::Instance();
    const unsigned what = input.Byte();
    const platform::Point client{static_cast<int>(input.Byte()) * 2, static_cast<int>(input.Byte())};
    const platform::Point screen = manager.ClientToScreen(dialog.m_slotView.GetSafeHwnd(), client);
    std::vector<platform::UINT> messages = {platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP};
    if (what & 1) messages.insert(messages.end(), {platform::WM_LBUTTONDBLCLK, platform::WM_LBUTTONUP});
    for (const platform::UINT message : messages) {
        manager.PostMouseMessage(message, screen,
                                 message == platform::WM_LBUTTONUP ? 0 : platform::MK_LBUTTON);
        manager.PumpMessages();
    }
}

// A key-down or a wheel turn of the input, Ctrl and Shift held or not, with the focus on one of the
// panes, on the dialog or nowhere; the record's address as the host sends it ("0" now and then).
std::string KeyMessage(CQ7DlgConfig& dialog, Input& input, platform::MSG& message) {
    const unsigned how = input.Byte();
    if (how == 0) return "0";
    platform::WindowManager& windows = platform::WindowManager::Instance();
    const platform::HWND targets[] = {
        dialog.m_slotView.GetSafeHwnd(), dialog.m_tree.GetSafeHwnd(), dialog.m_propertyList.GetSafeHwnd(),
        dialog.m_grid.GetSafeHwnd(),     dialog.GetSafeHwnd(),        0};
    windows.SetFocus(targets[input.Byte() % 6]);
    windows.SetKeyState(platform::VK_CONTROL, how & 1);
    windows.SetKeyState(platform::VK_SHIFT, how & 2);
    message.hwnd = windows.GetFocus();
    message.message = how & 4 ? platform::WM_MOUSEWHEEL : platform::WM_KEYDOWN;
    message.wParam = how & 4 ? platform::MAKEWPARAM(0, input.Byte() << 8) : input.Byte();
    message.lParam = 1;
    return std::to_string(reinterpret_cast<std::intptr_t>(&message));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    host.Cmd({"SETREADONLY", "0"});
    host.Cmd({"SETDEBUG", "0"});
    host.Cmd({"LOAD", host.File("none.cfg")});
    Input input(data, size);
    for (int step = 0; step < 64 && !input.Done(); ++step) {
        const unsigned pick = input.Byte();
        // 254: the user picks a line of the catalogue tree, so that ADDMODULE has a model.
        if (pick == 254) {
            CZ6EditWrapApi& tree = host.Dialog().m_tree;
            std::intptr_t item = tree.SendCommand("GetFirstItem");
            for (unsigned n = input.Byte() % 16; n > 0 && item; --n)
                item = tree.SendCommandLong("GetNextLineItem", item);
            if (item) tree.SelectTreeItem(item);
            continue;
        }
        if (pick >= 251 && pick <= 253) {
            GridAction(host.Dialog(), pick, input);
            continue;
        }
        if (pick == 250) {
            PropertyListAction(host.Dialog(), input);
            continue;
        }
        if (pick == 249) {
            SlotViewAction(host.Dialog(), input);
            continue;
        }
        std::vector<std::string> words;
        platform::MSG message; // PRETRANSLATEMESSAGE's record, which the host hands by its address
        if (pick == 255) {
            words.push_back(input.Text());
        } else {
            const char* keyword = GetEditorKeyword(static_cast<int>(pick % GetEditorKeywordCount()));
            words.push_back(keyword);
            const std::string upper = keyword;
            if (upper == "SAVE" || upper == "LOAD" || upper == "IMPORTVAR") {
                words.push_back(host.File(input.Byte() & 1 ? "a.cfg" : "b.cfg"));
            } else if (upper == "PRETRANSLATEMESSAGE") {
                words.push_back(KeyMessage(host.Dialog(), input, message));
            } else if (upper == "SETPROJECTPATH") {
                words.push_back(input.Byte() & 1 ? host.Project() : host.File("no project"));
            } else {
                for (unsigned n = input.Byte() % 4; n > 0; --n)
                    words.push_back(input.Text());
            }
        }
        host.Cmd(words);
        platform::WindowManager::Instance().SetKeyState(platform::VK_CONTROL, false);
        platform::WindowManager::Instance().SetKeyState(platform::VK_SHIFT, false);
    }
    // A module made by a keyword holds settings as its factory gave them; reading them back fills in
    // the defaults that were missing. So the property is the fixed point after one LOAD of the snapshot.
    CQ7DlgConfig& dialog = host.Dialog();
    dialog.LoadConfiguration(dialog.TakeSnapshot(), false);
    const std::string first = dialog.TakeSnapshot();
    dialog.LoadConfiguration(first, false);
    const std::string second = dialog.TakeSnapshot();
    FUZZ_CHECK(first == second, {"first", first}, {"second", second});
    return 0;
}

// Any text of the editor's clipboard format pasted into the variable grid or onto the slot view of an
// editor with two modules. Beyond "no crash": the module then in slot 1, copied and pasted back in front
// of itself, copies to the same text again; and the configuration reads back to its own snapshot.
#include <string>

#include "EditorFuzzHost.h"
#include "FuzzCheck.h"
#include "platform/ui/Clipboard.h"

namespace {

void PutOnClipboard(const std::string& text) {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    if (!clipboard.Open(0)) return;
    clipboard.Empty();
    clipboard.SetData(clipboard.RegisterFormat("Q7CF_CORVANE"), text + std::string(1, '\0'));
    clipboard.Close();
}

std::string FromClipboard() {
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    if (!clipboard.Open(0)) return "<busy>";
    const auto data = clipboard.GetData(clipboard.RegisterFormat("Q7CF_CORVANE"));
    clipboard.Close();
    return data ? data->substr(0, data->find('\0')) : "<none>";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    CQ7DlgConfig& dialog = host.Dialog();
    static const std::string config = host.WriteFile(
        "two.cfg", "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=VX-DI16\r\n"
                   "[LVL4:1:1:1]\r\nADDRESS=0\r\nNAME=Door\r\n[LVL3:1:2]\r\nNAME=VX-DO16\r\n");
    host.Cmd({"SETREADONLY", "0"});
    host.Cmd({"SETDEBUG", "0"});
    host.Cmd({"LOAD", config});
    auto& windows = platform::WindowManager::Instance();
    const bool inGrid = data[0] & 1;
    dialog.m_slotView.SelectSlot(data[0] & 2 ? 2 : 1);
    windows.SetFocus(inGrid ? dialog.m_grid.GetSafeHwnd() : dialog.m_slotView.GetSafeHwnd());
    if (inGrid) dialog.m_grid.SendCommand("SelectItem", {"0", "1"});
    PutOnClipboard(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    host.Cmd({"PASTE"});

    dialog.m_slotView.SelectSlot(1);
    windows.SetFocus(dialog.m_slotView.GetSafeHwnd());
    host.Cmd({"COPY"});
    const std::string first = FromClipboard();
    dialog.m_slotView.SelectSlot(1);
    windows.SetFocus(dialog.m_slotView.GetSafeHwnd());
    host.Cmd({"PASTE"});
    dialog.m_slotView.SelectSlot(1);
    windows.SetFocus(dialog.m_slotView.GetSafeHwnd());
    host.Cmd({"COPY"});
    const std::string second = FromClipboard();
    FUZZ_CHECK(first == second, {"first", first}, {"second", second});

    const std::string snapshot = dialog.TakeSnapshot();
    dialog.LoadConfiguration(snapshot, false);
    const std::string reloaded = dialog.TakeSnapshot();
    dialog.LoadConfiguration(reloaded, false);
    FUZZ_CHECK(dialog.TakeSnapshot() == reloaded, {"reloaded", reloaded});
    return 0;
}

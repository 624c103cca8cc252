// The online view's value messages in any order: WM_ONLINE_VALUES with any wParam and id (ids of lines
// that are gone among them), value changes of the middleware's runtime with any text, the lines replaced
// by a LOAD, the view switched off and on, the grid scrolled. Besides crashes and sanitizer reports it
// checks that the view never names a node the configuration no longer holds, that every variable line
// shows its own symbol, and that the middleware holds exactly the subscriptions the view counts.
#include "EditorFuzzHost.h"
#include "EditorIds.h"
#include "PIOM_Module.h"
#include "Q7MWStandin.h"
#include "Z6EditTLStandin.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Indexed by a byte modulo 8, so it needs at least eight entries. "nosuch" names no channel of
// Configuration(), so a value can also arrive for a symbol that no line shows.
const char* const kSymbols[] = {"d0", "d1", "d7", "q0", "q15", "gate.open", "nosuch", ""};

std::string Configuration() {
    std::string text = "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=VX-DI16\r\n";
    for (int n = 1; n <= 16; ++n)
        text += "[LVL4:1:1:" + std::to_string(n) + "]\r\nADDRESS=" + std::to_string(n - 1) + "\r\nNAME=" +
                (n == 9    ? std::string("gate.open")
                 : n == 10 ? std::string("???")
                           : "d" + std::to_string(n - 1)) +
                "\r\n";
    text += "[LVL3:1:2]\r\nNAME=VX-DO16\r\n";
    for (int n = 1; n <= 16; ++n)
        text += "[LVL4:1:2:" + std::to_string(n) + "]\r\nADDRESS=" + std::to_string(255 + n) + "\r\nNAME=q" +
                std::to_string(n - 1) + "\r\n";
    return text;
}

// Takes the input from the front. Past the end Byte() gives 0 and Text() stops early, so a step
// cut short by the end of the input still completes.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
    // The first byte modulo 12 gives the length, 0 to 11: 0x0F is 15, so three characters follow,
    // or fewer if the input ends first.
    std::string Text() {
        std::string text;
        for (std::uint8_t n = Byte() % 12; n && size; --n)
            text.push_back(static_cast<char>(Byte()));
        return text;
    }
};

// Compares addresses only and does not read through node, so it can be asked about a node that is
// already deleted. Slots without a module are passed over.
bool HoldsNode(CQ7DlgConfig& dialog, const CQ7BusNode* node) {
    for (int slot = 0; slot < dialog.GetSlotCount(); ++slot)
        if (const CPIOM_Module* module = dialog.m_slotView.GetSlotItem(slot)->m_pModule.get())
            for (const auto& child : module->Children())
                if (child.get() == node) return true;
    return false;
}

void Check(CQ7DlgConfig& dialog) {
    const COnlineView& view = dialog.m_onlineView;
    // Tested before the online check below, because a leftover node is wrong even while the view
    // is switched off.
    for (const auto& [id, variable] : view.m_mapIdToVariable)
        if (!HoldsNode(dialog, variable)) std::abort();
    if (!dialog.m_bOnline) return;
    if (static_cast<int>(view.m_dbg.m_mapSubscribed.size()) != Q7MWSTANDIN_GetSubscriptionCount())
        std::abort();
    CZ6EditWrapApi& grid = dialog.m_grid;
    for (std::intptr_t line = grid.SendCommand("GetFirstItem"); line;
         line = grid.SendCommandLong("GetNextLineItem", line)) {
        // Only lines below another line are taken as variable lines, whose item data is a node
        // pointer.
        if (!grid.SendCommandLong("GetParentItem", line)) continue;
        const auto* variable = reinterpret_cast<const CQ7BusNode*>(grid.SendCommandLong("GetItemData", line));
        // The pointer must be known to the view before the next check reads the node through it.
        if (!view.m_mapVariableToId.count(variable)) std::abort();
        // rfind from position 0 is a prefix test: the line has to begin with the symbol and "=",
        // whatever value follows.
        if (grid.GetItemText(line, 0).rfind(OnlineSymbol(*variable) + "=", 0) != 0) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    // Written once per process; later inputs and the LOAD steps reuse the path.
    static const std::string file = [] {
        const std::string path = fuzz::EditorFuzzHost::Instance().File("online.cfg");
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            const std::string text = Configuration();
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        return path;
    }();
    // The host and its dialog outlive a single input, so each run first resets the middleware,
    // loads the lines afresh and switches the view on.
    Q7MWSTANDIN_Reset();
    host.Cmd({"LOAD", file});
    host.Cmd({"SETDEBUG", "1"});
    CQ7DlgConfig& dialog = host.Dialog();
    const platform::HWND window = dialog.GetSafeHwnd();
    Reader in{data, size};
    // Each step uses up at least one byte, and the limit of 64 bounds the work for a long input.
    for (int step = 0; in.size && step < 64; ++step) {
        switch (in.Byte() % 8) {
        case 0:
        case 1: {
            const int wParam = in.Byte() % 3;
            // Two bytes span the whole 16-bit range, negative ids included.
            const auto id = static_cast<std::int16_t>(in.Byte() | (in.Byte() << 8));
            platform::PostMessage(window, WM_ONLINE_VALUES, static_cast<platform::WPARAM>(wParam), id);
            break;
        }
        case 2:
        case 3: {
            const std::string value = in.Text();
            Q7MWSTANDIN_SetValue(kSymbols[in.Byte() % 8], (in.Byte() & 7) == 0 ? nullptr : value.c_str());
            break;
        }
        case 4:
            host.Cmd({"LOAD", file});
            break;
        case 5:
            host.Cmd({"SETDEBUG", (in.Byte() & 1) ? "1" : "0"});
            break;
        case 6:
            Z6EDITTLSTANDIN_Scroll(dialog.m_grid.GetSafeHwnd(), in.Byte() % 40);
            break;
        default:
            Z6EDITTLSTANDIN_DoubleClick(dialog.m_grid.GetSafeHwnd(),
                                        dialog.m_grid.SendCommand("GetFirstVisibleItem"), 0);
            break;
        }
        // PostMessage only queues, so the queue is emptied here; otherwise Check would judge the
        // state from before the step took effect.
        platform::WindowManager::Instance().PumpMessages();
        Check(dialog);
    }
    return 0;
}

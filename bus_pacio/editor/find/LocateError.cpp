// Locating the node that a check message names: the host hands the message's "name:id", and the
// dialog selects that node once the request has come back to it as WM_LOCATE_ERROR.
#include <cctype>
#include <charconv>
#include <strings.h>

#include "DlgConfig.h"
#include "EditorIds.h"
#include "PIOM_Module.h"

namespace {

// The id of a request: the whole text after the first ":" as a decimal number within an int.
bool ParseLocateId(const std::string& request, long long& id) {
    const std::size_t colon = request.find(':');
    if (colon == std::string::npos) return false;
    const char* begin = request.data() + colon + 1;
    const char* end = request.data() + request.size();
    if (begin < end && *begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return false;
    id = value;
    return true;
}

// The plug-in's file name without folder and extension.
std::string FileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

} // namespace

int CQ7DlgConfig::LocateError(const std::string& request) {
    const std::size_t colon = request.find(':');
    long long id = 0;
    if (colon == std::string::npos || !ParseLocateId(request, id) || id < 2) return 0;
    // The check messages name the driver ("BusPacIo"); the plug-in's file is that name after "Q7".
    const std::string name = "Q7" + request.substr(0, colon);
    if (strcasecmp(name.c_str(), FileStem(GetPlugInPath()).c_str()) != 0) return 0;
    m_strLocatedError = request;
    PostMessage(WM_LOCATE_ERROR, 0, 0);
    return 1;
}

int CQ7DlgConfig::OnLocateError() {
    long long id = 0;
    if (m_strLocatedError.empty() || !ParseLocateId(m_strLocatedError, id)) return 0;
    long long n = id - 1;
    if (IsModuleSlot(0)) {
        const CModule* first = m_slotView.GetSlotItem(0);
        if (first && first->m_pModule && !first->m_pModule->Children().empty()) --n;
    }
    if (n < 0) return 0;
    // The count follows the configuration file's numbering: each slot's module, then its variables.
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get();
        if (!module) continue;
        --n;
        if (!m_bOnline) {
            if (n < 0) return 0;
            if (n == 0) {
                m_slotView.SelectSlot(slot);
                m_slotView.SetFocus();
                return 1;
            }
        }
        for (const auto& child : module->Children()) {
            --n;
            if (n < 0 && !m_bOnline) return 0;
            if (n != 0) continue;
            const auto data = reinterpret_cast<std::intptr_t>(child.get());
            if (m_bOnline) {
                m_grid.SelectItem(data);
                m_grid.SendCommandLong("EnsureVisible", m_grid.SendCommand("GetSelectedItem"));
                // The line scrolled into view: its value is subscribed.
                UpdateOnlineSubscriptions();
                m_grid.SendCommand("FocusTree");
                return 1;
            }
            if (slot != GetSelectedSlot()) {
                SelectSlotQuietly(slot);
                m_slotView.EnsureSelectionVisible();
            }
            for (std::intptr_t line = m_grid.SendCommand("GetFirstItem"); line;
                 line = m_grid.SendCommandLong("GetNextSiblingItem", line)) {
                if (m_grid.SendCommandLong("GetItemData", line) != data) continue;
                m_grid.SelectItem(data);
                m_grid.SendCommandLong("EnsureVisible", line);
                m_grid.SendCommand("FocusTree");
                break;
            }
            return 1;
        }
    }
    return 0;
}

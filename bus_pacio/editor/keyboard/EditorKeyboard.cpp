// The keyboard of the editor: the focus cycle of the four panes, module and symbol keys, undo and redo,
// zoom, stepping grid cells and help. Every key-down reaches the dialog first, while the host's message
// loop asks it (PRETRANSLATEMESSAGE); the answer tells whether the host still dispatches the message.
#include "DlgConfig.h"
#include "PaneFocus.h"
#include "platform/ui/Messages.h"

using namespace platform;

namespace {

enum class Pane { SlotView, Tree, PropertyList, Grid, None };

// The cycle of Tab: slot view, catalogue tree, property list, variable grid.
Pane NextPane(Pane pane, bool backwards) {
    static constexpr Pane kCycle[] = {Pane::SlotView, Pane::Tree, Pane::PropertyList, Pane::Grid};
    int index = 0;
    while (kCycle[index] != pane)
        ++index;
    return kCycle[(index + (backwards ? 3 : 1)) % 4];
}

bool IsShortcutLetter(WPARAM vk) {
    return vk == 'C' || vk == 'V' || vk == 'X' || vk == 'Y' || vk == 'Z';
}

} // namespace

bool CQ7DlgConfig::PreTranslateMessage(MSG& msg) {
    WindowManager& windows = WindowManager::Instance();
    const HWND focus = windows.GetFocus();
    const bool onSlotView = focus && focus == m_slotView.GetSafeHwnd();
    if (msg.message == WM_MOUSEWHEEL) {
        if (!onSlotView || !windows.IsKeyDown(VK_CONTROL)) return Dialog::PreTranslateMessage(msg);
        SetZoom(static_cast<short>(HIWORD(msg.wParam)) < 0 ? -1 : 1, 0);
        return true;
    }
    const HWND self = GetSafeHwnd();
    if (msg.message != WM_KEYDOWN || !focus || !(focus == self || windows.IsChild(self, focus)))
        return Dialog::PreTranslateMessage(msg);

    Pane pane = Pane::None;
    CZ6EditWrapApi* control = nullptr;
    if (onSlotView) {
        pane = Pane::SlotView;
    } else if (IsFocusInside(m_tree)) {
        pane = Pane::Tree;
        control = &m_tree;
    } else if (IsFocusInside(m_propertyList)) {
        pane = Pane::PropertyList;
        control = &m_propertyList;
    } else if (IsFocusInGrid()) {
        pane = Pane::Grid;
        control = &m_grid;
    }
    const bool ctrl = windows.IsKeyDown(VK_CONTROL);
    auto sendTo = [&msg](const Window& window) { window.SendMessage(msg.message, msg.wParam, msg.lParam); };

    switch (msg.wParam) {
    case VK_TAB:
        if (pane == Pane::None) return true;
        switch (NextPane(pane, windows.IsKeyDown(VK_SHIFT))) {
        case Pane::SlotView:
            m_slotView.SetFocus();
            break;
        case Pane::Tree:
            m_tree.SendCommand("FocusTree");
            break;
        case Pane::PropertyList:
            m_propertyList.SendCommand("FocusTree");
            break;
        default:
            m_grid.SendCommand("FocusTree");
            break;
        }
        return true;
    case VK_RETURN:
        if (pane == Pane::SlotView) {
            EditSelectedModule();
        } else if (pane == Pane::Tree) {
            if (CanAddModule()) AddModule();
        } else if (pane == Pane::PropertyList || pane == Pane::Grid) {
            sendTo(*control);
        } else {
            return Dialog::PreTranslateMessage(msg);
        }
        return true;
    case VK_INSERT:
        if (pane == Pane::Grid) return true;
        if (pane != Pane::SlotView) return Dialog::PreTranslateMessage(msg);
        AddModule();
        return true;
    case VK_DELETE:
    case VK_BACK:
        // A cell or row being edited inside a control keeps its own Delete and Backspace; the symbols are
        // cleared only with the focus on the grid control itself.
        if (control && focus != control->GetSafeHwnd()) return false;
        if (!CanClearSelection()) return true;
        if (pane == Pane::Grid)
            DeleteVariableLines();
        else if (pane == Pane::SlotView && msg.wParam == VK_DELETE)
            RemoveModule();
        return true;
    case VK_ADD:
    case VK_SUBTRACT: {
        const bool plus = msg.wParam == VK_ADD;
        if (pane == Pane::SlotView) {
            SetZoom(plus ? 1 : -1, 0);
            return true;
        }
        if (pane == Pane::Grid) {
            if (m_bOnline)
                m_grid.SendCommand(plus ? "Expand" : "Collapse");
            else if (plus)
                IncrementSelectedCells();
            else
                DecrementSelectedCells();
            return true;
        }
        if (pane == Pane::Tree) sendTo(m_tree);
        return Dialog::PreTranslateMessage(msg);
    }
    case VK_F1:
        ShowEditorHelp();
        return true;
    default:
        break;
    }
    if (IsShortcutLetter(msg.wParam)) {
        if (!ctrl) return Dialog::PreTranslateMessage(msg);
        // Copy, paste and cut come as the host's commands; the letters only keep the panes from them.
        if (msg.wParam == 'Z' && !m_bOnline && !m_bReadOnly && m_undoRedo.CanUndo()) Undo();
        if (msg.wParam == 'Y' && !m_bOnline && !m_bReadOnly && m_undoRedo.CanRedo()) Redo();
        return true;
    }
    if (pane == Pane::SlotView) {
        sendTo(m_slotView);
        return true;
    }
    if (pane == Pane::Tree) sendTo(m_tree);
    return false;
}

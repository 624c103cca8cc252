// The drags that end on the editor dialog (WM_DROP_NOTIFY): a catalogue model onto the slot view, a slot
// moved within it, and variables of the host's lists onto the variable grid; and the two drags that
// start in the editor.
#include <algorithm>

#include "AutoScroll.h"
#include "DlgConfig.h"
#include "DropText.h"
#include "GridColumns.h"
#include "PIOM_Module.h"
#include "Z6ResApi.h"
#include "platform/MessageBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Messages.h"

using platform::Point;

namespace {

// With a client area from 0 to 600, a slot drag scrolls right from x 560 on and left up to x 40.
constexpr int kScrollEdge = 40; // pixels inside the slot view's left and right edges

} // namespace

// The item stands in m_nDragTreeItem only while StartDrag runs. OnDropNotify tells a catalogue
// drag by it, and DropCatalogueModel reads the model from that item again, not from the dropped
// text.
void CQ7DlgConfig::OnTreeBeginDrag() {
    if (m_bFixedSlots) return;
    const std::intptr_t item = m_tree.SendCommand("GetSelectedItem");
    // A group has no parent item and names no model, so it cannot be dragged.
    if (!item || !m_tree.SendCommandLong("GetParentItem", item)) return;
    const std::string model = GetTreeItemText(item);
    m_nDragTreeItem = item;
    m_tree.SelectTreeItem(item);
    m_drop.StartDrag(platform::CF_TEXT, model, 0);
    m_nDragTreeItem = 0;
    m_slotView.ClearDropMark();
}

// The drop goes by m_nDragSlot and never reads the dragged text. The field must be back at -1
// afterwards, or a later drag of variables would pass for a slot move.
void CQ7DlgConfig::OnSlotBeginDrag() {
    m_nDragSlot = GetSelectedSlot();
    if (m_nDragSlot != -1) {
        m_drop.StartDrag(platform::CF_TEXT, "", 0);
        m_slotView.ClearDropMark();
    }
    m_nDragSlot = -1;
}

namespace {

// The drop effect of a slot drag with the mark (mark, after): none where the order would not change.
int SlotDragEffect(int dragged, int mark, bool after, bool copyKey) {
    // Slot 0 never moves, and nothing may land in front of it.
    if (dragged < 1 || mark < 0 || (mark == 0 && !after)) return platform::DROPEFFECT_NONE;
    if (copyKey) return platform::DROPEFFECT_COPY;
    // Slot 3 keeps its place when dropped on itself, in front of slot 4 or behind slot 2.
    if (mark == dragged || (mark == dragged + 1 && !after) || (mark == dragged - 1 && after))
        return platform::DROPEFFECT_NONE;
    return platform::DROPEFFECT_MOVE;
}

} // namespace

// Tells the kind of drag by m_nDragTreeItem, then m_nDragSlot, and takes anything else as
// variables if the data offers one of the two formats. The first test covers all phases:
// DropCatalogueModel, DropSlot and DropVariables do not check for read-only or online themselves.
int CQ7DlgConfig::OnDropNotify(unsigned phase, const DropNotifyRecord* record) {
    if (!record || !record->pDataObject || m_bReadOnly || m_bOnline || GetSlotCount() == 0) return 0;
    const platform::DataObject& data = *record->pDataObject;
    const Point cursor = platform::WindowManager::Instance().GetCursorPos();
    const bool overSlots = m_slotView.IsWindow() && m_slotView.GetWindowRect().Contains(cursor);
    const bool overGrid = m_grid.IsWindow() && m_grid.GetWindowRect().Contains(cursor);
    // The record's point is relative to this dialog, so it goes through screen coordinates to
    // those of the slot view.
    const Point inSlots = m_slotView.ScreenToClient(ClientToScreen(Point{record->x, record->y}));
    const platform::UINT dbEdit = m_ole.GetFormatId(CQ7RTLOle::kEntryDbEdit);
    const platform::UINT varSpy = m_ole.GetFormatId(CQ7RTLOle::kEntryDbnVarSpy);
    const bool variablesOffered = data.IsFormatAvailable(dbEdit) || data.IsFormatAvailable(varSpy);
    const bool ownDrag = m_nDragTreeItem != 0 || m_nDragSlot != -1;

    if (phase == DROP_PHASE_ENTER) return variablesOffered ? 1 : 0;

    if (phase == DROP_PHASE_OVER) {
        if (!ownDrag) {
            // With the controller's slot 0 selected, the grid takes no variables.
            if (!variablesOffered || (overGrid && GetSelectedSlot() == 0)) return 0;
            return 1;
        }
        if (!overSlots) {
            m_slotView.ClearDropMark();
            return 0;
        }
        if (m_nDragSlot != -1) {
            const platform::Rect client = m_slotView.GetClientRect();
            if (inSlots.x >= client.right - kScrollEdge) {
                // The pause depends on the distance left to the edge: 10 at x 590 of 600.
                SleepForAutoScroll(client.right - inSlots.x);
                m_slotView.ScrollRight();
                m_slotView.UpdateWindow();
            } else if (inSlots.x <= client.left + kScrollEdge) {
                SleepForAutoScroll(inSlots.x - client.left);
                if (m_slotView.m_nFirstVisible > 0) {
                    // The mark was set for the old first visible slot, so it goes before that
                    // changes; UpdateDropMark below sets it anew.
                    m_slotView.ClearDropMark();
                    --m_slotView.m_nFirstVisible;
                    m_slotView.Invalidate();
                }
                m_slotView.UpdateWindow();
            }
        }
        // Follows the scrolling so that the mark fits the slots as they now lie. SlotDragEffect
        // needs the slot and side set here, and DropSlot uses them again at the drop.
        m_slotView.UpdateDropMark(inSlots);
        if (m_nDragTreeItem) return 1;
        return SlotDragEffect(m_nDragSlot, m_slotView.m_nDropSlot, m_slotView.m_bDropAfter,
                              (record->keyState & platform::MK_CONTROL) != 0);
    }

    if (phase != DROP_PHASE_DROP) return 0;
    if (m_nDragTreeItem) {
        if (overSlots) DropCatalogueModel(inSlots);
    } else if (m_nDragSlot != -1) {
        DropSlot();
    } else if (variablesOffered) {
        // Either format may be there alone; with both, varSpy is read. variablesOffered ensures
        // that the one chosen is available.
        DropVariables(TextOfBlock(*data.GetData(data.IsFormatAvailable(varSpy) ? varSpy : dbEdit)));
    }
    return 0;
}

// True means that the user has been told and the caller must stop. DropCatalogueModel and
// PasteSelection ask before they touch the slots, so there is nothing to take back.
bool CQ7DlgConfig::RefuseModule(const CPIOM_Module* node, const std::string& model) {
    // A controller belongs in slot 0 only; a model that cannot be made has nothing to put in a slot.
    if (node && !const_cast<CPIOM_Module*>(node)->IsController()) return false;
    platform::MessageBox(
        GetSafeHwnd(),
        "An error occurred while adding the selected module to the slot. Failed to add module " + model + ".",
        "Error", platform::MB_OK | platform::MB_ICONSTOP);
    return true;
}

int CQ7DlgConfig::PlaceModule(std::unique_ptr<CPIOM_Module> node, int index) {
    // Taken before the move: the order in which arguments are evaluated is open, so node could
    // already be empty when the model name is read.
    CPIOM_Module* module = node.get();
    const int slot = InsertModuleInSlot(module->GetModelName(), std::move(node), index);
    // After EMPTY there is no root node: AttachToRoot makes a fresh one.
    AttachToRoot(*module);
    RenumberSlots();
    return slot;
}

// The snapshot must show the configuration before the change, so callers take it before they place
// or move a module and hand it over once that has worked.
void CQ7DlgConfig::ShowChangedSlot(int slot, const std::string& snapshot) {
    SelectSlotQuietly(slot);
    m_slotView.EnsureSelectionVisible();
    m_slotView.SetFocus();
    MarkModified();
    PushUndoSnapshot(snapshot);
}

void CQ7DlgConfig::DropCatalogueModel(Point inSlots) {
    bool after = false;
    const int hit = m_slotView.HitTestSlot(inSlots, &after);
    const std::string snapshot = TakeSnapshot();
    const std::string model = GetTreeItemText(m_nDragTreeItem);
    std::unique_ptr<CPIOM_Module> node = CreateModuleNode(model);
    if (RefuseModule(node.get(), model)) return;
    // A hit on slot 0 or on none gives slot 1, which keeps the controller first. Behind slot 2
    // means index 3, in front of it index 2.
    const int index = hit <= 0 ? 1 : (after ? hit + 1 : hit);
    ShowChangedSlot(PlaceModule(std::move(node), index), snapshot);
}

void CQ7DlgConfig::DropSlot() {
    const int dragged = m_nDragSlot;
    const int mark = m_slotView.m_nDropSlot;
    const int count = GetSlotCount();
    if (dragged < 1 || dragged >= count || mark < 0) return;
    const std::string snapshot = TakeSnapshot();
    // insertion counts the slots with the dragged one still in place. Taking that one out moves
    // the later slots down by one, hence the 1 less when dragging to the right: slot 2 dropped
    // behind slot 4 has insertion 5 and target 4, while slot 4 dropped in front of slot 2 has 2
    // for both.
    const int insertion = std::max(m_slotView.m_bDropAfter ? mark + 1 : mark, 1);
    const int target = std::min(dragged < insertion ? insertion - 1 : insertion, count - 1);
    // Nothing moved, so no undo entry and no modified mark.
    if (target == dragged) return;
    m_slotView.MoveSlot(dragged, target);
    // The root's children follow the slots, as the other moves keep them.
    if (m_pRootNode) {
        auto& children = const_cast<CQ7BusNode::ChildList&>(m_pRootNode->Children());
        std::vector<const CQ7BusNode*> order;
        // Read after MoveSlot, so this is the new order; slot 0 is left out because the controller
        // is no child of the root.
        for (int slot = 1; slot < count; ++slot)
            order.push_back(m_slotView.GetSlotItem(slot)->m_pModule.get());
        const auto place = [&order](const std::unique_ptr<CQ7BusNode>& child) {
            // A child found in no slot gets the place past the end; the stable sort puts such
            // children last, in their old order.
            return std::find(order.begin(), order.end(), child.get()) - order.begin();
        };
        std::stable_sort(children.begin(), children.end(),
                         [&place](const auto& a, const auto& b) { return place(a) < place(b); });
    }
    RenumberSlots();
    ShowChangedSlot(target, snapshot);
}

void CQ7DlgConfig::DropVariables(const std::string& text) {
    std::intptr_t line = 0;
    // The control writes the marked line into line through the address; without a marked line
    // nothing is named.
    if (!m_grid.SendCommand("GetTargetMark", {CZ6EditWrapApi::AddressText(&line)}) || !line) return;
    // Writes the symbol straight into the node's NAME value and then into the grid's first column,
    // so both must be set together. A line whose node has no such property stays as it is, yet
    // still uses up a name.
    const auto name = [this](std::intptr_t at, const std::string& symbol) {
        auto* node = reinterpret_cast<CQ7BusNode*>(m_grid.SendCommandLong("GetItemData", at));
        const int index = node ? node->FindPropertyIndex("NAME") : -1;
        std::string* member = index >= 0 ? node->GetPropertyBoundValue(index) : nullptr;
        if (!member) return;
        *member = symbol;
        m_grid.SetItemText(at, 0, symbol);
        MarkModified();
    };
    for (const std::string& entry : SplitValueSeries(text)) {
        // The grid has run out of lines; the remaining variables are dropped.
        if (!line) break;
        const DroppedVariable dropped = ParseDroppedVariable(entry);
        const std::string symbol = CleanOutsideSymbol(dropped.name);
        if (symbol == "???") continue; // a line without a name names no variable
        int dimension = 0;
        std::string sizeList;
        if (m_dbVars.IsOpen()) {
            const Q7DB_HCONN connection = m_dbVars.m_hConnection;
            const Q7DB_HPROJECT project = m_dbVars.m_hProject;
            const auto variable = static_cast<Q7DB_HOBJECT>(dropped.index);
            const Q7DB_HOBJECT group = Q7DB_GetVarGroup(connection, project, variable);
            // A variable the database cannot describe is treated as no array and gets one line.
            if (!Q7DB_GetVarDesc(connection, project, group, variable, nullptr, &dimension, nullptr, nullptr))
                dimension = 0;
            if (const char* sizes = Q7DB_GetProperty(connection, project, variable, 3)) sizeList = sizes;
        }
        const std::vector<std::int64_t> sizes = ArrayDimensionSizes(dimension, sizeList);
        if (sizes.empty()) {
            name(line, symbol);
            line = m_grid.SendCommandLong("GetNextSiblingItem", line);
            continue;
        }
        // An array takes one line per element: tab with 6 elements and sizes 2,3 fills six lines,
        // from tab[0,0] and tab[0,1] to tab[2,1]. It stops early at the last grid line.
        for (std::int64_t element = 0; element < dimension && line; ++element) {
            name(line, symbol + "[" + ArrayIndexText(element, sizes) + "]");
            line = m_grid.SendCommandLong("GetNextSiblingItem", line);
        }
    }
}

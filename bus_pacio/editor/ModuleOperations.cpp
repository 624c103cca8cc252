// The operations on the row of slots: add, insert, remove, move, renumber, empty, undefine; and undo,
// redo and the closing steps of every edit.
#include "DlgConfig.h"

#include <algorithm>

#include "EditorIds.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "platform/ui/Bitmap.h"

// --- Recording edits ---------------------------------------------------------------------------------------

void CQ7DlgConfig::MarkModified() {
    // Only the first edit posts the notification and marks the project; while the flag stays 1,
    // further calls do nothing.
    if (m_bModified == 1) return;
    m_bModified = 1;
    PostHostNotification(EDN_MODIFIED);
    if (m_dbVars.IsOpen()) Q7DB_SetProjectModified(m_dbVars.m_hConnection, m_dbVars.m_hProject);
}

void CQ7DlgConfig::PushUndoSnapshot(const std::string& snapshot) {
    m_undoRedo.PushUndoSnapshot(snapshot);
}

void CQ7DlgConfig::Undo() {
    if (!m_undoRedo.CanUndo()) return;
    // The present state is captured before anything is popped or loaded, since loading replaces
    // it. It goes to the redo stack, so Redo can return to it.
    std::string present = TakeSnapshot();
    const std::string snapshot = m_undoRedo.PopUndoSnapshot();
    m_undoRedo.PushRedoSnapshot(std::move(present));
    LoadConfiguration(snapshot, false);
    m_slotView.EnsureSelectionVisible();
    MarkModified();
}

void CQ7DlgConfig::Redo() {
    if (!m_undoRedo.CanRedo()) return;
    // The mirror of Undo: the state before the redo goes back on the undo stack, so the two can
    // alternate without losing a step.
    std::string present = TakeSnapshot();
    const std::string snapshot = m_undoRedo.PopRedoSnapshot();
    m_undoRedo.PushUndoSnapshot(std::move(present));
    LoadConfiguration(snapshot, false);
    m_slotView.EnsureSelectionVisible();
    MarkModified();
}

// --- Adding ------------------------------------------------------------------------------------------------

int CQ7DlgConfig::CanAddModule() {
    if (m_bOnline || m_bReadOnly || GetSlotCount() == 0) return 0;
    const std::intptr_t item = m_tree.SendCommand("GetSelectedItem");
    // An item without a parent is a group at the top of the tree, not a model, and cannot be
    // added.
    if (!item || !m_tree.SendCommandLong("GetParentItem", item)) return 0;
    return 1;
}

int CQ7DlgConfig::AddModule() {
    if (!CanAddModule()) return 0;
    const std::intptr_t item = m_tree.SendCommand("GetSelectedItem");
    if (!item) return 0;
    // Taken once the add is allowed: a refused ADDMODULE does no work.
    const std::string snapshot = TakeSnapshot();
    const std::string model = GetTreeItemText(item);
    std::unique_ptr<CPIOM_Module> node = CreateModuleNode(model);
    // Nothing has changed yet, so a model that gives no node leaves the slots and the undo stack
    // as they were.
    if (!node) return 0;
    const int selected = GetSelectedSlot();
    const int count = GetSlotCount();
    int index = count;
    // A new module goes in front of the selected one, but never in front of the controller. With
    // five slots, selection 0 gives index 1, selection 2 gives 2, and selection 4 or none gives 5,
    // the end.
    if (selected >= 0 && selected < count - 1) index = selected == 0 ? 1 : selected;
    // Kept because node is empty after the move below, while the module still has to be attached
    // to the root.
    CPIOM_Module* module = node.get();
    index = InsertModuleInSlot(model, std::move(node), index);
    // After EMPTY there is no root node: AttachToRoot makes a fresh one.
    AttachToRoot(*module);
    // Notifications stay off while the selection, the slot numbers and both lower panes are
    // brought into line, and come back on only when all of them agree.
    m_slotView.m_bNotify = false;
    m_slotView.SelectSlot(index);
    RenumberSlots();
    FillPropertyList();
    FillVariableGrid();
    m_slotView.m_bNotify = true;
    m_slotView.EnsureSelectionVisible();
    m_slotView.SetFocus();
    MarkModified();
    // Pushed last, so only a completed edit leaves an undo step; the text describes the state
    // before the edit.
    PushUndoSnapshot(snapshot);
    return 1;
}

// Takes ownership of the node and returns the index the view really used, which callers must use
// from then on: the index passed in may be -1. A null node gives a slot that shows the model but
// has no module.
int CQ7DlgConfig::InsertModuleInSlot(const std::string& model, std::unique_ptr<CPIOM_Module> node, int index) {
    const std::string description = GetModelDescription(model);
    const std::string status = description.empty() ? model : model + " (" + description + ")";
    auto item = std::make_unique<CModule>(model, status, model);
    // The view takes over the item in the next call; this pointer is used to finish the slot
    // afterwards.
    CModule* slot = item.get();
    index = m_slotView.InsertSlot(index, std::move(item));
    m_slotView.Invalidate();
    slot->AttachBitmap(LoadModuleBitmap(model));
    if (node) {
        node->SetSlot(index);
        // The slot keeps its own copy of the undefined state, which SetSlotUndefined must keep
        // equal to the module's.
        slot->m_bUndefined = node->IsUndefined();
    }
    slot->m_pModule = std::move(node);
    return index;
}

// Makes each module's slot number equal its position again after an insert, removal or move: after
// an insert at 2, the module that was in slot 2 gets number 3. Slots without a module are passed
// over.
void CQ7DlgConfig::RenumberSlots() {
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        if (CPIOM_Module* module = m_slotView.GetSlotItem(slot)->m_pModule.get()) module->SetSlot(slot);
}

// --- Removing and moving -----------------------------------------------------------------------------------

int CQ7DlgConfig::CanRemoveModule() {
    const int selected = GetSelectedSlot();
    return (selected > 0 && selected < GetSlotCount() && !m_bReadOnly) ? 1 : 0;
}

int CQ7DlgConfig::RemoveModule() {
    // Online, the view holds subscriptions to the module's variables: nothing is removed under it.
    if (m_bOnline) return 0;
    const int selected = GetSelectedSlot();
    // Slot 0, the controller, cannot be removed; no selection is refused here too, before the cost
    // of a snapshot.
    if (selected < 1 || selected >= GetSlotCount()) return 0;
    const std::string snapshot = TakeSnapshot();
    m_slotView.m_bNotify = false;
    m_slotView.RemoveSlot(selected);
    RenumberSlots();
    FillPropertyList();
    FillVariableGrid();
    m_slotView.m_bNotify = true;
    m_slotView.SetFocus();
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}

namespace {

// Exchanges the places of two children of a node (when both are there).
void SwapChildren(CQ7BusNode* root, CQ7BusNode* a, CQ7BusNode* b) {
    if (!root || !a || !b) return;
    // The list is reachable only as const from here. Just the pointers in it are exchanged, so the
    // nodes keep their addresses and pointers to them stay valid.
    auto& children = const_cast<CQ7BusNode::ChildList&>(root->Children());
    auto first = children.end();
    auto second = children.end();
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->get() == a) first = it;
        if (it->get() == b) second = it;
    }
    // Unless both nodes are children of this root, the order is left alone.
    if (first != children.end() && second != children.end()) std::iter_swap(first, second);
}

} // namespace

int CQ7DlgConfig::MoveModuleLeft() { return MoveModuleBy(-1); }

int CQ7DlgConfig::MoveModuleRight() { return MoveModuleBy(1); }

int CQ7DlgConfig::MoveModuleBy(int step) {
    const int selected = GetSelectedSlot();
    const int target = selected + step;
    // The controller in slot 0 never moves and nothing moves onto it; the refusal comes before the
    // snapshot, which costs a whole configuration text.
    if (selected < 1 || selected >= GetSlotCount() || target < 1 || target >= GetSlotCount()) return 0;
    const std::string snapshot = TakeSnapshot();
    // The nodes are exchanged before the slots move, because both lookups rely on the old
    // positions. The order of the root's children thus follows the order of the slots. For
    // selection 3 and step -1, the modules of slots 3 and 2 change places.
    SwapChildren(m_pRootNode.get(), m_slotView.GetSlotItem(selected)->m_pModule.get(),
                 m_slotView.GetSlotItem(target)->m_pModule.get());
    m_slotView.MoveSlot(selected, target);
    m_slotView.m_bNotify = false;
    m_slotView.SelectSlot(target);
    m_slotView.EnsureSelectionVisible();
    m_slotView.Invalidate();
    RenumberSlots();
    FillPropertyList();
    FillVariableGrid();
    m_slotView.m_bNotify = true;
    m_slotView.SetFocus();
    MarkModified();
    PushUndoSnapshot(snapshot);
    return 1;
}

void CQ7DlgConfig::EmptyConfiguration() {
    if (m_bOnline || m_bReadOnly) return;
    const std::string snapshot = TakeSnapshot();
    int removed = 0;
    // Runs from the last slot down to 1, so a removal does not shift the slots still to be
    // visited. The controller's slot stays and only its variables are deleted.
    for (int slot = GetSlotCount() - 1; slot >= 1; --slot)
        removed += m_slotView.RemoveSlot(slot);
    if (CModule* controller = m_slotView.GetSlotItem(0); controller && controller->m_pModule)
        controller->m_pModule->DeleteVariables();
    FillVariableGrid();
    FillPropertyList();
    DeleteRootNode();
    if (removed) {
        MarkModified();
        PushUndoSnapshot(snapshot);
    }
}

// --- Undefined slots -----------------------------------------------------------------------------------------

int CQ7DlgConfig::CanUndefSelection() {
    const int selected = GetSelectedSlot();
    if (selected <= 0 || selected >= GetSlotCount()) return 0;
    CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
    // Past the range checks the module itself decides; an empty slot cannot be undefined.
    return module ? module->CanUndef() : 0;
}

int CQ7DlgConfig::IsSlotUndefined() {
    if (m_bReadOnly) return 0;
    const int selected = GetSelectedSlot();
    if (selected <= 0 || selected >= GetSlotCount()) return 0;
    CPIOM_Module* module = m_slotView.GetSlotItem(selected)->m_pModule.get();
    return module && module->IsUndefined() ? 1 : 0;
}

void CQ7DlgConfig::SetSlotUndefined(bool undefined) {
    const int selected = GetSelectedSlot();
    if (selected <= 0 || selected >= GetSlotCount()) return;
    CModule* slot = m_slotView.GetSlotItem(selected);
    if (!slot->m_pModule) return;
    // The slot's flag is set before the comparison, so it is brought into line even when the
    // module already has that state. Only a real change of the module repaints the view and marks
    // the project.
    slot->m_bUndefined = undefined;
    if (slot->m_pModule->IsUndefined() == undefined) return;
    slot->m_pModule->SetUndefined(undefined);
    m_slotView.Invalidate(false);
    MarkModified();
}

// --- Variable symbols ----------------------------------------------------------------------------------------

int CQ7DlgConfig::CanClearSelection() {
    if (m_bOnline || m_bReadOnly) return 0;
    const int selected = GetSelectedSlot();
    const platform::HWND focus = platform::WindowManager::Instance().GetFocus();
    // The test for a null focus matters: without it, a view that has no window would compare equal
    // to no focus at all.
    if (focus && focus == m_slotView.GetSafeHwnd() && selected > 0 && selected < GetSlotCount()) return 1;
    return IsFocusInGrid() ? 1 : 0;
}

void CQ7DlgConfig::DeleteVariableLines() {
    if (!IsFocusInGrid()) return;
    std::intptr_t line = m_grid.SendCommand("GetFirstSel");
    if (!line) return;
    // One snapshot covers all selected lines, so a single undo restores every name. It is taken
    // only once a selected line is known to exist.
    const std::string snapshot = TakeSnapshot();
    for (; line; line = m_grid.SendCommandLong("GetNextSel", line)) {
        auto* node = reinterpret_cast<CQ7BusNode*>(m_grid.SendCommandLong("GetItemData", line));
        if (!node) continue;
        CQ7BusProperty* name = nullptr;
        // The search ends at the first property with the key NAME.
        for (int i = 0; i < node->GetPropertyCount() && !name; ++i)
            if (node->GetProperty(i)->m_strKey == "NAME") name = node->GetProperty(i);
        if (!name || !name->m_pBoundValue) continue;
        *name->m_pBoundValue = "???";
        // The stored value and the displayed text are both changed, so the grid needs no refill
        // and its selection can still be walked.
        m_grid.SetItemText(line, 0, "???");
    }
    m_grid.SendCommand("FocusTree");
    MarkModified();
    PushUndoSnapshot(snapshot);
}

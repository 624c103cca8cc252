// The editor dialog: construction, panes, layout, splitters, focus, zoom and the pane notifications.
#include "DlgConfig.h"

#include <algorithm>

#include "BusModuleState.h"
#include "BusTrans.h"
#include "EditorIds.h"
#include "EditorResources.h"
#include "PIOM_Module.h"
#include "PIOM_Variable.h"
#include "PacIoListTerminal.h"
#include "PluginFolder.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Messages.h"

using namespace platform;

namespace {

// Runs the editor's dialog window: it creates four panes, sizes them around three draggable
// splitters and passes selections and edits between them. Pane notifications arrive in OnCommand,
// which records the focused pane, calls the matching handler and posts focus and context menu
// codes to the host. While online, slot view and grid follow each other's selection, with
// m_bNotify off where an echo would start a second round. The splitter offset and the windows' own
// widths are the layout state, so LayoutPanes runs after a change to either. Slots and root node
// share the module nodes, which fixes the order of deletion.
DialogTemplate EditorTemplate() {
    DialogTemplate t;
    t.id = IDD_EDITOR_DIALOG;
    t.cx = 586;
    t.cy = 471;
    t.style = WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;
    return t;
}

constexpr int kBorder = 5;   // between the panes and around them
constexpr int kMinPane = 100; // the splitter keeps this much above and below it
// Least width of the tree, the property list and the grid beside it, and the least x of the tree's
// left edge, as far as the window has room for them.
constexpr int kMinEdge = 40;

} // namespace

CQ7DlgConfig::CQ7DlgConfig() : Dialog(EditorTemplate()) {
    AddTranslationItem(1013);
}

CQ7DlgConfig::~CQ7DlgConfig() {
    CloseProjectConnections();
    // The panes go before the nodes: the slots own their modules, the tree and grid hold addresses.
    m_propertyList.DestroyWindow();
    m_grid.DestroyWindow();
    m_tree.DestroyWindow();
    m_slotView.RemoveAllSlots();
    m_slotView.DestroyWindow();
    // The tree was given this handle in OnInitDialog, so the bitmap goes after the tree window.
    if (m_hTreeIcons) DeleteBitmap(m_hTreeIcons);
    m_undoRedo.Clear();
    m_dbVars.CloseDatabase();
    DeleteRootNode();
    // Destroyed here rather than left to the base class: after this body the pane members are gone
    // and this class's OnDestroy can no longer be reached.
    DestroyWindow();
}

std::string CQ7DlgConfig::GetPlugInPath() {
    // A longer path is cut to its first 260 characters; a shorter or empty one comes back whole.
    return GetPacIoPluginPath().substr(0, 260);
}

std::unique_ptr<CPacIoMaster> CQ7DlgConfig::CreateRootNode() {
    auto root = std::make_unique<CPacIoMaster>();
    // Levels tell the node kinds apart: 2 for the root, 3 for a module, 4 for a variable.
    // AttachToRoot derives a module's level from this one.
    root->m_nLevel = 2;
    root->m_nLanguage = g_nLanguage;
    root->m_strLanguage = g_strLanguage;
    return root;
}

std::unique_ptr<CPIOM_Module> CQ7DlgConfig::CreateModuleNode(const std::string& model) {
    std::unique_ptr<CPIOM_Module> node = CreateModuleByName(model);
    if (node) node->m_nLevel = 3;
    return node;
}

std::string CQ7DlgConfig::GetModelDescription(const std::string& model) {
    LoadProfileCatalog();
    const std::string* description = GetProfileDescription(model);
    return description ? *description : std::string();
}

std::string CQ7DlgConfig::GetVariableDataType(CQ7BusNode* node) {
    // The level is tested first and the cast confirms the type, so null, a module or the root
    // gives an empty text.
    if (!node || node->m_nLevel != 4) return std::string();
    auto* variable = dynamic_cast<CPIOM_Variable*>(node);
    return variable ? variable->GetDataType() : std::string();
}

std::string CQ7DlgConfig::GetTreeItemText(std::intptr_t item) {
    return m_tree.GetItemText(item, 0);
}

void CQ7DlgConfig::FillModuleTree() {
    m_tree.EmptyTree();
    LoadProfileCatalog();
    const std::intptr_t all =
        m_tree.InsertTreeItem(LoadEditorString(1013), 0, CZ6EditWrapApi::kTopLevelParent, false);
    // Models go under the single top item; an index without a name is skipped.
    for (int i = 0; i < GetModuleProfileCount(); ++i)
        if (const std::string* name = GetModuleProfileName(i)) m_tree.InsertTreeItem(*name, 1, all);
    for (std::intptr_t item = m_tree.SendCommand("GetFirstItem"); item;
         item = m_tree.SendCommandLong("GetNextSiblingItem", item))
        m_tree.SortTreeGroup(item);
    m_tree.SendCommand("ExpandAll");
    m_tree.SelectTreeItem(all);
}

bool CQ7DlgConfig::OnInitDialog() {
    Dialog::OnInitDialog();
    const HWND self = GetSafeHwnd();
    m_drop.m_manager.m_dropTarget.Register(self);
    m_drop.Create(self);
    m_hTreeIcons = LoadTreeIcons();
    m_slotView.Create(self, IDC_PANE_SLOTVIEW);
    if (m_tree.Create(CZ6EditWrapApi::kControlStyle, Rect{0, 0, 300, 100}, self, IDC_PANE_TREE))
        m_tree.SendCommand("SetTreeIcon", {CZ6EditWrapApi::NumberText(m_hTreeIcons), "16"});
    // A pane whose library or window cannot be made is left out and the dialog still opens; the
    // layout code tests IsWindow for that reason.
    if (m_grid.LoadEditorLibrary(CZ6EditWrapApi::kTreeListKind) &&
        m_grid.Create(CZ6EditWrapApi::kControlStyle, Rect{0, 0, 100, 100}, self, IDC_PANE_GRID)) {
        m_grid.SendCommandInt("SetStyle", 18272);
        m_grid.SendCommandInt("SetStyle", 8192);
        m_grid.SendCommandInt("AutoDeclareSymbol", 1);
        SetupGridColumns();
    }
    if (m_propertyList.LoadEditorLibrary(CZ6EditWrapApi::kPropertyListKind) &&
        m_propertyList.Create(CZ6EditWrapApi::kControlStyle, Rect{0, 0, 300, 100}, self, IDC_PANE_PROPERTIES)) {
        m_propertyList.SendCommandInt("SetStyle", 16384);
        m_propertyList.SendCommandInt("AutoDeclareSymbol", 1);
    }
    FillModuleTree();
    for (std::intptr_t item = m_tree.SendCommand("GetFirstItem"); item;
         item = m_tree.SendCommandLong("GetNextSiblingItem", item))
        m_tree.SortTreeGroup(item);
    // Fills the grid and the property list, so it comes after both controls and the grid's columns
    // are set up.
    SelectSlotQuietly(0);
    m_slotView.SetFocus();
    PostHostNotification(EDN_FOCUS);
    m_grid.SendCommandInt("SetCurrentCol", 0);
    const int height = GetClientRect().Height();
    // The upper panes get 70 percent of the height, with the limits applied after: a height of 400
    // gives 280, a height of 300 gives 210 and is cut to 200. The value is only stored here; the
    // panes move at the next LayoutPanes.
    int splitter = height * 70 / 100;
    if (splitter < kMinPane)
        splitter = kMinPane;
    else if (splitter > height - kMinPane)
        splitter = height - kMinPane;
    m_nSplitterPos = splitter;
    // False tells the dialog manager that the focus has already been set, here to the slot view;
    // true would let it move the focus to a control of its choice.
    return false;
}

void CQ7DlgConfig::PostHostNotification(unsigned code) {
    const HWND editor = GetParent();
    if (!editor) return;
    const HWND host = WindowManager::Instance().GetParent(editor);
    if (!host) return;
    const auto id = static_cast<unsigned>(WindowManager::Instance().GetWindowLongPtr(editor, GWL_ID));
    // Built like a control's notification: id in the low word, code in the high word, window
    // handle in lParam. It is posted, so the host handles it after the present handler has
    // returned.
    platform::PostMessage(host, WM_COMMAND, MAKEWPARAM(id, code), editor);
}

void CQ7DlgConfig::SelectSlotQuietly(int slot) {
    // With notifications on, SelectSlot could come back through OnSlotSelectionChanged and fill
    // the panes twice. The flag ends as true whatever it was before, so this must not be called
    // from a stretch that relies on it staying off.
    m_slotView.m_bNotify = false;
    m_slotView.SelectSlot(slot);
    FillVariableGrid();
    FillPropertyList();
    m_slotView.m_bNotify = true;
}

void CQ7DlgConfig::FillVariableGrid() {
    m_variableGrid.Fill();
}

void CQ7DlgConfig::SetReadOnlyMode(bool readOnly) {
    m_bReadOnly = readOnly ? 1 : 0;
    m_grid.SendCommandInt("SetReadOnly", m_bReadOnly);
    m_propertyList.SendCommandInt("SetReadOnly", m_bReadOnly);
}

void CQ7DlgConfig::SetZoom(int step, int value) {
    // Steps of -1 and 1 change the zoom by 20, and 0 takes the given value; another step leaves it
    // as it is. The result is held to 20 to 100, so 90 with step 1 becomes 110 and then 100. An
    // unchanged zoom causes no repaint.
    int zoom = m_slotView.m_nZoom;
    if (step == -1)
        zoom -= 20;
    else if (step == 1)
        zoom += 20;
    else if (step == 0)
        zoom = value;
    zoom = std::clamp(zoom, 20, 100);
    if (zoom == m_slotView.m_nZoom) return;
    m_slotView.m_nZoom = zoom;
    m_slotView.Invalidate();
}

// Gives the focus back to the pane that had it last, not just to the tree. OnCommand keeps at most
// one of the three flags set; none set means the slot view.
void CQ7DlgConfig::FocusModuleTree() {
    if (m_bGridFocus)
        m_grid.SendCommand("FocusTree");
    else if (m_bPropertyFocus)
        m_propertyList.SendCommand("FocusTree");
    else if (m_bTreeFocus)
        m_tree.SendCommand("FocusTree");
    else
        m_slotView.SetFocus();
}

bool CQ7DlgConfig::IsFocusInGrid() const {
    const HWND grid = m_grid.GetSafeHwnd();
    const HWND focus = WindowManager::Instance().GetFocus();
    // A child window of the grid counts as the grid. The null tests keep a missing grid from
    // matching a missing focus.
    return grid && focus && (focus == grid || WindowManager::Instance().IsChild(grid, focus));
}

// --- Layout and splitters -------------------------------------------------------------------------------

Rect CQ7DlgConfig::InnerRect() const {
    return GetClientRect().Inflate(-kBorder, -kBorder);
}

// The position is an offset from the top of the inner rectangle. The lower limit is applied last
// and wins in a small window: with inner.bottom at 150, a position of 100 becomes 50.
int CQ7DlgConfig::ClampSplitter(int position, const Rect& inner) const {
    if (position < kMinPane) position = kMinPane;
    if (position > inner.bottom - kMinPane) position = inner.bottom - kMinPane;
    return position;
}

// Widths are read back from the windows, so a pane keeps its width when the dialog is resized; the
// tree stays at the right edge, the property list at the left. With an inner rectangle from x 5 to
// 605 and both panes 300 wide, the slot view spans 5 to 300, the tree 305 to 605, the list 5 to
// 305 and the grid 310 to 605.
void CQ7DlgConfig::LayoutPanes() {
    const Rect inner = InnerRect();
    m_nSplitterPos = ClampSplitter(m_nSplitterPos, inner);
    const int s = m_nSplitterPos;
    int treeWidth = 0;
    if (m_tree.IsWindow()) {
        const int width = m_tree.GetRectInParent().Width();
        int left = std::max(inner.right - width, kMinEdge);
        // Applied second, so the tree keeps 40 pixels even in a narrow window: with inner.right at
        // 60 and a width of 300, left is first 40, then 20.
        if (inner.right - kMinEdge > 0) left = std::min(left, inner.right - kMinEdge);
        m_tree.MoveWindow(Rect{left, inner.top, inner.right, inner.top + s});
        treeWidth = inner.right - left;
    }
    if (m_slotView.IsWindow())
        m_slotView.MoveWindow(Rect::FromSize(inner.left, inner.top, inner.Width() - treeWidth - kBorder, s));
    const int lowerTop = inner.top + s + kBorder;
    int listWidth = 0;
    if (m_propertyList.IsWindow()) {
        int width = m_propertyList.GetRectInParent().Width();
        // Leaves the grid at least 40 pixels beside the gap; the minimum on the next line wins
        // when there is no room for both.
        width = std::min(width, inner.right - kMinEdge - 5 - inner.left);
        width = std::max(width, kMinEdge);
        m_propertyList.MoveWindow(Rect{inner.left, lowerTop, inner.left + width, inner.bottom});
        listWidth = width;
    }
    if (m_grid.IsWindow())
        m_grid.MoveWindow(Rect{inner.left + listWidth + kBorder, lowerTop, inner.right, inner.bottom});
    // Moving the grid can change which of its lines are visible, and online the subscriptions
    // follow those lines.
    UpdateOnlineSubscriptions();
}

// Answers the drag mode for the point, with 0 for no splitter. The horizontal one is tested first
// and so wins where its strip touches the property list's.
int CQ7DlgConfig::HitSplitter(Point p) const {
    const Rect inner = InnerRect();
    const int s = m_nSplitterPos;
    if (p.y >= inner.top + s && p.y <= inner.top + s + kBorder && p.x >= inner.left && p.x <= inner.right)
        return 1;
    if (m_tree.IsWindow()) {
        const Rect tree = m_tree.GetRectInParent();
        if (p.x >= tree.left - kBorder && p.x <= tree.left && p.y >= tree.top && p.y < tree.bottom) return 2;
    }
    if (m_propertyList.IsWindow()) {
        const Rect list = m_propertyList.GetRectInParent();
        if (p.x >= list.right && p.x <= list.right + kBorder && p.y >= list.top && p.y < list.bottom) return 3;
    }
    return 0;
}

// Inverting the same rectangle twice restores the pixels, so m_rcDrag must hold exactly the bar
// now on screen, or be empty when there is none.
void CQ7DlgConfig::DrawDragBar(Point p) {
    DeviceContext dc = GetDC();
    if (!m_rcDrag.IsEmpty()) dc.InvertRect(m_rcDrag); // takes the bar drawn before away
    const Rect inner = InnerRect();
    if (m_nDragMode == 1) {
        m_rcDrag = Rect{inner.left, p.y - 2, inner.right, p.y + 3};
    } else {
        const Window& pane = m_nDragMode == 2 ? static_cast<const Window&>(m_tree) : m_propertyList;
        const Rect r = pane.GetRectInParent();
        m_rcDrag = Rect{p.x - 2, r.top, p.x + 3, r.bottom};
    }
    dc.InvertRect(m_rcDrag);
}

void CQ7DlgConfig::OnMouseMove(UINT flags, Point p) {
    if (m_nDragMode) {
        DrawDragBar(p);
        WindowManager::Instance().SetCursor(m_nDragMode == 1 ? IDC_SIZENS : IDC_SIZEWE);
        return;
    }
    const int hit = HitSplitter(p);
    if (hit == 1)
        WindowManager::Instance().SetCursor(IDC_SIZENS);
    else if (hit)
        WindowManager::Instance().SetCursor(IDC_SIZEWE);
    else
        Dialog::OnMouseMove(flags, p);
}

void CQ7DlgConfig::OnLButtonDown(UINT flags, Point p) {
    const int hit = HitSplitter(p);
    if (!hit) {
        Dialog::OnLButtonDown(flags, p);
        return;
    }
    m_nDragMode = hit;
    // An old rectangle would be inverted by DrawDragBar as if its bar were still showing.
    m_rcDrag = Rect{};
    DrawDragBar(p);
    // Without the capture, the moves and the button release over a pane would go to that pane and
    // the drag would not end here.
    SetCapture();
}

void CQ7DlgConfig::OnLButtonUp(UINT flags, Point p) {
    if (!m_nDragMode) {
        Dialog::OnLButtonUp(flags, p);
        return;
    }
    WindowManager::Instance().ReleaseCapture();
    const Rect inner = InnerRect();
    if (m_nDragMode == 1) {
        // A release at y 210 with inner.top at 5 gives an offset of 200.
        m_nSplitterPos = ClampSplitter(p.y - inner.top - kBorder, inner);
    } else if (m_nDragMode == 2 && m_tree.IsWindow()) {
        Rect tree = m_tree.GetRectInParent();
        // The new edge is stored by moving the window itself, since LayoutPanes takes the width
        // from there. A release at x 298 puts the left edge at 300.
        tree.left = std::max(p.x + 2, kMinEdge);
        m_tree.MoveWindow(tree);
    } else if (m_nDragMode == 3 && m_propertyList.IsWindow()) {
        Rect list = m_propertyList.GetRectInParent();
        // The right edge lands at the drag bar's left side: with the list and the inner rectangle
        // both starting at 5, a release at x 307 gives 305.
        list.right = list.left + (p.x - inner.left - 2);
        m_propertyList.MoveWindow(list);
    }
    // Runs after the dragged pane was moved: it corrects a width or offset out of range and fits
    // the neighbouring panes to it.
    LayoutPanes();
    m_nDragMode = 0;
    m_rcDrag = Rect{};
    Invalidate();
}

bool CQ7DlgConfig::OnEraseBkgnd(DeviceContext& dc) {
    // The panes are cut out of the clip region so that the fill reaches just the gaps and borders
    // and does not flash over them. Returning true stops the default erase.
    for (const Window* pane : {static_cast<const Window*>(&m_slotView), static_cast<const Window*>(&m_tree),
                               static_cast<const Window*>(&m_grid), static_cast<const Window*>(&m_propertyList)})
        if (pane->IsWindow()) dc.ExcludeClipRect(pane->GetRectInParent());
    dc.FillSolidRect(GetClientRect(), RGB(255, 255, 255));
    return true;
}

void CQ7DlgConfig::OnSize(UINT type, int cx, int cy) {
    Dialog::OnSize(type, cx, cy);
    LayoutPanes();
}

void CQ7DlgConfig::OnDestroy() {
    m_slotView.DestroyWindow();
    Dialog::OnDestroy();
}

// --- Notifications -----------------------------------------------------------------------------------------

bool CQ7DlgConfig::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Pane codes without a branch are still answered with true, so the base class sees commands of
    // other ids only. The focus flags are set before the host is told, so they are current when it
    // asks.
    const int id = static_cast<int>(LOWORD(wParam));
    const unsigned code = HIWORD(wParam);
    switch (id) {
    case IDC_PANE_SLOTVIEW:
        if (code == SVN_SETFOCUS) {
            // The slot view has no flag of its own; all three at zero stand for it.
            m_bGridFocus = m_bPropertyFocus = m_bTreeFocus = 0;
            PostHostNotification(EDN_FOCUS);
        } else if (code == SVN_SELCHANGE) {
            OnSlotSelectionChanged();
        } else if (code == SVN_DBLCLK) {
            EditSelectedModule();
        } else if (code == SVN_CONTEXTMENU) {
            PostHostNotification(EDN_CONTEXTMENU);
        } else if (code == SVN_BEGINDRAG) {
            OnSlotBeginDrag();
        }
        return true;
    case IDC_PANE_TREE:
        if (code == CZ6EditWrapApi::kNotifySetFocus) {
            m_bTreeFocus = 1;
            m_bGridFocus = m_bPropertyFocus = 0;
            PostHostNotification(EDN_FOCUS);
        } else if (code == CZ6EditWrapApi::kNotifyDoubleClick) {
            AddModule();
        } else if (code == CZ6EditWrapApi::kNotifyBeginDrag) {
            OnTreeBeginDrag();
        }
        return true;
    case IDC_PANE_GRID:
        if (code == CZ6EditWrapApi::kNotifySetFocus) {
            m_bGridFocus = 1;
            m_bPropertyFocus = m_bTreeFocus = 0;
            PostHostNotification(EDN_FOCUS);
        } else if (code == CZ6EditWrapApi::kNotifySelectionChanged) {
            OnGridSelectionChanged();
        } else if (code == CZ6EditWrapApi::kNotifyRightClick) {
            PostHostNotification(EDN_GRIDCONTEXTMENU);
        } else if (code == CZ6EditWrapApi::kNotifyCellEdited || code == CZ6EditWrapApi::kNotifyValueEdited) {
            OnGridCellChanged();
        } else if (code == CZ6EditWrapApi::kNotifyDoubleClick) {
            OnGridDoubleClick();
        } else if (code == CZ6EditWrapApi::kNotifyVisibleLinesChanged ||
                   code == CZ6EditWrapApi::kNotifyVisibleLinesChanged2) {
            UpdateOnlineSubscriptions();
        }
        return true;
    case IDC_PANE_PROPERTIES:
        if (code == CZ6EditWrapApi::kNotifySetFocus) {
            m_bPropertyFocus = 1;
            m_bGridFocus = m_bTreeFocus = 0;
            PostHostNotification(EDN_FOCUS);
        } else if (code == CZ6EditWrapApi::kNotifyDoubleClick) {
            OnPropertyListDoubleClick();
        } else if (code == CZ6EditWrapApi::kNotifyValueEdited) {
            ApplyPropertyListValues();
        }
        return true;
    default:
        return Dialog::OnCommand(wParam, lParam);
    }
}

void CQ7DlgConfig::OnSlotSelectionChanged() {
    // Online, the grid's top lines stand for the modules in slot order, so the grid is searched
    // instead of refilled: slot 2 is the third top line. Offline it shows the selected module
    // alone and is filled anew.
    if (m_bOnline) {
        const int selected = m_slotView.m_nSelected;
        int position = 0;
        for (std::intptr_t line = m_grid.SendCommand("GetFirstItem"); line;
             line = m_grid.SendCommandLong("GetNextSiblingItem", line), ++position) {
            if (position != selected) continue;
            if (const CModule* item = m_slotView.GetSlotItem(selected); item && item->m_pModule) {
                // Lines are selected by their item data, the module's address, while EnsureVisible
                // takes the line itself.
                m_grid.SelectItem(reinterpret_cast<std::intptr_t>(item->m_pModule.get()));
                m_grid.SendCommandLong("EnsureVisible", line);
                UpdateOnlineSubscriptions();
            }
            break;
        }
    } else {
        FillVariableGrid();
    }
    FillPropertyList();
}

// The counterpart of OnSlotSelectionChanged for the online view. Offline the grid holds one
// module, so there is no slot to look for.
void CQ7DlgConfig::OnGridSelectionChanged() {
    if (!m_bOnline) return;
    std::intptr_t line = m_grid.SendCommand("GetSelectedItem");
    if (!line) return;
    // A variable's line is replaced by its module's line, whose data is the module's address.
    if (const std::intptr_t parent = m_grid.SendCommandLong("GetParentItem", line)) line = parent;
    const std::intptr_t data = m_grid.SendCommandLong("GetItemData", line);
    for (int slot = 0; slot < GetSlotCount(); ++slot) {
        const CModule* item = m_slotView.GetSlotItem(slot);
        // The address is compared, not followed, so data that matches no slot simply leaves the
        // selection alone.
        if (!item || reinterpret_cast<std::intptr_t>(item->m_pModule.get()) != data) continue;
        // Keeps the slot view from reporting this selection, which would send it back to the grid.
        m_slotView.m_bNotify = false;
        m_slotView.SelectSlot(slot);
        FillPropertyList();
        m_slotView.m_bNotify = true;
        return;
    }
}

LRESULT CQ7DlgConfig::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PROJECT_EVENT) {
        OnProjectEvent();
        return 0;
    }
    if (msg == WM_LOCATE_ERROR) return OnLocateError();
    // The result is the drop effect, so the sender has to wait for the answer and keep the record
    // alive until then.
    if (msg == WM_DROP_NOTIFY)
        return OnDropNotify(static_cast<unsigned>(wParam), reinterpret_cast<const DropNotifyRecord*>(lParam));
    if (msg == WM_ONLINE_VALUES) {
        OnOnlineValues(wParam, lParam);
        return 0;
    }
    return Dialog::WindowProc(msg, wParam, lParam);
}

// --- Nodes ---------------------------------------------------------------------------------------------------

void CQ7DlgConfig::AttachToRoot(CPIOM_Module& module) {
    // The module must already be held by its slot item, because the root's pointer made below is a
    // second one to the same object. DeleteRootNode later releases that pointer while the slot
    // still holds the module.
    if (!m_pRootNode) m_pRootNode = CreateRootNode();
    module.m_nLevel = m_pRootNode->m_nLevel + 1;
    module.m_nLanguage = m_pRootNode->m_nLanguage;
    module.m_strLanguage = m_pRootNode->m_strLanguage;
    // The slot item owns the module; the root's list names it too, until the module leaves it.
    m_pRootNode->AddChild(std::unique_ptr<CQ7BusNode>(&module));
    module.AddCapabilityFlags();
}

void CQ7DlgConfig::DeleteRootNode() {
    if (!m_pRootNode) return;
    // DetachChild changes the root's list, so the loop works on a copy of the addresses.
    std::vector<CQ7BusNode*> children;
    for (const auto& child : m_pRootNode->Children())
        children.push_back(child.get());
    for (CQ7BusNode* child : children) {
        bool held = false;
        for (int slot = 0; slot < GetSlotCount() && !held; ++slot)
            held = m_slotView.GetSlotItem(slot)->m_pModule.get() == child;
        std::unique_ptr<CQ7BusNode> detached = m_pRootNode->DetachChild(child);
        // Gives up the root's pointer without deleting, since the slot deletes the module later. A
        // child in no slot is deleted when detached goes out of scope.
        if (held) detached.release();
    }
    m_pRootNode.reset();
}

// The slot view: its slot list, selection and window messages. Painting, the scroll strip and the mouse
// and keys live in the files beside this one.
#include "ArrModule.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Messages.h"

using namespace platform;

CArrModule::CArrModule() : m_font{"Arial", 16, FW_NORMAL} {}

CArrModule::~CArrModule() {
    RemoveAllSlots();
}

bool CArrModule::Create(HWND parent, int id) {
    return CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOTIFY, Rect{0, 0, 100, 100},
                    parent, id);
}

CModule* CArrModule::GetSlotItem(int index) const {
    if (index < 0 || index >= GetSlotCount()) return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int CArrModule::InsertSlot(int index, std::unique_ptr<CModule> item) {
    // Any index outside 0 to count becomes the end: with three slots, both -1 and 9 insert at 3.
    // The index equal to count is valid and appends as well.
    if (index < 0 || index > GetSlotCount()) index = GetSlotCount();
    m_items.insert(m_items.begin() + index, std::move(item));
    return index;
}

std::unique_ptr<CModule> CArrModule::TakeOutSlot(int index) {
    if (index < 0 || index >= GetSlotCount()) return nullptr;
    std::unique_ptr<CModule> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    ClampToSlots();
    return item;
}

bool CArrModule::MoveSlot(int from, int to) {
    if (from < 0 || from >= GetSlotCount() || to < 0 || to >= GetSlotCount()) return false;
    if (from == to) return true;
    // Rotating keeps every item alive: a move never deletes the module it moves.
    auto first = m_items.begin();
    // std::rotate takes the element that is to come first as its middle argument. With A B C D,
    // moving 1 to 3 gives A C D B, and moving 3 to 1 gives A D B C. The selection is an index and
    // is not adjusted here.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

int CArrModule::SetSlotItem(int index, const std::string& name, const std::string& caption,
                            const std::string& status, HBITMAP bitmap, std::uint32_t catalogId) {
    CModule* item = GetSlotItem(index);
    if (!item) return 0;
    item->m_strName = name;
    item->m_strCaption = caption;
    item->m_strStatus = status;
    if (item->m_pModule) item->m_pModule->SetCatalogId(catalogId);
    item->AttachBitmap(bitmap);
    return 1;
}

int CArrModule::SetSlotBitmap(int index, HBITMAP bitmap) {
    CModule* item = GetSlotItem(index);
    if (!item) return 0;
    item->AttachBitmap(bitmap);
    return 1;
}

int CArrModule::RemoveSlot(int index) {
    // When nothing is selected this is still -1, and the next check turns it away.
    if (index == -1) index = m_nSelected;
    if (index <= 0 || index >= GetSlotCount()) return 0;
    std::unique_ptr<CModule> item = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (CPIOM_Module* module = item->m_pModule.get(); module && module->m_pParent)
        module->m_pParent->DetachChild(module).release(); // the item owns it; it goes with the item
    item.reset();
    // The selected index stays where it is, so the slot that moved up becomes selected. Removing
    // selected slot 3 of 0 to 3 leaves 2 as the last index, and the selection drops to it.
    ClampToSlots();
    Repaint();
    return 1;
}

void CArrModule::RemoveAllSlots() {
    // From the last slot down, so that each module leaves its parent's list from the end.
    while (!m_items.empty())
        m_items.pop_back();
    m_nSelected = -1;
    m_nFirstVisible = 0;
}

void CArrModule::ClampToSlots() {
    // An empty list gives -1, which is also the value for no selection. The upper bound for the
    // first visible slot must not go below 0, because std::clamp requires its low bound not to
    // exceed the high one. No selection change is notified from here.
    const int last = GetSlotCount() - 1;
    if (m_nSelected > last) m_nSelected = last;
    // A first visible slot beyond the list would draw nothing and scroll from nowhere.
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, std::max(last, 0));
}

bool CArrModule::SelectSlot(int index) {
    const int count = GetSlotCount();
    // The empty list is handled apart for the same reason: clamping between 0 and -1 is undefined.
    const int selected = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    if (selected == m_nSelected) return false;
    m_nSelected = selected;
    if (m_bNotify) Notify(SVN_SELCHANGE);
    Repaint();
    return true;
}

int CArrModule::SlotWidth(int index) const {
    // Multiplies before dividing, since m_nZoom / 100 alone would be 0 for any zoom below 100. A
    // width of 90 at 25 percent gives 22. The index is not checked, so callers must pass a valid
    // one.
    return m_items[static_cast<std::size_t>(index)]->m_nWidth * m_nZoom / 100;
}

int CArrModule::SlotHeight(int index) const {
    return m_items[static_cast<std::size_t>(index)]->m_nHeight * m_nZoom / 100;
}

Rect CArrModule::DrawingArea() const {
    return GetClientRect().Inflate(-7, -7);
}

bool CArrModule::HasFocus() const {
    // The handle is tested first, because without a window a null handle would equal a null focus
    // and count as focused.
    return GetSafeHwnd() && WindowManager::Instance().GetFocus() == GetSafeHwnd();
}

void CArrModule::Repaint() {
    Invalidate(false);
}

void CArrModule::Notify(unsigned code) const {
    NotifyParent(GetSafeHwnd(), code, true);
}

void CArrModule::OnSize(UINT type, int cx, int cy) {
    Static::OnSize(type, cx, cy);
    Repaint();
}

bool CArrModule::OnEraseBkgnd(DeviceContext&) {
    return false; // every paint fills the background itself
}

void CArrModule::OnSetFocus(HWND oldFocus) {
    Static::OnSetFocus(oldFocus);
    Repaint();
}

void CArrModule::OnKillFocus(HWND newFocus) {
    Repaint();
    Static::OnKillFocus(newFocus);
}

void CArrModule::OnDestroy() {
    // Frees the items while the window is still being destroyed. The destructor calls the same
    // method again, which does no harm on an empty list.
    RemoveAllSlots();
    Static::OnDestroy();
}

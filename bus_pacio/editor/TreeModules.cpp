/*
 * Wraps the tree control that lists the catalogue. The control stores only numbers, so an item's
 * sort text is passed as the address of a string that this class owns in m_texts. Those strings
 * must outlive the control's use of them: it is emptied or destroyed before they are freed.
 */
#include "TreeModules.h"

#include <cstring>

CQ7TreeModules::CQ7TreeModules() = default;

CQ7TreeModules::~CQ7TreeModules() {
    m_images.clear();
    // The control goes first, so that nothing can read the texts after they are freed.
    DestroyWindow();
    m_texts.clear();
}

int CQ7TreeModules::Create(platform::UINT style, const platform::Rect& rect, platform::HWND parent, int id) {
    if (!LoadEditorLibrary(kTreeListKind)) return 0;
    if (GetControlClassName().empty()) return 0;
    if (!CZ6EditWrapApi::Create(style, rect, parent, id)) return 0;
    SendCommand("SetStyle", {"1312649"});
    InsertColumn(0, "", 11, 18);
    return 1;
}

std::intptr_t CQ7TreeModules::InsertTreeItem(const std::string& text, int image, std::intptr_t parent,
                                             bool dataText) {
    const std::intptr_t item = InsertItemEx(text, parent, kInsertLast);
    if (!item) return 0;
    SendCommand("SetItemImage", {NumberText(item), NumberText(image)});
    m_images[item] = image;
    if (dataText) {
        m_texts.push_back(std::make_unique<std::string>(text));
        // Each string has its own allocation, so its address stays the same when the vector grows.
        SetItemData(item, reinterpret_cast<std::intptr_t>(m_texts.back()->c_str()));
    } else {
        SetItemData(item, 0);
    }
    return item;
}

int CQ7TreeModules::SortTreeGroup(std::intptr_t group) {
    // The record is a member because the control is given its address.
    m_sortRecord = SortRecord{group, 0, 0};
    const CompareItemDataFn compare = &CompareItemTexts;
    SendCommand("SetCallback", {"5", AddressText(reinterpret_cast<const void*>(compare)), AddressText(&m_sortRecord)});
    return 0;
}

void CQ7TreeModules::EmptyTree() {
    SendCommand("Empty");
    m_images.clear();
    m_texts.clear();
}

int CQ7TreeModules::CompareItemTexts(std::intptr_t a, std::intptr_t b) {
    // Items inserted without a data text carry 0 and compare as equal; the others sort by byte
    // value, so capitals precede small letters.
    if (!a || !b) return 0;
    return std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
}

void CQ7TreeModules::OnSize(platform::UINT type, int cx, int cy) {
    CZ6EditWrapApi::OnSize(type, cx, cy);
    // Column 0 follows the width of the control.
    SendCommand("SetColWidth", {"0", NumberText(cx)});
}

void CQ7TreeModules::OnDestroy() {
    // The control keeps the addresses: it is emptied before they are freed.
    SendCommand("Empty");
    m_images.clear();
    m_texts.clear();
    CZ6EditWrapApi::OnDestroy();
}

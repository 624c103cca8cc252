/*
 * Parses the setting text into a document, lets the pages edit its contents and gathers them again
 * on OK. OnInitDialog gives the pages the document before it creates their windows, then inserts
 * the tabs and shows the first page. A change of tab only switches which page is visible; OnOK is
 * where the pages' contents are written into the document.
 */
#include "ServerConfigDialog.h"

using namespace platform;

ServerConfigDialog::ServerConfigDialog(const std::string& settingText, HWND parent)
    : Dialog(Template(), parent), m_document(OpcUaServerConfig::Parse(settingText)) {}

DialogTemplate ServerConfigDialog::Template() {
    // The tab control may show its tabs in several rows; this layer's keeps one, which three tabs fill
    // by far not.
    return {kTemplateId,
            "OPC UA Server",
            0,
            0,
            449,
            393,
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            {
                TabControlControl(kTabId, 7, 7, 432, 359),
                DefPushButton(IDOK, "OK", 335, 372, 50, 14),
                PushButton(IDCANCEL, "Cancel", 389, 372, 50, 14),
            }};
}

std::array<Dialog*, 4> ServerConfigDialog::Pages() {
    // The order must match the tab titles, because ShowPage picks from this array by tab index: 1
    // is the account page.
    return {&m_serverView, &m_accountView, &m_certificateView, &m_advancedView};
}

bool ServerConfigDialog::OnInitDialog() {
    m_tab = GetDlgItem(kTabId);
    m_serverView.SetDocument(m_document);
    m_accountView.SetDocument(m_document);
    m_certificateView.SetDocument(m_document);
    WindowManager& wm = WindowManager::Instance();
    for (Dialog* page : Pages()) {
        // A page without its window would save empty fields over the document: end as cancelled.
        if (!page->Create(m_tab)) {
            EndDialog(IDCANCEL);
            return false;
        }
        wm.SetWindowLongPtr(page->GetSafeHwnd(), GWL_ID, page->TemplateId());
    }
    // Inserting at the current item count appends, so the tabs get the indexes 0, 1 and 2 in this
    // order.
    for (const char* title : {"Server", "Account", "Certificate"})
        wm.SendMessage(m_tab, TCM_INSERTITEM,
                       static_cast<WPARAM>(wm.SendMessage(m_tab, TCM_GETITEMCOUNT, 0, 0)),
                       reinterpret_cast<LPARAM>(title));
    ShowPage(0);
    return true;
}

void ServerConfigDialog::ShowPage(int index) {
    WindowManager& wm = WindowManager::Instance();
    Rect item;
    // Needs a tab to measure, so the tabs are inserted before the first call. With an item at left
    // 2, bottom 20 and a client area of 400 by 300, the page starts at (2, 21) and measures 395 by
    // 277.
    wm.SendMessage(m_tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const Rect client = wm.GetClientRect(m_tab);
    const Rect place = Rect::FromSize(item.left, item.bottom + 1, client.right - item.left - 3,
                                      client.bottom - item.bottom - 3);
    const std::array<Dialog*, 4> pages = Pages();
    for (Dialog* page : pages) {
        page->MoveWindow(place);
        page->ShowWindow(SW_HIDE);
    }
    // An index of -1, the answer when no tab is selected, leaves every page hidden.
    if (index >= 0 && index < static_cast<int>(pages.size()))
        pages[static_cast<std::size_t>(index)]->ShowWindow(SW_SHOW);
}

bool ServerConfigDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kTabId) {
        // A change of tab is always allowed.
        if (HIWORD(wParam) == TCN_SELCHANGE)
            ShowPage(static_cast<int>(WindowManager::Instance().SendMessage(m_tab, TCM_GETCURSEL, 0, 0)));
        return true;
    }
    return Dialog::OnCommand(wParam, lParam);
}

void ServerConfigDialog::OnOK() {
    // Checked before the first save, so a refusal keeps the dialog open and the document
    // unchanged.
    if (!m_serverView.ValidatePage()) return;
    m_serverView.SaveToDocument(m_document);
    m_accountView.SaveToDocument(m_document);
    m_certificateView.SaveToDocument(m_document);
    EndDialog(IDOK);
}

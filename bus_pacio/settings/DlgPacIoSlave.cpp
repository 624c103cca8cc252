/*
 * Runs the settings dialog of one module: it builds the tab pages, shows one at a time and carries
 * the edits back on Close. OnInitDialog collects the pages in m_pages and inserts one tab for each
 * in the same order, so a tab's index is also its page's index there. The tab change and Default
 * handlers rely on that. The scaled picture is a bitmap handle that this class keeps and deletes
 * itself.
 */
#include "DlgPacIoSlave.h"

#include "PIOM_MIO.h"
#include "PacIoListTerminal.h"
#include "PluginFolder.h"
#include "platform/Files.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>

using namespace platform;

CDlgPacIoSlave::CDlgPacIoSlave(CPIOM_MIO* module, HWND parent, int dialogId)
    : Dialog(Template(dialogId), parent), m_pModule(module) {}

CDlgPacIoSlave::~CDlgPacIoSlave() {
    // The page windows go with the dialog's; the pages themselves go here, through the interface.
    m_pages.clear();
    // m_pages merely borrows pointers to these pages, which is why it is emptied first.
    m_ownedPages.clear();
    DestroyWindow();
    // The picture control shows this bitmap until its window is gone, so the deletion comes last.
    if (m_hPicture) DeleteBitmap(m_hPicture);
}

DialogTemplate CDlgPacIoSlave::Template(int dialogId) {
    // The button labelled Close carries IDOK, so pressing it applies the pages; Cancel and Default
    // are created hidden.
    return {dialogId,
            "Terminal",
            0,
            0,
            409,
            271,
            DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            {
                Picture(kPictureId, 7, 7, 74, 257, SS_CENTERIMAGE),
                TabControlControl(kTabId, 86, 7, 316, 238),
                DefPushButton(IDOK, "Close", 352, 250, 50, 14),
                PushButton(IDCANCEL, "Cancel", 143, 250, 50, 14).Hidden(),
                PushButton(kDefaultId, "Default", 88, 250, 50, 14).Hidden(),
            }};
}

bool CDlgPacIoSlave::OnInitDialog() {
    Dialog::OnInitDialog();
    const std::string model = m_pModule->GetModelName();

    m_strPicturePath = GetPacIoPluginFolder();
    if (const std::string* picture = GetProfilePicture(model)) m_strPicturePath += *picture;
    ShowModulePicture();

    SetWindowText(model + " (Slot: " + std::to_string(m_pModule->GetSlot()) + ")");

    const HWND tab = GetDlgItem(kTabId);
    m_infoPage.Create(tab);
    m_pages.push_back(&m_infoPage);
    m_pModule->AddSettingPages(tab, m_ownedPages);
    // A null entry gets no tab, so tab numbers index m_pages and not m_ownedPages.
    for (const std::unique_ptr<ISettingPage>& page : m_ownedPages)
        if (page) m_pages.push_back(page.get());

    // Every page gets its grid before any page gets the module, because a grid page sets its
    // choices and fills its lines inside SetModule.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->CreateGrid(m_strProjectPath);
        const std::string title = m_pages[i]->GetTitle();
        platform::SendMessage(tab, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(title.c_str()));
    }
    for (ISettingPage* page : m_pages)
        page->SetModule(m_pModule);

    m_pCurrentPage = &m_infoPage;
    for (ISettingPage* page : m_pages)
        WindowManager::Instance().ShowWindow(page->GetPageWindow(),
                                             page == m_pCurrentPage ? SW_SHOW : SW_HIDE);

    // TCM_ADJUSTRECT reduces the tab's client area to the part left for a page. It is sent once
    // the tabs exist, since their row takes up some of that area.
    for (ISettingPage* page : m_pages) {
        Rect area = WindowManager::Instance().GetClientRect(tab);
        platform::SendMessage(tab, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&area));
        WindowManager::Instance().MoveWindow(page->GetPageWindow(), area, true);
    }
    return true;
}

void CDlgPacIoSlave::ShowModulePicture() {
    // A model without a picture leaves the path at the plug-in's folder, which is no picture either.
    if (!FileExists(m_strPicturePath)) return;
    const std::unique_ptr<Bitmap> picture = Bitmap::LoadBmp(m_strPicturePath);
    const HWND control = GetDlgItem(kPictureId);
    if (!picture || picture->IsEmpty() || !control) return;
    const Rect box = WindowManager::Instance().GetClientRect(control);
    // The smaller ratio keeps the whole picture inside the box with its proportions. A box of 100
    // by 300 and a picture of 200 by 400 give min(0.75, 0.5) = 0.5, hence 100 by 200.
    const float ratio = std::min(static_cast<float>(box.Height()) / static_cast<float>(picture->Height()),
                                 static_cast<float>(box.Width()) / static_cast<float>(picture->Width()));
    const int width = static_cast<int>(static_cast<float>(picture->Width()) * ratio);
    const int height = static_cast<int>(static_cast<float>(picture->Height()) * ratio);
    // Truncation can bring a very flat picture to nothing: 1000 by 5 in a box of 100 by 300 has
    // ratio 0.1 and height 0.
    if (width <= 0 || height <= 0) return;
    auto scaled = std::make_unique<Bitmap>(width, height, 32);
    {
        // The inner scope ends the device context before the bitmap it draws on is moved into a
        // handle.
        DeviceContext dc(*scaled);
        dc.SetStretchBltMode(HALFTONE);
        dc.StretchBlt(0, 0, width, height, *picture, 0, 0, picture->Width(), picture->Height());
    }
    const HBITMAP shown = CreateBitmapHandle(std::move(scaled));
    const HBITMAP previous =
        static_cast<HBITMAP>(platform::SendMessage(control, STM_SETIMAGE, IMAGE_BITMAP, shown));
    // STM_SETIMAGE returns the image shown before, which is deleted only when it is the one this
    // dialog made.
    if (previous && previous == m_hPicture) DeleteBitmap(previous);
    m_hPicture = shown;
}

void CDlgPacIoSlave::OnTabSelChange() {
    if (m_pCurrentPage) WindowManager::Instance().ShowWindow(m_pCurrentPage->GetPageWindow(), SW_HIDE);
    const auto selected = static_cast<int>(platform::SendMessage(GetDlgItem(kTabId), TCM_GETCURSEL));
    if (selected >= 0 && static_cast<std::size_t>(selected) < m_pages.size()) {
        m_pCurrentPage = m_pages[static_cast<std::size_t>(selected)];
        WindowManager::Instance().ShowWindow(m_pCurrentPage->GetPageWindow(), SW_SHOW);
    } else {
        // TCM_GETCURSEL gives -1 when no tab is selected; the old page is hidden by then and
        // GetCurrentPage returns null.
        m_pCurrentPage = nullptr;
    }
}

void CDlgPacIoSlave::OnOK() {
    OnOkClicked();
}

void CDlgPacIoSlave::OnOkClicked() {
    // Two passes, so that a page refusing its input stops the close before any page has applied. A
    // page failing in the second pass also keeps the dialog open, but the pages before it have
    // applied by then.
    for (ISettingPage* page : m_pages)
        if (!page->Validate()) return;
    for (ISettingPage* page : m_pages)
        if (!page->ApplyToModule()) return;
    EndDialog(IDOK);
}

void CDlgPacIoSlave::OnDefaultClicked() {
    const auto selected = static_cast<int>(platform::SendMessage(GetDlgItem(kTabId), TCM_GETCURSEL));
    if (selected >= 0 && static_cast<std::size_t>(selected) < m_pages.size())
        m_pages[static_cast<std::size_t>(selected)]->ResetToDefaults();
}

bool CDlgPacIoSlave::OnCommand(WPARAM wParam, LPARAM lParam) {
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if (id == kTabId && code == TCN_SELCHANGE) {
        OnTabSelChange();
        return true;
    }
    if (id == kDefaultId && code == BN_CLICKED) {
        OnDefaultClicked();
        return true;
    }
    return Dialog::OnCommand(wParam, lParam);
}

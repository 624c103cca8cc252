/*
 * Shows the runtime data of one controller configuration as lines in a list box. While the dialog
 * opens, it has the wizard read the file, then formats the wizard's platform information into
 * lines. The wizard is shared with the caller, who sees the newly read information afterwards.
 */
#include "DlgCfgInfo.h"

#include "LocalizedText.h"
#include "Utf16.h"

#include <platform/ui/Controls.h>

using namespace platform;

namespace wizard {

namespace {
constexpr int IDS_INFO_CAPTION = 2015;
constexpr int IDS_INFO_GROUP = 2016;
} // namespace

CDlgCfgInfo::CDlgCfgInfo(CProjectWizard& wizard, const std::u16string& path, int uiLanguage, HWND owner)
    : Dialog(Template(), owner), m_wizard(wizard), m_strPath(path), m_nUiLanguage(uiLanguage) {}

DialogTemplate CDlgCfgInfo::Template() {
    // OnInitDialog passes the caption and the group box to the string table lookup; the OK button
    // keeps the text given here.
    return {
        kTemplateId,
        "Platform Info",
        0,
        0,
        374,
        183,
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        {
            DefPushButton(IDOK, "OK", 304, 162, 50, 14),
            ListBoxControl(IDC_INFO_LIST, 10, 20, 343, 139, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
            GroupBox(IDC_INFO_GROUP, "Target platform information:", 7, 7, 360, 169),
        }};
}

std::vector<std::u16string> CDlgCfgInfo::InfoLines(const PlatformRuntimeInfo& info) {
    // Major "2" with minors "0" and "5" gives "Runtime Version: 2.0.5".
    std::vector<std::u16string> lines = {
        u"Device: " + info.controllerName,
        u"Runtime Version: " + info.major + u"." + info.minor1 + u"." + info.minor2,
        u"Runtime Release Date: " + info.date,
        u"OS: " + info.os,
        u"Cycle Time: " + info.cycleTime + u" [us]",
    };
    // Without drivers this line comes before the heading, which then has no entries below it.
    if (info.supportedDrivers.empty()) lines.push_back(u"No Fieldbus DDKs are supported");
    lines.push_back(u"Supported Fieldbus DDKs:");
    for (const std::u16string& driver : info.supportedDrivers)
        lines.push_back(u"    -" + driver);
    return lines;
}

bool CDlgCfgInfo::OnInitDialog() {
    Dialog::OnInitDialog();
    SetLocalizedText(WizardStringTable(), IDS_INFO_CAPTION, m_nUiLanguage, GetSafeHwnd());
    SetLocalizedText(WizardStringTable(), IDS_INFO_GROUP, m_nUiLanguage, GetDlgItem(IDC_INFO_GROUP));

    auto* list = Item<ListBox>(IDC_INFO_LIST);
    // Without the list there is nowhere to show a result, so the file is not read and the wizard's
    // information stays as it was.
    if (!list) return true;
    if (m_wizard.ReadPlatformConfig(m_strPath) != 0) {
        list->AddString("***Error***");
        list->AddString(ToUtf8(m_wizard.GetErrorText()));
        return true;
    }
    for (const std::u16string& line : InfoLines(m_wizard.GetPlatformInfo()))
        list->AddString(ToUtf8(line));
    return true;
}

} // namespace wizard

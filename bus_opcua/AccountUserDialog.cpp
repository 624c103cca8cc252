/*
 * Edits one account in a modal dialog: OnInitDialog copies the members into the controls, and OnOK
 * copies them back once both texts pass its checks. It knows nothing of the other accounts, so the
 * caller has to look for a duplicate name after DoModal returns.
 */
#include "AccountUserDialog.h"

#include "OpcUaServerConfig.h"
#include "SettingsDialogHelpers.h"

using namespace platform;

CAccountUserDialog::CAccountUserDialog(HWND parent) : Dialog(Template(), parent) {}

DialogTemplate CAccountUserDialog::Template() {
    return {kTemplateId,
            "OPC UA User",
            0,
            0,
            243,
            100,
            DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION,
            {
                LText(-1, "Username", 7, 9, 50, 8),
                EditText(kUsernameId, 60, 7, 176, 14),
                LText(-1, "Password", 7, 29, 50, 8),
                EditText(kPasswordId, 60, 27, 176, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
                CheckBox(kWriteId, "This user can write to variables.", 7, 50, 200, 10),
                DefPushButton(IDOK, "OK", 132, 79, 50, 14),
                PushButton(IDCANCEL, "Cancel", 186, 79, 50, 14),
            }};
}

bool CAccountUserDialog::OnInitDialog() {
    platform::SendMessage(GetDlgItem(kUsernameId), EM_LIMITTEXT, kOpcUaUsernameLimit);
    platform::SendMessage(GetDlgItem(kPasswordId), EM_LIMITTEXT, kOpcUaPasswordLimit);
    SetDlgItemText(kUsernameId, m_strUsername);
    SetDlgItemText(kPasswordId, m_strPassword);
    CheckDlgButton(kWriteId, m_bWrite);
    return true;
}

// Both texts are checked before a member is assigned, so a refused OK followed by Cancel leaves
// the members as they were. Only the base OnOK at the end closes the dialog. A name of blanks
// alone is trimmed to nothing and refused.
void CAccountUserDialog::OnOK() {
    const std::string username = TrimWhiteSpace(GetDlgItemText(kUsernameId));
    if (username.empty()) {
        ShowErrorMessage(GetSafeHwnd(), "The username must not be empty.");
        return;
    }
    // The password is trimmed as well: " a b " is stored as "a b", with its inner blank kept.
    const std::string password = TrimWhiteSpace(GetDlgItemText(kPasswordId));
    if (password.empty()) {
        ShowErrorMessage(GetSafeHwnd(), "The password must not be empty.");
        return;
    }
    m_strUsername = username;
    m_strPassword = password;
    m_bWrite = IsDlgButtonChecked(kWriteId);
    Dialog::OnOK();
}

/*
 * Holds the accounts in two parallel stores joined by row index: the list control has the name,
 * the mask and the write flag, and m_passwords has the clear passwords. OnInitDialog fills both
 * from the page's document copy, the buttons change both, and SaveToDocument reads the rows back.
 * An insertion or deletion must happen in both stores at the same position, otherwise accounts end
 * up with each other's passwords.
 */
#include "AccountView.h"

#include <algorithm>

#include "AccountUserDialog.h"
#include "OpcUaSettings.h"
#include "SettingsDialogHelpers.h"

using namespace platform;

namespace {
// The same mask for every password, so that the list does not tell their lengths either.
constexpr const char* kMaskedPassword = "********";

// Row gets the flag back by comparing the cell with "true", so the spelling here and there must
// stay the same.
const char* WriteText(bool write) {
    return write ? "true" : "false";
}
} // namespace

CAccountView::CAccountView() : Dialog(Template()) {}

DialogTemplate CAccountView::Template() {
    return {kTemplateId,
            "",
            0,
            0,
            406,
            300,
            WS_CHILD | DS_CONTROL,
            {
                PushButton(kAddId, "Add", 7, 7, 50, 14),
                PushButton(kRemoveId, "Remove", 62, 7, 50, 14),
                PushButton(kModifyId, "Modify", 117, 7, 50, 14),
                // A report view whose selection shows without the focus; several rows may be selected.
                CustomControl("SysListView32", kListId, "", 7, 26, 392, 267,
                              LBS_EXTENDEDSEL | WS_BORDER | WS_TABSTOP),
            }};
}

bool CAccountView::OnInitDialog() {
    // The list selects whole rows: the only way this list selects.
    const HWND list = GetDlgItem(kListId);
    // "Writable" takes 100 and the other two columns share the rest, at least 100 each: a client
    // width of 500 gives 200 each, while 250 would give 75 and is raised to 100.
    const int width = std::max(100, (WindowManager::Instance().GetClientRect(list).Width() - 100) / 2);
    platform::SendMessage(list, LB_Q7_INSERTCOLUMN, static_cast<WPARAM>(width),
                          reinterpret_cast<LPARAM>("Username"));
    platform::SendMessage(list, LB_Q7_INSERTCOLUMN, static_cast<WPARAM>(width),
                          reinterpret_cast<LPARAM>("Password"));
    platform::SendMessage(list, LB_Q7_INSERTCOLUMN, 100, reinterpret_cast<LPARAM>("Writable"));

    // Rows and passwords are emptied together, so that both start at length 0 before AppendRow
    // extends them in step.
    platform::SendMessage(list, LB_RESETCONTENT);
    m_passwords.clear();
    for (const OpcUaAccount& account : m_document.GetAccounts())
        AppendRow(account);

    m_layout.Start(GetSafeHwnd());
    m_layout.Add(list, PageLayout::Grow::WidthAndHeight);
    return false; // the dialog that holds the page places the focus
}

void CAccountView::OnSize(UINT, int cx, int cy) {
    m_layout.Apply(cx, cy);
}

bool CAccountView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const unsigned id = LOWORD(wParam);
    const unsigned code = HIWORD(wParam);
    if (id == kListId) {
        // A click that leaves nothing selected also clears the mark; otherwise Modify and Remove
        // would still act on a row that no longer looks chosen. A double click, on the header too,
        // edits the marked row, and OnModify does nothing without one.
        if (code == LBN_CLICK && platform::SendMessage(GetDlgItem(kListId), LB_GETSELCOUNT) == 0)
            platform::SendMessage(GetDlgItem(kListId), LB_Q7_SETSELMARK, static_cast<WPARAM>(-1));
        else if (code == LBN_DBLCLK || code == LBN_HEADERDBLCLK)
            OnModify();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kAddId:
            OnAdd();
            return true;
        case kRemoveId:
            OnRemove();
            return true;
        case kModifyId:
            OnModify();
            return true;
        default:
            break;
        }
    }
    return Dialog::OnCommand(wParam, lParam);
}

int CAccountView::RowCount() const {
    return static_cast<int>(platform::SendMessage(GetDlgItem(kListId), LB_GETCOUNT));
}

OpcUaAccount CAccountView::Row(int row) const {
    const HWND list = GetDlgItem(kListId);
    // The first member of a cell is its column. Column 1 is not read, because it holds only the
    // mask; the password comes from m_passwords.
    ListCell username{0, {}};
    ListCell write{2, {}};
    platform::SendMessage(list, LB_Q7_GETCELL, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&username));
    platform::SendMessage(list, LB_Q7_GETCELL, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&write));
    // A negative row becomes a huge index here, so it fails the size test below like a row past
    // the end and gives an empty password.
    const std::size_t at = static_cast<std::size_t>(row);
    return {username.text, at < m_passwords.size() ? m_passwords[at] : std::string(), write.text == "true"};
}

void CAccountView::SetRow(int row, const OpcUaAccount& account) {
    const HWND list = GetDlgItem(kListId);
    ListCell cells[] = {{0, account.username}, {1, kMaskedPassword}, {2, WriteText(account.write)}};
    for (ListCell& cell : cells)
        platform::SendMessage(list, LB_Q7_SETCELL, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    // This index is not checked: the row must already have its entry in m_passwords, which is why
    // AppendRow inserts an empty one before calling SetRow.
    m_passwords[static_cast<std::size_t>(row)] = account.password;
}

int CAccountView::AppendRow(const OpcUaAccount& account) {
    const LRESULT row = platform::SendMessage(GetDlgItem(kListId), LB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(account.username.c_str()));
    // The list answers with the row's position, or a negative number on failure, and then nothing
    // is added to m_passwords. Inserting at that position keeps the two stores aligned wherever
    // the list put the row.
    if (row < 0) return -1;
    m_passwords.insert(m_passwords.begin() + row, std::string());
    SetRow(static_cast<int>(row), account);
    return static_cast<int>(row);
}

// The default except of -1 matches no row, so OnAdd searches them all. OnModify passes the edited
// row, so that keeping its own name is no clash.
int CAccountView::FindUsername(const std::string& username, int except) const {
    for (int row = 0; row < RowCount(); ++row)
        if (row != except && Row(row).username == username) return row;
    return -1;
}

int CAccountView::SelectionMark() const {
    return static_cast<int>(platform::SendMessage(GetDlgItem(kListId), LB_Q7_GETSELMARK));
}

// Row -1, as from a failed AppendRow, or a row past the end leaves nothing selected and no mark.
void CAccountView::SelectOnly(int row) {
    const HWND list = GetDlgItem(kListId);
    // With -1 as the row, LB_SETSEL clears the selection of all rows.
    platform::SendMessage(list, LB_SETSEL, 0, -1);
    if (row >= 0 && row < RowCount()) platform::SendMessage(list, LB_SETSEL, 1, row);
    platform::SendMessage(list, LB_Q7_SETSELMARK, static_cast<WPARAM>(row < RowCount() ? row : -1));
}

void CAccountView::ShowDuplicate(const std::string& username) {
    ShowErrorMessage(GetSafeHwnd(), "The username '" + username + "' already exists.");
}

void CAccountView::OnAdd() {
    // The limit is tested before the dialog opens, so nobody fills it in for nothing. The 100 in
    // the message is plain text and does not follow the constant.
    if (RowCount() >= kOpcUaMaxAccounts) {
        ShowErrorMessage(GetSafeHwnd(), "The maximum number of accounts is 100. Please delete unused "
                                        "accounts before creating an account.");
        return;
    }
    // Proposes the first free name: with "user1" and "user3" in the list it is "user2".
    int n = 1;
    while (FindUsername("user" + std::to_string(n)) >= 0)
        ++n;
    CAccountUserDialog dialog(GetSafeHwnd());
    dialog.m_strUsername = "user" + std::to_string(n);
    dialog.m_strPassword = GetProposedAccountPassword();
    dialog.m_bWrite = false;
    if (dialog.DoModal() != IDOK) return;
    // The proposed name can be overwritten in the dialog, so the result is searched for again. A
    // clash drops the entry, as the dialog is already closed.
    if (FindUsername(dialog.m_strUsername) >= 0) {
        ShowDuplicate(dialog.m_strUsername);
        return;
    }
    SelectOnly(AppendRow({dialog.m_strUsername, dialog.m_strPassword, dialog.m_bWrite}));
}

void CAccountView::OnRemove() {
    const int mark = SelectionMark();
    if (mark < 0 || mark >= RowCount()) return;
    platform::SendMessage(GetDlgItem(kListId), LB_DELETESTRING, static_cast<WPARAM>(mark));
    m_passwords.erase(m_passwords.begin() + mark);
    // The count is already one lower here. Removing row 1 of 3 selects the former row 2, now at 1;
    // removing row 2 leaves mark 2 equal to the count, so nothing is selected.
    SelectOnly(mark);
}

void CAccountView::OnModify() {
    const int mark = SelectionMark();
    if (mark < 0 || mark >= RowCount()) return;
    // This is a copy with the clear password, so the row itself stays untouched until SetRow,
    // whether the dialog is cancelled or the name refused.
    const OpcUaAccount old = Row(mark);
    CAccountUserDialog dialog(GetSafeHwnd());
    dialog.m_strUsername = old.username;
    dialog.m_strPassword = old.password;
    dialog.m_bWrite = old.write;
    if (dialog.DoModal() != IDOK) return;
    if (FindUsername(dialog.m_strUsername, mark) >= 0) {
        ShowDuplicate(dialog.m_strUsername);
        return;
    }
    SetRow(mark, {dialog.m_strUsername, dialog.m_strPassword, dialog.m_bWrite});
}

// Writes to the caller's document; the page's own m_document keeps the accounts it started with.
void CAccountView::SaveToDocument(OpcUaServerConfig& document) {
    std::vector<OpcUaAccount> accounts;
    for (int row = 0; row < RowCount(); ++row)
        accounts.push_back(Row(row));
    document.SetAccounts(accounts);
}

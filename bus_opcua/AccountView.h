#pragma once
// The settings dialog's "Account" page: the user accounts for user-name login, one row each, in a list
// with the columns "Username", "Password" (masked) and "Writable" ("true" or "false").
//
// The list is the working state between initialisation and the dialog's OK: each row keeps its clear
// password beside it for saving and for the account dialog. The list's selection mark is the row that
// Modify and Remove act on; there is none at first. The page reads only its own copy of the document
// (given before Create); its own OK and Cancel do nothing.
#include <string>
#include <vector>

#include "OpcUaServerConfig.h"
#include "PageLayout.h"
#include "platform/ui/Dialog.h"

class CAccountView : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1006;
    static constexpr int kAddId = 1021;
    static constexpr int kRemoveId = 1022;
    static constexpr int kModifyId = 1023;
    static constexpr int kListId = 1024;

    CAccountView();
    static platform::DialogTemplate Template();

    // Before Create: the copy whose accounts the list starts with.
    void SetDocument(const OpcUaServerConfig& document) { m_document = document; }
    // Replaces the document's "Account" with the rows, in row order (no rows: an empty array).
    void SaveToDocument(OpcUaServerConfig& document);

    // A new account through the account dialog, at most kOpcUaMaxAccounts, each user name once (with
    // regard to case); a refusal shows its message and leaves the list unchanged.
    void OnAdd();
    // Deletes the marked row only, however many are selected; the row now at its place becomes the
    // selected, marked one (none after the last row).
    void OnRemove();
    // Edits the marked row through the account dialog; another row's user name is refused.
    void OnModify();

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;
    void OnSize(platform::UINT type, int cx, int cy) override;

  private:
    int RowCount() const;
    OpcUaAccount Row(int row) const;
    void SetRow(int row, const OpcUaAccount& account);
    int AppendRow(const OpcUaAccount& account);
    // The first row other than except with that user name (compared with case), or -1.
    int FindUsername(const std::string& username, int except = -1) const;
    int SelectionMark() const;
    void SelectOnly(int row);
    void ShowDuplicate(const std::string& username);

    OpcUaServerConfig m_document;
    std::vector<std::string> m_passwords; // the clear password of each row, in row order
    PageLayout m_layout;
};

#pragma once
// "OPC UA User": one account's user name, password and write flag, for the Account page's Add and
// Modify. Set the three members before DoModal; after IDOK they hold what was accepted, the texts
// trimmed of white space at both ends and never empty. After Cancel they are as they were set.
#include <string>

#include "platform/ui/Dialog.h"

class CAccountUserDialog : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1013;
    static constexpr int kUsernameId = 1011;
    static constexpr int kPasswordId = 1012;
    static constexpr int kWriteId = 1010;

    // parent: the window whose top-level window owns the dialog.
    explicit CAccountUserDialog(platform::HWND parent);
    static platform::DialogTemplate Template();

    std::string m_strUsername;
    std::string m_strPassword;
    bool m_bWrite = false;

  protected:
    bool OnInitDialog() override;
    // Refuses an empty user name or password with a message and stays open.
    void OnOK() override;
};

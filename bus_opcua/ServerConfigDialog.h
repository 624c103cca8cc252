#pragma once
// "OPC UA Server": the settings dialog of the server node, the only editor of its configuration
// document. A tab control shows the pages Server, Account and Certificate; the advanced page is made
// with them but has no tab and is never shown.
//
// Each page works on its own copy of the document, taken when the dialog is initialised. OK validates
// the Server page (the dialog stays open, on whatever tab is shown, when that fails) and then lets the
// three pages write into the dialog's own document; Cancel drops everything.
//
// The pages are child windows of the tab control, with their template ids as window ids (1004, 1006,
// 1008, 1010), so that a driver reaches a page's controls as Within(1001).Within(page id).
#include <array>
#include <string>

#include "AccountView.h"
#include "AdvancedOptionsView.h"
#include "CertificateView.h"
#include "OpcUaServerConfig.h"
#include "ServerView.h"
#include "platform/ui/Dialog.h"

class ServerConfigDialog : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1002;
    static constexpr int kTabId = 1001;

    // settingText: the server node's "Setting"; a text that is not a JSON object gives an empty document,
    // without a message. parent: the window whose top-level window owns the dialog; 0 for the window that
    // is active when the dialog runs.
    ServerConfigDialog(const std::string& settingText, platform::HWND parent);
    static platform::DialogTemplate Template();

    // The parsed document, with the pages' changes once DoModal has answered IDOK.
    const OpcUaServerConfig& GetDocument() const { return m_document; }

    // Lays the four pages out over the tab control's display area, hidden, and shows the page at that
    // position of the order Server, Account, Certificate, advanced (none for another index).
    void ShowPage(int index);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) override;

  private:
    std::array<platform::Dialog*, 4> Pages();

    platform::HWND m_tab = 0;
    CServerView m_serverView;
    CAccountView m_accountView;
    CCertificateView m_certificateView;
    CAdvancedOptionsView m_advancedView;
    OpcUaServerConfig m_document;
};

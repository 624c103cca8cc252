#pragma once
// The settings dialog's "Server" page: endpoint, security policies, application description, user
// identity tokens and the security check options.
//
// The page reads only its own copy of the document (given before Create) and writes only into the
// document that SaveToDocument is handed. Its own OK and Cancel do nothing: only the dialog's buttons
// close the dialog.
#include "OpcUaServerConfig.h"
#include "PageLayout.h"
#include "platform/ui/Dialog.h"

class CServerView : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1004;
    static constexpr int kAddressId = 1002;
    static constexpr int kPortId = 1003;
    static constexpr int kServerNameId = 1004;
    static constexpr int kApplicationUriId = 1005;
    static constexpr int kPortSpinId = 1006;
    static constexpr int kProductUriId = 1007;
    static constexpr int kFirstPolicyId = 1010; // 1010 to 1014, in the order of OpcUaSecurityPolicy
    static constexpr int kAnonymousId = 1015;
    static constexpr int kUsernameId = 1016;
    static constexpr int kCertificateId = 1017; // created hidden and never shown; its state still counts
    static constexpr int kAutoTrustId = 1027;
    static constexpr int kDisableUriCheckId = 1028;

    CServerView();
    static platform::DialogTemplate Template();

    // Before Create: the copy that the page shows.
    void SetDocument(const OpcUaServerConfig& document) { m_document = document; }
    // True when the page may be saved; else false after the message of the first rule that fails.
    bool ValidatePage();
    // The page's fields into document; its other members stay.
    void SaveToDocument(OpcUaServerConfig& document);

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(platform::UINT type, int cx, int cy) override;

  private:
    OpcUaServerConfig m_document;
    PageLayout m_layout;
};

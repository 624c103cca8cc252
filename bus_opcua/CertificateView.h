#pragma once
// The settings dialog's "Certificate" page: the server's self-signed certificate. The IP addresses and
// DNS names are edited as one text each, separated by semicolons.
//
// The page reads only its own copy of the document (given before Create); its own OK and Cancel do
// nothing.
#include <string>
#include <vector>

#include "OpcUaServerConfig.h"
#include "PageLayout.h"
#include "platform/ui/Dialog.h"

class CCertificateView : public platform::Dialog {
  public:
    static constexpr int kTemplateId = 1008;
    static constexpr int kEnableId = 1010;
    static constexpr int kCommonNameId = 1011;
    static constexpr int kOrganizationId = 1012;
    static constexpr int kOrganizationUnitId = 1013;
    static constexpr int kLocationId = 1014;
    static constexpr int kStateProvinceId = 1015;
    static constexpr int kCountryId = 1016;
    static constexpr int kIpId = 1017;
    static constexpr int kDnsId = 1018;
    static constexpr int kYearsId = 1019;
    static constexpr int kYearsSpinId = 1020;

    CCertificateView();
    static platform::DialogTemplate Template();

    // Before Create: the copy that the page shows.
    void SetDocument(const OpcUaServerConfig& document) { m_document = document; }
    // The page's fields into the document's "SelfSignCertificate"; its other members (such as
    // "KeyLength") stay. IP addresses and DNS names are trimmed, and empty ones dropped.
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

// The pieces of text around its semicolons, in order: those before a semicolon only when not empty,
// the one after the last semicolon always (a caller drops it when it is empty after trimming). A text
// without a semicolon gives itself, an empty text nothing.
std::vector<std::string> SplitBySemicolon(const std::string& text);

/*
 * Edits the settings of the self-signed certificate: OnInitDialog loads the controls from
 * m_document, and SaveToDocument writes them to the document the caller passes. The IP and DNS
 * lists are shown as one text joined by semicolons and are split again on saving, without blanks
 * around the items or empty items. The years are set and read through the spin control, which also
 * holds their range.
 */
#include "CertificateView.h"

#include "SettingsDialogHelpers.h"

using namespace platform;

namespace {

// Puts a semicolon before each piece but the first: "a" and "b" give "a;b", and no pieces give an
// empty text.
std::string JoinBySemicolon(const std::vector<std::string>& pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i ? ";" : "") + pieces[i];
    return text;
}

// Turns what was typed into clean items: " a ; ;b" splits into "a ", " " and "b", of which "a" and
// "b" remain. The emptiness test comes after trimming, so pieces of blanks alone disappear too,
// and a blank field gives an empty list.
std::vector<std::string> ListOf(const std::string& text) {
    std::vector<std::string> items;
    for (const std::string& piece : SplitBySemicolon(TrimWhiteSpace(text))) {
        std::string item = TrimWhiteSpace(piece);
        if (!item.empty()) items.push_back(std::move(item));
    }
    return items;
}

} // namespace

// Empty pieces before a semicolon are dropped, but the text after the last one is kept even when
// empty: ";a;;b;" gives "a", "b" and "". Only an empty text gives no pieces. Blanks are left in
// place, so ListOf trims and filters the result.
std::vector<std::string> SplitBySemicolon(const std::string& text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    for (std::size_t semicolon = text.find(';'); semicolon != std::string::npos;
         semicolon = text.find(';', start)) {
        if (semicolon > start) pieces.push_back(text.substr(start, semicolon - start));
        start = semicolon + 1;
    }
    // After a trailing semicolon start equals the text's length, which substr accepts, returning
    // an empty string.
    pieces.push_back(text.substr(start));
    return pieces;
}

CCertificateView::CCertificateView() : Dialog(Template()) {}

DialogTemplate CCertificateView::Template() {
    return {kTemplateId,
            "",
            0,
            0,
            404,
            280,
            WS_CHILD | DS_CONTROL,
            {
                CheckBox(kEnableId, "Enable Server Self-Signed", 7, 7, 150, 10),
                GroupBox(-1, "Certificate Information", 7, 22, 390, 251),
                LText(-1, "Common Name", 15, 38, 160, 8),
                EditText(kCommonNameId, 180, 36, 205, 14),
                LText(-1, "Organization", 15, 56, 160, 8),
                EditText(kOrganizationId, 180, 54, 205, 14),
                LText(-1, "Organization Unit", 15, 74, 160, 8),
                EditText(kOrganizationUnitId, 180, 72, 205, 14),
                LText(-1, "Location Name", 15, 92, 160, 8),
                EditText(kLocationId, 180, 90, 205, 14),
                LText(-1, "Country (2 letters)", 15, 110, 160, 8),
                EditText(kCountryId, 180, 108, 205, 14),
                LText(-1, "State / Province", 15, 128, 160, 8),
                EditText(kStateProvinceId, 180, 126, 205, 14),
                LText(-1, "IP Addresses (separate by semicolon)", 15, 146, 160, 8),
                EditText(kIpId, 180, 144, 205, 14),
                LText(-1, "DNS Names (separate by semicolon)", 15, 164, 160, 8),
                EditText(kDnsId, 180, 162, 205, 14),
                LText(-1, "Years Valid For:", 15, 182, 160, 8),
                EditText(kYearsId, 180, 180, 40, 14),
                UpDownControl(kYearsSpinId, 220, 180, 10, 14),
            }};
}

bool CCertificateView::OnInitDialog() {
    const auto limit = [this](int id, int characters) {
        platform::SendMessage(GetDlgItem(id), EM_LIMITTEXT, static_cast<WPARAM>(characters));
    };
    for (int id : {kCommonNameId, kOrganizationId, kOrganizationUnitId, kLocationId, kStateProvinceId})
        limit(id, kOpcUaCertificateTextLimit);
    // Nothing checks that the country has two letters; the label asks for them.
    limit(kCountryId, kOpcUaCountryLimit);
    // Our edit control's default is larger than Windows' own, which the setting's size is counted with.
    for (int id : {kIpId, kDnsId, kYearsId})
        limit(id, kOpcUaEditControlLimit);

    CheckDlgButton(kEnableId, m_document.GetCertificateEnable());
    SetDlgItemText(kCommonNameId, m_document.GetCommonName());
    SetDlgItemText(kOrganizationId, m_document.GetOrganization());
    SetDlgItemText(kOrganizationUnitId, m_document.GetOrganizationUnit());
    SetDlgItemText(kLocationId, m_document.GetLocation());
    SetDlgItemText(kStateProvinceId, m_document.GetStateProvince());
    SetDlgItemText(kCountryId, m_document.GetCountry());
    SetDlgItemText(kIpId, JoinBySemicolon(m_document.GetIP()));
    SetDlgItemText(kDnsId, JoinBySemicolon(m_document.GetDNS()));
    const HWND spin = GetDlgItem(kYearsSpinId);
    // The range is set before the position, because an up-down control limits a new position to
    // the range in force at that moment.
    platform::SendMessage(spin, UDM_SETRANGE32, static_cast<WPARAM>(kOpcUaYearsMin), kOpcUaYearsMax);
    platform::SendMessage(spin, UDM_SETPOS32, 0, m_document.GetYears());

    m_layout.Start(GetSafeHwnd());
    // The group boxes are the only controls this page registers to grow with it.
    m_layout.AddGroupBoxes(PageLayout::Grow::WidthAndHeight);
    return false; // the dialog that holds the page places the focus
}

void CCertificateView::OnSize(UINT, int cx, int cy) {
    m_layout.Apply(cx, cy);
}

void CCertificateView::SaveToDocument(OpcUaServerConfig& document) {
    // The document's accessors write into its own "SelfSignCertificate" (made an object when it is not
    // one), so the members that this page does not know stay.
    document.SetCertificateEnable(IsDlgButtonChecked(kEnableId));
    // The single texts are handed over as typed, without the trimming that the two lists below
    // get. They may be empty.
    document.SetCommonName(GetDlgItemText(kCommonNameId));
    document.SetOrganization(GetDlgItemText(kOrganizationId));
    document.SetOrganizationUnit(GetDlgItemText(kOrganizationUnitId));
    document.SetLocation(GetDlgItemText(kLocationId));
    document.SetStateProvince(GetDlgItemText(kStateProvinceId));
    document.SetCountry(GetDlgItemText(kCountryId));
    // The whole list is replaced, so clearing the field stores an empty list and does not keep the
    // former entries.
    document.SetIP(ListOf(GetDlgItemText(kIpId)));
    document.SetDNS(ListOf(GetDlgItemText(kDnsId)));
    // The number comes from the spin control, not from parsing the edit field here. The last 0
    // stands for the optional address of an error flag, which is not asked for.
    document.SetYears(static_cast<int>(platform::SendMessage(GetDlgItem(kYearsSpinId), UDM_GETPOS32, 0, 0)));
}

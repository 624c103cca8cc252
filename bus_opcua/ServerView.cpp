/*
 * Creates the Server page's controls, loads them from the page's own copy of the document, checks
 * the entries and writes them out on request. OnInitDialog reads the copy once, so the copy has to
 * be set before the page is created. From then on the controls hold the user's edits, and
 * ValidatePage and SaveToDocument both read the controls, not m_document. SaveToDocument runs no
 * checks itself, so a caller that wants the rules kept calls ValidatePage first and stops when it
 * answers false.
 */
#include "ServerView.h"

#include "SettingsDialogHelpers.h"

using namespace platform;

namespace {
// The up-down control writes and reads the port; the edit keeps the edit control's own limit.
constexpr UINT kPortSpinStyle =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
} // namespace

CServerView::CServerView() : Dialog(Template()) {}

// The order of the entries matters for the port: UDS_AUTOBUDDY pairs an up-down control with the
// window just before it in z-order, so the kPortId edit must stay directly ahead of kPortSpinId.
// Another control put between them would become the buddy and receive the port number.
DialogTemplate CServerView::Template() {
    return {kTemplateId,
            "",
            0,
            0,
            423,
            344,
            WS_CHILD | DS_CONTROL,
            {
                GroupBox(-1, "Endpoint URL", 7, 7, 409, 52),
                LText(-1, "Address", 15, 22, 70, 8),
                EditText(kAddressId, 90, 20, 318, 14),
                LText(-1, "Port", 15, 40, 70, 8),
                EditText(kPortId, 90, 38, 60, 14),
                UpDownControl(kPortSpinId, 150, 38, 10, 14, kPortSpinStyle),
                GroupBox(-1, "Security Policies", 7, 64, 409, 30),
                CheckBox(kFirstPolicyId + 0, "None", 15, 78, 40, 10),
                CheckBox(kFirstPolicyId + 1, "Basic128Rsa15", 60, 78, 72, 10),
                CheckBox(kFirstPolicyId + 2, "Basic256", 137, 78, 50, 10),
                CheckBox(kFirstPolicyId + 3, "Basic256Sha256", 192, 78, 80, 10),
                CheckBox(kFirstPolicyId + 4, "Aes128_Sha256_RsaOaep", 277, 78, 120, 10),
                GroupBox(-1, "Application Description", 7, 100, 409, 66),
                LText(-1, "Server Name", 15, 115, 70, 8),
                EditText(kServerNameId, 90, 113, 318, 14),
                LText(-1, "Application URI", 15, 133, 70, 8),
                EditText(kApplicationUriId, 90, 131, 318, 14),
                LText(-1, "Product URI", 15, 151, 70, 8),
                EditText(kProductUriId, 90, 149, 318, 14),
                GroupBox(-1, "User Identity Token", 7, 172, 409, 30),
                CheckBox(kAnonymousId, "Anonymous", 15, 186, 60, 10),
                CheckBox(kUsernameId, " Username and Password", 85, 186, 120, 10),
                CheckBox(kCertificateId, "User Certificate", 215, 186, 80, 10).Hidden(),
                GroupBox(-1, "Security Check Options", 7, 208, 409, 44),
                CheckBox(kAutoTrustId, "Automatically trust all client certificates.", 15, 222, 200, 10),
                CheckBox(kDisableUriCheckId, "Disable Application URI check.", 15, 236, 200, 10),
            }};
}

bool CServerView::OnInitDialog() {
    const auto limit = [this](int id, int characters) {
        platform::SendMessage(GetDlgItem(id), EM_LIMITTEXT, static_cast<WPARAM>(characters));
    };
    limit(kAddressId, kOpcUaAddressLimit);
    limit(kServerNameId, kOpcUaServerNameLimit);
    limit(kApplicationUriId, kOpcUaApplicationUriLimit);
    limit(kProductUriId, kOpcUaProductUriLimit);
    // Our edit control's default is larger than Windows' own, which the setting's size is counted with.
    limit(kPortId, kOpcUaEditControlLimit);
    SetDlgItemText(kAddressId, m_document.GetAddress());
    const HWND spin = GetDlgItem(kPortSpinId);
    // The range goes in before the position, because the control holds a position within the range
    // in force at that moment; in the other order a stored port could be cut to the default range.
    platform::SendMessage(spin, UDM_SETRANGE32, static_cast<WPARAM>(kOpcUaPortMin), kOpcUaPortMax);
    // UDS_SETBUDDYINT makes the control write this number into its buddy, which is how the port
    // edit gets its text; it has no SetDlgItemText of its own.
    platform::SendMessage(spin, UDM_SETPOS32, 0, m_document.GetPort());
    SetDlgItemText(kServerNameId, m_document.GetApplicationName());
    SetDlgItemText(kApplicationUriId, m_document.GetApplicationURI());
    SetDlgItemText(kProductUriId, m_document.GetProductURI());

    // The loop index is both the enum value and the offset from the first id: i = 3 reads policy 3
    // and sets box 1013, "Basic256Sha256". A new policy needs its box at the matching offset.
    for (int i = 0; i < kOpcUaSecurityPolicyCount; ++i)
        CheckDlgButton(kFirstPolicyId + i,
                       m_document.IsSecurityPolicyChosen(static_cast<OpcUaSecurityPolicy>(i)));
    CheckDlgButton(kAnonymousId, m_document.GetAnonymousToken());
    CheckDlgButton(kUsernameId, m_document.GetUsernameToken());
    CheckDlgButton(kCertificateId, m_document.GetCertificateToken());
    // A copy without the two option members reads them as false and true: what the page would add.
    CheckDlgButton(kAutoTrustId, m_document.GetAutoTrustAllClient());
    CheckDlgButton(kDisableUriCheckId, m_document.GetDisableAppUriCheck());

    // Start is given the page before any control is added. The four long text fields and the group
    // boxes are registered to grow in width; the port edit and its up-down control are not.
    m_layout.Start(GetSafeHwnd());
    for (int id : {kAddressId, kServerNameId, kApplicationUriId, kProductUriId})
        m_layout.Add(GetDlgItem(id), PageLayout::Grow::Width);
    m_layout.AddGroupBoxes(PageLayout::Grow::Width);
    return false; // the dialog that holds the page places the focus
}

void CServerView::OnSize(UINT, int cx, int cy) {
    m_layout.Apply(cx, cy);
}

// The rules are tried in a fixed order and one message is shown at a time: with no policy ticked
// and an empty address, the user first sees the policy message, and the address message on the
// next attempt. The port has no rule here because SaveToDocument takes it from the up-down
// control.
bool CServerView::ValidatePage() {
    bool policy = false;
    for (int i = 0; i < kOpcUaSecurityPolicyCount; ++i)
        policy = policy || IsDlgButtonChecked(kFirstPolicyId + i);
    const bool token = IsDlgButtonChecked(kAnonymousId) || IsDlgButtonChecked(kUsernameId) ||
                       IsDlgButtonChecked(kCertificateId);
    // Texts count as typed: a text of blanks is not empty.
    const char* message = !policy                                 ? "You must choose a 'Security Policy'."
                          : !token                                ? "You must choose a 'User Identity Token'."
                          : GetDlgItemText(kAddressId).empty()    ? "Address cannot be empty."
                          : GetDlgItemText(kServerNameId).empty() ? "Application Name cannot be empty."
                          : GetDlgItemText(kApplicationUriId).empty() ? "Application URI cannot be empty."
                          : GetDlgItemText(kProductUriId).empty()     ? "Product URI cannot be empty."
                                                                      : nullptr;
    if (!message) return true;
    ShowErrorMessage(GetSafeHwnd(), message);
    return false;
}

void CServerView::SaveToDocument(OpcUaServerConfig& document) {
    document.SetAddress(GetDlgItemText(kAddressId));
    // The up-down control reads its edit: text that is not a port in the range keeps the last valid one.
    document.SetPort(static_cast<int>(platform::SendMessage(GetDlgItem(kPortSpinId), UDM_GETPOS32, 0, 0)));
    document.SetApplicationName(GetDlgItemText(kServerNameId));
    document.SetApplicationURI(GetDlgItemText(kApplicationUriId));
    document.SetProductURI(GetDlgItemText(kProductUriId));
    // The set starts with nothing chosen and is filled from the boxes, so a policy the user has
    // cleared is also cleared in the document.
    OpcUaSecurityPolicySet chosen{};
    for (int i = 0; i < kOpcUaSecurityPolicyCount; ++i)
        chosen[static_cast<std::size_t>(i)] = IsDlgButtonChecked(kFirstPolicyId + i);
    document.SetChosenSecurityPolicies(chosen);
    document.SetAnonymousToken(IsDlgButtonChecked(kAnonymousId));
    document.SetUsernameToken(IsDlgButtonChecked(kUsernameId));
    // The user cannot see this box, so it normally hands back the state OnInitDialog loaded, and
    // the stored setting survives OK.
    document.SetCertificateToken(IsDlgButtonChecked(kCertificateId));
    document.SetAutoTrustAllClient(IsDlgButtonChecked(kAutoTrustId));
    document.SetDisableAppUriCheck(IsDlgButtonChecked(kDisableUriCheckId));
}

#pragma once
// The OPC UA server's configuration apart from its published folders and variables: one JSON document,
// stored as compact text in the server node's hidden property "Setting". The controller's runtime reads
// that text, so its keys, types and form are fixed: members sorted by key, no white space.
//
// Nothing here throws on bad input:
// - Parse gives an empty document for a text that is not strict JSON or not an object;
// - a read of a member that is missing, or of another type than the one the accessor reads, answers the
//   fallback that the accessor names ("" for texts, false for flags, 0 for numbers, no element for lists);
// - a number member accepts a JSON number (a fraction is cut off, values beyond int are clamped) or a
//   boolean (0 or 1);
// - a write into "Authentication" or "SelfSignCertificate" when that member is not an object replaces it
//   with an object first; writes into an empty document make it an object.
// Every member that no accessor writes stays as it was parsed, known to this plug-in or not.
//
// Texts cross this interface in the host's single-byte code page and are kept as UTF-8 inside
// (HostCodePage.h); a stored character that the code page lacks reads as '?'.
//
// A document is a value: copies are independent (each settings page works on its own copy).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The security policies offered by the server, in the order the settings dialog lists them. Each owns
// two adjacent bits of "SecurityPolicy": 0x003, 0x00C, 0x030, 0x0C0, 0x300.
enum class OpcUaSecurityPolicy {
    None,
    Basic128Rsa15,
    Basic256,
    Basic256Sha256,
    Aes128_Sha256_RsaOaep,
};
inline constexpr int kOpcUaSecurityPolicyCount = 5;
using OpcUaSecurityPolicySet = std::array<bool, kOpcUaSecurityPolicyCount>; // indexed by the enum

// One user account for user-name login; exactly these three members are written.
struct OpcUaAccount {
    std::string username;
    std::string password;
    bool write = false; // the user may write variables
    friend bool operator==(const OpcUaAccount&, const OpcUaAccount&) = default;
};

// The limits that the settings dialog puts on what can be typed (characters of the host's code page).
inline constexpr int kOpcUaMaxAccounts = 100;
inline constexpr int kOpcUaUsernameLimit = 64;
inline constexpr int kOpcUaPasswordLimit = 32;
inline constexpr int kOpcUaAddressLimit = 100;
inline constexpr int kOpcUaServerNameLimit = 128;
inline constexpr int kOpcUaApplicationUriLimit = 256;
inline constexpr int kOpcUaProductUriLimit = 256;
inline constexpr int kOpcUaCertificateTextLimit = 128; // common name, organisation, unit, location, state
inline constexpr int kOpcUaCountryLimit = 4;
inline constexpr int kOpcUaEditControlLimit = 32767; // the IP and DNS edits keep the edit control's own
inline constexpr int kOpcUaPortMin = 1025;
inline constexpr int kOpcUaPortMax = 65535;
inline constexpr int kOpcUaYearsMin = 1;
inline constexpr int kOpcUaYearsMax = 99;

class OpcUaServerConfig {
  public:
    // An empty document (JSON null): what a "Setting" text that cannot be parsed gives.
    OpcUaServerConfig() = default;

    // The default configuration; accountPassword (host text) is the built-in account's password.
    static OpcUaServerConfig BuildDefault(const std::string& accountPassword);
    // The document of a "Setting" text: strict JSON whose value is an object, else an empty document.
    static OpcUaServerConfig Parse(const std::string& settingText);

    bool IsEmpty() const { return m_document.is_null(); }
    // The compact text: no white space, members in key order, strings UTF-8 with the JSON escapes. It never
    // holds a tab, CR or LF, so it fits one field of a node descriptor. An empty document gives "null".
    std::string Dump() const;
    // "opc.tcp://" + Address + ":" + Port, as host text; the placeholders stay as they are.
    std::string EndpointTitle() const;

    // --- Endpoint ---
    std::string GetAddress() const;
    void SetAddress(const std::string& address);
    int GetPort() const;
    void SetPort(int port);

    // --- Security policies ---
    int GetSecurityPolicy() const; // the raw bits
    void SetSecurityPolicy(int bits);
    // Chosen when either bit of its pair is set.
    bool IsSecurityPolicyChosen(OpcUaSecurityPolicy policy) const;
    // Writes both bits of every chosen policy and nothing else (bits above 0x200 are not kept).
    void SetChosenSecurityPolicies(const OpcUaSecurityPolicySet& chosen);
    static int SecurityPolicyBits(OpcUaSecurityPolicy policy);

    // --- Application description ---
    std::string GetApplicationName() const;
    void SetApplicationName(const std::string& name);
    std::string GetApplicationURI() const;
    void SetApplicationURI(const std::string& uri);
    std::string GetProductURI() const;
    void SetProductURI(const std::string& uri);

    // --- User identity tokens ("Authentication") ---
    bool GetAnonymousToken() const;
    void SetAnonymousToken(bool accepted);
    bool GetUsernameToken() const;
    void SetUsernameToken(bool accepted);
    bool GetCertificateToken() const; // a user certificate
    void SetCertificateToken(bool accepted);

    // --- Security check options ---
    bool GetAutoTrustAllClient() const;
    void SetAutoTrustAllClient(bool trust);
    // Fallback true: a document without the member skips the check.
    bool GetDisableAppUriCheck() const;
    void SetDisableAppUriCheck(bool disable);

    // --- Accounts ---
    // In stored order; an element that is not an object is skipped, its members read with the fallbacks.
    std::vector<OpcUaAccount> GetAccounts() const;
    // Replaces "Account" as a whole (other members of the old account objects are lost).
    void SetAccounts(const std::vector<OpcUaAccount>& accounts);

    // --- Self-signed server certificate ("SelfSignCertificate"; its other members, such as "KeyLength",
    // stay) ---
    bool GetCertificateEnable() const;
    void SetCertificateEnable(bool enable);
    std::string GetCommonName() const;
    void SetCommonName(const std::string& name);
    std::string GetOrganization() const;
    void SetOrganization(const std::string& organization);
    std::string GetOrganizationUnit() const;
    void SetOrganizationUnit(const std::string& unit);
    std::string GetLocation() const;
    void SetLocation(const std::string& location);
    std::string GetStateProvince() const;
    void SetStateProvince(const std::string& state);
    std::string GetCountry() const;
    void SetCountry(const std::string& country);
    // Elements that are not strings are skipped.
    std::vector<std::string> GetIP() const;
    void SetIP(const std::vector<std::string>& addresses);
    std::vector<std::string> GetDNS() const;
    void SetDNS(const std::vector<std::string>& names);
    int GetYears() const;
    void SetYears(int years);

  private:
    explicit OpcUaServerConfig(nlohmann::json document) : m_document(std::move(document)) {}
    // The object member of that key, made an object when it is not one (the document too).
    nlohmann::json& ObjectMember(const char* key);
    const nlohmann::json* Member(const char* key) const;
    const nlohmann::json* CertificateMember(const char* key) const;

    nlohmann::json m_document;
};

// The largest "Setting" text that the settings dialog can produce for a document it started from the
// default: 100 accounts and every field at its limit, each character at its longest in the text (a
// control character written as \u00XX). Unknown members of a stored document come on top of it.
int OpcUaMaxSettingTextSize();

/*
 * Holds the server configuration as one JSON document and reads or writes single members of it on
 * request. Getters look the member up at each call and answer a fallback when it is absent or has
 * the wrong type, while setters create the objects they need and leave the neighbouring members
 * alone. Texts are converted between the host's code page and UTF-8 on the way in and out. A
 * document starts from BuildDefault or Parse and leaves through Dump; the size limit at the end is
 * measured by filling such a document and dumping it.
 */
#include "OpcUaServerConfig.h"

#include <climits>
#include <cmath>

#include "HostCodePage.h"
#include "SettingText.h"

using nlohmann::json;

namespace {

std::string ReadText(const json* value) {
    return value && value->is_string() ? Utf8ToHostText(value->get_ref<const std::string&>()) : std::string();
}

// The fallback covers a member of the wrong type as well as a missing one: the number 1 does not
// count as true.
bool ReadFlag(const json* value, bool fallback = false) {
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

// The range is tested before the cast because converting an out-of-range floating-point value to
// int is undefined behaviour.
int ClampToInt(long double v) {
    if (v <= static_cast<long double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<long double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// Fractions are cut towards zero and large values clamped: 4840.9 reads as 4840 and 1e12 as
// INT_MAX. A number written as a string, such as "4840", reads as 0.
int ReadNumber(const json* value) {
    if (!value) return 0;
    switch (value->type()) {
    case json::value_t::number_integer:
        return ClampToInt(static_cast<long double>(value->get<json::number_integer_t>()));
    case json::value_t::number_unsigned:
        return ClampToInt(static_cast<long double>(value->get<json::number_unsigned_t>()));
    case json::value_t::number_float:
        return ClampToInt(std::trunc(static_cast<long double>(value->get<json::number_float_t>())));
    case json::value_t::boolean:
        return value->get<bool>() ? 1 : 0;
    default:
        return 0;
    }
}

// Elements that are not strings are left out, so the result can be shorter than the array.
std::vector<std::string> ReadTexts(const json* value) {
    std::vector<std::string> texts;
    if (!value || !value->is_array()) return texts;
    for (const json& element : *value)
        if (element.is_string()) texts.push_back(Utf8ToHostText(element.get_ref<const std::string&>()));
    return texts;
}

json Texts(const std::vector<std::string>& texts) {
    json array = json::array();
    for (const std::string& text : texts)
        array.push_back(HostTextToUtf8(text));
    return array;
}

// The pointer leads into the document itself and must not be kept across a change to it. A value
// that isn't an object gives nullptr, so lookups can be chained without testing types first.
const json* Find(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

OpcUaServerConfig OpcUaServerConfig::BuildDefault(const std::string& accountPassword) {
    json account = json::object();
    account["Password"] = HostTextToUtf8(accountPassword);
    account["Username"] = "user";
    account["Write"] = false;

    json document = json::object();
    document["Account"] = json::array({account});
    document["Address"] = "[NodeName]";
    document["ApplicationName"] = "UaServer:[NodeName]";
    document["ApplicationURI"] = "urn:Company:Product:UA_Server";
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    document["Authentication"] = {{"Anonymous", false}, {"Certificate", false}, {"Username", true}};
    document["AutoTrustAllClient"] = false;
    document["DisableAppUriCheck"] = true;
    document["MaxSession"] = 100;
    document["MaxSessionTimeout"] = 600000;
    document["Port"] = 4840;
    document["ProductURI"] = "urn:Company:Product";
    // In the two-bit pairs of SecurityPolicyBits, 961 is 0x3C1: both bits for policy values 3 and
    // 4, and only the lower bit for 0. All three read as chosen; saving that same choice with
    // SetChosenSecurityPolicies would write 963.
    document["SecurityPolicy"] = 961;
    json certificate = json::object();
    certificate["CommonName"] = "[ServerName]";
    certificate["Country"] = "";
    certificate["Enable"] = false;
    certificate["IP"] = json::array();
    certificate["KeyLength"] = 2048;
    certificate["Location"] = "";
    certificate["Organization"] = "Organization";
    certificate["OrganizationUnit"] = "Unit";
    certificate["StateProvince"] = "";
    certificate["Years"] = 20;
    certificate["DNS"] = json::array({"[NodeName]"});
    document["SelfSignCertificate"] = std::move(certificate);
    document["Version"] = 1;
    return OpcUaServerConfig(std::move(document));
}

OpcUaServerConfig OpcUaServerConfig::Parse(const std::string& settingText) {
    // Comes before the parser, so a text that this test refuses never reaches it and gives an
    // empty document.
    if (SettingNestsTooDeep(settingText)) return OpcUaServerConfig();
    try {
        // With exceptions off, a syntax error gives a discarded value, which is not an object.
        // Valid JSON of another kind, such as an array or a bare number, is turned away by the
        // same test.
        json document = json::parse(settingText, nullptr, /*allow_exceptions=*/false);
        if (document.is_object()) return OpcUaServerConfig(std::move(document));
    } catch (...) {
        // A parser failure of any kind leaves the document empty, as an invalid text does.
    }
    return OpcUaServerConfig();
}

// Writes one line without indentation, and keeps characters beyond ASCII as UTF-8 bytes instead of
// escaping them.
std::string OpcUaServerConfig::Dump() const {
    // Every text reaches the document through HostTextToUtf8 or the strict parser, so it is valid UTF-8;
    // replacing instead of throwing keeps a host call alive should that ever not hold.
    return m_document.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string OpcUaServerConfig::EndpointTitle() const {
    return "opc.tcp://" + GetAddress() + ":" + std::to_string(GetPort());
}

// Gives a nested object to write into. A member of another type is replaced by an empty object and
// its old value is lost; an existing object keeps its other members.
json& OpcUaServerConfig::ObjectMember(const char* key) {
    if (!m_document.is_object()) m_document = json::object();
    json& member = m_document[key];
    if (!member.is_object()) member = json::object();
    return member;
}

const json* OpcUaServerConfig::Member(const char* key) const {
    return Find(m_document, key);
}

// A missing "SelfSignCertificate" and a missing key inside it both give nullptr, so the
// certificate getters answer their fallback in either case.
const json* OpcUaServerConfig::CertificateMember(const char* key) const {
    const json* certificate = Member("SelfSignCertificate");
    return certificate ? Find(*certificate, key) : nullptr;
}

namespace {
// Sets a top-level member, making an empty document an object first.
template <class T> void SetTop(json& document, const char* key, T&& value) {
    if (!document.is_object()) document = json::object();
    document[key] = std::forward<T>(value);
}
} // namespace

std::string OpcUaServerConfig::GetAddress() const {
    return ReadText(Member("Address"));
}
void OpcUaServerConfig::SetAddress(const std::string& address) {
    SetTop(m_document, "Address", HostTextToUtf8(address));
}
int OpcUaServerConfig::GetPort() const {
    return ReadNumber(Member("Port"));
}
void OpcUaServerConfig::SetPort(int port) {
    SetTop(m_document, "Port", port);
}

int OpcUaServerConfig::GetSecurityPolicy() const {
    return ReadNumber(Member("SecurityPolicy"));
}
void OpcUaServerConfig::SetSecurityPolicy(int bits) {
    SetTop(m_document, "SecurityPolicy", bits);
}
int OpcUaServerConfig::SecurityPolicyBits(OpcUaSecurityPolicy policy) {
    // Each policy owns two neighbouring bits: value 0 gives 0x3 and value 2 gives 0x30.
    return 0x3 << (2 * static_cast<int>(policy));
}
bool OpcUaServerConfig::IsSecurityPolicyChosen(OpcUaSecurityPolicy policy) const {
    // One of the two bits is enough, so a document that sets only half of a pair still shows the
    // policy as chosen.
    return (GetSecurityPolicy() & SecurityPolicyBits(policy)) != 0;
}
void OpcUaServerConfig::SetChosenSecurityPolicies(const OpcUaSecurityPolicySet& chosen) {
    // Starts from zero and not from the stored number, so bits outside the chosen pairs are
    // dropped. Choosing the values 0 and 2 stores 0x33, which is 51.
    int bits = 0;
    for (int i = 0; i < kOpcUaSecurityPolicyCount; ++i)
        if (chosen[i]) bits |= SecurityPolicyBits(static_cast<OpcUaSecurityPolicy>(i));
    SetSecurityPolicy(bits);
}

std::string OpcUaServerConfig::GetApplicationName() const {
    return ReadText(Member("ApplicationName"));
}
void OpcUaServerConfig::SetApplicationName(const std::string& name) {
    SetTop(m_document, "ApplicationName", HostTextToUtf8(name));
}
std::string OpcUaServerConfig::GetApplicationURI() const {
    return ReadText(Member("ApplicationURI"));
}
void OpcUaServerConfig::SetApplicationURI(const std::string& uri) {
    SetTop(m_document, "ApplicationURI", HostTextToUtf8(uri));
}
std::string OpcUaServerConfig::GetProductURI() const {
    return ReadText(Member("ProductURI"));
}
void OpcUaServerConfig::SetProductURI(const std::string& uri) {
    SetTop(m_document, "ProductURI", HostTextToUtf8(uri));
}

namespace {
// Passes a missing "Authentication" on as nullptr, so each of the three flags then reads as false.
const json* AuthenticationMember(const json* authentication, const char* key) {
    return authentication ? Find(*authentication, key) : nullptr;
}
} // namespace

bool OpcUaServerConfig::GetAnonymousToken() const {
    return ReadFlag(AuthenticationMember(Member("Authentication"), "Anonymous"));
}
void OpcUaServerConfig::SetAnonymousToken(bool accepted) {
    // Goes through ObjectMember and not SetTop, so the other two flags stay as they are.
    ObjectMember("Authentication")["Anonymous"] = accepted;
}
bool OpcUaServerConfig::GetUsernameToken() const {
    return ReadFlag(AuthenticationMember(Member("Authentication"), "Username"));
}
void OpcUaServerConfig::SetUsernameToken(bool accepted) {
    ObjectMember("Authentication")["Username"] = accepted;
}
bool OpcUaServerConfig::GetCertificateToken() const {
    return ReadFlag(AuthenticationMember(Member("Authentication"), "Certificate"));
}
void OpcUaServerConfig::SetCertificateToken(bool accepted) {
    ObjectMember("Authentication")["Certificate"] = accepted;
}

bool OpcUaServerConfig::GetAutoTrustAllClient() const {
    return ReadFlag(Member("AutoTrustAllClient"));
}
void OpcUaServerConfig::SetAutoTrustAllClient(bool trust) {
    SetTop(m_document, "AutoTrustAllClient", trust);
}
bool OpcUaServerConfig::GetDisableAppUriCheck() const {
    // The one flag here that falls back to true, in line with the value BuildDefault writes: a
    // document without it has the check disabled.
    return ReadFlag(Member("DisableAppUriCheck"), true);
}
void OpcUaServerConfig::SetDisableAppUriCheck(bool disable) {
    SetTop(m_document, "DisableAppUriCheck", disable);
}

std::vector<OpcUaAccount> OpcUaServerConfig::GetAccounts() const {
    std::vector<OpcUaAccount> accounts;
    const json* list = Member("Account");
    if (!list || !list->is_array()) return accounts;
    for (const json& element : *list) {
        // Elements that aren't objects are skipped, but an object lacking some members still gives
        // an account, with empty texts and no write permission in their place.
        if (!element.is_object()) continue;
        accounts.push_back({ReadText(Find(element, "Username")), ReadText(Find(element, "Password")),
                            ReadFlag(Find(element, "Write"))});
    }
    return accounts;
}

void OpcUaServerConfig::SetAccounts(const std::vector<OpcUaAccount>& accounts) {
    // The list is built anew and replaces the old one, so anything an account element held besides
    // these three members is lost.
    json list = json::array();
    for (const OpcUaAccount& account : accounts) {
        json element = json::object();
        element["Password"] = HostTextToUtf8(account.password);
        element["Username"] = HostTextToUtf8(account.username);
        element["Write"] = account.write;
        list.push_back(std::move(element));
    }
    SetTop(m_document, "Account", std::move(list));
}

bool OpcUaServerConfig::GetCertificateEnable() const {
    return ReadFlag(CertificateMember("Enable"));
}
void OpcUaServerConfig::SetCertificateEnable(bool enable) {
    // The certificate setters each change one member in place. None of them writes "KeyLength",
    // which keeps the value from BuildDefault or the parsed text.
    ObjectMember("SelfSignCertificate")["Enable"] = enable;
}
std::string OpcUaServerConfig::GetCommonName() const {
    return ReadText(CertificateMember("CommonName"));
}
void OpcUaServerConfig::SetCommonName(const std::string& name) {
    ObjectMember("SelfSignCertificate")["CommonName"] = HostTextToUtf8(name);
}
std::string OpcUaServerConfig::GetOrganization() const {
    return ReadText(CertificateMember("Organization"));
}
void OpcUaServerConfig::SetOrganization(const std::string& organization) {
    ObjectMember("SelfSignCertificate")["Organization"] = HostTextToUtf8(organization);
}
std::string OpcUaServerConfig::GetOrganizationUnit() const {
    return ReadText(CertificateMember("OrganizationUnit"));
}
void OpcUaServerConfig::SetOrganizationUnit(const std::string& unit) {
    ObjectMember("SelfSignCertificate")["OrganizationUnit"] = HostTextToUtf8(unit);
}
std::string OpcUaServerConfig::GetLocation() const {
    return ReadText(CertificateMember("Location"));
}
void OpcUaServerConfig::SetLocation(const std::string& location) {
    ObjectMember("SelfSignCertificate")["Location"] = HostTextToUtf8(location);
}
std::string OpcUaServerConfig::GetStateProvince() const {
    return ReadText(CertificateMember("StateProvince"));
}
void OpcUaServerConfig::SetStateProvince(const std::string& state) {
    ObjectMember("SelfSignCertificate")["StateProvince"] = HostTextToUtf8(state);
}
std::string OpcUaServerConfig::GetCountry() const {
    return ReadText(CertificateMember("Country"));
}
void OpcUaServerConfig::SetCountry(const std::string& country) {
    ObjectMember("SelfSignCertificate")["Country"] = HostTextToUtf8(country);
}
std::vector<std::string> OpcUaServerConfig::GetIP() const {
    return ReadTexts(CertificateMember("IP"));
}
void OpcUaServerConfig::SetIP(const std::vector<std::string>& addresses) {
    // Replaces the whole array; an empty vector is stored as [] and the member stays present.
    ObjectMember("SelfSignCertificate")["IP"] = Texts(addresses);
}
std::vector<std::string> OpcUaServerConfig::GetDNS() const {
    return ReadTexts(CertificateMember("DNS"));
}
void OpcUaServerConfig::SetDNS(const std::vector<std::string>& names) {
    ObjectMember("SelfSignCertificate")["DNS"] = Texts(names);
}
int OpcUaServerConfig::GetYears() const {
    return ReadNumber(CertificateMember("Years"));
}
void OpcUaServerConfig::SetYears(int years) {
    ObjectMember("SelfSignCertificate")["Years"] = years;
}

// The value is worked out on the first call and kept. It depends only on the limits and the
// default document, not on any configuration in use.
int OpcUaMaxSettingTextSize() {
    // The document with every text empty and every number and flag at its longest, measured; each text
    // then adds its limit in characters of the longest form (a control character written as \u00XX).
    // A semicolon in the IP or DNS edit splits a piece into `","`, 3 bytes, which is less.
    constexpr int kLongestCharacter = 6;
    static const int size = [] {
        OpcUaServerConfig document = OpcUaServerConfig::BuildDefault("");
        // The maximum number of blank accounts, so that the keys, quotes and commas of a full list
        // are counted.
        document.SetAccounts(std::vector<OpcUaAccount>(kOpcUaMaxAccounts));
        document.SetAddress("");
        document.SetPort(kOpcUaPortMax);
        document.SetApplicationName("");
        document.SetApplicationURI("");
        document.SetProductURI("");
        // All ten bits set give 1023, one digit more than the default 961.
        document.SetSecurityPolicy(0x3FF);
        // The flags are set to false because that takes five characters and true only four.
        document.SetAnonymousToken(false);
        document.SetUsernameToken(false);
        document.SetCertificateToken(false);
        document.SetAutoTrustAllClient(false);
        document.SetDisableAppUriCheck(false);
        document.SetCertificateEnable(false);
        // Only three texts are cleared here, as BuildDefault already leaves location, state and
        // country empty. A text left filled would be counted twice, once in the dump and once in
        // its limit.
        for (auto set : {&OpcUaServerConfig::SetCommonName, &OpcUaServerConfig::SetOrganization,
                         &OpcUaServerConfig::SetOrganizationUnit})
            (document.*set)("");
        // One empty string and not an empty array, so that the quotes around the first piece are
        // part of the measured size.
        document.SetIP({""});
        document.SetDNS({""});
        document.SetYears(kOpcUaYearsMax);
        // The five certificate texts are common name, organization, unit, location and state; the
        // country has its own limit. The two edit limits stand for the IP and DNS fields. A new
        // text setting needs its limit added here, or the result becomes too small.
        const int characters = kOpcUaMaxAccounts * (kOpcUaUsernameLimit + kOpcUaPasswordLimit) +
                               kOpcUaAddressLimit + kOpcUaServerNameLimit + kOpcUaApplicationUriLimit +
                               kOpcUaProductUriLimit + 5 * kOpcUaCertificateTextLimit + kOpcUaCountryLimit +
                               2 * kOpcUaEditControlLimit;
        return static_cast<int>(document.Dump().size()) + kLongestCharacter * characters;
    }();
    return size;
}

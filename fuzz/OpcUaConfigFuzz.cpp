// OpcUaServerConfig parsing any "Setting" text, its accessors, and its dump. The input is the text;
// after a 0x1E come the values that the settings pages would write, separated by 0x1F: address,
// application name, application URI, product URI, common name, organisation, unit, location, state,
// country, IP addresses and DNS names (each separated by ";"), accounts ("user:password:w" separated by
// ";"), and "port policy years flags" as decimal numbers.
// Checked beyond "no crash": the dump is one line that parses to a document dumped the same; every value
// written reads back as written (single-byte texts through the host code page, which keeps every byte),
// also from the dump; and every member that no write touches stays as it was parsed.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "OpcUaServerConfig.h"

namespace {

using nlohmann::json;

// Empty text gives a list without items, not a list holding one empty item, so an empty field can
// stand for "no addresses" or "no accounts".
std::vector<std::string> List(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    for (std::string_view item : fuzz::SplitOn(text, ";"))
        items.emplace_back(item);
    return items;
}

// Reads one decimal number and leaves pos at the first character after its digits, so repeated
// calls walk through a series. A character that is neither blank, minus nor digit is not passed:
// from "12x7" the first call gives 12 and later ones give 0. The unsigned arithmetic wraps instead
// of overflowing, so 4294967297 gives 1.
int TakeNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') negative = text[pos++] == '-';
    std::uint32_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

// Members of object that are not in written are the same in after.
void CheckUntouched(const json& before, const json& after, const std::set<std::string>& written,
                    const std::string& input) {
    // A document that is not an object has no members to keep.
    if (!before.is_object()) return;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (written.count(it.key())) continue;
        // A member that has disappeared fails just like one whose value changed.
        auto kept = after.find(it.key());
        FUZZ_CHECK(kept != after.end() && *kept == *it, {"input", input}, {"member", it.key()},
                   {"after", after.dump()});
    }
}

// Calls accessors on whatever types the parsed text gave its members. There is no expected value
// to compare with, so the results are dropped; what counts is that no call crashes or lets an
// exception out.
void ReadEverything(const OpcUaServerConfig& config) {
    config.EndpointTitle();
    config.GetSecurityPolicy();
    for (int p = 0; p < kOpcUaSecurityPolicyCount; ++p)
        config.IsSecurityPolicyChosen(static_cast<OpcUaSecurityPolicy>(p));
    config.GetApplicationName();
    config.GetAnonymousToken();
    config.GetUsernameToken();
    config.GetCertificateToken();
    config.GetAutoTrustAllClient();
    config.GetDisableAppUriCheck();
    config.GetAccounts();
    config.GetCertificateEnable();
    config.GetCommonName();
    config.GetCountry();
    config.GetIP();
    config.GetDNS();
    config.GetYears();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // There is a first part even without a separator, so parts[0] can be read for any input. Parts
    // after the second are ignored.
    const auto parts = fuzz::SplitOn(input, "\x1e");
    const std::string text(parts[0]);

    const OpcUaServerConfig config = OpcUaServerConfig::Parse(text);
    const std::string dump = config.Dump();
    FUZZ_CHECK(dump.find_first_of("\t\r\n") == std::string::npos, {"input", input}, {"dump", dump});
    FUZZ_CHECK(!config.IsEmpty() || dump == "null", {"input", input}, {"dump", dump});
    // Parsing the dump again must change nothing, including whether the document counts as empty.
    const OpcUaServerConfig reread = OpcUaServerConfig::Parse(dump);
    FUZZ_CHECK(reread.Dump() == dump && reread.IsEmpty() == config.IsEmpty(), {"input", input},
               {"dump", dump}, {"dumped again", reread.Dump()});
    ReadEverything(config);
    // Without a 0x1E the input tests parsing and reading only.
    if (parts.size() < 2) return 0;

    const auto fields = fuzz::SplitOn(parts[1], "\x1f");
    // A field the input does not reach counts as empty, so a short input still runs through all
    // the setters.
    auto field = [&](std::size_t i) {
        return std::string(i < fields.size() ? fields[i] : std::string_view());
    };
    std::vector<OpcUaAccount> accounts;
    for (const std::string& item : List(field(12))) {
        // Missing pieces are filled in: "op:pw:w;guest" gives op with password "pw" and true, then
        // guest with an empty password and false. Only a third piece of exactly "w" gives true.
        const auto pieces = fuzz::SplitOn(item, ":");
        accounts.push_back({std::string(pieces[0]), std::string(pieces.size() > 1 ? pieces[1] : ""),
                            pieces.size() > 2 && pieces[2] == "w"});
    }
    const std::string numbers = field(13);
    // The four calls share pos, so their order is the order in the text. "4840 5 2 33" gives port
    // 4840, policy 5, years 2 and flags 33, which is 32 + 1: certificate enabled and anonymous
    // token on.
    std::size_t pos = 0;
    const int port = TakeNumber(numbers, pos);
    const int policy = TakeNumber(numbers, pos);
    const int years = TakeNumber(numbers, pos);
    const int flags = TakeNumber(numbers, pos);
    // Bit p of policy chooses the policy numbered p; bits at or above the count are dropped here.
    OpcUaSecurityPolicySet chosen{};
    for (int p = 0; p < kOpcUaSecurityPolicyCount; ++p)
        chosen[static_cast<std::size_t>(p)] = (policy >> p) & 1;

    // The setters work on a copy, so that config stays available as the state before the writes.
    OpcUaServerConfig changed = config;
    changed.SetAddress(field(0));
    changed.SetApplicationName(field(1));
    changed.SetApplicationURI(field(2));
    changed.SetProductURI(field(3));
    changed.SetCommonName(field(4));
    changed.SetOrganization(field(5));
    changed.SetOrganizationUnit(field(6));
    changed.SetLocation(field(7));
    changed.SetStateProvince(field(8));
    changed.SetCountry(field(9));
    changed.SetIP(List(field(10)));
    changed.SetDNS(List(field(11)));
    changed.SetAccounts(accounts);
    changed.SetPort(port);
    changed.SetSecurityPolicy(policy);
    // Has to follow SetSecurityPolicy: the check below expects the bits of the chosen set, not the
    // raw number, which may hold bits that belong to no policy.
    changed.SetChosenSecurityPolicies(chosen);
    changed.SetYears(years);
    changed.SetAnonymousToken(flags & 1);
    changed.SetUsernameToken(flags & 2);
    changed.SetCertificateToken(flags & 4);
    changed.SetAutoTrustAllClient(flags & 8);
    changed.SetDisableAppUriCheck(flags & 16);
    changed.SetCertificateEnable(flags & 32);
    // A copy must not share its document with the original, or the writes above would show up in
    // config.
    FUZZ_CHECK(config.Dump() == dump, {"input", input}, {"after a copy was changed", config.Dump()});

    // The expected policy value is put together from the class's own bits for each chosen policy,
    // not taken from the number in the input.
    int bits = 0;
    for (int p = 0; p < kOpcUaSecurityPolicyCount; ++p)
        if (chosen[static_cast<std::size_t>(p)])
            bits |= OpcUaServerConfig::SecurityPolicyBits(static_cast<OpcUaSecurityPolicy>(p));

    const std::string changedDump = changed.Dump();
    const OpcUaServerConfig stored = OpcUaServerConfig::Parse(changedDump);
    FUZZ_CHECK(stored.Dump() == changedDump, {"input", input}, {"dump", changedDump});
    // The same checks run on the object in memory and on the one parsed from its dump, so a value
    // lost only in writing or parsing is found too. The cast gives both list elements one type,
    // which the braced list needs.
    for (const OpcUaServerConfig* c : {static_cast<const OpcUaServerConfig*>(&changed), &stored}) {
        FUZZ_CHECK(c->GetAddress() == field(0) && c->GetApplicationName() == field(1) &&
                       c->GetApplicationURI() == field(2) && c->GetProductURI() == field(3),
                   {"input", input}, {"dump", changedDump});
        FUZZ_CHECK(c->GetCommonName() == field(4) && c->GetOrganization() == field(5) &&
                       c->GetOrganizationUnit() == field(6) && c->GetLocation() == field(7) &&
                       c->GetStateProvince() == field(8) && c->GetCountry() == field(9),
                   {"input", input}, {"dump", changedDump});
        // The lists must keep their order and their duplicates, since whole vectors are compared.
        FUZZ_CHECK(c->GetIP() == List(field(10)) && c->GetDNS() == List(field(11)) &&
                       c->GetAccounts() == accounts,
                   {"input", input}, {"dump", changedDump});
        // Port and years have to come back even when they make no sense as such, for example -1,
        // so a setter that clamps its value fails here.
        FUZZ_CHECK(c->GetPort() == port && c->GetYears() == years && c->GetSecurityPolicy() == bits,
                   {"input", input}, {"dump", changedDump});
        for (int p = 0; p < kOpcUaSecurityPolicyCount; ++p)
            FUZZ_CHECK(c->IsSecurityPolicyChosen(static_cast<OpcUaSecurityPolicy>(p)) ==
                           chosen[static_cast<std::size_t>(p)],
                       {"input", input}, {"dump", changedDump});
        FUZZ_CHECK(c->GetAnonymousToken() == bool(flags & 1) && c->GetUsernameToken() == bool(flags & 2) &&
                       c->GetCertificateToken() == bool(flags & 4) &&
                       c->GetAutoTrustAllClient() == bool(flags & 8) &&
                       c->GetDisableAppUriCheck() == bool(flags & 16) &&
                       c->GetCertificateEnable() == bool(flags & 32),
                   {"input", input}, {"dump", changedDump});
    }

    // An empty configuration dumps as "null" and has no members that could be lost.
    if (!config.IsEmpty()) {
        const json before = json::parse(dump);
        const json after = json::parse(changedDump);
        // Names the top-level members the setters may change. A setter for a further member needs
        // its name added here, or its write is reported as damage. Authentication and
        // SelfSignCertificate are left out as a whole and compared member by member below.
        CheckUntouched(before, after,
                       {"Address", "Port", "ApplicationName", "ApplicationURI", "ProductURI",
                        "SecurityPolicy", "AutoTrustAllClient", "DisableAppUriCheck", "Authentication",
                        "Account", "SelfSignCertificate"},
                       input);
        // If the parsed text held something other than an object here, there are no inner members
        // to preserve.
        if (before.contains("Authentication") && before["Authentication"].is_object())
            CheckUntouched(before["Authentication"], after["Authentication"],
                           {"Anonymous", "Certificate", "Username"}, input);
        if (before.contains("SelfSignCertificate") && before["SelfSignCertificate"].is_object())
            CheckUntouched(before["SelfSignCertificate"], after["SelfSignCertificate"],
                           {"Enable", "CommonName", "Organization", "OrganizationUnit", "Location",
                            "StateProvince", "Country", "IP", "DNS", "Years"},
                           input);
    }
    return 0;
}

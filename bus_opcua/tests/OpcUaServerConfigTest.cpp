/*
 * Checks the server's settings document on its way from JSON text to an object and back, since the
 * text is what a server node stores between edits. Most tests build or parse a document, change it
 * through the setters, dump it and parse the result again, so that they see what a later reader
 * would get. Callers exchange text in the host's single-byte code page, while the JSON holds
 * UTF-8; the conversion happens inside the getters and setters. Reading never throws on odd
 * content but falls back to a fixed value per setting. The last tests cover the size limit, the
 * ini file with the passwords, and the step that stores a document in the server node.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "HostCodePage.h"
#include "OpcUaPlugin.h"
#include "OpcUaServerConfig.h"
#include "OpcUaServerMaster.h"
#include "OpcUaSettings.h"
#include "OpcUaTestTexts.h"

namespace {

using nlohmann::json;

// The whole text is compared, so a new member, another default or white space in the output fails
// here. The plug-in's GETDEFAULT answers are checked against the same text.
TEST(OpcUaServerConfigDefault, TextIsCompactInKeyOrder) {
    const OpcUaServerConfig document = OpcUaServerConfig::BuildDefault("qovmak");
    EXPECT_EQ(document.Dump(), kDefaultText);
    EXPECT_EQ(document.EndpointTitle(), "opc.tcp://[NodeName]:4840");
}

// Byte E4 of the host code page becomes the two bytes C3 A4. Without the conversion the document
// would hold invalid UTF-8, which the parser refuses.
TEST(OpcUaServerConfigDefault, PasswordIsUtf8InTheText) {
    const std::string text = OpcUaServerConfig::BuildDefault("p\xE4ss").Dump();
    EXPECT_NE(text.find("\"Password\":\"p\xC3\xA4ss\""), std::string::npos) << text;
}

// A document is kept whole or not at all: one stray comma, comment or bad byte discards
// everything, and no readable part is saved.
TEST(OpcUaServerConfigParse, AnythingButAnObjectGivesAnEmptyDocument) {
    // With the object around it: 64 levels are kept, 65 refused.
    const std::string deepest = "{\"Foo\":" + std::string(63, '[') + std::string(63, ']') + "}";
    // 64 arrays and the object around them make 65 levels, one more than allowed.
    const std::string tooDeep = "{\"Foo\":" + std::string(64, '[') + std::string(64, ']') + "}";
    // Far over the limit, it must end as an empty document like the case above and not exhaust the
    // stack.
    const std::string hugeNesting = "{\"Foo\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        std::string text;
        bool empty;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"abc", true},
        {"[]", true},
        {"null", true},
        {"42", true},
        {"\"text\"", true},
        {"{\"a\":1} x", true},
        {"{\"a\":1,}", true},
        {"{/* c */\"a\":1}", true},
        {"{\"a\":\"\xFF\"}", true}, // not UTF-8
        {hugeNesting, true},
        {tooDeep, true},
        {"{}", false},
        {" {\"a\":1} ", false},
        {"{\"Foo\":\"" + std::string(200, '[') + "\"}", false}, // brackets in a string nest nothing
        {deepest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const OpcUaServerConfig document = OpcUaServerConfig::Parse(c.text);
        // Empty means no document, not one without members: "{}" is a valid object and counts as
        // not empty.
        EXPECT_EQ(document.IsEmpty(), c.empty);
        if (c.empty) {
            EXPECT_EQ(document.Dump(), "null");
        }
    }
}

// Keys are sorted in nested objects too, while array elements keep their order. Members the code
// does not know must pass through, or saving would lose them.
TEST(OpcUaServerConfigParse, TextComesBackInKeyOrderWithUnknownMembers) {
    const OpcUaServerConfig document =
        OpcUaServerConfig::Parse(R"({ "Zed": [1, 2.5, "x\"y"], "Foo": {"b":1,"a":2} })");
    EXPECT_EQ(document.Dump(), R"({"Foo":{"a":2,"b":1},"Zed":[1,2.5,"x\"y"]})");
}

// Each setting is written, the text parsed again, and the value read back; nothing else in the text
// changes.
struct RoundTrip {
    const char* name;
    const char* pointer; // the member that changes
    // The table's lambdas take auto&, so they see a writable document here and a const one in
    // expect. A getter that is not const would therefore not compile.
    std::function<void(OpcUaServerConfig&)> set;
    std::function<void(const OpcUaServerConfig&)> expect;
};

TEST(OpcUaServerConfigRoundTrip, EverySettingSurvivesTheText) {
    // Each new value must differ from the default, for example port 4841 against 4840 or a flag
    // turned over. The check that the member changed fails otherwise.
    const std::vector<RoundTrip> cases = {
        {"Address", "/Address", [](auto& d) { d.SetAddress("10.1.1.5"); },
         [](auto& d) { EXPECT_EQ(d.GetAddress(), "10.1.1.5"); }},
        {"Port", "/Port", [](auto& d) { d.SetPort(4841); }, [](auto& d) { EXPECT_EQ(d.GetPort(), 4841); }},
        {"SecurityPolicy", "/SecurityPolicy", [](auto& d) { d.SetSecurityPolicy(0x00C); },
         [](auto& d) { EXPECT_EQ(d.GetSecurityPolicy(), 0x00C); }},
        {"ApplicationName", "/ApplicationName", [](auto& d) { d.SetApplicationName("Line 3"); },
         [](auto& d) { EXPECT_EQ(d.GetApplicationName(), "Line 3"); }},
        {"ApplicationURI", "/ApplicationURI", [](auto& d) { d.SetApplicationURI("urn:a:b"); },
         [](auto& d) { EXPECT_EQ(d.GetApplicationURI(), "urn:a:b"); }},
        {"ProductURI", "/ProductURI", [](auto& d) { d.SetProductURI("urn:p"); },
         [](auto& d) { EXPECT_EQ(d.GetProductURI(), "urn:p"); }},
        {"Anonymous", "/Authentication/Anonymous", [](auto& d) { d.SetAnonymousToken(true); },
         [](auto& d) { EXPECT_TRUE(d.GetAnonymousToken()); }},
        {"Username", "/Authentication/Username", [](auto& d) { d.SetUsernameToken(false); },
         [](auto& d) { EXPECT_FALSE(d.GetUsernameToken()); }},
        {"Certificate", "/Authentication/Certificate", [](auto& d) { d.SetCertificateToken(true); },
         [](auto& d) { EXPECT_TRUE(d.GetCertificateToken()); }},
        {"AutoTrustAllClient", "/AutoTrustAllClient", [](auto& d) { d.SetAutoTrustAllClient(true); },
         [](auto& d) { EXPECT_TRUE(d.GetAutoTrustAllClient()); }},
        {"DisableAppUriCheck", "/DisableAppUriCheck", [](auto& d) { d.SetDisableAppUriCheck(false); },
         [](auto& d) { EXPECT_FALSE(d.GetDisableAppUriCheck()); }},
        {"Account", "/Account",
         [](auto& d) {
             // Two accounts replace the single default one. Their order, both states of the flag
             // and the blank inside a password have to survive.
             d.SetAccounts({{"bob", "pw1", true}, {"eve", "pw 2", false}});
         },
         [](auto& d) {
             EXPECT_EQ(d.GetAccounts(),
                       (std::vector<OpcUaAccount>{{"bob", "pw1", true}, {"eve", "pw 2", false}}));
         }},
        {"Enable", "/SelfSignCertificate/Enable", [](auto& d) { d.SetCertificateEnable(true); },
         [](auto& d) { EXPECT_TRUE(d.GetCertificateEnable()); }},
        {"CommonName", "/SelfSignCertificate/CommonName", [](auto& d) { d.SetCommonName("srv"); },
         [](auto& d) { EXPECT_EQ(d.GetCommonName(), "srv"); }},
        {"Organization", "/SelfSignCertificate/Organization", [](auto& d) { d.SetOrganization("Org"); },
         [](auto& d) { EXPECT_EQ(d.GetOrganization(), "Org"); }},
        {"OrganizationUnit", "/SelfSignCertificate/OrganizationUnit",
         [](auto& d) { d.SetOrganizationUnit("U"); },
         [](auto& d) { EXPECT_EQ(d.GetOrganizationUnit(), "U"); }},
        {"Location", "/SelfSignCertificate/Location", [](auto& d) { d.SetLocation("Lyon"); },
         [](auto& d) { EXPECT_EQ(d.GetLocation(), "Lyon"); }},
        {"StateProvince", "/SelfSignCertificate/StateProvince", [](auto& d) { d.SetStateProvince("RA"); },
         [](auto& d) { EXPECT_EQ(d.GetStateProvince(), "RA"); }},
        {"Country", "/SelfSignCertificate/Country", [](auto& d) { d.SetCountry("FR"); },
         [](auto& d) { EXPECT_EQ(d.GetCountry(), "FR"); }},
        {"IP", "/SelfSignCertificate/IP",
         [](auto& d) {
             d.SetIP({"10.0.0.1", "10.0.0.2"});
         },
         [](auto& d) {
             EXPECT_EQ(d.GetIP(), (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
         }},
        {"DNS", "/SelfSignCertificate/DNS", [](auto& d) { d.SetDNS({}); },
         [](auto& d) { EXPECT_TRUE(d.GetDNS().empty()); }},
        {"Years", "/SelfSignCertificate/Years", [](auto& d) { d.SetYears(99); },
         [](auto& d) { EXPECT_EQ(d.GetYears(), 99); }},
    };
    // Parsed from the fixed text and not from a built document, so a changed default cannot hide
    // on both sides of the comparison.
    const json original = json::parse(kDefaultText);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that only one setting differs from the default.
        OpcUaServerConfig document = OpcUaServerConfig::BuildDefault("qovmak");
        c.set(document);
        const std::string text = document.Dump();
        const OpcUaServerConfig reread = OpcUaServerConfig::Parse(text);
        c.expect(reread);
        // Dumping what was parsed gives the same text again, so opening and saving without a
        // change leaves the stored setting as it is.
        EXPECT_EQ(reread.Dump(), text);

        const json::json_pointer pointer(c.pointer);
        json before = original;
        json after = json::parse(text);
        // The at() calls throw when the member is missing, so a setter that writes under another
        // key is caught here.
        EXPECT_NE(before.at(pointer), after.at(pointer));
        // Taking the changed member out of both documents leaves the parts that must be equal. For
        // /Authentication/Anonymous the parent is the Authentication object; for /Port it is the
        // whole document.
        before[pointer.parent_pointer()].erase(pointer.back());
        after[pointer.parent_pointer()].erase(pointer.back());
        EXPECT_EQ(before, after);
    }
}

TEST(OpcUaServerConfigRoundTrip, DefaultReadsAsTheDialogShowsIt) {
    const OpcUaServerConfig d = OpcUaServerConfig::BuildDefault("qovmak");
    EXPECT_EQ(d.GetAccounts(), (std::vector<OpcUaAccount>{{"user", "qovmak", false}}));
    EXPECT_EQ(d.GetAddress(), "[NodeName]");
    EXPECT_EQ(d.GetPort(), 4840);
    EXPECT_EQ(d.GetApplicationName(), "UaServer:[NodeName]");
    EXPECT_EQ(d.GetApplicationURI(), "urn:Company:Product:UA_Server");
    EXPECT_EQ(d.GetProductURI(), "urn:Company:Product");
    // 961 is 0x3C1, that is bits 0 and 6 to 9. Bit 1 is not set, which matters for the policy test
    // further down.
    EXPECT_EQ(d.GetSecurityPolicy(), 961);
    EXPECT_FALSE(d.GetAnonymousToken());
    EXPECT_TRUE(d.GetUsernameToken());
    EXPECT_FALSE(d.GetCertificateToken());
    EXPECT_FALSE(d.GetAutoTrustAllClient());
    EXPECT_TRUE(d.GetDisableAppUriCheck());
    EXPECT_FALSE(d.GetCertificateEnable());
    EXPECT_EQ(d.GetCommonName(), "[ServerName]");
    EXPECT_EQ(d.GetOrganization(), "Organization");
    EXPECT_EQ(d.GetOrganizationUnit(), "Unit");
    EXPECT_EQ(d.GetLocation(), "");
    EXPECT_EQ(d.GetStateProvince(), "");
    EXPECT_EQ(d.GetCountry(), "");
    EXPECT_TRUE(d.GetIP().empty());
    EXPECT_EQ(d.GetDNS(), std::vector<std::string>{"[NodeName]"});
    EXPECT_EQ(d.GetYears(), 20);
}

// Setters write into the objects already there, so Smartcard, KeyLength and Bar stay beside the
// changed members, as do Foo and MaxSession at the top.
TEST(OpcUaServerConfigMembers, UnknownAndPassedOnMembersStay) {
    OpcUaServerConfig d = OpcUaServerConfig::Parse(
        R"({"Foo":{"x":1},"SelfSignCertificate":{"KeyLength":4096,"Bar":true},"Authentication":{"Smartcard":true},)"
        R"("Account":[{"Username":"a","Password":"b","Write":true,"Group":"ops"}],"MaxSession":7})");
    d.SetAddress("h");
    d.SetPort(4841);
    d.SetAnonymousToken(true);
    d.SetUsernameToken(true);
    d.SetCertificateToken(false);
    d.SetCommonName("c");
    d.SetIP({});
    d.SetYears(3);
    // Accounts are the exception. The array is rebuilt from the three fields of OpcUaAccount, so
    // even writing back what was just read drops the extra Group member.
    d.SetAccounts(d.GetAccounts());
    EXPECT_EQ(d.Dump(),
              R"({"Account":[{"Password":"b","Username":"a","Write":true}],"Address":"h",)"
              R"("Authentication":{"Anonymous":true,"Certificate":false,"Smartcard":true,"Username":true},)"
              R"("Foo":{"x":1},"MaxSession":7,"Port":4841,)"
              R"("SelfSignCertificate":{"Bar":true,"CommonName":"c","IP":[],"KeyLength":4096,"Years":3}})");
}

// A value of the wrong type counts as missing and is not converted: the text "4840" does not
// become port 4840. One bad member leaves the rest of the document usable.
TEST(OpcUaServerConfigMembers, WrongTypesReadAsFallbacksWithoutThrowing) {
    const OpcUaServerConfig d = OpcUaServerConfig::Parse(
        R"({"Account":"x","Address":1,"ApplicationName":true,"ApplicationURI":[],"Authentication":"no",)"
        R"("AutoTrustAllClient":"yes","DisableAppUriCheck":0,"Port":"4840","ProductURI":null,)"
        R"("SecurityPolicy":"961","SelfSignCertificate":[1]})");
    ASSERT_FALSE(d.IsEmpty());
    EXPECT_TRUE(d.GetAccounts().empty());
    EXPECT_EQ(d.GetAddress(), "");
    EXPECT_EQ(d.GetApplicationName(), "");
    EXPECT_EQ(d.GetApplicationURI(), "");
    EXPECT_EQ(d.GetProductURI(), "");
    EXPECT_EQ(d.GetPort(), 0);
    EXPECT_EQ(d.GetSecurityPolicy(), 0);
    EXPECT_FALSE(d.GetAnonymousToken());
    EXPECT_FALSE(d.GetUsernameToken());
    EXPECT_FALSE(d.GetCertificateToken());
    EXPECT_FALSE(d.GetAutoTrustAllClient());
    // The fallback of this flag is true, unlike the other flags. The stored 0 is a number and no
    // boolean, so it does not switch the flag off.
    EXPECT_TRUE(d.GetDisableAppUriCheck());
    EXPECT_FALSE(d.GetCertificateEnable());
    EXPECT_EQ(d.GetCommonName(), "");
    EXPECT_TRUE(d.GetIP().empty());
    EXPECT_TRUE(d.GetDNS().empty());
    EXPECT_EQ(d.GetYears(), 0);
    // The title is put together from the fallbacks, an empty address and port 0, and is not
    // refused.
    EXPECT_EQ(d.EndpointTitle(), "opc.tcp://:0");

    // Writes into a member of the wrong kind replace it with an object.
    OpcUaServerConfig written = d;
    written.SetAnonymousToken(true);
    written.SetYears(5);
    const json text = json::parse(written.Dump());
    EXPECT_EQ(text["Authentication"], json::parse(R"({"Anonymous":true})"));
    EXPECT_EQ(text["SelfSignCertificate"], json::parse(R"({"Years":5})"));
    // The copy was independent.
    EXPECT_FALSE(d.GetAnonymousToken());
}

// A document that holds nothing and an empty object read alike, so callers need not test IsEmpty
// before using a getter.
TEST(OpcUaServerConfigMembers, MissingMembersReadAsFallbacks) {
    const OpcUaServerConfig empty;
    const OpcUaServerConfig object = OpcUaServerConfig::Parse("{}");
    for (const OpcUaServerConfig* d : {&empty, &object}) {
        EXPECT_TRUE(d->GetAccounts().empty());
        EXPECT_EQ(d->GetAddress(), "");
        EXPECT_EQ(d->GetPort(), 0);
        EXPECT_FALSE(d->GetAutoTrustAllClient());
        EXPECT_TRUE(d->GetDisableAppUriCheck());
        EXPECT_EQ(d->GetYears(), 0);
    }
    OpcUaServerConfig written;
    // Writing into an empty document creates both the outer object and the nested one. No defaults
    // are added for the other members.
    written.SetCountry("DE");
    EXPECT_EQ(written.Dump(), R"({"SelfSignCertificate":{"Country":"DE"}})");
}

// Array elements of another type are dropped, but an account with a bad field is kept. The first
// one has a number as password and a text as flag, and comes out as user a with an empty password
// and no write right.
TEST(OpcUaServerConfigMembers, ElementsOfAnotherTypeAreSkipped) {
    const OpcUaServerConfig d = OpcUaServerConfig::Parse(
        R"({"Account":[1,{"Username":"a","Password":7,"Write":"x"},null,{"Username":"b","Password":"p","Write":true}],)"
        R"("SelfSignCertificate":{"IP":["1.2.3.4",5,null,"::1"],"DNS":null}})");
    EXPECT_EQ(d.GetAccounts(), (std::vector<OpcUaAccount>{{"a", "", false}, {"b", "p", true}}));
    EXPECT_EQ(d.GetIP(), (std::vector<std::string>{"1.2.3.4", "::1"}));
    EXPECT_TRUE(d.GetDNS().empty());
}

// Fractions are cut towards zero, so -7.9 gives -7. Numbers outside the range of int stop at its
// ends; converting such a floating-point value directly would be undefined in C++. Texts and
// objects give 0, even when the text holds digits.
TEST(OpcUaServerConfigMembers, NumbersAcceptNumbersAndBooleans) {
    const struct {
        const char* value;
        // The largest unsigned 64-bit number is among the inputs because, read as signed, it would
        // turn into -1 instead of INT_MAX.
        int expected;
    } cases[] = {{"4841", 4841},
                 {"4841.9", 4841},
                 {"-7.9", -7},
                 {"true", 1},
                 {"false", 0},
                 {"1e300", INT_MAX},
                 {"-1e300", INT_MIN},
                 {"18446744073709551615", INT_MAX},
                 {"-9223372036854775808", INT_MIN},
                 {"\"80\"", 0},
                 {"{}", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The same value goes into a top-level and a nested member, so both ways of reading are
        // covered.
        const OpcUaServerConfig d = OpcUaServerConfig::Parse(
            std::string(R"({"Port":)") + c.value + R"(,"SelfSignCertificate":{"Years":)" + c.value + "}}");
        EXPECT_EQ(d.GetPort(), c.expected);
        EXPECT_EQ(d.GetYears(), c.expected);
    }
}

// Policy i owns bits 2i and 2i + 1. In 961, or 0x3C1, bit 0 chooses policy 0 and bits 6 to 9
// choose policies 3 and 4. Writing that same choice back gives 0x3C3, since both bits of a pair
// are set. Bits from 10 up, as in 0xC00, choose nothing.
TEST(OpcUaServerConfigPolicies, EitherBitChoosesBothAreWritten) {
    using P = OpcUaSecurityPolicy;
    const struct {
        int stored;
        OpcUaSecurityPolicySet chosen;
    } reads[] = {{961, {true, false, false, true, true}},
                 {0x004, {false, true, false, false, false}},
                 {0x008, {false, true, false, false, false}},
                 {0x020, {false, false, true, false, false}},
                 {0xC00, {false, false, false, false, false}}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.stored);
        OpcUaServerConfig d = OpcUaServerConfig::BuildDefault("x");
        d.SetSecurityPolicy(c.stored);
        for (int i = 0; i < kOpcUaSecurityPolicyCount; ++i)
            EXPECT_EQ(d.IsSecurityPolicyChosen(static_cast<P>(i)), c.chosen[i]) << i;
    }
    const struct {
        OpcUaSecurityPolicySet chosen;
        int written;
    } writes[] = {{{true, false, false, true, true}, 0x3C3},
                  {{false, false, false, true, true}, 0x3C0},
                  {{true, true, true, true, true}, 0x3FF},
                  {{false, false, false, false, false}, 0}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.written);
        OpcUaServerConfig d = OpcUaServerConfig::BuildDefault("x");
        // Starts with all sixteen bits set, to prove that writing replaces the old number:
        // unchosen pairs and the bits above the ten in use are cleared.
        d.SetSecurityPolicy(0xFFFF);
        d.SetChosenSecurityPolicies(c.chosen);
        EXPECT_EQ(d.GetSecurityPolicy(), c.written);
    }
}

TEST(OpcUaServerConfigText, HostTextIsStoredAsUtf8AndReadBack) {
    OpcUaServerConfig d = OpcUaServerConfig::BuildDefault("x");
    // E9 takes two bytes in UTF-8 and 80, the euro sign, takes three, so both lengths of
    // conversion are covered.
    d.SetAddress("Caf\xE9 \x80");
    // Holds a control character, a tab, a quote and a backslash, each of which JSON must escape.
    d.SetLocation(std::string("\x01\t\"\\", 4));
    const std::string text = d.Dump();
    EXPECT_NE(text.find("\"Address\":\"Caf\xC3\xA9 \xE2\x82\xAC\""), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Location":"\u0001\t\"\\")"), std::string::npos) << text;
    // The text becomes one field of a descriptor, where a tab ends the field and a line break ends
    // the node. A raw one would cut the setting off.
    EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos);
    const OpcUaServerConfig reread = OpcUaServerConfig::Parse(text);
    EXPECT_EQ(reread.GetAddress(), "Caf\xE9 \x80");
    EXPECT_EQ(reread.GetLocation(), std::string("\x01\t\"\\", 4));
    // The title is host text, so the address is converted back before it goes in.
    EXPECT_EQ(reread.EndpointTitle(), "opc.tcp://Caf\xE9 \x80:4840");
}

// Each of the 256 host bytes needs a character of its own in UTF-8, or two of them would read back
// as the same byte. The loop starts at 0, so an embedded NUL must get through as well.
TEST(OpcUaServerConfigText, EveryHostByteRoundTripsAndForeignCharactersReadAsQuestionMarks) {
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    EXPECT_EQ(Utf8ToHostText(HostTextToUtf8(every)), every);

    OpcUaServerConfig d;
    d.SetCommonName(every);
    EXPECT_EQ(OpcUaServerConfig::Parse(d.Dump()).GetCommonName(), every);

    // Omega and the emoji have no place in the host code page and give one question mark each,
    // whether they take two bytes or four. The euro sign has one and returns as byte 80.
    const OpcUaServerConfig foreign =
        OpcUaServerConfig::Parse("{\"Address\":\"\xCE\xA9-\xF0\x9F\x98\x80-\xE2\x82\xAC\"}");
    EXPECT_EQ(foreign.GetAddress(), "?-?-\x80");
    // A sequence cut off at the end gives one question mark and does not read past the text.
    EXPECT_EQ(Utf8ToHostText("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToHostText("\xED\xA0\x80"), "???"); // an encoded surrogate is no character
}

TEST(OpcUaServerConfigSize, TheSettingSizeIsTheLargestDocumentTheDialogCanMake) {
    // 100 accounts, every field at its limit in the character that takes most room in the text, every
    // number and flag at its longest.
    const auto longest = [](int length) { return std::string(static_cast<std::size_t>(length), '\x01'); };
    OpcUaServerConfig d = OpcUaServerConfig::BuildDefault("x");
    // The round brackets matter: they build a list of kOpcUaMaxAccounts copies of one account. The
    // flag is false because that word is one letter longer than true.
    d.SetAccounts(std::vector<OpcUaAccount>(
        kOpcUaMaxAccounts, {longest(kOpcUaUsernameLimit), longest(kOpcUaPasswordLimit), false}));
    d.SetAddress(longest(kOpcUaAddressLimit));
    d.SetPort(kOpcUaPortMax);
    d.SetApplicationName(longest(kOpcUaServerNameLimit));
    d.SetApplicationURI(longest(kOpcUaApplicationUriLimit));
    d.SetProductURI(longest(kOpcUaProductUriLimit));
    // All five policies give 1023, four digits and the largest number this choice can produce.
    d.SetChosenSecurityPolicies({true, true, true, true, true});
    // This flag and the one below are true by default and must be turned to the longer word. The
    // remaining flags are already false.
    d.SetUsernameToken(false);
    d.SetDisableAppUriCheck(false);
    d.SetCommonName(longest(kOpcUaCertificateTextLimit));
    d.SetOrganization(longest(kOpcUaCertificateTextLimit));
    d.SetOrganizationUnit(longest(kOpcUaCertificateTextLimit));
    d.SetLocation(longest(kOpcUaCertificateTextLimit));
    d.SetStateProvince(longest(kOpcUaCertificateTextLimit));
    d.SetCountry(longest(kOpcUaCountryLimit));
    // One long piece is the worst case. A semicolon uses up one typed character and turns into the
    // three characters between two list entries, while a control character turns into six.
    d.SetIP({longest(kOpcUaEditControlLimit)});
    d.SetDNS({longest(kOpcUaEditControlLimit)});
    d.SetYears(kOpcUaYearsMax);
    // Equality, not an upper bound: a member or limit added to the document without the size
    // following it fails here, and so does a size that is too generous.
    EXPECT_EQ(static_cast<int>(d.Dump().size()), OpcUaMaxSettingTextSize());
    // Printable text and semicolon-separated pieces take less.
    d.SetIP({std::string(100, 'a'), std::string(100, 'b')});
    EXPECT_LT(static_cast<int>(d.Dump().size()), OpcUaMaxSettingTextSize());
}

// The file name carries the process id, so test runs at the same time do not overwrite each
// other's file.
class TempIni : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = (std::filesystem::temp_directory_path() /
                  ("opcua_settings_" + std::to_string(::getpid()) + ".ini"))
                     .string();
    }
    // Removing a file that is not there is no error, so a test may end without having written one.
    void TearDown() override { std::filesystem::remove(m_path); }
    std::string m_path;
};

// Each key falls back on its own, so setting one leaves the other at its built-in value. Section
// and key match in any case, blanks around the equals sign and the quotes around the value are
// dropped. An empty value counts as not set, and the same key in another section is ignored.
TEST_F(TempIni, PasswordsComeFromTheSettingsOrTheirDefaults) {
    const struct {
        const char* content; // null: no file
        const char* defaultPassword;
        const char* proposedPassword;
    } cases[] = {
        {nullptr, "qovmak", "tilbrexo"},
        {"[Account]\nDefaultPassword=s3cret\nProposedPassword=n3w\n", "s3cret", "n3w"},
        {"[account]\ndefaultpassword = \"two words\"\n", "two words", "tilbrexo"},
        {"[Account]\nDefaultPassword=\nProposedPassword=\n", "qovmak", "tilbrexo"},
        {"[LVL0]\nDefaultPassword=x\n", "qovmak", "tilbrexo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(no file)");
        // Drops the file of the case before, so a row without content really runs without a file.
        std::filesystem::remove(m_path);
        if (c.content) testsupport::WriteFile(m_path, c.content);
        EXPECT_EQ(GetDefaultAccountPassword(m_path), c.defaultPassword);
        EXPECT_EQ(GetProposedAccountPassword(m_path), c.proposedPassword);
    }
}

// The node keeps the settings text and the title as separate properties, and the label shows the
// title. StoreSettings must therefore write both from the same document, or the tree would show an
// endpoint that the settings no longer contain.
TEST(OpcUaServerMasterStore, OkStoresTheTextAndTheEndpoint) {
    COpcUaServerMaster server;
    // Fills the setting with the default text, so the document parsed below is a full one and not
    // empty.
    server.ResetPropertiesToDefaults();
    const std::string before = server.m_strSetting;
    OpcUaServerConfig document = OpcUaServerConfig::Parse(server.m_strSetting);
    document.SetAddress("10.1.1.5");
    document.SetPort(4841);
    server.StoreSettings(document);
    EXPECT_EQ(server.m_strTitle, "opc.tcp://10.1.1.5:4841");
    EXPECT_EQ(server.m_strSetting, document.Dump());
    // Guards the check above, which would also pass if the setters had changed nothing.
    EXPECT_NE(server.m_strSetting, before);
    std::string label;
    server.GetLabel(label);
    EXPECT_EQ(label, "opc.tcp://10.1.1.5:4841");
}

} // namespace

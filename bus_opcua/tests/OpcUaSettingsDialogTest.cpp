// The server's settings dialog as the host opens it: command 23 on a server node of the staged plug-in,
// with a test's driver in place of the user. What reaches the host is the new descriptor, so every check
// reads the "Setting" and "Title" that come back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OpcUaPlugin.h"
#include "OpcUaTestTexts.h"
#include "platform/MessageBox.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"

namespace {

using nlohmann::json;
using platform::DialogItems;
using platform::RunningDialog;
using platform::WindowManager;

// Template and control ids of the dialog.
enum {
    // Values repeat on purpose: an id is looked up inside one dialog or page, so 1010 is
    // kPolicyNone on the Server page, kUserWrite in the account dialog and kEnable on the
    // Certificate page. An id looked up in the wrong container can therefore hit a different
    // control instead of failing.
    kDialog = 1002,
    kTab = 1001,
    kServerPage = 1004,
    kAccountPage = 1006,
    kCertificatePage = 1008,
    kAdvancedPage = 1010,
    kUserDialog = 1013,
    // Server page
    kAddress = 1002,
    kPort = 1003,
    kServerName = 1004,
    kApplicationUri = 1005,
    kPortSpin = 1006,
    kProductUri = 1007,
    kPolicyNone = 1010,
    kPolicyBasic128Rsa15 = 1011,
    kPolicyBasic256 = 1012,
    kPolicyBasic256Sha256 = 1013,
    kPolicyAes128 = 1014,
    kAnonymous = 1015,
    kUsername = 1016,
    kUserCertificate = 1017,
    kAutoTrust = 1027,
    kDisableUriCheck = 1028,
    // Account page and account dialog
    kAdd = 1021,
    kRemove = 1022,
    kModify = 1023,
    kList = 1024,
    kUserName = 1011,
    kUserPassword = 1012,
    kUserWrite = 1010,
    // Certificate page
    kEnable = 1010,
    kCommonName = 1011,
    kOrganization = 1012,
    kOrganizationUnit = 1013,
    kLocation = 1014,
    kStateProvince = 1015,
    kCountry = 1016,
    kIp = 1017,
    kDns = 1018,
    kYears = 1019,
    kYearsSpin = 1020,
};

// The tests compare the whole type value, so a box with other buttons or another icon fails as
// well as one with another text.
constexpr int kErrorBox = platform::MB_OK | platform::MB_ICONERROR;
constexpr const char* kServerTitle = "opc.tcp://old:1";

WindowManager& WM() {
    return WindowManager::Instance();
}

// A page's controls, on its tab as a user reaches them (a hidden page's buttons take no click).
DialogItems Page(RunningDialog& d, int page) {
    // A page id that is neither the account nor the certificate page falls to tab 0.
    const int tab = page == kAccountPage ? 1 : page == kCertificatePage ? 2 : 0;
    // Selecting the tab is a lasting side effect: a DialogItems fetched earlier for another page
    // now points at hidden controls. Call Page again before clicking there.
    d.SelectTab(kTab, tab);
    // The pages are looked up inside the tab control and the controls inside their page, hence the
    // two steps. That also keeps the repeated ids apart.
    return d.Within(kTab).Within(page);
}

// What command 23 answered, with the fields of the new descriptor.
struct Edited {
    // Stays 1 when the user cancels; it is the empty text, not this value, that tells a cancelled
    // dialog from an accepted one.
    int handled = 0;
    std::string text;
    std::string setting;
    std::string title;
    json document; // "Setting" parsed; null when there is no new descriptor

    // The members of the document that a test names, for comparisons that show what differs.
    json Members(std::initializer_list<const char*> keys) const {
        // A missing key becomes null instead of being left out, so a comparison fails on it and
        // the printed difference shows which one. The contains check is needed because operator[]
        // on a const object must not be given an absent key; on a document that is no object it is
        // false as well, which makes the result all nulls.
        json part = json::object();
        for (const char* key : keys)
            part[key] = document.contains(key) ? document[key] : json();
        return part;
    }
};

// Cuts one value out of the tab-separated descriptor. In "2\t7\tSetting={}\tTitle=x" the prefix
// "\tSetting=" is found at 3 and is 9 long, so the value starts at 12 and ends before the tab at
// 14, giving "{}". The leading tab in the prefix keeps the key from matching the tail of a longer
// one.
std::string Field(const std::string& descriptor, const std::string& key) {
    const std::string prefix = "\t" + key + "=";
    const std::size_t at = descriptor.find(prefix);
    // A marker rather than an empty string, so an absent field and an empty one look different in
    // a failed check.
    if (at == std::string::npos) return "<none>";
    const std::size_t start = at + prefix.size();
    // For the last field find returns npos; the count is then far too large and substr stops at
    // the end of the text. A value must not contain a raw tab, which holds for "Setting" because
    // JSON escapes tabs inside strings.
    return descriptor.substr(start, descriptor.find('\t', start) - start);
}

// Parses anew on each call, so a test may change its copy without touching what the others start
// from.
json DefaultDocument() {
    return json::parse(kDefaultText);
}

// The default document with its accounts replaced by one per name, in the order given. The
// password follows from the name ("anna" has "pw-anna") and Write is false, so a test can tell
// from one row whether it was edited. With no names the result holds an empty array, not the
// default accounts.
json WithAccounts(const std::vector<std::string>& names) {
    json document = DefaultDocument();
    // Discards the accounts of the default text; without it the new rows would be appended after
    // them.
    document["Account"] = json::array();
    for (const std::string& name : names)
        document["Account"].push_back({{"Password", "pw-" + name}, {"Username", name}, {"Write", false}});
    return document;
}

// Shares one loaded plug-in among its tests and clears the window manager and the message box
// records around each of them. RunSetting is the way in: it registers the driver, sends the
// command and takes the answer apart; the other helpers read the records left behind.
class SettingsDialogTest : public ::testing::Test {
  protected:
    // Loaded once for the whole suite, so tests must not leave state in the plug-in that a later
    // one would notice.
    static void SetUpTestSuite() { s_plugin = StagedOpcUa(); }
    // Released here, while the test program is still running, rather than during the destruction
    // of static objects at exit.
    static void TearDownTestSuite() { s_plugin.reset(); }
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests may use the
        // plug-in without checking it again.
        ASSERT_TRUE(s_plugin->Loaded());
        Clean();
    }
    void TearDown() override { Clean(); }
    // Loops over cases call this at the start of each round, because box and modal records would
    // otherwise add up and break the checks on their number. Register drivers after it, not
    // before.
    static void Clean() {
        WM().Reset();
        platform::ResetMessageBoxes();
    }

    // Command 23 on a server node with that "Setting", the dialog under driver.
    static Edited RunSetting(const std::string& setting, platform::DialogDriver driver,
                             const OpcUaPlugin& plugin = *s_plugin) {
        // Has to happen before the call: the dialog is modal, so the driver runs inside Call and
        // has finished when Call returns. That is why drivers can write to the test's locals by
        // reference and the test can read them right afterwards.
        WM().SetDialogDriver(kDialog, std::move(driver));
        const auto answer = plugin.Call(EDITSETTINGS, "2\t7\tSetting=" + setting + "\tTitle=" + kServerTitle);
        Edited edited;
        edited.handled = answer.handled;
        edited.text = answer.Text();
        // Empty text means the node was left as it was. The fields then keep their initial values
        // and document stays null.
        if (!edited.text.empty()) {
            edited.setting = Field(edited.text, "Setting");
            edited.title = Field(edited.text, "Title");
            // With exceptions switched off, text that is no JSON gives a discarded value, for
            // which is_object is false. The test then fails in a check of its own instead of being
            // cut short by an exception.
            edited.document = json::parse(edited.setting, nullptr, false);
        }
        return edited;
    }
    // For tests that start from a changed document; dump writes it on one line without tabs, as
    // the descriptor needs.
    static Edited Run(const json& document, platform::DialogDriver driver) {
        return RunSetting(document.dump(), std::move(driver));
    }

    // The texts in the order of the records, so one comparison checks number, order and wording of
    // the boxes together.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : platform::GetMessageBoxRecords())
            texts.push_back(box.text);
        return texts;
    }
    // Results of the closed dialogs made from one template. The filter matters because the account
    // dialog is modal too and would otherwise mix its results with those of the settings dialog.
    static std::vector<int> ModalRuns(int templateId) {
        std::vector<int> results;
        for (const auto& record : WM().GetModalRecords())
            if (record.templateId == templateId) results.push_back(record.result);
        return results;
    }

    static std::unique_ptr<OpcUaPlugin> s_plugin;
};
std::unique_ptr<OpcUaPlugin> SettingsDialogTest::s_plugin;

// --- The dialog as a whole ---

TEST_F(SettingsDialogTest, OkWithoutChangesWritesTheDocumentBackWithBothBitsOfEveryChosenPolicy) {
    std::string caption;
    const Edited edited = RunSetting(kDefaultText, [&](RunningDialog& d) {
        caption = d.Caption();
        d.Click(platform::IDOK);
    });
    EXPECT_EQ(caption, "OPC UA Server");
    EXPECT_EQ(edited.handled, 1);
    std::string expected = kDefaultText;
    // A policy owns two neighbouring bits. 961 is 0x3C1, that is 0x300, 0x0C0 and a single bit of
    // the lowest pair; OK writes that pair in full, giving 0x3C3 or 963. The 20 is the length of
    // the quoted key, the colon and three digits.
    expected.replace(expected.find("\"SecurityPolicy\":961"), 20, "\"SecurityPolicy\":963");
    // Compares text, not parsed documents, so key order and formatting have to come back unchanged
    // too.
    EXPECT_EQ(edited.setting, expected);
    EXPECT_EQ(edited.title, "opc.tcp://[NodeName]:4840");
    // The two leading fields of the descriptor are not the dialog's to change and must come back
    // as sent.
    EXPECT_EQ(edited.text.substr(0, 4), "2\t7\t");
    // Feeds the new descriptor back in, which shows that the label agrees with the title just
    // written.
    EXPECT_EQ(s_plugin->Text(GETLABEL, edited.text), "opc.tcp://[NodeName]:4840");
    EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
}

TEST_F(SettingsDialogTest, EveryWayOutButOkLeavesTheNodeAsItWas) {
    // The last way does nothing at all: when a driver returns with the dialog still open, the run
    // has to end as a cancel too.
    const struct {
        const char* name;
        std::function<void(RunningDialog&)> leave;
    } ways[] = {
        {"Escape", [](RunningDialog& d) { d.PressEscape(); }},
        {"Cancel button", [](RunningDialog& d) { d.Click(platform::IDCANCEL); }},
        {"close box", [](RunningDialog& d) { d.Close(); }},
        {"driver returns", [](RunningDialog&) {}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Clean();
        const Edited edited = RunSetting(kDefaultText, [&](RunningDialog& d) {
            // Real edits on two pages come first. Without them a dialog that wrote its fields back
            // on cancel could pass unnoticed.
            Page(d, kServerPage).Type(kAddress, "10.9.9.9");
            d.SelectTab(kTab, 1);
            // Remove works on the marked row, so a row has to be clicked first.
            Page(d, kAccountPage).ClickListRow(kList, 0);
            Page(d, kAccountPage).Click(kRemove);
            way.leave(d);
        });
        // Handled with no text: the command was answered, but there is no new descriptor for the
        // host to store.
        EXPECT_EQ(edited.handled, 1);
        EXPECT_EQ(edited.text, "");
        // One run that ended with IDCANCEL, whichever way was taken; the vector also proves that
        // the dialog did open.
        EXPECT_EQ(ModalRuns(kDialog), std::vector<int>{platform::IDCANCEL});
    }
}

TEST_F(SettingsDialogTest, EnterInAFieldIsTheDialogsOk) {
    const Edited edited = RunSetting(kDefaultText, [](RunningDialog& d) {
        Page(d, kServerPage).Type(kAddress, "plc7");
        d.PressEnter();
    });
    EXPECT_EQ(edited.document["Address"], "plc7");
    // The title follows the typed address, which shows it is built from the new values and not
    // from the stored ones.
    EXPECT_EQ(edited.title, "opc.tcp://plc7:4840");
}

TEST_F(SettingsDialogTest, MembersThePagesDoNotKnowStayExceptInsideAccounts) {
    json stored = DefaultDocument();
    // Members unknown to the pages are placed at the top level, in both nested objects and in an
    // account, since these levels are written back in different ways.
    stored["Foo"] = {{"bar", 1}};
    stored["MaxSession"] = 7;
    stored["Authentication"]["Issued"] = true;
    stored["SelfSignCertificate"]["KeyLength"] = 4096;
    stored["SelfSignCertificate"]["Extra"] = "x";
    stored["Account"][0]["Role"] = "admin";
    const Edited edited = Run(stored, [](RunningDialog& d) { d.Click(platform::IDOK); });
    json expected = stored;
    expected["SecurityPolicy"] = 963;
    // The account array is rebuilt from the list rows, which carry a name, a password and the
    // write flag. Anything else inside an account is lost on OK, even if nobody touched the
    // Account page.
    expected["Account"][0].erase("Role");
    EXPECT_EQ(edited.document, expected);
    // In its place in key order.
    EXPECT_LT(edited.setting.find("\"DisableAppUriCheck\""), edited.setting.find("\"Foo\""));
    EXPECT_LT(edited.setting.find("\"Foo\""), edited.setting.find("\"MaxSession\""));
}

TEST_F(SettingsDialogTest, ASettingThatIsNoJsonObjectOpensAnEmptyDialogWithoutMessage) {
    // Covers text that does not parse, a document that is cut off and one that is valid JSON but
    // an array. They must lead to the same empty dialog.
    for (const char* setting : {"abc", "[]", "", "{\"Port\":"}) {
        SCOPED_TRACE(setting);
        Clean();
        std::vector<std::string> shown;
        const Edited edited = RunSetting(setting, [&](RunningDialog& d) {
            DialogItems server = Page(d, kServerPage);
            shown = {server.Text(kAddress), server.Text(kPort), Page(d, kCertificatePage).Text(kYears),
                     std::to_string(Page(d, kAccountPage).ListCount(kList))};
            d.Click(platform::IDOK); // refused: nothing is chosen
            EXPECT_FALSE(d.IsEnded());
            // Fetched again because reading the years and the account count has moved the dialog
            // to other tabs, where the Server page's boxes could not be clicked.
            server = Page(d, kServerPage);
            server.SetChecked(kPolicyNone, true);
            server.SetChecked(kAnonymous, true);
            // These four texts must not be empty for OK to succeed, and an empty dialog has
            // nothing in them.
            for (int id : {kAddress, kServerName, kApplicationUri, kProductUri})
                server.Type(id, "x");
            d.Click(platform::IDOK);
        });
        // Address, port, years and number of accounts. The port and the years fall back to the
        // lower end of their ranges, 1025 and 1.
        EXPECT_EQ(shown, (std::vector<std::string>{"", "1025", "1", "0"}));
        // Exactly one box: it belongs to the first OK. Opening the dialog on such text and the
        // second OK must show none.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You must choose a 'Security Policy'."});
        // Stops here if there is no object, since the lookups below need one.
        ASSERT_TRUE(edited.document.is_object()) << edited.setting;
        EXPECT_EQ(edited.document["Port"], 1025);
        // Both bits of the lowest pair, for the one policy that was ticked.
        EXPECT_EQ(edited.document["SecurityPolicy"], 3);
        EXPECT_EQ(edited.document["Account"], json::array());
        EXPECT_EQ(edited.document["SelfSignCertificate"]["Years"], 1);
        EXPECT_EQ(edited.title, "opc.tcp://x:1025");
    }
}

TEST_F(SettingsDialogTest, MembersOfAnotherTypeShowTheirFallbacksAndAreWrittenInTheirOwnType) {
    // Each changed member gets a type its page cannot use. The port is the telling one: the text
    // "4840" is not converted to a number but replaced by the fallback 1025.
    json stored = DefaultDocument();
    stored["Address"] = 12;
    stored["Port"] = "4840";
    stored["Account"] = "user";
    stored["Authentication"] = json::array({true});
    stored["SelfSignCertificate"] = 5;
    std::vector<std::string> shown;
    const Edited edited = Run(stored, [&](RunningDialog& d) {
        shown = {Page(d, kServerPage).Text(kPort), std::to_string(Page(d, kAccountPage).ListCount(kList)),
                 Page(d, kCertificatePage).Text(kYears)};
        DialogItems server = Page(d, kServerPage);
        server.Type(kAddress, "plc");
        // The stored array counts as no token at all, so one has to be ticked or OK would be
        // refused.
        server.SetChecked(kAnonymous, true);
        d.Click(platform::IDOK);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"1025", "0", "1"}));
    EXPECT_EQ(edited.Members({"Address", "Port", "Account", "Authentication"}),
              json({{"Address", "plc"},
                    {"Port", 1025},
                    {"Account", json::array()},
                    {"Authentication", {{"Anonymous", true}, {"Certificate", false}, {"Username", false}}}}));
    // The number 5 cannot take members, so it has to be replaced by an object when the page writes
    // its fields.
    EXPECT_TRUE(edited.document["SelfSignCertificate"].is_object());
    EXPECT_EQ(edited.document["SelfSignCertificate"]["Years"], 1);
}

TEST_F(SettingsDialogTest, TabsShowOnePageAtATimeLaidOutBelowTheFirstTab) {
    std::vector<std::string> tabs;
    std::vector<std::vector<bool>> visible; // per selected tab: Server, Account, Certificate, advanced
    std::vector<platform::Rect> places;
    platform::Rect expected;
    RunSetting(kDefaultText, [&](RunningDialog& d) {
        for (int i = 0; i < d.TabCount(kTab); ++i)
            tabs.push_back(d.TabText(kTab, i));
        const platform::HWND tab = d.Item(kTab);
        platform::Rect item;
        // The pages are placed relative to the first tab, so the test asks the control for that
        // tab's rectangle instead of fixing numbers that depend on the font.
        WM().SendMessage(tab, platform::TCM_GETITEMRECT, 0, reinterpret_cast<platform::LPARAM>(&item));
        const platform::Rect client = WM().GetClientRect(tab);
        // With a first tab whose left is 2 and bottom 21, in a client area of 300 by 200, the page
        // starts at 2, 22 and is 295 wide and 176 high. It thus ends 3 pixels before the right
        // edge and 2 before the bottom.
        expected = platform::Rect::FromSize(item.left, item.bottom + 1, client.right - item.left - 3,
                                            client.bottom - item.bottom - 3);
        // Taken without the Page helper, which would select a tab and so change the very
        // visibility that is being recorded.
        const DialogItems pages = d.Within(kTab);
        const auto snapshot = [&] {
            visible.push_back({pages.IsVisible(kServerPage), pages.IsVisible(kAccountPage),
                               pages.IsVisible(kCertificatePage), pages.IsVisible(kAdvancedPage)});
        };
        // Recorded before the first selection, so the first row of the result is the state in
        // which the dialog opens.
        snapshot();
        // Ends on 0 to show that going back to the first tab also hides the page that was visible
        // before.
        for (int i : {1, 2, 0}) {
            d.SelectTab(kTab, i);
            snapshot();
        }
        // Includes the advanced page: it has no tab and stays hidden, yet it is laid out like the
        // others.
        for (int page : {kServerPage, kAccountPage, kCertificatePage, kAdvancedPage})
            places.push_back(WM().GetRectInParent(pages.Item(page)));
        d.PressEscape();
    });
    EXPECT_EQ(tabs, (std::vector<std::string>{"Server", "Account", "Certificate"}));
    EXPECT_EQ(visible, (std::vector<std::vector<bool>>{{true, false, false, false},
                                                       {false, true, false, false},
                                                       {false, false, true, false},
                                                       {true, false, false, false}}));
    // The places are filled inside the driver. If it did not run, the loop below would have
    // nothing to compare and pass.
    ASSERT_EQ(places.size(), 4u);
    for (const platform::Rect& place : places)
        EXPECT_EQ(place, expected);
}

// --- Server page ---

TEST_F(SettingsDialogTest, ServerPageShowsTheStoredDocument) {
    json stored = DefaultDocument();
    stored["Address"] = "10.0.0.9";
    stored["Port"] = 48400;
    stored["SecurityPolicy"] = 0x002 | 0x008 | 0x100; // one bit of a pair is enough
    stored["Authentication"] = {{"Anonymous", true}, {"Certificate", true}, {"Username", false}};
    // Both options are absent here, so the last two boxes expected below show their fallbacks:
    // auto trust off, the URI check disabled.
    stored.erase("DisableAppUriCheck");
    stored.erase("AutoTrustAllClient");
    std::vector<std::string> texts;
    std::vector<bool> boxes;
    bool certificateBoxVisible = true;
    Run(stored, [&](RunningDialog& d) {
        const DialogItems s = Page(d, kServerPage);
        texts = {s.Text(kAddress), s.Text(kPort), s.Text(kServerName), s.Text(kApplicationUri),
                 s.Text(kProductUri)};
        // The order of these ids is the order of the expected values further down; change both
        // together.
        for (int id : {kPolicyNone, kPolicyBasic128Rsa15, kPolicyBasic256, kPolicyBasic256Sha256,
                       kPolicyAes128, kAnonymous, kUsername, kUserCertificate, kAutoTrust, kDisableUriCheck})
            boxes.push_back(s.IsChecked(id));
        // The token is ticked by the document although its box is hidden, so the state and the
        // visibility are checked separately.
        certificateBoxVisible = s.IsVisible(kUserCertificate);
        d.PressEscape();
    });
    EXPECT_EQ(texts, (std::vector<std::string>{"10.0.0.9", "48400", "UaServer:[NodeName]",
                                               "urn:Company:Product:UA_Server", "urn:Company:Product"}));
    EXPECT_EQ(boxes, (std::vector<bool>{true, true, false, false, true, true, false, true, false, true}));
    EXPECT_FALSE(certificateBoxVisible);
}

TEST_F(SettingsDialogTest, ServerPageWritesItsFieldsAndTheEndpointTitle) {
    const Edited edited = RunSetting(kDefaultText, [](RunningDialog& d) {
        DialogItems s = Page(d, kServerPage);
        s.Type(kAddress, "10.1.1.5");
        s.Type(kPort, "4841");
        // The blanks are expected back as typed. The server name is not trimmed, unlike the names
        // and passwords of accounts.
        s.Type(kServerName, "  Line 3 ");
        s.Type(kApplicationUri, "urn:a");
        s.Type(kProductUri, "urn:b");
        // The default 0x3C1 loses its lowest pair and gains the next one with the line below,
        // which gives 0x00C, 0x0C0 and 0x300, together 972.
        s.SetChecked(kPolicyNone, false);
        s.SetChecked(kPolicyBasic128Rsa15, true);
        // Ticked in the same edit in which the user name token goes, because OK asks for at least
        // one token.
        s.SetChecked(kAnonymous, true);
        s.SetChecked(kUsername, false);
        s.SetChecked(kAutoTrust, true);
        s.SetChecked(kDisableUriCheck, false);
        d.Click(platform::IDOK);
    });
    EXPECT_EQ(
        edited.Members({"Address", "Port", "ApplicationName", "ApplicationURI", "ProductURI",
                        "SecurityPolicy", "Authentication", "AutoTrustAllClient", "DisableAppUriCheck"}),
        json({{"Address", "10.1.1.5"},
              {"Port", 4841},
              {"ApplicationName", "  Line 3 "},
              {"ApplicationURI", "urn:a"},
              {"ProductURI", "urn:b"},
              {"SecurityPolicy", 0x00C | 0x0C0 | 0x300},
              {"Authentication", {{"Anonymous", true}, {"Certificate", false}, {"Username", false}}},
              {"AutoTrustAllClient", true},
              {"DisableAppUriCheck", false}}));
    EXPECT_EQ(edited.title, "opc.tcp://10.1.1.5:4841");
}

TEST_F(SettingsDialogTest, PortStaysWithinItsRangeAndKeepsTheLastValidNumber) {
    // Stored numbers outside the range move to the nearer end (80 to 1025, 70000 to 65535). Typed
    // text that is no number or out of range is handled differently: it is dropped and the last
    // valid number, 4840, is written.
    const struct {
        int stored;
        std::function<void(DialogItems&)> act;
        std::string shown;
        int written;
    } cases[] = {
        {4840, [](DialogItems&) {}, "4840", 4840}, // no thousands separator
        {80, [](DialogItems&) {}, "1025", 1025},
        {70000, [](DialogItems&) {}, "65535", 65535},
        {4840, [](DialogItems& s) { s.Type(kPort, "abc"); }, "4840", 4840},
        {4840, [](DialogItems& s) { s.Type(kPort, "1000"); }, "4840", 4840},
        {4840, [](DialogItems& s) { s.StepUpDown(kPortSpin, 2); }, "4840", 4842},
        {65535, [](DialogItems& s) { s.StepUpDown(kPortSpin, 1); }, "65535", 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Clean();
        json stored = DefaultDocument();
        stored["Port"] = c.stored;
        std::string shown;
        const Edited edited = Run(stored, [&](RunningDialog& d) {
            DialogItems s = Page(d, kServerPage);
            // Read before the case acts, so shown describes the stored value alone. Stepping by 2
            // therefore shows 4840 but writes 4842.
            shown = s.Text(kPort);
            c.act(s);
            d.Click(platform::IDOK);
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(edited.document["Port"], c.written);
    }
}

TEST_F(SettingsDialogTest, ServerPageRefusesOkWithTheFirstFailingRule) {
    // Each refusal shows one message even if more rules are broken. The first case breaks two, and
    // the missing policy wins over the empty address.
    const struct {
        const char* name;
        std::function<void(DialogItems&)> act;
        const char* message; // null: accepted
    } cases[] = {
        {"no policy and no address",
         [](DialogItems& s) {
             // Relies on the ids of the five policy boxes being consecutive, 1010 to 1014; a new
             // policy with an id outside that range would stay ticked.
             for (int id = kPolicyNone; id <= kPolicyAes128; ++id)
                 s.SetChecked(id, false);
             s.SetText(kAddress, "");
         },
         "You must choose a 'Security Policy'."},
        {"no identity token", [](DialogItems& s) { s.SetChecked(kUsername, false); },
         "You must choose a 'User Identity Token'."},
        {"empty address", [](DialogItems& s) { s.SetText(kAddress, ""); }, "Address cannot be empty."},
        {"empty server name", [](DialogItems& s) { s.SetText(kServerName, ""); },
         "Application Name cannot be empty."},
        {"empty application URI", [](DialogItems& s) { s.SetText(kApplicationUri, ""); },
         "Application URI cannot be empty."},
        {"empty product URI", [](DialogItems& s) { s.SetText(kProductUri, ""); },
         "Product URI cannot be empty."},
        {"a blank is not empty", [](DialogItems& s) { s.Type(kAddress, " "); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        platform::HWND dialog = 0;
        bool endedByOk = false;
        int tabAfterRefusal = -1;
        const Edited edited = RunSetting(kDefaultText, [&](RunningDialog& d) {
            // Noted while the dialog is open, to be compared later with the owner of the error
            // box.
            dialog = d.Handle();
            DialogItems s = Page(d, kServerPage);
            c.act(s);
            // OK is pressed from the Certificate tab to show that the Server page is checked even
            // when hidden, and that a refusal does not switch tabs.
            d.SelectTab(kTab, 2);
            d.Click(platform::IDOK);
            // Has to be read before Escape below, which closes a dialog that was refused and would
            // hide the difference.
            endedByOk = d.IsEnded();
            tabAfterRefusal = d.TabSelection(kTab);
            // Ends the run after a refusal. In the accepted case the dialog has already ended and
            // the result of OK stands.
            d.PressEscape();
        });
        if (!c.message) {
            EXPECT_TRUE(endedByOk);
            EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
            EXPECT_EQ(edited.document["Address"], " ");
            continue;
        }
        EXPECT_FALSE(endedByOk);
        EXPECT_EQ(tabAfterRefusal, 2);
        EXPECT_EQ(edited.text, "");
        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        // A failed rule must give its own wording, the error caption and icon, and a box owned by
        // the settings dialog.
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, kErrorBox);
        EXPECT_EQ(boxes[0].owner, dialog);
    }
}

TEST_F(SettingsDialogTest, AStoredUserCertificateTokenCountsThoughItsBoxIsHidden) {
    json stored = DefaultDocument();
    // Leaves the hidden token as the sole one. If OK looked at visible boxes alone, it would
    // refuse this document and the user could not see why.
    stored["Authentication"] = {{"Anonymous", false}, {"Certificate", true}, {"Username", false}};
    const Edited edited = Run(stored, [](RunningDialog& d) {
        Page(d, kServerPage).Click(kUserCertificate); // hidden: a click does nothing
        d.Click(platform::IDOK);
    });
    EXPECT_TRUE(platform::GetMessageBoxRecords().empty());
    // The token survives the click and the rewrite, so a node set up with it does not lose it by
    // being opened and confirmed.
    EXPECT_EQ(edited.document["Authentication"],
              json({{"Anonymous", false}, {"Certificate", true}, {"Username", false}}));
}

TEST_F(SettingsDialogTest, MissingSecurityCheckOptionsAreShownAndWrittenAsTheirDefaults) {
    json stored = DefaultDocument();
    stored.erase("AutoTrustAllClient");
    stored.erase("DisableAppUriCheck");
    const Edited edited = Run(stored, [](RunningDialog& d) { d.Click(platform::IDOK); });
    // The two defaults differ, off and on, so a common fallback for both options could not pass.
    EXPECT_EQ(edited.document["AutoTrustAllClient"], false);
    EXPECT_EQ(edited.document["DisableAppUriCheck"], true);
}

TEST_F(SettingsDialogTest, FieldsTakeNoMoreThanTheirLimits) {
    const struct {
        int page;
        int id;
        std::size_t limit;
    } fields[] = {
        {kServerPage, kAddress, 100},
        {kServerPage, kServerName, 128},
        {kServerPage, kApplicationUri, 256},
        {kServerPage, kProductUri, 256},
        {kCertificatePage, kCommonName, 128},
        {kCertificatePage, kOrganization, 128},
        {kCertificatePage, kOrganizationUnit, 128},
        {kCertificatePage, kLocation, 128},
        {kCertificatePage, kStateProvince, 128},
        {kCertificatePage, kCountry, 4},
        // Listed last: Windows' own edit limit, which the "Setting" size is counted with; too long to type.
        {kCertificatePage, kIp, 32767},
        {kCertificatePage, kDns, 32767},
        {kCertificatePage, kYears, 32767},
        {kServerPage, kPort, 32767},
    };
    // One limit is noted per field, but a typed length just for the short ones. The two vectors
    // share an index only because the long fields stand at the end of the table.
    std::vector<std::size_t> limits;
    std::vector<std::size_t> typed;
    RunSetting(kDefaultText, [&](RunningDialog& d) {
        for (const auto& f : fields) {
            DialogItems page = Page(d, f.page);
            limits.push_back(
                static_cast<std::size_t>(WM().SendMessage(page.Item(f.id), platform::EM_GETLIMITTEXT, 0, 0)));
            if (f.limit > 256) continue;
            // Three characters more than fit: the country takes 4, so 7 are typed and 4 must
            // remain.
            page.Type(f.id, std::string(f.limit + 3, 'a'));
            typed.push_back(page.Text(f.id).size());
        }
        d.PressEscape();
    });
    // Makes the index into fields valid and fails if the driver stopped early.
    ASSERT_EQ(limits.size(), std::size(fields));
    for (std::size_t i = 0; i < limits.size(); ++i) {
        EXPECT_EQ(limits[i], fields[i].limit) << "control " << fields[i].id;
        if (i < typed.size()) {
            EXPECT_EQ(typed[i], fields[i].limit) << "control " << fields[i].id;
        }
    }
}

// --- Account page ---

TEST_F(SettingsDialogTest, AccountListShowsOneRowPerAccountWithTheMaskedPassword) {
    json stored = WithAccounts({"anna", "bert"});
    stored["Account"][1]["Write"] = true;
    std::vector<std::vector<std::string>> rows;
    // Starts at 0 so that the -1 expected at the end can come from the list alone.
    int mark = 0;
    Run(stored, [&](RunningDialog& d) {
        const DialogItems a = Page(d, kAccountPage);
        // Column 0 holds the user name, 1 the masked password and 2 the write flag as text.
        for (int r = 0; r < a.ListCount(kList); ++r)
            rows.push_back({a.ListText(kList, r, 0), a.ListText(kList, r, 1), a.ListText(kList, r, 2)});
        mark = a.ListSelectionMark(kList);
        d.PressEscape();
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "anna");
    EXPECT_EQ(rows[0][2], "false");
    EXPECT_EQ(rows[1][0], "bert");
    EXPECT_EQ(rows[1][2], "true");
    for (const auto& row : rows) {
        // The test does not fix the form of the mask; it asks that the password's start is absent
        // and that the cell is not empty.
        EXPECT_EQ(row[1].find("pw-"), std::string::npos) << row[1];
        EXPECT_FALSE(row[1].empty());
    }
    // No row is marked when the page opens, so Modify and Remove have nothing to work on until a
    // row is clicked.
    EXPECT_EQ(mark, -1);
}

TEST_F(SettingsDialogTest, OkWritesTheRowsInOrderWithTheirClearPasswords) {
    json stored = WithAccounts({"anna", "bert"});
    stored["Account"][1]["Write"] = true;
    const Edited edited = Run(stored, [](RunningDialog& d) { d.Click(platform::IDOK); });
    // The mask belongs to the list display. What is written must be the stored password, not the
    // text of the cell.
    EXPECT_EQ(edited.document["Account"], stored["Account"]);

    json none = DefaultDocument();
    none.erase("Account");
    // A document without the member gets an empty array on OK, so a later reader finds the same
    // type in both cases.
    EXPECT_EQ(Run(none, [](RunningDialog& d) { d.Click(platform::IDOK); }).document["Account"],
              json::array());
}

// What the account dialog showed at the moment it opened, before the driver typed anything. One
// entry is added per opening, so the size of the vector also tells how often it opened.
struct UserDialogSeen {
    std::string username;
    std::string password;
    bool write = false;
    bool passwordMasked = false;
    platform::HWND handle = 0;
    std::string caption;
};

// A driver for the account dialog that notes what it shows and then types what it is given.
platform::DialogDriver UserDialog(std::vector<UserDialogSeen>& seen, std::string username,
                                  std::string password, bool write, int button = platform::IDOK) {
    // The names and flags are captured by value because the driver runs after this function has
    // returned. The vector is captured by reference and has to outlive the dialog run.
    return [&seen, username, password, write, button](RunningDialog& d) {
        UserDialogSeen s;
        s.username = d.Text(kUserName);
        s.password = d.Text(kUserPassword);
        s.write = d.IsChecked(kUserWrite);
        s.passwordMasked = (WM().GetStyle(d.Item(kUserPassword)) & platform::ES_PASSWORD) != 0;
        s.handle = d.Handle();
        s.caption = d.Caption();
        // Stored before the typing starts, so an entry holds the proposed or stored values and not
        // the driver's own.
        seen.push_back(s);
        d.Type(kUserName, username);
        d.Type(kUserPassword, password);
        d.SetChecked(kUserWrite, write);
        d.Click(button);
    };
}

TEST_F(SettingsDialogTest, AddProposesTheFirstFreeUserNameAndTheConfiguredPassword) {
    // Counts up from user1 and takes the first name no row has, whatever the order of the rows:
    // user1 and user3 leave user2 free, user2 and user1 lead to user3.
    const struct {
        std::vector<std::string> rows;
        const char* proposed;
    } cases[] = {
        {{"user1", "user3"}, "user2"},
        {{"User1"}, "user1"}, // compared with case
        {{}, "user1"},
        {{"user2", "user1"}, "user3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        Clean();
        std::vector<UserDialogSeen> seen;
        // Cancelled, since the test is about what is proposed and not about what gets added.
        WM().SetDialogDriver(kUserDialog, UserDialog(seen, "", "", false, platform::IDCANCEL));
        Run(WithAccounts(c.rows), [](RunningDialog& d) {
            d.SelectTab(kTab, 1);
            Page(d, kAccountPage).Click(kAdd);
            d.PressEscape();
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].username, c.proposed);
        EXPECT_EQ(seen[0].password, "tilbrexo");
        EXPECT_FALSE(seen[0].write);
        EXPECT_EQ(seen[0].caption, "OPC UA User");
        EXPECT_TRUE(seen[0].passwordMasked);
    }
}

TEST_F(SettingsDialogTest, AddAppendsTheNewAccountSelectedAndMarked) {
    std::vector<UserDialogSeen> seen;
    // The blanks around both values are trimmed before they are stored, as the expected account
    // shows.
    WM().SetDialogDriver(kUserDialog, UserDialog(seen, "  bob  ", " secret ", true));
    std::vector<int> selection;
    // Neither a row nor the -1 for no mark, so a value that was not read back is noticed.
    int mark = -2;
    const Edited edited = Run(WithAccounts({"anna", "bert"}), [&](RunningDialog& d) {
        DialogItems a = Page(d, kAccountPage);
        // Selects an old row first; the expected selection of row 2 alone then shows that adding
        // clears the former one.
        a.ClickListRow(kList, 0);
        a.Click(kAdd);
        selection = a.ListSelection(kList);
        mark = a.ListSelectionMark(kList);
        d.Click(platform::IDOK);
    });
    EXPECT_EQ(selection, std::vector<int>{2});
    EXPECT_EQ(mark, 2);
    ASSERT_EQ(edited.document["Account"].size(), 3u);
    EXPECT_EQ(edited.document["Account"][2],
              json({{"Password", "secret"}, {"Username", "bob"}, {"Write", true}}));
}

TEST_F(SettingsDialogTest, AddIsRefusedAtOneHundredAccounts) {
    // Both sides of the limit: with 99 rows one more is accepted and makes 100, with 100 rows the
    // refusal comes first.
    for (int rows : {99, 100}) {
        SCOPED_TRACE(rows);
        Clean();
        std::vector<std::string> names;
        for (int i = 0; i < rows; ++i)
            names.push_back("a" + std::to_string(i));
        std::vector<UserDialogSeen> seen;
        WM().SetDialogDriver(kUserDialog, UserDialog(seen, "zed", "pw", false));
        platform::HWND dialog = 0;
        const Edited edited = Run(WithAccounts(names), [&](RunningDialog& d) {
            dialog = d.Handle();
            Page(d, kAccountPage).Click(kAdd);
            d.Click(platform::IDOK);
        });
        const auto boxes = platform::GetMessageBoxRecords();
        if (rows == 99) {
            EXPECT_EQ(seen.size(), 1u);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(edited.document["Account"].size(), 100u);
            continue;
        }
        // The limit is checked before the account dialog opens, so nobody fills in an account that
        // cannot be stored.
        EXPECT_TRUE(seen.empty()) << "the account dialog must not open";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "The maximum number of accounts is 100. Please delete unused accounts before "
                  "creating an account.");
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, kErrorBox);
        EXPECT_EQ(boxes[0].owner, dialog);
        EXPECT_EQ(edited.document["Account"].size(), 100u);
    }
}

TEST_F(SettingsDialogTest, AddOfAUserNameThatARowHasShowsTheDuplicateMessageAndAddsNothing) {
    std::vector<UserDialogSeen> seen;
    // The leading blank is trimmed before the comparison, so this is the existing name; the
    // message shows it without the blank.
    WM().SetDialogDriver(kUserDialog, UserDialog(seen, " bert", "pw", false));
    platform::HWND dialog = 0;
    const Edited edited = Run(WithAccounts({"anna", "bert"}), [&](RunningDialog& d) {
        dialog = d.Handle();
        Page(d, kAccountPage).Click(kAdd);
        d.Click(platform::IDOK);
    });
    EXPECT_EQ(seen.size(), 1u) << "the account dialog opens once, not again";
    const auto boxes = platform::GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The username 'bert' already exists.");
    EXPECT_EQ(boxes[0].type, kErrorBox);
    // Owned by the settings dialog, not the account dialog: duplicates are checked by the page
    // after the account dialog has closed, so what was typed there is gone.
    EXPECT_EQ(boxes[0].owner, dialog);
    EXPECT_EQ(edited.document["Account"], WithAccounts({"anna", "bert"})["Account"]);
}

TEST_F(SettingsDialogTest, AccountDialogRefusesAnEmptyUserNameOrPasswordAndStaysOpen) {
    // Blanks and tabs count as empty because the values are trimmed first. The last case leaves
    // both fields empty and fixes the order: the user name is checked before the password.
    const struct {
        const char* username;
        const char* password;
        const char* message;
    } cases[] = {
        {" \t ", "pw", "The username must not be empty."},
        {"", "pw", "The username must not be empty."},
        {"carl", "   ", "The password must not be empty."},
        {"", "", "The username must not be empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + std::string(" '") + c.username + "'");
        Clean();
        bool stayedOpen = false;
        platform::HWND userDialog = 0;
        WM().SetDialogDriver(kUserDialog, [&](RunningDialog& d) {
            userDialog = d.Handle();
            d.Type(kUserName, c.username);
            d.Type(kUserPassword, c.password);
            d.Click(platform::IDOK);
            // Read before Escape, which is needed to leave a dialog that refuses OK.
            stayedOpen = !d.IsEnded();
            d.PressEscape();
        });
        const Edited edited = Run(WithAccounts({"anna"}), [](RunningDialog& d) {
            Page(d, kAccountPage).Click(kAdd);
            d.Click(platform::IDOK);
        });
        EXPECT_TRUE(stayedOpen);
        const auto boxes = platform::GetMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, kErrorBox);
        // These checks run inside the account dialog, so it owns the box, unlike the one for a
        // duplicate name.
        EXPECT_EQ(boxes[0].owner, userDialog);
        EXPECT_EQ(edited.document["Account"].size(), 1u);
    }
}

TEST_F(SettingsDialogTest, AccountDialogFieldsTakeNoMoreThanTheirLimits) {
    std::vector<UserDialogSeen> seen;
    // Six and eight characters more than the fields take; 64 and 32 have to arrive in the
    // document.
    WM().SetDialogDriver(kUserDialog, UserDialog(seen, std::string(70, 'u'), std::string(40, 'p'), false));
    const Edited edited = Run(WithAccounts({}), [](RunningDialog& d) {
        Page(d, kAccountPage).Click(kAdd);
        d.Click(platform::IDOK);
    });
    ASSERT_EQ(edited.document["Account"].size(), 1u);
    EXPECT_EQ(edited.document["Account"][0]["Username"], std::string(64, 'u'));
    EXPECT_EQ(edited.document["Account"][0]["Password"], std::string(32, 'p'));
}

TEST_F(SettingsDialogTest, ModifyEditsTheMarkedRowUnlessAnotherRowHasTheNewName) {
    // The name is compared with the other rows but not with the edited one, and with regard to
    // case: "bert" may keep its name and "Anna" may stand beside "anna". A refused or cancelled
    // edit leaves all three values of the row alone.
    const struct {
        const char* name;
        std::string username;
        int button;
        json expected; // the second row afterwards
        const char* message;
    } cases[] = {
        {"own name kept",
         "bert",
         platform::IDOK,
         {{"Password", "new"}, {"Username", "bert"}, {"Write", true}},
         nullptr},
        {"renamed",
         "  carl ",
         platform::IDOK,
         {{"Password", "new"}, {"Username", "carl"}, {"Write", true}},
         nullptr},
        {"another row's name",
         "anna",
         platform::IDOK,
         {{"Password", "pw-bert"}, {"Username", "bert"}, {"Write", false}},
         "The username 'anna' already exists."},
        {"another case",
         "Anna",
         platform::IDOK,
         {{"Password", "new"}, {"Username", "Anna"}, {"Write", true}},
         nullptr},
        {"cancelled",
         "zed",
         platform::IDCANCEL,
         {{"Password", "pw-bert"}, {"Username", "bert"}, {"Write", false}},
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        std::vector<UserDialogSeen> seen;
        // Types a new password and sets the write flag in every case, so a row that should stay as
        // it was would show even a partial change.
        WM().SetDialogDriver(kUserDialog, UserDialog(seen, c.username, "new", true, c.button));
        const Edited edited = Run(WithAccounts({"anna", "bert"}), [](RunningDialog& d) {
            DialogItems a = Page(d, kAccountPage);
            // Puts the mark on "bert"; Modify takes its row from there.
            a.ClickListRow(kList, 1);
            a.Click(kModify);
            d.Click(platform::IDOK);
        });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].username, "bert");
        EXPECT_EQ(seen[0].password, "pw-bert");
        EXPECT_FALSE(seen[0].write);
        EXPECT_EQ(edited.document["Account"][0]["Username"], "anna");
        EXPECT_EQ(edited.document["Account"][1], c.expected);
        EXPECT_EQ(BoxTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST_F(SettingsDialogTest, DoubleClicksOnARowOrAColumnHeaderModifyTheMarkedRow) {
    // A double click on a header opens the marked row regardless of the column clicked, and
    // without a mark it opens nothing.
    const struct {
        const char* name;
        std::function<void(DialogItems&)> act;
        std::vector<std::string> opened; // user names the account dialog showed
    } cases[] = {
        {"row", [](DialogItems& a) { a.DoubleClickListRow(kList, 1); }, {"bert"}},
        {"header",
         [](DialogItems& a) {
             a.ClickListRow(kList, 0);
             a.DoubleClickListHeader(kList, 2);
         },
         {"anna"}},
        {"header without a mark", [](DialogItems& a) { a.DoubleClickListHeader(kList, 0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        std::vector<UserDialogSeen> seen;
        WM().SetDialogDriver(kUserDialog, UserDialog(seen, "", "", false, platform::IDCANCEL));
        Run(WithAccounts({"anna", "bert"}), [&](RunningDialog& d) {
            DialogItems a = Page(d, kAccountPage);
            c.act(a);
            d.PressEscape();
        });
        // Compares the names shown and not just their number, so opening the wrong row fails too.
        std::vector<std::string> opened;
        for (const auto& s : seen)
            opened.push_back(s.username);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(SettingsDialogTest, RemoveDeletesOnlyTheMarkedRowAndMarksTheOneAfterIt) {
    std::vector<int> selection;
    int mark = -2;
    const Edited edited = Run(WithAccounts({"a", "b", "c", "d"}), [&](RunningDialog& d) {
        DialogItems a = Page(d, kAccountPage);
        a.ClickListRow(kList, 0);
        a.ClickListRow(kList, 1, platform::MK_CONTROL); // two selected, the mark on "b"
        a.Click(kRemove);
        selection = a.ListSelection(kList);
        mark = a.ListSelectionMark(kList);
        d.Click(platform::IDOK);
    });
    // After "b" is gone, index 1 is "c", the row that followed it. "a" was selected as well but is
    // neither removed nor left selected.
    EXPECT_EQ(selection, std::vector<int>{1});
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(edited.document["Account"], WithAccounts({"a", "c", "d"})["Account"]);
}

TEST_F(SettingsDialogTest, AfterTheLastRowOrAClickOnNoRowModifyAndRemoveDoNothing) {
    const struct {
        const char* name;
        // Two ways to lose the mark: removing the last row, after which no row follows to take it,
        // and clicking where there is no row.
        std::function<void(DialogItems&)> unmark;
        std::vector<std::string> left;
    } cases[] = {
        {"last row removed",
         [](DialogItems& a) {
             a.ClickListRow(kList, 2);
             a.Click(kRemove);
         },
         {"a", "b"}},
        {"click on no row",
         [](DialogItems& a) {
             a.ClickListRow(kList, 1);
             a.ClickListRow(kList, -1);
         },
         {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        std::vector<UserDialogSeen> seen;
        // Would record an opening and change a row if Modify still acted, so the checks on seen
        // and on the document both have something to catch.
        WM().SetDialogDriver(kUserDialog, UserDialog(seen, "x", "y", true));
        int mark = -2;
        const Edited edited = Run(WithAccounts({"a", "b", "c"}), [&](RunningDialog& d) {
            DialogItems a = Page(d, kAccountPage);
            c.unmark(a);
            mark = a.ListSelectionMark(kList);
            a.Click(kModify);
            a.Click(kRemove);
            d.Click(platform::IDOK);
        });
        EXPECT_EQ(mark, -1);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(edited.document["Account"], WithAccounts(c.left)["Account"]);
    }
}

// The proposed password is a setting of the plug-in's override file; a private copy reads its own.
TEST(SettingsDialogSettings, AddProposesThePasswordOfTheOverrideFile) {
    // Does not use the fixture, which works with the shared plug-in, so it has to clear the
    // records itself before and after.
    WM().Reset();
    platform::ResetMessageBoxes();
    // Declared outside the block because the drivers refer to it and it is read once the copy is
    // gone.
    std::string proposed;
    {
        auto copy = OpcUaCopy("[Account]\nProposedPassword=Wx-77\n");
        ASSERT_TRUE(copy->Loaded());
        WM().SetDialogDriver(kUserDialog, [&](RunningDialog& d) {
            proposed = d.Text(kUserPassword);
            // A blank is trimmed to nothing, so the OK below is refused and makes the copy show a
            // box of its own.
            d.Type(kUserPassword, " ");
            d.Click(platform::IDOK); // refused with a box shown inside the copy
            d.PressEscape();
        });
        WM().SetDialogDriver(kDialog, [](RunningDialog& d) {
            Page(d, kAccountPage).Click(kAdd);
            d.PressEscape();
        });
        // Called directly on the copy, without a title field; the answer does not matter here.
        copy->Call(EDITSETTINGS, std::string("2\t2\tSetting=") + kDefaultText);
    }
    EXPECT_EQ(proposed, "Wx-77");
    // Boxes still work once the copy that showed one is gone.
    platform::MessageBox(0, "after", "Error", kErrorBox);
    // One box from the refusal inside the copy and one from the line above. The first record must
    // still be readable after the copy has been released.
    EXPECT_EQ(platform::GetMessageBoxRecords().size(), 2u);
    WM().Reset();
    platform::ResetMessageBoxes();
}

// --- Certificate page ---

TEST_F(SettingsDialogTest, CertificatePageShowsTheStoredCertificate) {
    json stored = DefaultDocument();
    // A reference into the stored document, so the assignments below change what is sent.
    json& certificate = stored["SelfSignCertificate"];
    certificate["Enable"] = true;
    certificate["IP"] = {"10.0.0.1", "10.0.0.2"};
    certificate["DNS"] = {"a.local", "b"};
    certificate["Country"] = "DE";
    certificate["Location"] = "Bonn";
    certificate["StateProvince"] = "NRW";
    // Above the range, so the page must show 99.
    certificate["Years"] = 150;
    std::vector<std::string> texts;
    bool enabled = false;
    Run(stored, [&](RunningDialog& d) {
        const DialogItems c = Page(d, kCertificatePage);
        enabled = c.IsChecked(kEnable);
        for (int id : {kCommonName, kOrganization, kOrganizationUnit, kLocation, kStateProvince, kCountry,
                       kIp, kDns, kYears})
            texts.push_back(c.Text(id));
        d.PressEscape();
    });
    EXPECT_TRUE(enabled);
    // The lists are shown in one field, joined with semicolons and without blanks.
    EXPECT_EQ(texts, (std::vector<std::string>{"[ServerName]", "Organization", "Unit", "Bonn", "NRW", "DE",
                                               "10.0.0.1;10.0.0.2", "a.local;b", "99"}));
}

TEST_F(SettingsDialogTest, CertificatePageWritesItsFieldsAndKeepsTheOtherMembers) {
    json stored = DefaultDocument();
    stored["SelfSignCertificate"]["KeyLength"] = 4096;
    // Not touched by the driver, yet written as 99: a value out of range is corrected by OK alone.
    stored["SelfSignCertificate"]["Years"] = 150;
    const Edited edited = Run(stored, [](RunningDialog& d) {
        DialogItems c = Page(d, kCertificatePage);
        c.SetChecked(kEnable, true);
        c.Type(kCommonName, " plc ");
        c.Type(kOrganization, "Org");
        c.Type(kOrganizationUnit, "");
        c.Type(kLocation, "Here");
        c.Type(kStateProvince, "St");
        c.Type(kCountry, "CH");
        // Splits at the semicolons into four pieces, of which the first is trimmed, the third kept
        // and the two blank ones dropped.
        c.Type(kIp, " 10.0.0.1 ; ;10.0.0.2; ");
        // Separators alone give an empty array, not an array of empty strings.
        c.Type(kDns, ";;");
        d.Click(platform::IDOK);
    });
    // Names the whole object, so the unknown KeyLength must have survived and the common name must
    // have kept its blanks, while the list entries lost theirs.
    EXPECT_EQ(edited.document["SelfSignCertificate"], json({{"CommonName", " plc "},
                                                            {"Country", "CH"},
                                                            {"DNS", json::array()},
                                                            {"Enable", true},
                                                            {"IP", {"10.0.0.1", "10.0.0.2"}},
                                                            {"KeyLength", 4096},
                                                            {"Location", "Here"},
                                                            {"Organization", "Org"},
                                                            {"OrganizationUnit", ""},
                                                            {"StateProvince", "St"},
                                                            {"Years", 99}}));
}

TEST_F(SettingsDialogTest, YearsStayWithinOneToNinetyNine) {
    // Stored and stepped values stop at the ends: 0 becomes 1, and 98 stepped by 5 becomes 99. A
    // typed 100 is rejected and the former 20 stays.
    const struct {
        int stored;
        std::function<void(DialogItems&)> act;
        int written;
    } cases[] = {
        {20, [](DialogItems&) {}, 20},
        {0, [](DialogItems&) {}, 1},
        {20, [](DialogItems& c) { c.StepUpDown(kYearsSpin, -3); }, 17},
        {98, [](DialogItems& c) { c.StepUpDown(kYearsSpin, 5); }, 99},
        {20, [](DialogItems& c) { c.Type(kYears, "100"); }, 20},
        {20, [](DialogItems& c) { c.Type(kYears, "7"); }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Clean();
        json stored = DefaultDocument();
        stored["SelfSignCertificate"]["Years"] = c.stored;
        const Edited edited = Run(stored, [&](RunningDialog& d) {
            DialogItems page = Page(d, kCertificatePage);
            c.act(page);
            d.Click(platform::IDOK);
        });
        EXPECT_EQ(edited.document["SelfSignCertificate"]["Years"], c.written);
    }
}

// --- The other codes ---

TEST_F(SettingsDialogTest, NoOtherCommandOrNodeOpensTheDialog) {
    bool opened = false;
    // Registered for the settings dialog directly, since these calls do not go through RunSetting.
    // It presses OK so that an unexpected opening would end instead of waiting.
    WM().SetDialogDriver(kDialog, [&](RunningDialog& d) {
        opened = true;
        d.Click(platform::IDOK);
    });
    const std::string server = std::string("2\t3\tSetting=") + kDefaultText + "\tTitle=" + kServerTitle;
    // For descriptors starting with 1 both codes are answered without text; for those starting
    // with 3 or 4 they are not handled at all.
    const struct {
        std::string descriptor;
        int code;
        int handled;
        std::string text;
    } cases[] = {
        // The server's in-place edit hands back its descriptor unchanged, without any editor.
        {server, EDITINPLACE, 1, server + "\t#F=-7"},
        {"1\t1", EDITSETTINGS, 1, ""},
        {"1\t1", EDITINPLACE, 1, ""},
        {"3\t4", EDITSETTINGS, 0, ""},
        {"3\t4", EDITINPLACE, 0, ""},
        {"4\t5", EDITSETTINGS, 0, ""},
        {"4\t5", EDITINPLACE, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor.substr(0, 4) + " code " + std::to_string(c.code));
        const auto answer = s_plugin->Call(c.code, c.descriptor, 0, "0, 0, 0, 100, 20");
        EXPECT_EQ(answer.handled, c.handled);
        EXPECT_EQ(answer.Text(), c.text);
    }
    EXPECT_FALSE(opened);
    // Broader than the flag above: it also catches modal dialogs made from a template other than
    // the settings dialog's.
    EXPECT_TRUE(WM().GetModalRecords().empty());
}

} // namespace

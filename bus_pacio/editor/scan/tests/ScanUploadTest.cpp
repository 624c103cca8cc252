// UPLOADCONFIG and the platform change through the editor's keywords, as the host drives them: the scan
// dialog against the controller peer on loopback (each case on an address of its own), the configuration
// it imports, and the project event that changes the controller.
#include "EditorFixture.h"
#include "ScanPeer.h"

#include "platform/DialogIds.h"
#include "platform/MessageBox.h"
#include "platform/ui/RunningDialog.h"

#include <functional>

namespace {

using platform::HWND;
// These ids are how a driver addresses the dialog and its controls. Import has no constant here
// because it answers to platform::IDOK.
constexpr int kScanDialog = 1014;
constexpr int kList = 1020;
constexpr int kScan = 1004;

// What a user saw in the scan dialog after one click on Scan.
struct ScanView {
    std::vector<std::string> rows; // "slot|module"
    bool importEnabled = false;
};

// Collects the message boxes shown while it lives (each answered OK).
struct Boxes {
    // Filled in the order the boxes appear. The responder holds a pointer to this object, so it
    // must stay where it was constructed and must not be copied.
    std::vector<platform::MessageBoxRecord> shown;
    Boxes() {
        platform::SetMessageBoxResponder([this](const platform::MessageBoxRecord& r) {
            shown.push_back(r);
            return platform::IDOK;
        });
    }
    // There is one responder for the whole process. Two of these objects alive together would not
    // nest: the later one takes over the boxes, and whichever is destroyed first leaves the other
    // without any.
    ~Boxes() { platform::SetMessageBoxResponder(nullptr); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& box : shown)
            out.push_back(box.caption + ": " + box.text);
        return out;
    }
};

// The next run of the scan dialog: Scan is clicked, what the list shows is kept, then `finish` ends it
// (Import by default).
void ScriptScan(ScanView& view, std::function<void(platform::RunningDialog&)> finish = {}) {
    // The driver runs inside the UPLOADCONFIG command, not here. It keeps a reference to view,
    // which must therefore outlive that command, and its own copy of finish, so a temporary lambda
    // may be passed.
    platform::WindowManager::Instance().SetDialogDriver(
        kScanDialog, [&view, finish](platform::RunningDialog& d) {
            d.Click(kScan);
            // A driver that runs again replaces the earlier rows instead of adding to them.
            view.rows.clear();
            // Column 0 is the slot and column 1 the module, so a found module reads "Slot
            // 1|E-DI8". The message row of a failed scan has an empty slot column and reads "|No
            // device found."
            for (int row = 0; row < d.ListCount(kList); ++row)
                view.rows.push_back(d.ListText(kList, row, 0) + "|" + d.ListText(kList, row, 1));
            // Read before finish, because finish may end the dialog.
            view.importEnabled = d.IsEnabled(platform::IDOK);
            if (finish)
                finish(d);
            else
                d.Click(platform::IDOK);
        });
}

// The models of the saved file's module sections, in slot order, with their slot numbers.
std::string SavedSlots(EditorHost& host, HWND editor) {
    // Goes through a real save, so the tests compare what reaches the file and not the editor's
    // state in memory. A configuration without module sections gives an empty string.
    const std::string saved = host.Save(editor);
    std::string out;
    // Counts up from 1 and stops at the first number without a section, so sections after a gap
    // would not be seen. Slot 0 is never looked for.
    for (int slot = 1;; ++slot) {
        const std::size_t section = saved.find("[LVL3:1:" + std::to_string(slot) + "]");
        if (section == std::string::npos) break;
        // Both keys are searched from the section header onwards, and the value runs to the next
        // carriage return. The offsets 7 and 10 are the lengths of "\r\nNAME=" and "\r\nADDRESS=",
        // so NAME=E-DI8 with ADDRESS=1 becomes "E-DI8@1". Each section has to hold both keys,
        // since the search does not stop at the section's end.
        const std::size_t name = saved.find("\r\nNAME=", section);
        const std::size_t address = saved.find("\r\nADDRESS=", section);
        if (!out.empty()) out += " ";
        out += saved.substr(name + 7, saved.find('\r', name + 7) - name - 7) + "@" +
               saved.substr(address + 10, saved.find('\r', address + 10) - address - 10);
    }
    return out;
}

// Slot 2 is reported with an empty name and slot 3 is not reported at all. The list treats them
// differently: kFound has an "EMPTY" row for slot 2 and no row for slot 3.
const std::vector<mw::ScanRecord> kModules = {{0, 0, "PAC-A"}, {1, 0, "E-DI8"}, {2, 0, ""}, {4, 0, "E-DO4"}};

// One behaviour of the peer with the list and the message boxes it must lead to. Whether Import is
// enabled is not stored, as it follows from rows.
struct ScanCase {
    const char* name;
    const char* address; // the peer listens here; the property names it with a port
    mw::ScanFault fault;
    // Narrowed to one byte when it is handed to the peer, so it must lie between 0 and 255.
    int status;
    std::vector<std::string> rows;
    std::vector<std::string> boxes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<std::string> kNothing = {"|No device found."};
const std::vector<std::string> kFound = {"Controller|PAC-A", "Slot 1|E-DI8", "Slot 2|EMPTY", "Slot 4|E-DO4"};

class ScanDialogFaults : public ::testing::TestWithParam<ScanCase> {};

// Every case, the successful one too, ends with Cancel. The command therefore answers 0
// throughout, and the cases differ only in rows, Import state and boxes.
TEST_P(ScanDialogFaults, EachPeerAnswerShowsItsListAndMessage) {
    const ScanCase& c = GetParam();
    EditorHost host;
    auto peer = mw::ScanPeer::Start(c.address);
    ASSERT_TRUE(peer);
    peer->SetRecords(kModules);
    peer->SetFault(c.fault);
    peer->SetStatus(static_cast<std::uint8_t>(c.status));
    peer->SetSplitPause(300);
    // The property carries port 1100 on purpose: the request must still arrive at the peer, which
    // shows that only the address part is used.
    host.SetProjectProperty(14, (std::string(c.address) + ":1100").c_str());
    const HWND editor = host.OpenProject();
    ScanView view;
    ScriptScan(view, [](platform::RunningDialog& d) { d.Click(platform::IDCANCEL); });
    Boxes boxes;
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
    EXPECT_EQ(view.rows, c.rows);
    // Import may be enabled exactly when modules were listed. The single message row is not
    // something that can be imported.
    EXPECT_EQ(view.importEnabled, c.rows != kNothing);
    EXPECT_EQ(boxes.Texts(), c.boxes);
    // The request went out as the controller expects it, always on port 12024.
    ASSERT_EQ(peer->Requests().size(), 1u);
    // The length is given because the request contains zero bytes. Built from the literal alone,
    // the string would end after its first byte, 0x3A.
    EXPECT_EQ(peer->Requests()[0], std::string("\x3A\x00\x00\x00\x01\x01", 6));
}

// Expected for status 1 only. Status 9 leaves the same empty result but shows no box.
const std::string kBusy = "Error: A PLC application is running. Please stop the application before scanning.";

// Each case needs a loopback address that no other test in this file uses, and a unique name made
// of letters, digits or underscores, because the name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Peer, ScanDialogFaults,
    ::testing::Values(ScanCase{"Success", "127.0.21.1", mw::ScanFault::None, 0, kFound, {}},
                      ScanCase{"SplitReply", "127.0.21.2", mw::ScanFault::SplitReply, 0, kFound, {}},
                      ScanCase{"Busy", "127.0.21.3", mw::ScanFault::None, 1, kNothing, {kBusy}},
                      ScanCase{"OtherStatus", "127.0.21.4", mw::ScanFault::None, 9, kNothing, {}},
                      ScanCase{
                          "WrongFirstByte", "127.0.21.5", mw::ScanFault::WrongFirstByte, 0, kNothing, {}},
                      ScanCase{"WrongLength", "127.0.21.6", mw::ScanFault::WrongLength, 0, kNothing, {}},
                      ScanCase{"WrongCommand", "127.0.21.7", mw::ScanFault::WrongCommand, 0, kNothing, {}},
                      ScanCase{"ZeroLength", "127.0.21.8", mw::ScanFault::ZeroLength, 0, kNothing, {}},
                      ScanCase{"ZeroRecords", "127.0.21.9", mw::ScanFault::ZeroRecords, 0, kNothing, {}},
                      ScanCase{"Closed", "127.0.21.10", mw::ScanFault::CloseWithoutAnswer, 0, kNothing, {}},
                      ScanCase{"Silent", "127.0.21.11", mw::ScanFault::NoAnswer, 0, kNothing, {}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(ScanDialog, AddressesThatAreNotDottedIPv4AreNeverTried) {
    auto peer = mw::ScanPeer::Start("127.0.21.20");
    ASSERT_TRUE(peer);
    peer->SetRecords(kModules);
    // The box repeats the host part as it was written, without the port: "localhost:1100" is
    // reported as "localhost". With no property or an empty one the name is empty, which leaves
    // two blanks in a row in the text.
    const struct {
        const char* property; // null: none
        const char* box;
    } cases[] = {
        {nullptr, "Error: Unable to connect to  device."},
        {"", "Error: Unable to connect to  device."},
        {"localhost:1100", "Error: Unable to connect to localhost device."},
        {"127.0.21.020", "Error: Unable to connect to 127.0.21.020 device."},
        {" 127.0.21.20", "Error: Unable to connect to  127.0.21.20 device."},
        {"127.0.21.21", "Error: Unable to connect to 127.0.21.21 device."}, // nobody listens there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property ? c.property : "(none)");
        // A new host for each case, so that the null case really runs without the property and
        // does not inherit the one set before it.
        EditorHost host;
        if (c.property) host.SetProjectProperty(14, c.property);
        const HWND editor = host.OpenProject();
        ScanView view;
        ScriptScan(view, [](platform::RunningDialog& d) { d.Click(platform::IDCANCEL); });
        Boxes boxes;
        EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
        EXPECT_EQ(view.rows, kNothing);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
    }
    // Still zero after all the cases, so a box alone was not the only sign of refusal: none of
    // these entries sent a request to the listening peer.
    EXPECT_EQ(peer->Requests().size(), 0u);
}

// Uses a driver of its own, since ScriptScan clicks Scan once per dialog and both scans have to
// happen in the same one.
TEST(ScanDialog, ASecondScanThatFailsEmptiesTheListAndDisablesImport) {
    EditorHost host;
    auto peer = mw::ScanPeer::Start("127.0.21.30");
    ASSERT_TRUE(peer);
    peer->SetRecords(kModules);
    host.SetProjectProperty(14, "127.0.21.30");
    const HWND editor = host.OpenProject();
    std::vector<ScanView> views(2);
    platform::WindowManager::Instance().SetDialogDriver(kScanDialog, [&](platform::RunningDialog& d) {
        for (ScanView& view : views) {
            d.Click(kScan);
            for (int row = 0; row < d.ListCount(kList); ++row)
                view.rows.push_back(d.ListText(kList, row, 0) + "|" + d.ListText(kList, row, 1));
            view.importEnabled = d.IsEnabled(platform::IDOK);
            // Set only after the first result has been read, so the first scan succeeds and the
            // second gets no records. Setting it again after the second scan has no effect on the
            // test.
            peer->SetFault(mw::ScanFault::ZeroRecords);
        }
        d.Click(platform::IDOK); // disabled: nothing happens
    });
    // The answer 0 confirms that the click on the disabled Import button imported nothing,
    // although the first scan had found modules.
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
    EXPECT_EQ(views[0].rows, kFound);
    EXPECT_TRUE(views[0].importEnabled);
    EXPECT_EQ(views[1].rows, kNothing);
    EXPECT_FALSE(views[1].importEnabled);
}

// The refused import comes first, so the check that nothing can be undone is made on an untouched
// project. The second half then imports with a name that differs in case only.
TEST(ScanDialog, AnotherPlatformIsRefusedAndOnlyTheCaseMayDiffer) {
    EditorHost host;
    auto peer = mw::ScanPeer::Start("127.0.21.40");
    ASSERT_TRUE(peer);
    host.SetProjectProperty(14, "127.0.21.40");
    const HWND editor = host.OpenProject();
    {
        peer->SetRecords({{0, 0, "PAC-B"}, {1, 0, "E-AO1"}});
        ScanView view;
        bool stayedOpen = false;
        ScriptScan(view, [&](platform::RunningDialog& d) {
            d.Click(platform::IDOK);
            // Has to be read between the two clicks: Cancel ends the dialog, and afterwards it
            // could no longer be seen that the refused import had left it open.
            stayedOpen = !d.IsEnded();
            d.Click(platform::IDCANCEL);
        });
        // Lives in the inner block so that it is destroyed before the second Boxes is made. Its
        // destructor clears the responder and would otherwise silence the later one.
        Boxes boxes;
        EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Import Failed");
        EXPECT_EQ(boxes.shown[0].text,
                  "The PAC-B platform is different from the project configuration. Unable to "
                  "import.\nPlease modify your project configuration to the same platform.");
        EXPECT_EQ(boxes.shown[0].type, platform::MB_OK | platform::MB_ICONSTOP);
        EXPECT_EQ(host.Cmd(editor, {"CANUNDO"}), 0);
    }
    peer->SetRecords({{0, 0, "pac-a"}, {1, 0, "E-DI8"}});
    ScanView view;
    ScriptScan(view);
    Boxes boxes;
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(SavedSlots(host, editor), "E-DI8@1");
}

// The scan keeps the first 16 of the 20 records: the controller and 15 modules. Import numbers
// modules by their position among the records, not by the slot they report, so the missing slot 3
// closes up and the module reported in slot 4 is saved in slot 3.
TEST(ScanUpload, ImportRebuildsTheConfigurationInRecordOrderAndCanBeUndone) {
    EditorHost host;
    auto peer = mw::ScanPeer::Start("127.0.21.50");
    ASSERT_TRUE(peer);
    // Slot 3 missing, a controller reported in a module slot, a code the catalogue does not know and
    // more records than the 16 a scan takes.
    std::vector<mw::ScanRecord> records = {{0, 0, "PAC-A"}, {1, 0, "E-DI8"},  {2, 0, "E-DO4"},
                                           {4, 0, "PAC-B"}, {5, 0, "NOSUCH"}, {6, 0, ""}};
    // Six records exist already, so this adds 14, for slots 7 to 20. The 16-record limit lets the
    // first ten of them through.
    for (int slot = 7; records.size() < 20; ++slot)
        records.push_back({slot, 0, "E-AI2"});
    peer->SetRecords(records);
    host.SetProjectProperty(14, "127.0.21.50:8080");
    const HWND editor = host.OpenProject();
    // Gives the project a module that the import has to replace, so that the undo has something
    // distinct to bring back.
    ASSERT_EQ(host.Add(editor, "E-MIX"), 1);
    ScanView view;
    ScriptScan(view);
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 1);
    EXPECT_EQ(view.rows.size(), 16u);
    // The list still shows the reported slot number. The renumbering takes place on import.
    EXPECT_EQ(view.rows[3], "Slot 4|PAC-B");
    std::string expected = "E-DI8@1 E-DO4@2 EMPTY@3 EMPTY@4 EMPTY@5";
    // Records for slots 1, 2, 4, 5 and 6 fill positions 1 to 5, and the ten E-AI2 records that
    // remain take 6 to 15.
    for (int slot = 6; slot <= 15; ++slot)
        expected += " E-AI2@" + std::to_string(slot);
    const std::string saved = host.Save(editor);
    EXPECT_EQ(SavedSlots(host, editor), expected);
    // The controller stays out of the module sections, as after a LOAD.
    EXPECT_EQ(saved.find("NAME=PAC-A"), std::string::npos);
    EXPECT_EQ(saved.find("NAME=PAC-B"), std::string::npos);
    ASSERT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    host.Cmd(editor, {"UNDO"});
    // A single undo brings back the whole earlier configuration, so the import counts as one step
    // and not one per module.
    EXPECT_EQ(SavedSlots(host, editor), "E-MIX@1");
    ASSERT_EQ(host.Cmd(editor, {"CANREDO"}), 1);
    host.Cmd(editor, {"REDO"});
    EXPECT_EQ(SavedSlots(host, editor), expected);
    // The imported configuration reads back as it was written.
    const std::string path = (host.Root() / "imported.cfg").string();
    host.Cmd(editor, {"SAVE", path});
    host.Cmd(editor, {"LOAD", path});
    EXPECT_EQ(SavedSlots(host, editor), expected);
}

TEST(ScanUpload, RefusedReadOnlyOnlineWithoutPlatformAndForAControllerNotInTheCatalogue) {
    auto peer = mw::ScanPeer::Start("127.0.21.60");
    ASSERT_TRUE(peer);
    {
        // Made with an empty platform name, which is why the message quotes nothing between the
        // apostrophes.
        EditorHost host("");
        host.SetProjectProperty(14, "127.0.21.60");
        const HWND editor = host.OpenProject();
        Boxes boxes;
        EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{"Error: '' Does not support I/O expansion slot function."});
    }
    EditorHost host;
    host.SetProjectProperty(14, "127.0.21.60");
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // Each mode is switched off again before the next is tried, so each refusal is down to one
    // mode alone.
    for (const char* mode : {"SETREADONLY", "SETDEBUG"}) {
        host.Cmd(editor, {mode, "1"});
        EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0) << mode;
        host.Cmd(editor, {mode, "0"});
    }
    // Covers the project without a platform as well as both modes: they are refused before the
    // peer is contacted.
    EXPECT_EQ(peer->Connections(), 0);
    // A platform name that the catalogue has only as a module.
    host.WriteControllerConfig("CONFIG", "CFG_A", "E-DI8");
    // The peer reports the same name as the project's controller, so a platform mismatch cannot be
    // the reason for the refusal.
    peer->SetRecords({{0, 0, "E-DI8"}, {1, 0, "E-DO4"}});
    ScanView view;
    ScriptScan(view);
    Boxes boxes;
    EXPECT_EQ(host.Cmd(editor, {"UPLOADCONFIG"}), 0);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Error: 'E-DI8' Does not support I/O expansion slot function."});
    EXPECT_EQ(SavedSlots(host, editor), "E-DI8@1");
}

// --- Platform change --------------------------------------------------------------------------------------

bool TreeHas(EditorHost& host, HWND editor, const std::string& line) {
    // A line matches only from its start, and the slash has to follow at once, so looking for
    // "E-DI8" does not accept a longer name such as "E-DI80/".
    for (const std::string& l : host.TreeLines(editor))
        if (l.rfind(line + "/", 0) == 0) return true;
    return false;
}

TEST(PlatformChange, ANewControllerReportsTheModulesThatDoNotFitAndCanBeUndone) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    for (const char* model : {"E-DI8", "E-AI2"})
        ASSERT_EQ(host.Add(editor, model), 1);
    host.Cmd(editor, {"SAVE", (host.Root() / "x.cfg").string()}); // clears the modified mark
    // Empties what has been collected so far, so that the loop below sees only notifications
    // caused by the platform change.
    host.Notifications();
    host.WriteControllerConfig("CONFIG", "CFG_A", "PAC-B");
    Boxes boxes;
    // Two events for one change, and a user's action waiting between them.
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    // Posted, not sent, so it waits in the queue between the two events until Pump runs. The low
    // word is the control id and the high word the notification code, 8.
    platform::PostMessage(host.Dialog(editor), platform::WM_COMMAND, platform::MAKEWPARAM(10002, 8),
                          host.Pane(editor, 10002));
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    // Two events give one box: the second finds the new platform already in place. The text names
    // E-DI8 alone because E-AI2 fits PAC-B too.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "I/O Not Compatible");
    EXPECT_EQ(boxes.shown[0].text, "E-DI8 is not compatible with PAC-B controller!\r\n");
    EXPECT_EQ(boxes.shown[0].type, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // No module is removed; the catalogue follows the new controller's platform.
    EXPECT_EQ(SavedSlots(host, editor), "E-DI8@1 E-AI2@2");
    EXPECT_TRUE(TreeHas(host, editor, "E-AO1"));
    EXPECT_FALSE(TreeHas(host, editor, "E-DI8"));
    // The grid's focus notification waiting in the queue was not thrown away; the change marked the
    // configuration modified.
    bool focus = false, modified = false;
    for (const auto& n : host.Notifications()) {
        focus = focus || n.code == 8;
        modified = modified || n.code == 0x14;
    }
    EXPECT_TRUE(focus);
    EXPECT_TRUE(modified);
    ASSERT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    host.Cmd(editor, {"UNDO"});
    // Shows that the change took a snapshot of its own. Without one, this undo would have reached
    // back to the last Add and removed E-AI2.
    EXPECT_EQ(SavedSlots(host, editor), "E-DI8@1 E-AI2@2");
}

TEST(PlatformChange, TheSamePlatformInAnotherCaseOrAFailedReadChangesNothing) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // The whole file text is kept, so the comparisons below notice any difference and not only one
    // in the modules.
    const std::string before = host.Save(editor);
    Boxes boxes;
    host.WriteControllerConfig("CONFIG", "CFG_A", "pac-a");
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_EQ(host.Save(editor), before);
    // The database out of reach, and a configuration whose file gives no platform.
    host.WriteControllerConfig("CONFIG", "CFG_A", "PAC-B");
    Q7DBSTANDIN_FailCall("Q7DB_OpenProject", "DDK", 1);
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_EQ(host.Save(editor), before);
    // Property 9 names the controller configuration. A name that leads to nothing leaves the
    // editor as it was, unlike the empty name further down, which clears it.
    host.SetProjectProperty(9, "CFG_MISSING");
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_EQ(host.Save(editor), before);
    EXPECT_TRUE(boxes.shown.empty());
    // None of them took a snapshot: one undo takes the added module away.
    ASSERT_EQ(host.Cmd(editor, {"CANUNDO"}), 1);
    host.Cmd(editor, {"UNDO"});
    EXPECT_EQ(SavedSlots(host, editor), "");
    ASSERT_EQ(host.Cmd(editor, {"CANREDO"}), 1);
    // Puts the module back, so that the clearing below has something to remove.
    host.Cmd(editor, {"REDO"});
    // No configuration named: the configuration is cleared.
    host.SetProjectProperty(9, "");
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_EQ(SavedSlots(host, editor), "");
    EXPECT_FALSE(TreeHas(host, editor, "E-DI8"));
}

TEST(PlatformChange, AConfigurationWithoutSlotsGainsTheNewController) {
    EditorHost host("");
    const HWND editor = host.OpenProject();
    host.WriteControllerConfig("CONFIG", "CFG_A", "PAC-B");
    Q7DBSTANDIN_PostProjectEvent(host.Project().c_str(), 1, 0);
    EditorHost::Pump();
    EXPECT_TRUE(TreeHas(host, editor, "E-AO1"));
    EXPECT_FALSE(TreeHas(host, editor, "E-DI8"));
    // A controller in slot 0: modules can be added and the file holds them alone.
    ASSERT_EQ(host.Add(editor, "E-AO1"), 1);
    // The first module is numbered 1 because the new controller occupies slot 0.
    EXPECT_EQ(SavedSlots(host, editor), "E-AO1@1");
}

} // namespace

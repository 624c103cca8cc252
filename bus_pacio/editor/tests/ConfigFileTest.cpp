// The configuration file as LOAD and SAVE read and write it, through the editor's keywords.
#include <filesystem>

#include "EditorFixture.h"
#include "platform/Files.h"

namespace {

using platform::HWND;

// Selects a slot as the user does: Home, then Right as often as needed, on the slot view.
void SelectSlot(EditorHost& host, HWND editor, int slot) {
    // The keys go straight to the slot view with SendMessage, so one is handled before the next is
    // sent. Home comes first because Right is relative: starting from a known slot, the number of
    // Rights equals the slot index, whatever was selected before.
    const HWND view = host.Pane(editor, 10000);
    platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_HOME, 0);
    for (int i = 0; i < slot; ++i)
        platform::SendMessage(view, platform::WM_KEYDOWN, platform::VK_RIGHT, 0);
    EditorHost::Pump();
}

// Puts a carriage return before every line feed, so expected texts can be written with bare \n and
// still match a saved file byte for byte: "a\nb" becomes "a\r\nb". The input must not hold \r\n
// already, since that would come out as \r\r\n.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Ends with a blank line so that sections can be appended directly. It is used both as the start
// of input files and as the expected start, or the whole, of a saved one.
const char* const kPacio = "[PACIO]\nFILE_ID=Halvren_PACIO\nFILE_VER=1\n\n";

// After PACIO: the controller's LVL1, the master and three modules with their channels, the second
// module undefined (in its own section and in each of its channels'); ids in writing order. The last
// module's channels were shown in the variable grid, whose Setting cell gave them their value format.
const char* const kThreeModules =
    "[LVL1]\nVERSION=1\nID=1\n#F=-1\nNEXTID=16\nDLLVERSION=1\n\n"
    "[LVL2:1]\nVERSION=1\nID=2\n#F=-1\nCOMPORT=OnBoard\nBAUDRATE=9600\nPARITY=N,8,1\nCHECKSUM=0\n"
    "WATCHDOGPERIOD=0\nNOINITCOMMAND=0\n\n"
    "[LVL3:1:1]\nVERSION=1\nID=3\n#F=-1\nADDRESS=1\nSERIES=\nMODULETYPE=\nNAME=a-low\nNOTE=\n"
    "DRIVERVERSION=1.0\nSETTING={\"module_id\":107}\n\n"
    "[LVL4:1:1:1]\nVERSION=1\nID=4\n#F=-13\nNAME=???\nPINNAME=Module Name\nTYPE=STRING\nADDRESS=1025\n"
    "NOTE=Name of plug-in card\nDESCRIPTION=\nSETTING=\n\n"
    "[LVL4:1:1:2]\nVERSION=1\nID=5\n#F=-13\nNAME=???\nPINNAME=Error Code\nTYPE=WORD\nADDRESS=1026\n"
    "NOTE=0: No error;  <>0: error (see manual)\nDESCRIPTION=\nSETTING=\n\n"
    "[LVL4:1:1:3]\nVERSION=1\nID=6\n#F=-13\nNAME=???\nPINNAME=DI0\nTYPE=BOOL\nADDRESS=0\nNOTE=(IN) DI0\n"
    "DESCRIPTION=\nSETTING=\n\n"
    "[LVL3:1:2]\nVERSION=1\nID=7\n#F=-1\nADDRESS=2\nSERIES=\nMODULETYPE=\nNAME=E-DO1\nNOTE=\n"
    "DRIVERVERSION=1.0\nSETTING={\"module_id\":108}\n__UNDEF__=1\n\n"
    "[LVL4:1:2:1]\nVERSION=1\nID=8\n#F=-13\nNAME=???\nPINNAME=Module Name\nTYPE=STRING\nADDRESS=1025\n"
    "NOTE=Name of plug-in card\nDESCRIPTION=\nSETTING=\n__UNDEF__=1\n\n"
    "[LVL4:1:2:2]\nVERSION=1\nID=9\n#F=-13\nNAME=???\nPINNAME=Error Code\nTYPE=WORD\nADDRESS=1026\n"
    "NOTE=0: No error;  <>0: error (see manual)\nDESCRIPTION=\nSETTING=\n__UNDEF__=1\n\n"
    "[LVL4:1:2:3]\nVERSION=1\nID=10\n#F=-13\nNAME=???\nPINNAME=DO0\nTYPE=BOOL\nADDRESS=256\n"
    "NOTE=(OUT) DO0\nDESCRIPTION=\nSETTING=\n__UNDEF__=1\n\n"
    "[LVL3:1:3]\nVERSION=1\nID=11\n#F=-1\nADDRESS=3\nSERIES=\nMODULETYPE=\nNAME=E-AI2\nNOTE=\n"
    "DRIVERVERSION=1.0\nSETTING={\"module_id\":103}\n\n"
    "[LVL4:1:3:1]\nVERSION=1\nID=12\n#F=-13\nNAME=???\nPINNAME=Module Name\nTYPE=STRING\nADDRESS=1025\n"
    "NOTE=Name of plug-in card\nDESCRIPTION=\nSETTING=\n\n"
    "[LVL4:1:3:2]\nVERSION=1\nID=13\n#F=-13\nNAME=???\nPINNAME=Error Code\nTYPE=WORD\nADDRESS=1026\n"
    "NOTE=0: No error;  <>0: error (see manual)\nDESCRIPTION=\nSETTING=\n\n"
    "[LVL4:1:3:3]\nVERSION=1\nID=14\n#F=-13\nNAME=???\nPINNAME=Vin0\nTYPE=REAL\nADDRESS=512\n"
    "NOTE=(IN) AI0\nDESCRIPTION=\nSETTING={\"rt\":\"+/-10V\",\"vf\":\"V/mA\"}\n\n"
    "[LVL4:1:3:4]\nVERSION=1\nID=15\n#F=-13\nNAME=???\nPINNAME=Vin1\nTYPE=REAL\nADDRESS=513\n"
    "NOTE=(IN) AI1\nDESCRIPTION=\nSETTING={\"rt\":\"+/-10V\",\"vf\":\"V/mA\"}\n\n";

// Compares the whole file, so key order, blank lines and numbering all count. IDs run through the
// sections in writing order: controller, master, three modules and 3 + 3 + 4 channels make 15,
// hence NEXTID=16.
TEST(ConfigFile, SavedTextOfAControllerMasterAndThreeModules) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "a-low"), 1);
    ASSERT_EQ(host.Add(editor, "E-DO1"), 1);
    ASSERT_EQ(host.Add(editor, "E-AI2"), 1);
    // Slot 0 is the controller, so slot 2 is the second module, E-DO1. SetUndef names no slot and
    // works on the selection, which is why selecting has to come first.
    SelectSlot(host, editor, 2);
    host.Cmd(editor, {"SetUndef", "1"});
    const std::string saved = host.Save(editor);
    EXPECT_EQ(saved, Crlf(std::string(kPacio) + kThreeModules));
}

// Compares the second save with the third, not the first with the second, because the first load
// may add value formats that the freshly added modules did not have.
TEST(ConfigFile, ASavedFileReadsBackToTheSameText) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    for (const char* model : {"E-DI8", "E-DIO2", "E-MIX", "E-AI2"})
        ASSERT_EQ(host.Add(editor, model), 1);
    SelectSlot(host, editor, 3);
    host.Cmd(editor, {"SetUndef", "1"});
    // The returned text is not needed here; what counts is saved.cfg in the host's root, which the
    // next editor opens.
    host.Save(editor);
    // The first LOAD completes what a new module's channels leave out (their value format); from then
    // on LOAD and SAVE give the same text back.
    const HWND other = host.OpenProject((host.Root() / "saved.cfg").string());
    // Completing value formats while loading must not count as an edit by the user.
    EXPECT_EQ(host.Cmd(other, {"ISMODIFIED"}), 0);
    // Replaces saved.cfg with the completed text, so the third editor starts from exactly what is
    // held in this string.
    const std::string once = host.Save(other);
    // Without this check the test would also pass if the undefined mark were lost in the first
    // round, as both later texts would then lack it alike.
    EXPECT_NE(once.find("__UNDEF__=1"), std::string::npos);
    const HWND third = host.OpenProject((host.Root() / "saved.cfg").string());
    EXPECT_EQ(host.Save(third), once);
}

TEST(ConfigFile, NotesAndLineEndsSurviveSaveAndLoad) {
    EditorHost host;
    const std::string path = (host.Root() / "notes.cfg").string();
    // The note holds a backslash and the letter n, not a line feed, so Crlf leaves it alone and it
    // must come back in the same escaped form. Real line feeds here end lines of the file.
    testsupport::WriteFile(path, Crlf(std::string(kPacio) +
                                      "[LVL2:1]\nCOMPORT=COM3\n\n"
                                      "[LVL3:1:1]\nNAME=E-DI8\nNOTE=first\\nsecond\n\n"
                                      "[LVL4:1:1:1]\nNAME=Start\nADDRESS=0\nNOTE=typed note\n\n"
                                      "[LVL4:1:1:2]\nNAME=  \nADDRESS=1\nNOTE=\n\n"));
    const HWND editor = host.OpenProject(path);
    const std::string saved = host.Save(editor);
    // The searched texts include the line ends on both sides, so they match whole lines. A bare
    // "NAME=" would also be found inside "PINNAME=".
    EXPECT_NE(saved.find("\r\nCOMPORT=COM3\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nNOTE=first\\nsecond\r\n"), std::string::npos) << saved;
    // Keys a section lacks read as empty values; "#F" is always the channel's capability mask.
    EXPECT_NE(saved.find("\r\n#F=-13\r\nNAME=Start\r\nPINNAME=\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nNOTE=typed note\r\n"), std::string::npos) << saved;
    // A symbol of blanks reads back as the unnamed symbol; an empty note stays empty.
    EXPECT_NE(saved.find("\r\nNAME=???\r\nPINNAME=\r\nTYPE=\r\nADDRESS=1\r\nNOTE=\r\n"), std::string::npos)
        << saved;
}

TEST(ConfigFile, CraftedAndBrokenFiles) {
    // What a load without any module must save: the controller takes ID 1, so NEXTID is 2, and
    // there is no master section.
    const std::string controllerOnly = std::string(kPacio) +
                                       "[LVL1]\nVERSION=1\nID=1\n#F=-1\nNEXTID=2\nDLLVERSION=1\n\n";
    const struct {
        const char* name;
        std::string content; // "" with missing: no file at all
        bool missing;
        // Searched as plain substrings of the saved text, so some cases also list key lines. These
        // are not passed through Crlf and need their \r\n written out.
        std::vector<std::string> present; // section headers the saved file holds
        // A header listed here can show renumbering: when the controller section is skipped, E-DI8
        // moves up to [LVL3:1:1] and [LVL3:1:2] must be gone.
        std::vector<std::string> absent;
    } cases[] = {
        {"missing file", "", true, {"[LVL1]"}, {"[LVL2:1]", "[LVL3:1:1]"}},
        {"another FILE_ID", "[PACIO]\nFILE_ID=Other\nFILE_VER=1\n\n[LVL3:1:1]\nNAME=E-DI8\n", false, {"[LVL1]"},
         {"[LVL3:1:1]"}},
        {"another FILE_VER", "[PACIO]\nFILE_ID=Halvren_PACIO\nFILE_VER=2\n\n[LVL3:1:1]\nNAME=E-DI8\n", false,
         {"[LVL1]"}, {"[LVL3:1:1]"}},
        {"FILE_ID of LVL1", "[LVL1]\nFILE_ID=Halvren_PACIO\n\n[LVL3:1:1]\nNAME=E-DI8\n", false, {"[LVL3:1:1]"}, {}},
        {"lower-case sections",
         "[pacio]\nfile_id=Halvren_PACIO\nfile_ver=1\n[lvl3:1:1]\nname=E-DO4\n[lvl4:1:1:1]\nname=Q0\naddress=256\n",
         false, {"[LVL3:1:1]", "\r\nNAME=E-DO4\r\n", "\r\nNAME=Q0\r\n"}, {}},
        {"a gap ends the modules",
         std::string(kPacio) + "[LVL3:1:1]\nNAME=E-DI8\n[LVL3:1:3]\nNAME=E-DO4\n", false, {"[LVL3:1:1]"},
         {"[LVL3:1:2]", "E-DO4"}},
        {"an unknown model keeps its slot", std::string(kPacio) + "[LVL3:1:1]\nNAME=NOPE\n[LVL3:1:2]\nNAME=E-DI8\n",
         false, {"[LVL3:1:1]", "NAME=EMPTY", "[LVL3:1:2]"}, {}},
        {"a controller section is skipped",
         std::string(kPacio) + "[LVL3:1:1]\nNAME=PAC-B\n[LVL3:1:2]\nNAME=E-DI8\n", false,
         {"[LVL3:1:1]", "NAME=E-DI8"}, {"[LVL3:1:2]", "PAC-B"}},
        {"not an INI file at all", "\x01\x02garbage without lines", false, {"[LVL1]"}, {"[LVL2:1]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps files and editor state of one case out of the next.
        EditorHost host;
        const std::string path = (host.Root() / "in.cfg").string();
        if (!c.missing) testsupport::WriteFile(path, Crlf(c.content));
        const HWND editor = host.OpenProject(path);
        // Falling back to the bare controller or dropping sections is still a load, not a change
        // to be saved.
        EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
        const std::string saved = host.Save(editor);
        for (const auto& text : c.present)
            EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;
        for (const auto& text : c.absent)
            EXPECT_EQ(saved.find(text), std::string::npos) << text << "\n" << saved;
        if (c.missing) {
            EXPECT_EQ(saved, Crlf(controllerOnly));
        }
    }
}

TEST(ConfigFile, WithoutAPlatformTheEditorIsEmptyAndSavesThePacioSectionAlone) {
    for (const char* configuration : {"", "../CFG_A", "sub/CFG_A", "sub\\CFG_A"}) {
        SCOPED_TRACE(configuration);
        EditorHost host;
        // Must be set before the project is opened, since the editor picks its controller while
        // opening.
        host.SetProjectProperty(9, configuration);
        // The name would reach a controller file outside CONFIG if it were followed.
        host.WriteControllerConfig("", "CFG_A", "PAC-A");
        // A second decoy, for the two names with a folder in them; the one above is for
        // "../CFG_A". Both files exist, so an empty editor shows that the name was refused and not
        // merely that nothing was found.
        host.WriteControllerConfig("CONFIG/sub", "CFG_A", "PAC-A");
        const HWND editor = host.OpenProject();
        EXPECT_EQ(host.Cmd(editor, {"ISEMPTY"}), 1);
        EXPECT_EQ(host.Cmd(editor, {"CANADDMODULE"}), 0);
        // Unlike a project whose file is missing, this one has no controller, so even [LVL1] is
        // left out.
        EXPECT_EQ(host.Save(editor), Crlf(kPacio));
    }
}

TEST(ConfigFile, AFailedSaveKeepsTheModifiedFlagAndTheOldFile) {
    EditorHost host;
    const HWND editor = host.OpenProject();
    ASSERT_EQ(host.Add(editor, "E-DI8"), 1);
    // Takes away whatever opening and adding have queued, so the later checks see notifications of
    // the saves alone.
    host.Notifications();
    host.Cmd(editor, {"SAVE", (host.Root() / "no such folder" / "x.cfg").string()});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_TRUE(host.Notifications().empty());
    const std::string locked = (host.Root() / "locked.cfg").string();
    testsupport::WriteFile(locked, "old");
    // Asserted because a writable target would let the save succeed and make the checks below
    // meaningless.
    ASSERT_EQ(platform::SetReadOnly(locked, true), platform::FileError::None);
    host.Cmd(editor, {"SAVE", locked});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 1);
    EXPECT_EQ(testsupport::ReadFile(locked), "old");
    // Nothing is left beside the targets.
    for (const auto& entry : std::filesystem::directory_iterator(host.Root()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // Starts with the same old content as the locked file, so the success differs from the failure
    // just in the target being writable.
    const std::string good = (host.Root() / "good.cfg").string();
    testsupport::WriteFile(good, "old");
    host.Cmd(editor, {"SAVE", good});
    EXPECT_EQ(host.Cmd(editor, {"ISMODIFIED"}), 0);
    EXPECT_NE(testsupport::ReadFile(good).find("[LVL3:1:1]"), std::string::npos);
    const auto notifications = host.Notifications();
    // The queue was last read before the locked save, so a count of one covers both saves since
    // then: the failed one sent nothing and the good one reported once.
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].code, 0x14u);
}

} // namespace

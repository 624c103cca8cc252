// IMPORTVAR, INCREASE and SORT through the editor's keywords, checked through the saved file.
#include <filesystem>

#include "ClipFixture.h"
#include "Z6EditResStandin.h"

namespace {

using namespace cliptest;

// The seven keys in the order IMPORTVAR accepts. Letter case may differ, as the first test's own
// header shows, but swapped or missing keys make the import answer 0.
const char* const kHeader = "NAME;PinName;Type;Address;Note;Description;Setting";

// Starts each test with one C-DI4, selected in slot 1 because IMPORTVAR works on the selected
// slot. Its saved variables are addresses 1025 and 1026, then channels 0 to 3, which gives six
// grid lines in that order.
class ImportTest : public ClipTest {
  protected:
    void SetUp() override {
        ClipTest::SetUp();
        Add({"C-DI4"});
        SelectSlot(1);
    }
    std::intptr_t Import(const std::string& content) {
        const std::string path = (host->Root() / "import.txt").string();
        testsupport::WriteFile(path, content);
        return Cmd({"IMPORTVAR", path});
    }
    // Reads a fresh save, not the grid. n counts a slot's variables from 1 and two of them precede
    // the channels, so address 0 is n = 3 and address 2 is n = 5 until SORT moves them.
    std::string Description(int slot, int n) {
        return Saved().at("LVL4:1:" + std::to_string(slot) + ":" + std::to_string(n)).at("DESCRIPTION");
    }
};

TEST_F(ImportTest, LinesAreWrittenOntoTheChannelsTheirAddressesName) {
    EXPECT_EQ(Cmd({"CANIMPORTVAR"}), 0) << "the PAC I/O editor does not offer it; the command works";
    // Each line tries one irregular form: a separator inside quotes with blanks around the text,
    // doubled quotes followed by surplus fields, an unknown address, and a control character in a
    // line cut short after the address.
    const std::string file = std::string("name;pinname;TYPE;Address;note;description;setting\r\n") +
                             "In0;;;0;;\"  first; of all \t\";\r\n"
                             "In2;DI2;BOOL;2;;\"say \"\"two\"\"\";;extra;fields\r\n"
                             "Far;;;77;;;\r\n"
                             "Mo\x01tor;;;3\r\n";
    EXPECT_EQ(Import(file), 1);
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 1);
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=In0 1=??? 2=In2 3=Motor")
        << "address 77 names no channel";
    EXPECT_EQ(Description(1, 3), "first; of all");
    EXPECT_EQ(Description(1, 5), "say \"two\"");
    // Variable 6 is address 3, whose line left the type empty: the channel is still BOOL.
    EXPECT_EQ(Saved().at("LVL4:1:1:6").at("TYPE"), "BOOL");
    std::vector<std::intptr_t> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(Cell(lines[2], 0), "In0");
    EXPECT_EQ(Cell(lines[2], 4), "first; of all");

    // What the grid shows survives SAVE and LOAD.
    const std::string path = (host->Root() / "imported.cfg").string();
    Cmd({"SAVE", path});
    Cmd({"LOAD", path});
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=In0 1=??? 2=In2 3=Motor");

    // A file of the header alone leaves every channel unnamed; UNDO brings the names back.
    SelectSlot(1);
    EXPECT_EQ(Import(std::string(kHeader) + "\n"), 1);
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=??? 1=??? 2=??? 3=???");
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=In0 1=??? 2=In2 3=Motor");
}

TEST_F(ImportTest, AFileThatDoesNotFitChangesNothing) {
    const std::string order = "PinName;NAME;Type;Address;Note;Description;Setting\nA;;;0\n";
    const struct {
        const char* what;
        std::string content;
        int slot;
        const char* mode;
    } cases[] = {
        {"keys in another order", order, 1, ""},
        {"a key missing", "NAME;PinName;Type;Address;Note;Description\nA;;;0\n", 1, ""},
        {"an empty file", "", 1, ""},
        {"the controller's slot", std::string(kHeader) + "\nA;;;0\n", 0, ""},
        {"read-only", std::string(kHeader) + "\nA;;;0\n", 1, "SETREADONLY"},
        {"online", std::string(kHeader) + "\nA;;;0\n", 1, "SETDEBUG"},
    };
    const std::string before = host->Save(editor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectSlot(c.slot);
        // The mode is set after the slot is selected and dropped before the save is compared, so
        // the next case starts in the normal state.
        if (*c.mode) Cmd({c.mode, "1"});
        EXPECT_EQ(Import(c.content), 0);
        if (*c.mode) Cmd({c.mode, "0"});
        EXPECT_EQ(host->Save(editor), before);
    }
    EXPECT_EQ(Cmd({"IMPORTVAR", (host->Root() / "missing.txt").string()}), 0);
    EXPECT_EQ(Cmd({"IMPORTVAR"}), 0);
    Cmd({"UNDO"}); // only the module's ADDMODULE was recorded
    // A refused import that had recorded a step would have used up this UNDO and left the module
    // in its slot.
    EXPECT_EQ(SavedSlots(), "");
}

class IncreaseTest : public ImportTest {
  protected:
    void SetUp() override {
        ImportTest::SetUp();
        std::filesystem::create_symlink(testsupport::StagedBin("Z6EditRes.so"), host->Bin() / "Z6EditRes.so");
        Z6EDITRESSTANDIN_Reset();
    }
};

TEST_F(IncreaseTest, TheSeriesFillsTheColumnOfTheSelectedLinesInOrder) {
    const std::vector<std::intptr_t> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    // Addresses 0, 1 and 2: three lines for a series of two values.
    SelectLines({lines[2], lines[3], lines[4]});
    host->TreeCommand(grid, {"SetCurrentCol", "4"});
    EXPECT_EQ(Cmd({"CANINCREASE"}), 1);
    Z6EDITRESSTANDIN_ScriptEditIterate("Room 1\r\nRoom 2\r\n");
    EXPECT_EQ(Cmd({"INCREASE"}), 1);
    EXPECT_EQ(Description(1, 3), "Room 1");
    EXPECT_EQ(Description(1, 4), "Room 2");
    EXPECT_EQ(Description(1, 5), "") << "the series ran out";
    EXPECT_EQ(Cell(lines[3], 4), "Room 2");
    ASSERT_NE(Z6EDITRESSTANDIN_GetCall(0), nullptr);
    EXPECT_NE(std::string(Z6EDITRESSTANDIN_GetCall(0)).find(", -1, -1, 3)"), std::string::npos)
        << "three values asked";
    EXPECT_EQ(Z6EDITRESSTANDIN_IsLoaded(), 0) << "the library goes with the command";

    // The symbol column takes no series (its kind is not one of a series), nor does a column the user
    // cannot edit.
    for (const char* column : {"0", "1"}) {
        host->TreeCommand(grid, {"SetCurrentCol", column});
        EXPECT_EQ(Cmd({"CANINCREASE"}), 0) << column;
        EXPECT_EQ(Cmd({"INCREASE"}), 0) << column;
    }
    EXPECT_EQ(Saved().at("LVL4:1:1:3").at("TYPE"), "BOOL");
    // One UNDO takes back the whole series. The refused INCREASE calls in between recorded
    // nothing, or it would undo one of those instead.
    Cmd({"UNDO"});
    EXPECT_EQ(Description(1, 3), "");
}

TEST_F(IncreaseTest, NothingChangesWithoutTwoLinesASeriesOrAWritableState) {
    const std::vector<std::intptr_t> lines = Lines();
    host->TreeCommand(grid, {"SetCurrentCol", "4"});
    SelectLines({lines[2]});
    EXPECT_EQ(Cmd({"CANINCREASE"}), 0);
    EXPECT_EQ(Cmd({"INCREASE"}), 0);
    // From here two lines stay selected in an editable column, so each refusal below comes from
    // the one condition being changed.
    SelectLines({lines[2], lines[3]});
    Cmd({"SETREADONLY", "1"});
    EXPECT_EQ(Cmd({"CANINCREASE"}), 0);
    Cmd({"SETREADONLY", "0"});
    Cmd({"SETDEBUG", "1"});
    EXPECT_EQ(Cmd({"INCREASE"}), 0);
    Cmd({"SETDEBUG", "0"});
    Z6EDITRESSTANDIN_ScriptEditIterate(nullptr); // a cancelled dialog
    EXPECT_EQ(Cmd({"INCREASE"}), 0);
    std::filesystem::remove(host->Bin() / "Z6EditRes.so");
    EXPECT_EQ(Cmd({"INCREASE"}), 0);
    EXPECT_EQ(Description(1, 3), "");
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSlots(), "") << "no edit was recorded";
}

TEST_F(ImportTest, SortOrdersTheSymbolsByteByByteAndKeepsEqualOnesInTheirOrder) {
    // As bytes A is 65, B is 66 and a is 97, so the lines B, a, A, B become A, B, B, a. The
    // descriptions tell the two equal symbols apart.
    EXPECT_EQ(Import(std::string(kHeader) + "\nB;;;0;;first\na;;;1\nA;;;2\nB;;;3;;second\n"), 1);
    EXPECT_EQ(Cmd({"CANSORT"}), 0) << "the PAC I/O editor does not offer it; the command works";
    EXPECT_EQ(Cmd({"SORT"}), 1);
    // Each channel keeps its address while its line moves, so the saved order no longer follows
    // the addresses: variable 4 is now address 0.
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 2=A 0=B 3=B 1=a");
    EXPECT_EQ(Description(1, 4), "first");
    EXPECT_EQ(Description(1, 5), "second");
    EXPECT_EQ(Cell(Lines()[2], 0), "A");
    Cmd({"SETREADONLY", "1"});
    EXPECT_EQ(Cmd({"SORT"}), 0);
    Cmd({"SETREADONLY", "0"});
    // Only the sort is undone: the imported names stay, and the SORT refused while read-only left
    // no step of its own.
    Cmd({"UNDO"});
    EXPECT_EQ(SavedSymbols(1), "1025=??? 1026=??? 0=B 1=a 2=A 3=B");
}

} // namespace

// The grid pages of the module settings dialog on the control stand-in (Z6EditTL.so loaded from the
// stage, as the host serves it): what they send to their grids, what a user's edits in the grid do to the
// channel variables on Close and on Escape, resets, and the choice of a symbol from the project database.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CommonAnalogPage.h"
#include "DiagnosticPage.h"
#include "DialogTestSupport.h"
#include "DigitalConfigPage.h"
#include "PIOM_MIO.h"
#include "PIOM_MIO_Variable.h"
#include "PIOM_Variable.h"
#include "Q7DBStandin.h"
#include "SlotInfoPage.h"
#include "testsupport/TempFolder.h"
#include "Z6EditTLStandin.h"

using testsupport::TempFolder;

using namespace platform;
using z6edittl_standin::GetCommandTexts;
using Texts = std::vector<std::string>;

namespace {

// Ids by which the driver finds windows: the page windows lie under the tab control, and each grid
// page holds its grid under the same id, the wrapper's kGridId. That is why a grid is reached by
// tab, then page, then kGrid.
constexpr int kTab = 1008;
constexpr int kGrid = 10002;
constexpr int kDiagnostic = 1012, kAnalogIn = 1010, kAnalogOut = 1011, kDigitalIn = 1005, kDigitalOut = 1007;

// Asks a grid what it holds, through the control protocol itself.
class GridProbe {
  public:
    explicit GridProbe(HWND grid) : m_grid(grid) {}
    HWND Handle() const { return m_grid; }
    // The pointer array borrows the caller's strings, which live until the command returns. The
    // first text is the command word, as in the wrapper's own calls.
    std::intptr_t Send(const Texts& texts) const {
        std::vector<const char*> argv;
        for (const std::string& t : texts)
            argv.push_back(t.c_str());
        return Q7ExecuteCommand(m_grid, static_cast<int>(argv.size()), argv.data());
    }
    // Follows the control's chain of lines from the first item; an answer of 0 ends it, so an
    // empty grid gives an empty vector. The values are the control's item handles, not line
    // numbers.
    std::vector<std::intptr_t> Lines() const {
        std::vector<std::intptr_t> lines;
        for (std::intptr_t item = Send({"GetFirstItem"}); item;
             item = Send({"GetNextLineItem", std::to_string(item)}))
            lines.push_back(item);
        return lines;
    }
    // The control answers with the address of a text it keeps. The text is copied at once into the
    // returned string, and 0 reads as an empty cell.
    std::string Cell(std::intptr_t item, int column) const {
        const std::intptr_t text = Send({"GetItemText", std::to_string(item), std::to_string(column)});
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    // Every line's cells, columns 0 to columns - 1.
    std::vector<Texts> Rows(int columns) const {
        std::vector<Texts> rows;
        for (std::intptr_t item : Lines()) {
            Texts row;
            for (int c = 0; c < columns; ++c)
                row.push_back(Cell(item, c));
            rows.push_back(row);
        }
        return rows;
    }
    // Walks the whole chain on each call, so the index fits the grid as it is now, even after
    // lines were inserted. An index past the end gives 0, the control's own sign for no item.
    std::intptr_t Line(std::size_t index) const {
        const std::vector<std::intptr_t> lines = Lines();
        return index < lines.size() ? lines[index] : 0;
    }
    std::intptr_t Data(std::intptr_t item) const { return Send({"GetItemData", std::to_string(item)}); }

  private:
    HWND m_grid;
};

std::string AddressText(const void* p) {
    return std::to_string(reinterpret_cast<std::intptr_t>(p));
}

// Picks the module's variables for which the given member function answers true, in the order of
// the module's children. Index 2 of the digital inputs is therefore the third such channel, which
// the tests also expect on the third grid line. The pointers still belong to the module and hold
// only while it lives.
std::vector<CPIOM_Variable*> Channels(CPIOM_Module& module, bool (CPIOM_Variable::*kind)()) {
    std::vector<CPIOM_Variable*> out;
    for (const auto& child : module.Children()) {
        auto* v = dynamic_cast<CPIOM_Variable*>(child.get());
        if (v && (v->*kind)()) out.push_back(v);
    }
    return out;
}

class GridPage : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        Z6EDITTLSTANDIN_Reset();
    }

    // Runs the module's dialog with a driver that gets the page's grid (its tab selected first).
    void Run(CPIOM_Module& module, int page, const std::function<void(RunningDialog&, GridProbe&)>& act,
             const std::string& projectPath = "") {
        WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
            // Selects tabs in turn until the wanted page shows, so that no test depends on a
            // model's tab order. For a page on tab 2 the loop selects 0, 1 and 2, and stops at the
            // next check or at the tab count.
            const int tabs = d.TabCount(kTab);
            for (int i = 0; i < tabs; ++i)
                if (d.Within(kTab).IsVisible(page))
                    break;
                else
                    d.SelectTab(kTab, i);
            GridProbe grid(d.Within(kTab).Within(page).Item(kGrid));
            // A failed assertion leaves only this lambda: the action is skipped, but the test body
            // goes on after the dialog and its checks still run.
            ASSERT_NE(grid.Handle(), 0);
            act(d, grid);
        });
        module.EditSettingsEx(0, projectPath);
    }
};

// The grid of every page is set up with its columns in table order; the commands are the page's alone.
TEST_F(GridPage, ColumnsOfEveryPage) {
    struct Case {
        int page;
        std::vector<Texts> setUp;
    };
    // Sent by each grid page before its first column. The project path is the one handed to
    // EditSettingsEx, so this also checks that the path travels through the dialog to the grids.
    const std::vector<Texts> head = {{"SetStyle", "18272"},
                                     {"SetStyle", "8192"},
                                     {"SetProjectPath", "/projects/line2"},
                                     {"AutoDeclareSymbol", "1"}};
    auto columns = [&head](std::vector<Texts> cols) {
        std::vector<Texts> all = head;
        all.insert(all.end(), cols.begin(), cols.end());
        return all;
    };
    // The layout shared by the diagnostic and digital pages. Column 0 takes symbols (edit kind 17)
    // and gets no read-only command; the title of column 1 is left blank for named() to fill in.
    const std::vector<Texts> fourColumns = {
        {"InsertCol", "0", "Symbol", "0", "0"},
        {"SetPropType", "0", "17"},
        {"InsertCol", "1", "", "0", "0"},
        {"SetPropType", "1", "1"},
        {"SetPropReadOnly", "1", "1"},
        {"InsertCol", "2", "Data Type", "0", "0"},
        {"SetPropType", "2", "1"},
        {"SetPropReadOnly", "2", "1"},
        {"InsertCol", "3", "Note", "0", "0"},
        {"SetPropType", "3", "1"},
        {"SetPropReadOnly", "3", "0"},
        {"SetColWidth", "3", "300"},
    };
    // Index [2][2] is the third text of the third command, the blank title of column 1. The copy
    // keeps the shared list unchanged for the next page.
    auto named = [&fourColumns](const char* second) {
        std::vector<Texts> c = fourColumns;
        c[2][2] = second;
        return c;
    };
    // Range and Value Format use edit kind 4, a choice. Only the Value Format choices belong to
    // the fixed set-up; those of Range depend on the model and are checked in
    // RangeChoicesComeFromTheCatalogue.
    const std::vector<Texts> analog = {
        {"InsertCol", "0", "Symbol", "0", "0"},
        {"SetPropType", "0", "17"},
        {"InsertCol", "1", "Channel", "0", "0"},
        {"SetPropType", "1", "1"},
        {"SetPropReadOnly", "1", "1"},
        {"InsertCol", "2", "Range", "0", "0"},
        {"SetPropType", "2", "4"},
        {"SetPropReadOnly", "2", "0"},
        {"InsertCol", "3", "Value Format", "0", "0"},
        {"SetPropType", "3", "4"},
        {"SetPropReadOnly", "3", "0"},
        {"InsertCol", "4", "Data Type", "0", "0"},
        {"SetPropType", "4", "1"},
        {"SetPropReadOnly", "4", "1"},
        {"InsertCol", "5", "Note", "0", "0"},
        {"SetPropType", "5", "1"},
        {"SetPropReadOnly", "5", "0"},
        {"SetColWidth", "5", "300"},
        {"SetPropEnum", "3",
         "2's Complement\x02"
         "Engineering"},
    };
    const Case cases[] = {
        {kDiagnostic, columns(named("Register"))},
        {kAnalogIn, columns(analog)},
        {kAnalogOut, columns(analog)},
        {kDigitalIn, columns(named("Channel"))},
        {kDigitalOut, columns(named("Channel"))},
    };
    ModuleUnderTest module("D-ALL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        std::vector<Texts> log;
        // One module opens its dialog once per case, so the log is emptied to keep commands of an
        // earlier round out of this one.
        Z6EDITTLSTANDIN_ClearLog();
        WindowManager::Instance().SetDialogDriver(
            102, [&](RunningDialog& d) { log = GetCommandTexts(d.Within(kTab).Within(c.page).Item(kGrid)); });
        module->EditSettingsEx(0, "/projects/line2");
        // Must stop the test when the log is too short, because the next line builds a range of
        // that length from it. Only the beginning is compared, since the commands that fill the
        // grid follow the set-up.
        ASSERT_GE(log.size(), c.setUp.size());
        EXPECT_EQ(std::vector<Texts>(log.begin(), log.begin() + static_cast<long>(c.setUp.size())), c.setUp);
    }
}

// After the set-up, the fill: lines inserted first-in from the last channel, each with its variable as
// item data and its cells, then the first line selected and shown.
TEST_F(GridPage, FillCommandStream) {
    ModuleUnderTest module("D-DIO");
    const std::vector<CPIOM_Variable*> outputs = Channels(*module.get(), &CPIOM_Variable::IsDigitalOutput);
    ASSERT_EQ(outputs.size(), 4u);
    std::vector<Texts> fill;
    HWND grid = 0;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        grid = d.Within(kTab).Within(kDigitalOut).Item(kGrid);
        const std::vector<Texts> all = GetCommandTexts(grid);
        // Each match replaces the one before, so the last redraw stop wins and the set-up before
        // it is dropped.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == Texts{"SetRedraw", "0"}) fill.assign(all.begin() + static_cast<long>(i), all.end());
    });
    module->EditSettingsEx(0, "");
    std::vector<Texts> expected = {{"SetRedraw", "0"}, {"Empty"}};
    const auto log = z6edittl_standin::GetLog(grid);
    // The channels go in from 3 down to 0, each at the first position (-65535) of the top level
    // (-65536). Every insert pushes the earlier lines down, so the grid ends up reading 0, 1, 2,
    // 3.
    for (int i = 3; i >= 0; --i) {
        const CPIOM_Variable* v = outputs[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        expected.push_back({"InsertItemEx", "", "-65536", "-65535"});
        // The item is whatever the control answered to the insert.
        std::string item;
        // The item handle cannot be known beforehand, so it is taken from the logged SetItemData
        // command that carries this channel's address.
        for (const auto& c : log)
            if (c.texts.size() == 3 && c.texts[0] == "SetItemData" && c.texts[2] == AddressText(v))
                item = c.texts[1];
        ASSERT_FALSE(item.empty()) << "no line carries channel " << i;
        expected.push_back({"SetItemData", item, AddressText(v)});
        expected.push_back({"SetItemText", item, "0", "???"});
        expected.push_back({"SetItemText", item, "1", "DO" + n});
        expected.push_back({"SetItemText", item, "2", "BOOL"});
        expected.push_back({"SetItemText", item, "3", "(OUT) DO" + n});
    }
    // Channel 0 was inserted last and so stands first; its handle is needed for the closing
    // commands.
    std::string first;
    for (const auto& c : log)
        if (c.texts.size() == 3 && c.texts[0] == "SetItemData" && c.texts[2] == AddressText(outputs[0]))
            first = c.texts[1];
    expected.push_back({"GetFirstItem"});
    expected.push_back({"GetItemData", first});
    // SelectItem names the line by its item data, the channel's address, whereas EnsureVisible
    // takes the item handle. Mixing up the two would select or show the wrong line.
    expected.push_back({"SelectItem", AddressText(outputs[0]), "1"});
    expected.push_back({"EnsureVisible", first});
    expected.push_back({"SetRedraw", "1"});
    EXPECT_EQ(fill, expected);
}

TEST_F(GridPage, LinesShowTheChannelsOfThePageInModuleOrder) {
    ModuleUnderTest module("D-DIO");
    std::vector<Texts> inputs, outputs, status;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        inputs = GridProbe(d.Within(kTab).Within(kDigitalIn).Item(kGrid)).Rows(4);
        outputs = GridProbe(d.Within(kTab).Within(kDigitalOut).Item(kGrid)).Rows(4);
        status = GridProbe(d.Within(kTab).Within(kDiagnostic).Item(kGrid)).Rows(4);
    });
    module->EditSettingsEx(0, "");
    // Asserted before the loop and the fixed index below, so that a missing line ends the test
    // instead of reading past the vector.
    ASSERT_EQ(inputs.size(), 8u);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(inputs[i], (Texts{"???", "DI" + n, "BOOL", "(IN) DI" + n}));
    }
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[3], (Texts{"???", "DO3", "BOOL", "(OUT) DO3"}));
    EXPECT_EQ(status,
              (std::vector<Texts>{{"???", "Module Name", "STRING", "Name of plug-in card"},
                                  {"???", "Error Code", "WORD", "0: No error;  <>0: error (see manual)"}}));
}

TEST_F(GridPage, AnalogCellsShowRangeFormatAndType) {
    ModuleUnderTest module("D-AIO");
    std::vector<CPIOM_Variable*> inputs = Channels(*module.get(), &CPIOM_Variable::IsAnalogInput);
    ASSERT_EQ(inputs.size(), 2u);
    // Only the second input is changed, so the first shows the defaults beside it. UpdateDataType
    // follows SetValueFormat because the type is derived from the format: "ADC" gives SINT, where
    // the default "V/mA" gives REAL. The grid shows these formats as "2's Complement" and
    // "Engineering".
    inputs[1]->SetValueFormat("ADC");
    inputs[1]->UpdateDataType();
    inputs[1]->SetRange("0~20mA");
    std::vector<Texts> rows;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        rows = GridProbe(d.Within(kTab).Within(kAnalogIn).Item(kGrid)).Rows(6);
    });
    module->EditSettingsEx(0, "");
    EXPECT_EQ(rows, (std::vector<Texts>{{"???", "Vin0", "+/-10V", "Engineering", "REAL", "(IN) AI0"},
                                        {"???", "Vin1", "0~20mA", "2's Complement", "SINT", "(IN) AI1"}}));
}

// The Range column offers the model's ranges of the page's direction, as one text with code 2 between them.
TEST_F(GridPage, RangeChoicesComeFromTheCatalogue) {
    struct Case {
        const char* model;
        int page;
        std::string choices;
    };
    // The first two cases use one model with different ranges for each direction, so a page that
    // took the other direction's list would fail. The third shows that the output list also
    // changes with the model.
    const Case cases[] = {
        {"D-AIO", kAnalogIn,
         "+/-10V\x02"
         "0~20mA"},
        {"D-AIO", kAnalogOut,
         "0~10V\x02"
         "4~20mA\x02"
         "0~20mA"},
        {"D-AO", kAnalogOut,
         "0~10V\x02"
         "4~20mA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + std::to_string(c.page));
        ModuleUnderTest module(c.model);
        std::vector<Texts> enums;
        Z6EDITTLSTANDIN_ClearLog();
        WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
            // Keeps only the choices of column 2, since the analog pages also send a list for
            // column 3. The expected vector has one element, so sending the ranges twice would
            // fail as well.
            for (const Texts& t : GetCommandTexts(d.Within(kTab).Within(c.page).Item(kGrid)))
                if (t[0] == "SetPropEnum" && t[1] == "2") enums.push_back(t);
        });
        module->EditSettingsEx(0, "");
        EXPECT_EQ(enums, (std::vector<Texts>{{"SetPropEnum", "2", c.choices}}));
    }
}

// Edits in the grid reach the variables only on Close; Escape leaves them as they were.
TEST_F(GridPage, CellEditsReachTheChannelsOnlyOnClose) {
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "Escape");
        ModuleUnderTest module("D-DIO");
        const std::vector<CPIOM_Variable*> inputs = Channels(*module.get(), &CPIOM_Variable::IsDigitalInput);
        // Gives the first channel a symbol, so that clearing its cell makes a visible difference
        // between Close and Escape.
        inputs[0]->SetSymbol("Start");
        std::string symbolWhileOpen, noteWhileOpen;
        Run(*module.get(), kDigitalIn, [&](RunningDialog& d, GridProbe& grid) {
            // The last argument is the notification code the edit raises: 6 is kNotifyCellEdited
            // and 12 is kNotifyValueEdited. Both are used here, as neither may write to a channel
            // while the dialog is open.
            EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 0, "", 6), 1); // cleared
            EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(1), 0, "Stop", 6), 1);
            EXPECT_EQ(Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(1), 3, "red button", 12), 1);
            // Read after the edits but before the dialog ends, to show that the new text is so far
            // in the grid alone.
            symbolWhileOpen = inputs[1]->GetSymbol();
            noteWhileOpen = inputs[1]->GetNote();
            if (close)
                d.Click(IDOK);
            else
                d.PressEscape();
        });
        EXPECT_EQ(symbolWhileOpen, "???");
        EXPECT_EQ(noteWhileOpen, "(IN) DI1");
        // The pages do not check symbols: a cleared cell gives an empty symbol.
        EXPECT_EQ(inputs[0]->GetSymbol(), close ? "" : "Start");
        EXPECT_EQ(inputs[1]->GetSymbol(), close ? "Stop" : "???");
        EXPECT_EQ(inputs[1]->GetNote(), close ? "red button" : "(IN) DI1");
        // A line nobody edited keeps its symbol through Close as well, although Close goes over
        // the whole grid.
        EXPECT_EQ(inputs[2]->GetSymbol(), "???");
    }
}

TEST_F(GridPage, StatusNotesReachTheVariablesOnlyOnClose) {
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "Escape");
        ModuleUnderTest module("D-DI8");
        const std::vector<CPIOM_Variable*> status =
            Channels(*module.get(), &CPIOM_Variable::IsStatusVariable);
        Run(*module.get(), kDiagnostic, [&](RunningDialog& d, GridProbe& grid) {
            Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(1), 0, "Card2_Error", 6);
            Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(1), 3, "see the card", 6);
            close ? d.Click(IDOK) : d.PressEscape();
        });
        EXPECT_EQ(status[1]->GetSymbol(), close ? "Card2_Error" : "???");
        EXPECT_EQ(status[1]->GetNote(), close ? "see the card" : "0: No error;  <>0: error (see manual)");
    }
}

// Close writes range, value format with its data type, symbol and note; the value format is read without
// regard to case.
TEST_F(GridPage, AnalogCloseWritesRangeAndValueFormat) {
    ModuleUnderTest module("D-AIO");
    const std::vector<CPIOM_Variable*> outputs = Channels(*module.get(), &CPIOM_Variable::IsAnalogOutput);
    // The second output starts as ADC with type SINT, so that the two lines change format in
    // opposite directions.
    outputs[1]->SetValueFormat("ADC");
    outputs[1]->UpdateDataType();
    Run(*module.get(), kAnalogOut, [&](RunningDialog& d, GridProbe& grid) {
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 2, "0~20mA", 12);
        // Written with a small c, unlike the choice the grid offers, to show that Close still
        // reads it as ADC.
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 3, "2's complement", 12);
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 5, "valve", 12);
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(1), 3, "Engineering", 12);
        d.Click(IDOK);
    });
    EXPECT_EQ(outputs[0]->GetRange(), "0~20mA");
    EXPECT_EQ(outputs[0]->GetValueFormat(), "ADC");
    EXPECT_EQ(outputs[0]->GetDataType(), "SINT");
    EXPECT_EQ(outputs[0]->GetNote(), "valve");
    // Range and value format are also kept together as JSON in the variable's setting, under "rt"
    // and "vf"; Close must bring this text up to date as well.
    EXPECT_EQ(outputs[0]->m_strSetting, "{\"rt\":\"0~20mA\",\"vf\":\"ADC\"}");
    EXPECT_EQ(outputs[1]->GetValueFormat(), "V/mA");
    EXPECT_EQ(outputs[1]->GetDataType(), "REAL");
    // The Range cell of this line was not edited, so Close writes back the range the channel
    // already had.
    EXPECT_EQ(outputs[1]->GetRange(), "4~20mA");
}

TEST_F(GridPage, AnalogEscapeKeepsRangeAndValueFormat) {
    ModuleUnderTest module("D-AIO");
    const std::vector<CPIOM_Variable*> inputs = Channels(*module.get(), &CPIOM_Variable::IsAnalogInput);
    const std::string before = inputs[0]->m_strSetting;
    Run(*module.get(), kAnalogIn, [&](RunningDialog& d, GridProbe& grid) {
        // The same kind of edits as in the Close test, with code 12, which also changes the Data
        // Type cell. Even so, Escape must leave range, format and type in the variable.
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 2, "0~20mA", 12);
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 3, "2's Complement", 12);
        d.PressEscape();
    });
    EXPECT_EQ(inputs[0]->GetRange(), "+/-10V");
    EXPECT_EQ(inputs[0]->GetValueFormat(), "V/mA");
    EXPECT_EQ(inputs[0]->GetDataType(), "REAL");
}

// While the user edits, the Data Type cells of the selected lines follow their Value Format cells; the
// input page reads the format without regard to case, the output page exactly. The variables wait for OK.
TEST_F(GridPage, DataTypeCellFollowsTheValueFormatCell) {
    struct Case {
        int page;
        const char* format;
        const char* type;
    };
    // The last row is the one where the pages differ. The output page does not recognise "2'S
    // COMPLEMENT", so its cell goes from SINT to REAL, while the input page turns the same text
    // into SINT.
    const Case cases[] = {
        {kAnalogIn, "2's Complement", "SINT"},  {kAnalogIn, "2'S COMPLEMENT", "SINT"},
        {kAnalogIn, "Engineering", "REAL"},     {kAnalogOut, "2's Complement", "SINT"},
        {kAnalogOut, "2'S COMPLEMENT", "REAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.format);
        ModuleUnderTest module("D-AIO");
        bool (CPIOM_Variable::*kind)() =
            c.page == kAnalogIn ? &CPIOM_Variable::IsAnalogInput : &CPIOM_Variable::IsAnalogOutput;
        const std::vector<CPIOM_Variable*> channels = Channels(*module.get(), kind);
        std::string first, second, variableType;
        Run(*module.get(), c.page, [&](RunningDialog&, GridProbe& grid) {
            // The cell is REAL from the start, so a REAL result would prove nothing by itself.
            // This edit works without a selection of its own because filling the grid leaves the
            // first line selected.
            if (std::string(c.type) == "REAL") { // start from SINT so that the change shows
                Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 3, "2's Complement", 12);
                ASSERT_EQ(grid.Cell(grid.Line(0), 4), "SINT");
            }
            const std::intptr_t line = grid.Line(0);
            Z6EDITTLSTANDIN_Select(grid.Handle(), 1, &line);
            Z6EDITTLSTANDIN_EditCell(grid.Handle(), line, 3, c.format, 12);
            first = grid.Cell(grid.Line(0), 4);
            second = grid.Cell(grid.Line(1), 4);
            // Taken while the dialog is open: the cell may already say SINT, but the variable has
            // to keep REAL.
            variableType = channels[0]->GetDataType();
        });
        EXPECT_EQ(first, c.type);
        EXPECT_EQ(second, "REAL"); // not selected
        EXPECT_EQ(variableType, "REAL");
    }
}

TEST_F(GridPage, NotificationSixDoesNotTouchTheDataTypeCells) {
    ModuleUnderTest module("D-AIO");
    std::string type;
    Run(*module.get(), kAnalogIn, [&](RunningDialog&, GridProbe& grid) {
        // The same edit gives SINT when it is reported with code 12; with code 6 the type cell
        // must stay as it was.
        Z6EDITTLSTANDIN_EditCell(grid.Handle(), grid.Line(0), 3, "2's Complement", 6);
        type = grid.Cell(grid.Line(0), 4);
    });
    EXPECT_EQ(type, "REAL");
}

// A reset (the Default command) reaches the channels of the selected page at once, and stays after Escape.
TEST_F(GridPage, ResetReachesThePagesChannelsAtOnce) {
    ModuleUnderTest module("D-DIO");
    module->m_strNote = "module note";
    const std::vector<CPIOM_Variable*> inputs = Channels(*module.get(), &CPIOM_Variable::IsDigitalInput);
    const std::vector<CPIOM_Variable*> outputs = Channels(*module.get(), &CPIOM_Variable::IsDigitalOutput);
    for (CPIOM_Variable* v : inputs)
        v->SetSymbol("In_" + v->GetPinName());
    // An output gets a symbol too, to show later that the reset stops at the selected page.
    outputs[0]->SetSymbol("Lamp");
    std::string symbolAtOnce;
    std::vector<Texts> rows;
    Run(*module.get(), kDigitalIn, [&](RunningDialog& d, GridProbe& grid) {
        // Sends the click of button 3 to the dialog itself. SendMessage returns only after the
        // command is handled, so the channel and the grid can be read on the next lines.
        SendMessage(d.Handle(), WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), static_cast<LPARAM>(d.Item(3)));
        symbolAtOnce = inputs[4]->GetSymbol();
        rows = grid.Rows(4);
        d.PressEscape();
    });
    EXPECT_EQ(symbolAtOnce, "???");
    ASSERT_EQ(rows.size(), 8u);
    // The reset empties the note; it does not bring back the "(IN) DI4" the channel was made with.
    EXPECT_EQ(rows[4], (Texts{"???", "DI4", "BOOL", ""}));
    for (CPIOM_Variable* v : inputs) {
        EXPECT_EQ(v->GetSymbol(), "???");
        EXPECT_EQ(v->GetNote(), "");
    }
    // The other page's channel and the module's own note keep their values, though all belong to
    // the same module.
    EXPECT_EQ(outputs[0]->GetSymbol(), "Lamp");
    EXPECT_EQ(outputs[0]->GetNote(), "(OUT) DO0");
    EXPECT_EQ(module->m_strNote, "module note");
}

TEST_F(GridPage, AnalogResetTakesThePagesOwnDefaultRange) {
    // The two defaults of this model differ, so a page that took the input default would give
    // +/-5V instead of 0~10V.
    ModuleUnderTest module("D-AO"); // DEFAULT_AO_RANGE 0~10V, DEFAULT_AI_RANGE +/-5V
    const std::vector<CPIOM_Variable*> outputs = Channels(*module.get(), &CPIOM_Variable::IsAnalogOutput);
    // Each value is moved away from its default first, so that every check after the reset proves
    // a change.
    for (CPIOM_Variable* v : outputs) {
        v->SetRange("4~20mA");
        v->SetValueFormat("ADC");
        v->SetDataType("SINT");
        v->SetSymbol("Out");
    }
    Run(*module.get(), kAnalogOut, [&](RunningDialog& d, GridProbe&) {
        SendMessage(d.Handle(), WM_COMMAND, MAKEWPARAM(3, BN_CLICKED), static_cast<LPARAM>(d.Item(3)));
        d.PressEscape();
    });
    for (CPIOM_Variable* v : outputs) {
        EXPECT_EQ(v->GetSymbol(), "???");
        EXPECT_EQ(v->GetRange(), "0~10V");
        EXPECT_EQ(v->GetValueFormat(), "V/mA");
        EXPECT_EQ(v->GetDataType(), "REAL");
        EXPECT_EQ(v->GetNote(), "");
    }
}

// Adds a project database in a temporary folder, which the symbol choice needs. If the project
// cannot be made, the fatal assertion in SetUp keeps the test body from running.
class SymbolPick : public GridPage {
  protected:
    void SetUp() override {
        GridPage::SetUp();
        ASSERT_EQ(Q7DBSTANDIN_CreateProject(m_folder.Path().c_str()), 1);
    }
    std::string Project() const { return m_folder.Path(); }
    TempFolder m_folder{"mdlg_project"};
};

// A double-click in the Symbol column asks the project for a variable of the line's data type; the name
// chosen reaches the channel at once and stays after Escape.
TEST_F(SymbolPick, ChosenNameReachesTheChannelAtOnce) {
    struct Case {
        const char* model;
        int page;
        bool (CPIOM_Variable::*kind)();
        std::size_t line;
        const char* type;
    };
    // Covers every grid page, with three data types and different lines, so that a page asking for
    // a fixed type or using a fixed line would fail.
    const Case cases[] = {
        {"D-DIO", kDigitalIn, &CPIOM_Variable::IsDigitalInput, 2, "BOOL"},
        {"D-DIO", kDigitalOut, &CPIOM_Variable::IsDigitalOutput, 0, "BOOL"},
        {"D-AIO", kAnalogIn, &CPIOM_Variable::IsAnalogInput, 1, "REAL"},
        {"D-AIO", kAnalogOut, &CPIOM_Variable::IsAnalogOutput, 0, "REAL"},
        {"D-DIO", kDiagnostic, &CPIOM_Variable::IsStatusVariable, 0, "STRING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page));
        // The loop runs within one test, so the counts and requests of the previous case are
        // cleared here; otherwise the expected count of 1 would fail from the second case on.
        Q7DBSTANDIN_Reset();
        ModuleUnderTest module(c.model);
        CPIOM_Variable* channel = Channels(*module.get(), c.kind)[c.line];
        // A known old symbol, so that the request can be checked for carrying the channel's
        // current name.
        channel->SetSymbol("Old_Name");
        Q7DBSTANDIN_ScriptSelectVar(1, "Pump_On");
        std::string symbolAtOnce, cell;
        HWND gridWindow = 0;
        Run(
            *module.get(), c.page,
            [&](RunningDialog& d, GridProbe& grid) {
                gridWindow = grid.Handle();
                // A negative x and a positive y show that the negative value becomes 0 while the
                // other is passed on unchanged.
                Z6EDITTLSTANDIN_SetSelPos(grid.Handle(), -7, 42);
                ASSERT_EQ(Z6EDITTLSTANDIN_DoubleClick(grid.Handle(), grid.Line(c.line), 0), 1);
                // Channel and cell are both read before Escape, which proves that the pick does
                // not wait for Close.
                symbolAtOnce = channel->GetSymbol();
                cell = grid.Cell(grid.Line(c.line), 0);
                d.PressEscape();
            },
            Project());
        EXPECT_EQ(symbolAtOnce, "Pump_On");
        EXPECT_EQ(cell, "Pump_On");
        EXPECT_EQ(channel->GetSymbol(), "Pump_On");
        ASSERT_EQ(Q7DBSTANDIN_GetSelectVarCount(), 1);
        Q7DB_SELECTVAR_REQUEST request{};
        const char* current = Q7DBSTANDIN_GetSelectVarRequest(0, &request);
        ASSERT_NE(current, nullptr);
        EXPECT_STREQ(current, "Old_Name");
        EXPECT_EQ(request.group, 0);
        EXPECT_EQ(request.type, Q7DBSTANDIN_FindType(Project().c_str(), c.type));
        // Without this check, an unknown type that gave 0 on both sides would pass the comparison
        // above.
        EXPECT_NE(request.type, 0);
        EXPECT_EQ(request.hWndParent, gridWindow);
        EXPECT_EQ(request.x, 0); // a negative x counts as 0
        EXPECT_EQ(request.y, 42);
        EXPECT_EQ(request.flags, 0x204A);
        // One connection for one pick, its buffer released once and no connection left open, even
        // though the dialog ended with Escape.
        EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_Connect", "DDK"), 1);
        EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_RealeaseSerBuffer", "DDK"), 1);
        EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    }
}

// Cases where the pick must change nothing: another column, a cancelled choice, a project that does not
// open, no selected line, a line that holds no channel of the page.
TEST_F(SymbolPick, NothingChangesWithoutAUsableChoice) {
    enum class How { NoteColumn, Cancelled, NoProject, NoSelectedLine, ForeignLine, UnknownData };
    struct Case {
        How how;
        const char* name;
        int selections; // requests made to the database
    };
    // Only the cancelled case gets as far as the database. In the other cases the page must give
    // up earlier, so no request may be counted.
    const Case cases[] = {
        {How::NoteColumn, "note column", 0},
        {How::Cancelled, "cancelled", 1},
        {How::NoProject, "no project", 0},
        {How::NoSelectedLine, "no selected line", 0},
        {How::ForeignLine, "line of another page's channel", 0},
        {How::UnknownData, "line with data of no channel", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Q7DBSTANDIN_Reset();
        ModuleUnderTest module("D-DIO");
        const std::vector<CPIOM_Variable*> inputs = Channels(*module.get(), &CPIOM_Variable::IsDigitalInput);
        CPIOM_Variable* output = Channels(*module.get(), &CPIOM_Variable::IsDigitalOutput)[0];
        // Outside the cancelled case an answer is ready, so a request made by mistake would put
        // Pump_On into a channel and be noticed.
        if (c.how != How::Cancelled) Q7DBSTANDIN_ScriptSelectVar(1, "Pump_On");
        std::vector<Texts> rowsAfter;
        Run(
            *module.get(), kDigitalIn,
            [&](RunningDialog& d, GridProbe& grid) {
                switch (c.how) {
                case How::NoteColumn:
                    Z6EDITTLSTANDIN_DoubleClick(grid.Handle(), grid.Line(1), 3);
                    break;
                case How::Cancelled:
                case How::NoProject:
                    Z6EDITTLSTANDIN_DoubleClick(grid.Handle(), grid.Line(1), 0);
                    break;
                case How::NoSelectedLine:
                    // With the selection gone, code 1 reports a double-click for which the page
                    // finds no line.
                    grid.Send({"DeselectAll"});
                    Z6EDITTLSTANDIN_Notify(grid.Handle(), 1);
                    break;
                case How::ForeignLine:
                case How::UnknownData: {
                    // Added at top level in the last position (-65534), so the lines of the page's
                    // own channels keep their indexes.
                    const std::intptr_t line = grid.Send({"InsertItemEx", "", "-65536", "-65534"});
                    // Item data is an address in text form. One case uses a real channel of the
                    // other page, the other a number that belongs to no channel; the page has to
                    // look the data up among its own channels before using it.
                    const std::string data = c.how == How::ForeignLine ? AddressText(output) : "-2147483648";
                    grid.Send({"SetItemData", std::to_string(line), data});
                    Z6EDITTLSTANDIN_DoubleClick(grid.Handle(), line, 0);
                    break;
                }
                }
                rowsAfter = grid.Rows(1);
                d.Click(IDOK); // the lines of no channel are skipped by Close as well
            },
            c.how == How::NoProject ? m_folder / "missing" : Project());
        EXPECT_EQ(Q7DBSTANDIN_GetSelectVarCount(), c.selections);
        for (CPIOM_Variable* v : inputs)
            EXPECT_EQ(v->GetSymbol(), "???");
        EXPECT_EQ(output->GetSymbol(), "???");
        // Looks at the cells too, since a name could have reached the grid without reaching a
        // channel.
        for (const Texts& row : rowsAfter)
            EXPECT_NE(row[0], "Pump_On");
        EXPECT_EQ(Q7DBSTANDIN_GetConnectionCount(nullptr), 0);
    }
}

// Without the host's control library the pages have no grids; Close still closes and changes nothing.
TEST_F(GridPage, WithoutTheControlLibraryThePagesStayEmpty) {
    TempFolder emptyHost("mdlg_nohost");
    const char* saved = std::getenv("Q7_HOST_DIR");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, saved only
    // tells whether the variable was set at all.
    const std::string restore = saved ? saved : "";
    setenv("Q7_HOST_DIR", emptyHost.Path().c_str(), 1);
    ModuleUnderTest module("D-ALL");
    const std::string settingBefore =
        Channels(*module.get(), &CPIOM_Variable::IsAnalogInput)[0]->m_strSetting;
    std::vector<HWND> grids;
    int result = 0;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        // Asks for the grid of all five grid pages; a page without one answers 0 for the control
        // id.
        for (int page : {kDiagnostic, kAnalogIn, kAnalogOut, kDigitalIn, kDigitalOut})
            grids.push_back(d.Within(kTab).Within(page).Item(kGrid));
        d.Click(IDOK);
        result = d.Result();
    });
    module->EditSettingsEx(0, "");
    // The environment belongs to the whole process, so it is put back before the checks; later
    // tests load the library through it.
    if (saved)
        setenv("Q7_HOST_DIR", restore.c_str(), 1);
    else
        unsetenv("Q7_HOST_DIR");
    EXPECT_EQ(grids, (std::vector<HWND>(5, 0)));
    EXPECT_EQ(result, IDOK);
    for (const auto& child : module->Children()) {
        auto* v = dynamic_cast<CPIOM_Variable*>(child.get());
        EXPECT_EQ(v->GetSymbol(), "???");
    }
}

TEST_F(GridPage, ModuleWithoutStatusValuesShowsAnEmptyDiagnosticGrid) {
    CPIOM_MIO module; // not made from the catalogue: no channels at all
    module.m_strName = "NOT-THERE";
    // Starts at a count the grid cannot give here, so the test also fails if the driver never
    // runs.
    std::size_t lines = 99;
    int result = 0;
    Run(module, kDiagnostic, [&](RunningDialog& d, GridProbe& grid) {
        lines = grid.Lines().size();
        d.Click(IDOK);
        result = d.Result();
    });
    EXPECT_EQ(lines, 0u);
    EXPECT_EQ(result, IDOK);
}

// The pages on their own, as the interface promises them to any holder.
TEST_F(GridPage, PageKeepsOnlyAModuleAndAnswersOneWithoutIt) {
    // A plain window stands in for the dialog as parent, since these pages are made directly and
    // not by the factory.
    Window host;
    ASSERT_TRUE(host.CreateEx(0, "PageHost", "", WS_POPUP, Rect{0, 0, 600, 400}, 0));
    std::vector<std::unique_ptr<ISettingPage>> pages;
    pages.push_back(std::make_unique<CSlotInfoPage>(host.GetSafeHwnd()));
    pages.push_back(std::make_unique<CDiagnosticPage>(host.GetSafeHwnd()));
    pages.push_back(std::make_unique<CCommonAIPage>(host.GetSafeHwnd()));
    pages.push_back(std::make_unique<CCommonAOPage>(host.GetSafeHwnd()));
    pages.push_back(std::make_unique<CDIConfigPage>(host.GetSafeHwnd()));
    pages.push_back(std::make_unique<CDOConfigPage>(host.GetSafeHwnd()));
    const char* titles[] = {"Information",   "Diagnostic Register", "Analog Input",
                            "Analog Output", "Digital Input",       "Digital Output"};
    // A bus node that is no module, which SetModule must refuse just as it does null.
    CPIOM_Variable notAModule;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ISettingPage& page = *pages[i];
        SCOPED_TRACE(titles[i]);
        // ISettingPage and Dialog are separate bases of a page, so the way from one to the other
        // is a dynamic_cast across the object. The window is created first because the calls below
        // write to its controls.
        ASSERT_TRUE(dynamic_cast<Dialog&>(page).Create(host.GetSafeHwnd()));
        // The information page has no grid and inherits the empty version, so the same calls suit
        // every page.
        page.CreateGrid("");
        page.SetModule(&notAModule);
        EXPECT_EQ(page.GetModule(), nullptr);
        page.SetModule(nullptr);
        EXPECT_EQ(page.GetModule(), nullptr);
        EXPECT_EQ(page.Validate(), 1);
        EXPECT_EQ(page.ApplyToModule(), 1);
        EXPECT_EQ(page.RefreshFromModule(), 1);
        EXPECT_EQ(page.ResetToDefaults(), 1);
        EXPECT_EQ(page.GetTitle(), titles[i]);
        EXPECT_NE(page.GetPageWindow(), 0);
    }
}

TEST_F(GridPage, UnknownModelOffersNoRangesAndResetsToAnEmptyRange) {
    Window host;
    ASSERT_TRUE(host.CreateEx(0, "PageHost", "", WS_POPUP, Rect{0, 0, 600, 400}, 0));
    CPIOM_MIO module; // the dialog would show no analog page for it: its counts come from the catalogue
    module.m_strName = "NOT-THERE";
    CPIOM_Variable* input = module.AddChannelVariable(0, 0, 512, "", nullptr);
    // Gives the channel a range that no list offers, so that showing it and resetting it can be
    // told apart.
    input->SetRange("+/-10V");
    CCommonAIPage page(host.GetSafeHwnd());
    ASSERT_TRUE(page.Create(host.GetSafeHwnd()));
    page.CreateGrid("");
    page.SetModule(&module);
    const GridProbe grid(page.GetGrid().GetSafeHwnd());
    std::vector<Texts> enums;
    for (const Texts& t : GetCommandTexts(grid.Handle()))
        if (t[0] == "SetPropEnum" && t[1] == "2") enums.push_back(t);
    // The list is still sent once, with an empty text, instead of being left out.
    EXPECT_EQ(enums, (std::vector<Texts>{{"SetPropEnum", "2", ""}}));
    // The cell shows the channel's own range although the column offers no choices.
    EXPECT_EQ(grid.Rows(3), (std::vector<Texts>{{"???", "Vin0", "+/-10V"}}));
    page.ResetToDefaults();
    // For a model that is not in the catalogue the default range is empty, and the reset writes it
    // over "+/-10V" in both the channel and the cell.
    EXPECT_EQ(input->GetRange(), "");
    EXPECT_EQ(grid.Cell(grid.Line(0), 2), "");
}

} // namespace

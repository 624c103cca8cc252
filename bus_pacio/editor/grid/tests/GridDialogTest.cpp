// The variable grid on the editor dialog itself, for what the exports cannot set up: the numeric pad's
// steps (its keys reach them only through the keyboard's handling) with which cells step, what they
// write and the undo entry; symbols that no user action makes; the grid left alone while online.
#include <gtest/gtest.h>

#include <filesystem>

#include "DlgConfig.h"
#include "EditorCommands.h"
#include "EditorWindow.h"
#include "PIOM_Variable.h"
#include "Q7DBStandin.h"
#include "Z6EditTLStandin.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"

namespace {

class GridDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& manager = platform::WindowManager::Instance();
        manager.Reset();
        Q7DBSTANDIN_Reset();
        std::filesystem::create_symlink(testsupport::StagedBin("Z6EditTL.so"), host.Bin() / "Z6EditTL.so");
        host.WriteControllerConfig("CONFIG", "CFG_A", "PAC-A");
        Q7DBSTANDIN_CreateProject(host.Project().c_str());
        Q7DBSTANDIN_SetProjectProperty(host.Project().c_str(), 9, "CFG_A");
        ASSERT_TRUE(RegisterEditorClass());
        platform::WindowClass frame;
        frame.name = "GridDialogFrame";
        frame.proc = &platform::DefWindowProc;
        manager.RegisterClass(frame);
        m_frame = manager.CreateWindowEx(0, "GridDialogFrame", "", platform::WS_VISIBLE,
                                         platform::Rect{0, 0, 900, 700}, 0, 0);
        m_editor =
            manager.CreateWindowEx(0, GetEditorClassName(), "", platform::WS_CHILD | platform::WS_VISIBLE,
                                   platform::Rect{0, 0, 900, 700}, m_frame, 100);
        dialog = FindEditorDialog(m_editor);
        ASSERT_NE(dialog, nullptr);
        Cmd({"SETPROJECTPATH", host.Project().string()});
        Cmd({"LOAD", (host.Root() / "none.cfg").string()});
        for (std::intptr_t item = dialog->m_tree.SendCommand("GetFirstItem"); item;
             item = dialog->m_tree.SendCommandLong("GetNextLineItem", item))
            if (dialog->m_tree.GetItemText(item, 0) == "E-DI8") dialog->m_tree.SelectTreeItem(item);
        ASSERT_EQ(dialog->AddModule(), 1);
        lines = dialog->m_variableGrid.GetLines();
        ASSERT_EQ(lines.size(), 10u);                        // two status values, eight inputs
        Cmd({"SAVE", (host.Root() / "start.cfg").string()}); // not modified from here
    }
    void TearDown() override {
        platform::WindowManager::Instance().DestroyWindow(m_frame);
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
    }
    std::intptr_t Cmd(std::initializer_list<std::string> words) {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const std::intptr_t answer =
            ExecuteEditorCommand(m_editor, static_cast<int>(argv.size()), argv.data());
        platform::WindowManager::Instance().PumpMessages();
        return answer;
    }
    CPIOM_Variable& Variable(std::size_t line) {
        return *dynamic_cast<CPIOM_Variable*>(dialog->m_variableGrid.GetLineVariable(lines[line]));
    }
    // Gives the lines' variables these descriptions, refills the grid and selects the lines.
    void Prepare(const std::vector<std::pair<std::size_t, std::string>>& descriptions, int column) {
        for (const auto& [line, text] : descriptions)
            Variable(line).SetDescription(text);
        Cmd({"SAVE", (host.Root() / "start.cfg").string()});
        dialog->m_variableGrid.Fill();
        lines = dialog->m_variableGrid.GetLines();
        std::vector<std::intptr_t> selected;
        for (const auto& entry : descriptions)
            selected.push_back(lines[entry.first]);
        Z6EDITTLSTANDIN_Select(dialog->m_grid.GetSafeHwnd(), static_cast<int>(selected.size()),
                               selected.data());
        dialog->m_grid.SendCommandInt("SetCurrentCol", column);
    }
    // Every property of the variable, in order.
    static std::vector<std::string> Values(CPIOM_Variable& variable) {
        std::vector<std::string> values;
        for (int i = 0; i < variable.GetPropertyCount(); ++i)
            values.push_back(*variable.GetPropertyValue(i));
        return values;
    }

    testsupport::HostFolder host{"grid_dialog"};
    CQ7DlgConfig* dialog = nullptr;
    std::vector<std::intptr_t> lines;

  private:
    platform::HWND m_frame = 0;
    platform::HWND m_editor = 0;
};

TEST_F(GridDialog, OnlyWholeNumbersOfTheDescriptionStepAndOnlyTheDescriptionChanges) {
    Prepare({{2, "7"}, {3, "0"}, {4, "x1"}, {5, "-3"}}, 4);
    const std::vector<std::string> before = Values(Variable(3));
    EXPECT_EQ(dialog->IncrementSelectedCells(), 1);
    EXPECT_EQ(Variable(2).GetDescription(), "8");
    EXPECT_EQ(Variable(3).GetDescription(), "1");
    EXPECT_EQ(Variable(4).GetDescription(), "x1");
    EXPECT_EQ(Variable(5).GetDescription(), "-3");
    EXPECT_EQ(dialog->m_variableGrid.GetCellText(lines[2], 4), "8");
    std::vector<std::string> after = Values(Variable(3));
    after[5] = before[5]; // the Description
    EXPECT_EQ(after, before);
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 1);
    // Down: 1 to 0, then 0 stays and nothing changes.
    EXPECT_EQ(dialog->DecrementSelectedCells(), 1);
    Prepare({{3, "0"}}, 4);
    EXPECT_EQ(dialog->DecrementSelectedCells(), 0);
    EXPECT_EQ(Variable(3).GetDescription(), "0");
    EXPECT_EQ(Cmd({"ISMODIFIED"}), 0);
}

TEST_F(GridDialog, OtherColumnsReadOnlyAndOnlineStepNothing) {
    // A symbol, a note, a pin name that are numbers: their columns do not step, nor does the property at
    // the column's index (1: the pin name).
    Variable(2).SetSymbol("5");
    Variable(2).SetNote("5");
    Variable(2).SetPinName("5");
    for (const int column : {0, 1, 2, 3}) {
        SCOPED_TRACE(column);
        Prepare({{2, "5"}}, column);
        const std::vector<std::string> before = Values(Variable(2));
        EXPECT_EQ(dialog->IncrementSelectedCells(), 0);
        EXPECT_EQ(Values(Variable(2)), before);
    }
    Prepare({{2, "5"}}, 4);
    dialog->SetReadOnlyMode(true);
    EXPECT_EQ(dialog->IncrementSelectedCells(), 0);
    dialog->SetReadOnlyMode(false);
    dialog->SetDebugMode(true);
    EXPECT_EQ(dialog->IncrementSelectedCells(), 0);
    dialog->SetDebugMode(false);
    lines = dialog->m_variableGrid.GetLines(); // the online view had the grid: filled again offline
    EXPECT_EQ(Variable(2).GetDescription(), "5");
    EXPECT_EQ(Cmd({"CANUNDO"}), 1); // the module's addition only
}

TEST_F(GridDialog, OneUndoEntryForAllStepsOfOneKey) {
    Prepare({{2, "1"}, {6, "41"}}, 4);
    EXPECT_EQ(dialog->IncrementSelectedCells(), 1);
    lines = dialog->m_variableGrid.GetLines();
    Cmd({"UNDO"}); // back to the descriptions before the key, the module still there
    lines = dialog->m_variableGrid.GetLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(Variable(2).GetDescription(), "1");
    EXPECT_EQ(Variable(6).GetDescription(), "41");
}

TEST_F(GridDialog, DeclaringSkipsEmptyBlankAndUndefinedSymbols) {
    const char* const symbols[] = {"", "   ", "\t", "???", "Pump", "Valve"};
    for (std::size_t i = 0; i < std::size(symbols); ++i)
        Variable(2 + i).SetSymbol(symbols[i]);
    Q7DBSTANDIN_ClearCallLog();
    EXPECT_EQ(Cmd({"DECLAREINDB"}), 1);
    // Only the two symbols reach the database (the status values are "???" too).
    EXPECT_EQ(Q7DBSTANDIN_CountCalls("Q7DB_FindVarInGroup", "DDK"), 2);
    EXPECT_STREQ(Q7DBSTANDIN_GetVarNames(host.Project().c_str(), "(Global)"), "Pump\nValve\n");
    Variable(6).SetSymbol("");
    Variable(7).SetSymbol(" ");
    EXPECT_EQ(Cmd({"DECLAREINDB"}), 0); // nothing left to declare
}

TEST_F(GridDialog, WhileOnlineTheGridIsLeftAlone) {
    dialog->SetDebugMode(true);
    const std::vector<std::intptr_t> online = dialog->m_variableGrid.GetLines(); // the online view's
    Z6EDITTLSTANDIN_ClearLog();
    dialog->m_variableGrid.Fill();
    EXPECT_TRUE(z6edittl_standin::GetCommandTexts(dialog->m_grid.GetSafeHwnd()).empty());
    EXPECT_EQ(dialog->m_variableGrid.GetLines(), online);
    dialog->SetDebugMode(false);
    dialog->m_variableGrid.Fill();
    EXPECT_NE(dialog->m_variableGrid.GetLines(), lines); // refilled: new lines
    EXPECT_EQ(dialog->m_variableGrid.GetLines().size(), lines.size());
}

} // namespace

// Opens the module settings dialog of a sample multi-channel module under a scripted driver, as the
// editor opens it on a double-click of a slot, and saves pictures of it. Run it from the staged host
// folder (it finds the catalogue beside itself) with Q7_HOST_DIR naming that folder; the argument is the
// folder for the pictures and the sample project.
#include <cstdio>
#include <memory>
#include <string>

#include "ModuleFactory.h"
#include "PIOM_MIO.h"
#include "PIOM_Variable.h"
#include "Q7DBStandin.h"
#include "Z6EditTLStandin.h"
#include "platform/Files.h"
#include "platform/Path.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"

using namespace platform;

namespace {

CPIOM_Variable* ChannelAt(CPIOM_Module& module, int address) {
    return module.FindVariable(address);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ModuleDialogDemo OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string out = JoinPath(argv[1], "");
    const std::string project = out + "project";
    if (!FolderExists(out)) CreateFolder(out);
    if (!FolderExists(project)) CreateFolder(project);
    if (!Q7DBSTANDIN_HasProject(project.c_str()) && !Q7DBSTANDIN_CreateProject(project.c_str())) {
        std::fprintf(stderr, "cannot create the sample project in %s\n", project.c_str());
        return 1;
    }

    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("VX-MIO");
    if (!dynamic_cast<CPIOM_MIO*>(module.get())) {
        std::fprintf(stderr, "VX-MIO is not in the catalogue beside the program\n");
        return 1;
    }
    module->SetSlot(3);
    module->m_strNote = "Pumps and valves of line 2";

    // The user's choice in the project's variable list, and a line of the digital inputs to make it on.
    Q7DBSTANDIN_AddVar(project.c_str(), "(Global)", "Start_Button", "BOOL", 0, 0);
    Q7DBSTANDIN_ScriptSelectVar(1, "Start_Button");

    const std::string information = out + "module_dialog.png";
    const std::string grid = out + "module_dialog_digital_input.png";
    bool savedInformation = false, savedGrid = false;
    std::string caption;
    WindowManager::Instance().SetDialogDriver(102, [&](RunningDialog& d) {
        caption = d.Caption();
        d.Within(1008).Within(1003).Type(1009, "Pumps and valves of line 2, checked");
        savedInformation = d.SavePicture(information);
        d.SelectTab(1008, 4); // Digital Input
        const HWND inputs = d.Within(1008).Within(1005).Item(10002);
        const char* first[] = {"GetFirstItem"};
        const std::intptr_t line0 = Q7ExecuteCommand(inputs, 1, first);
        const std::string line0Text = std::to_string(line0);
        const char* next[] = {"GetNextLineItem", line0Text.c_str()};
        const std::intptr_t line1 = Q7ExecuteCommand(inputs, 2, next);
        Z6EDITTLSTANDIN_DoubleClick(inputs, line0, 0); // picks Start_Button from the project
        Z6EDITTLSTANDIN_EditCell(inputs, line1, 0, "Stop_Button", 6);
        Z6EDITTLSTANDIN_EditCell(inputs, line1, 3, "red, normally closed", 6);
        savedGrid = d.SavePicture(grid);
        d.Click(1); // Close
    });
    module->EditSettingsEx(0, project);

    const auto runs = WindowManager::Instance().GetModalRecords();
    std::printf("Module settings dialog of %s: %s\n", module->GetModelName().c_str(),
                runs.empty() ? "not run" : (runs.back().result == 1 ? "closed" : "cancelled"));
    std::printf("  caption: %s\n", caption.c_str());
    std::printf("  note of the module: %s\n", module->m_strNote.c_str());
    for (int address : {0, 1})
        if (CPIOM_Variable* di = ChannelAt(*module, address))
            std::printf("  %s: symbol %s, note %s\n", di->GetPinName().c_str(), di->GetSymbol().c_str(),
                        di->GetNote().c_str());
    std::printf("  picture (Information): %s\n", savedInformation ? information.c_str() : "not saved");
    std::printf("  picture (Digital Input): %s\n", savedGrid ? grid.c_str() : "not saved");
    return savedInformation && savedGrid ? 0 : 1;
}

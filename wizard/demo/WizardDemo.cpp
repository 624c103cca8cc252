// q7wizard_demo PARENT_FOLDER [PROJECT_NAME]: runs the wizard engine against the staged installation as
// the settings dialog would: detects a sample controller served on loopback (its description in the
// stage's "controller" folder), then presses Finish for it and shows the project folder it made and the
// project's database properties.
#include "ProjectWizard.h"
#include "Utf16.h"

#include "ControllerPeer.h"
#include "Q7DBStandin.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>
#include <platform/Module.h>

#include <cstdio>
#include <string>

namespace {

using wizard::ToUtf16;
using wizard::ToUtf8;

void PrintList(const char* title, const std::vector<std::u16string>& list) {
    std::printf("%s:", title);
    for (const std::u16string& item : list)
        std::printf(" [%s]", ToUtf8(item).c_str());
    std::printf("\n");
}

void PrintTree(const std::string& folder, const std::string& indent) {
    for (const platform::FolderEntry& entry : platform::ListFolder(folder, "*")) {
        if (entry.name == "." || entry.name == "..") continue;
        std::printf("%s%s%s\n", indent.c_str(), entry.name.c_str(), entry.IsFolder() ? "/" : "");
        if (entry.IsFolder()) PrintTree(folder + "/" + entry.name, indent + "    ");
    }
}

void PrintFile(const std::string& path) {
    std::string content;
    platform::ReadTextFile(path, content);
    std::printf("--- %s\n%s", path.c_str(), content.c_str());
    if (!content.empty() && content.back() != '\n') std::printf("\n");
}

void PrintMessageBoxes() {
    for (const platform::MessageBoxRecord& box : platform::GetMessageBoxRecords())
        std::printf("message box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
    platform::ClearMessageBoxRecords();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: q7wizard_demo PARENT_FOLDER [PROJECT_NAME]\n");
        return 2;
    }
    const std::u16string parent = ToUtf16(argv[1]);
    const std::u16string name = ToUtf16(argc > 2 ? argv[2] : "DemoProject");

    wizard::CProjectWizard engine;
    if (engine.InitWizard(name, parent) != 0) {
        std::fprintf(stderr, "q7wizard_demo: no data folder in %sQ7ROOT.INI\n",
                     platform::GetHostProgramFolder().c_str());
        return 1;
    }
    std::printf("data folder: %s\n", ToUtf8(engine.GetDataFolder()).c_str());
    PrintList("controllers", engine.GetControllerList());
    PrintList("installed drivers", engine.GetIodDriverList());
    PrintList("languages", engine.GetLanguageList());

    // Auto-Detect against a controller on loopback.
    const std::string controllerFolder = platform::GetHostProgramFolder() + "../controller";
    auto peer = mw::ControllerPeer::Start(controllerFolder);
    if (!peer) {
        std::fprintf(stderr, "q7wizard_demo: cannot serve %s on 127.0.0.1\n", controllerFolder.c_str());
        return 1;
    }
    const std::u16string ip = u"127.0.0.1";
    const std::u16string port = ToUtf16(std::to_string(peer->Port()));
    std::printf("controller served on 127.0.0.1:%u\n", static_cast<unsigned>(peer->Port()));
    engine.ClearLoaded();
    if (engine.PrepareTempFolder() != 0) {
        std::fprintf(stderr, "q7wizard_demo: cannot prepare %s\n", ToUtf8(engine.GetWorkFolder()).c_str());
        return 1;
    }
    if (const int code = engine.DownloadPlatformConfig(ip, port); code != 0) {
        engine.DeleteTempFolder();
        std::fprintf(stderr, "%s\n",
                     ToUtf8(wizard::CProjectWizard::FormatDownloadError(code, ip, port)).c_str());
        return 1;
    }
    if (engine.ReadDownloadedConfig() != 0) {
        engine.DeleteTempFolder();
        std::fprintf(stderr, "%s\n", ToUtf8(engine.GetErrorText()).c_str());
        return 1;
    }
    const wizard::PlatformRuntimeInfo detected = engine.GetPlatformInfo();
    std::printf("detected: %s %s (%s)\n", ToUtf8(detected.controllerName).c_str(),
                ToUtf8(detected.versionText).c_str(), ToUtf8(detected.os).c_str());
    if (engine.FindStoredConfig() == 0) {
        if (engine.IsControllerListed() == 0) engine.AddDetectedController();
        if (engine.StoreDetectedConfig() != 0) {
            std::fprintf(stderr, "Failed to create configuration file for target platform!\n");
            return 1;
        }
    }
    engine.DeleteTempFolder();
    engine.SelectController(detected.controllerName);
    PrintList("versions", engine.GetVersionList());

    // Finish with the detected controller and version.
    wizard::FinishChoices choices;
    choices.controller = detected.controllerName;
    choices.version = engine.GetVersionList().at(static_cast<std::size_t>(engine.GetVersionIndex()));
    choices.languagePosition = 0;
    choices.release = true;
    choices.ipAddress = ip;
    choices.port = port;
    const wizard::FinishOutcome outcome = engine.RunFinishSequence(choices);
    PrintMessageBoxes();
    if (outcome != wizard::FinishOutcome::Finished) {
        std::fprintf(stderr, "q7wizard_demo: Finish did not complete\n");
        return 1;
    }

    const std::string project = ToUtf8(engine.GetProjectFolder());
    std::printf("project folder %s:\n", project.c_str());
    PrintTree(project, "    ");
    PrintFile(project + "/appli.CPO");
    PrintFile(project + "/Q7DBXS.INI");

    const Q7DB_HCONN conn = Q7DB_Connect(0, 0, 0, 0, "MyPrjWizrd");
    const Q7DB_HPROJECT prj = conn != 0 ? Q7DB_OpenProject(conn, project.c_str()) : 0;
    if (prj == 0) {
        std::fprintf(stderr, "q7wizard_demo: the project does not open in the database\n");
        return 1;
    }
    for (int number : {9, 1}) {
        const char* value = Q7DB_GetProperty(conn, prj, prj, number);
        std::printf("project property %d: %s\n", number, value != nullptr ? value : "(none)");
    }
    Q7DB_CloseProject(conn, prj);
    Q7DB_Disconnect(conn);
    const char* programs = Q7DBSTANDIN_GetPrograms(project.c_str());
    std::printf("programs (name, language, kind, flags):\n%s", programs != nullptr ? programs : "");
    return 0;
}

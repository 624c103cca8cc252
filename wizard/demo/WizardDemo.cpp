// q7wizard_demo PICTURE_FOLDER PARENT_FOLDER [PROJECT_NAME]: runs the wizard as the host's "new project"
// command does (the staged plug-in's export) with a scripted user, against the installation that
// Q7_HOST_DIR names. A sample controller is served on loopback (its description in the installation's
// "controller" folder). First in English, then in German, the user detects it, pictures the settings
// dialog, opens Info... and pictures the platform information; the English run is cancelled, the German
// one presses Finish. The demo prints the pictures, the project folder it made and the project's database
// properties. The installation's Q7.INI gets its language back at the end.
#include "Q7ToolsPWZVextral.h"

#include "ControllerPeer.h"
#include "Q7DBStandin.h"

#include <platform/Files.h>
#include <platform/MessageBox.h>
#include <platform/Module.h>
#include <platform/ProfileString.h>
#include <platform/ui/RunningDialog.h>
#include <platform/ui/WindowManager.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Template and control ids of the two dialogs.
constexpr int kSettingsDialog = 106;
constexpr int kInfoDialog = 1006;
constexpr int kController = 1004;
constexpr int kVersion = 1007;
constexpr int kAutoDetect = 1030;
constexpr int kInfo = 1033;
constexpr int kIpAddress = 1011;
constexpr int kPort = 1012;
constexpr int kFinish = 1005;
constexpr int kCancel = 1006;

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

struct Run {
    const char* language; // host language code
    const char* suffix;   // of the pictures' names
    bool finish;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: q7wizard_demo PICTURE_FOLDER PARENT_FOLDER [PROJECT_NAME]\n");
        return 2;
    }
    const std::string pictures = argv[1];
    const std::string parent = argv[2];
    const std::string name = argc > 3 ? argv[3] : "DemoProject";
    const std::string host = platform::GetHostProgramFolder();
    const std::string data = platform::GetPrivateProfileString("ROOT", "DATA", "", host + "Q7ROOT.INI");
    if (data.empty()) {
        std::fprintf(stderr, "q7wizard_demo: no data folder in %sQ7ROOT.INI\n", host.c_str());
        return 1;
    }
    platform::CreateFolder(pictures);
    if (!platform::FolderExists(pictures)) {
        std::fprintf(stderr, "q7wizard_demo: cannot make %s\n", pictures.c_str());
        return 1;
    }

    const auto library = platform::Library::Load(host + "Q7ToolsPWZVextral.so");
    const auto execute =
        library ? library->Get<Q7ToolsProjectWizzardExecuteProcess_t>("Q7ToolsProjectWizzardExecuteProcess")
                : nullptr;
    if (!execute) {
        std::fprintf(stderr, "q7wizard_demo: Q7ToolsPWZVextral.so cannot be loaded from %s\n", host.c_str());
        return 1;
    }
    const std::string controllerFolder = host + "../controller";
    auto peer = mw::ControllerPeer::Start(controllerFolder);
    if (!peer) {
        std::fprintf(stderr, "q7wizard_demo: cannot serve %s on 127.0.0.1\n", controllerFolder.c_str());
        return 1;
    }
    const std::string port = std::to_string(peer->Port());
    std::printf("controller %s served on 127.0.0.1:%s\n", controllerFolder.c_str(), port.c_str());

    const std::string settingsFile = data + "/Q7.INI";
    const std::string savedLanguage = platform::GetPrivateProfileString("LANGUAGE", "Lg", "", settingsFile);
    std::vector<std::string> saved;
    int finished = 0;
    platform::WindowManager& wm = platform::WindowManager::Instance();
    for (const Run& run : {Run{"USA", "en", false}, Run{"GER", "de", true}}) {
        platform::WritePrivateProfileString("LANGUAGE", "Lg", run.language, settingsFile);
        const std::string settingsPicture = pictures + "/wizard_settings_" + run.suffix + ".png";
        const std::string infoPicture = pictures + "/wizard_info_" + run.suffix + ".png";
        wm.SetDialogDriver(kInfoDialog, [&](platform::RunningDialog& d) {
            if (d.SavePicture(infoPicture)) saved.push_back(infoPicture);
            d.Click(platform::IDOK);
        });
        wm.SetDialogDriver(kSettingsDialog, [&](platform::RunningDialog& d) {
            d.SetText(kIpAddress, "127.0.0.1");
            d.Type(kPort, port);
            d.Click(kAutoDetect);
            std::printf("%s: \"%s\" detected %s %s\n", run.language, d.Caption().c_str(),
                        d.Text(kController).c_str(), d.Text(kVersion).c_str());
            if (d.SavePicture(settingsPicture)) saved.push_back(settingsPicture);
            d.Click(kInfo);
            d.Click(run.finish ? kFinish : kCancel);
        });
        const int result = execute(0, name.c_str(), parent.c_str());
        std::printf("%s: the wizard answered %d\n", run.language, result);
        PrintMessageBoxes();
        if (run.finish) finished = result;
    }
    if (savedLanguage.empty())
        platform::DeletePrivateProfileKey("LANGUAGE", "Lg", settingsFile);
    else
        platform::WritePrivateProfileString("LANGUAGE", "Lg", savedLanguage, settingsFile);
    wm.ClearDialogDrivers();

    std::printf("pictures:\n");
    for (const std::string& path : saved)
        std::printf("  %s\n", path.c_str());
    if (finished != 1 || saved.size() != 4) {
        std::fprintf(stderr, "q7wizard_demo: the wizard did not finish with its pictures\n");
        return 1;
    }

    const std::string project = parent + "/" + name;
    std::printf("project folder %s:\n", project.c_str());
    PrintTree(project, "    ");
    PrintFile(project + "/appli.CPO");
    PrintFile(project + "/Q7DBXS.INI");
    for (int number : {9, 1}) {
        const char* value = Q7DBSTANDIN_GetProjectProperty(project.c_str(), number);
        std::printf("project property %d: %s\n", number, value != nullptr ? value : "(none)");
    }
    const char* programs = Q7DBSTANDIN_GetPrograms(project.c_str());
    std::printf("programs (name, language, kind, flags):\n%s", programs != nullptr ? programs : "");
    return 0;
}

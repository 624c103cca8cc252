// q7wizard_demo PICTURE_FOLDER PARENT_FOLDER [PROJECT_NAME]: the wizard as the host's "new project"
// command runs it, driven from outside the host through "Z9Main script", against the installation that
// Q7_HOST_DIR names. A sample controller is served on loopback (its description in the installation's
// "controller" folder). First in English, then in German, the scripted user detects it, pictures the
// settings dialog, opens Info... and pictures the platform information; the English run is cancelled, the
// German one presses Finish. The demo prints each script and the host's answers, then the pictures, the
// project folder it made and the project's files. The installation's Q7.INI gets its language back.
#include "ControllerPeer.h"

#include <platform/Files.h>
#include <platform/Module.h>
#include <platform/Process.h>
#include <platform/ProfileString.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// JSON text of a string (the demo's paths and texts need no more than these escapes).
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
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
    const std::string project = parent + "/" + name;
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
    std::vector<std::string> expected;
    bool ran = true;
    for (const Run& run : {Run{"USA", "en", false}, Run{"GER", "de", true}}) {
        platform::WritePrivateProfileString("LANGUAGE", "Lg", run.language, settingsFile);
        const std::string settingsPicture = pictures + "/wizard_settings_" + run.suffix + ".png";
        const std::string infoPicture = pictures + "/wizard_info_" + run.suffix + ".png";
        expected.push_back(settingsPicture);
        expected.push_back(infoPicture);
        // Controls: 1012 port, 1030 Auto-Detect, 1004 controller, 1007 version, 1033 Info..., 1005 Finish,
        // 1006 Cancel; 1026 the information list, 1 its OK.
        std::string script = "# the user in the host language " + std::string(run.language) + "\n";
        script += "[\"dialog.script\", 1006, [[\"picture\", " + Quote(infoPicture) +
                  "], [\"read\", 1026], [\"click\", 1]]]\n";
        script += "[\"dialog.script\", 106, [[\"set\", 1012, " + Quote(port) +
                  "], [\"click\", 1030], [\"read\", 1004], [\"read\", 1007], [\"picture\", " +
                  Quote(settingsPicture) + "], [\"click\", 1033], [\"click\", " +
                  (run.finish ? "1005" : "1006") + "]]]\n";
        script += "[\"wizard.run\", " + Quote(name) + ", " + Quote(parent) + "]\n";
        script += "[\"dialogs\"]\n[\"msgboxes\"]\n";
        if (run.finish)
            script += "[\"db.get\", " + Quote(project) + ", 9]\n[\"db.get\", " + Quote(project) + ", 1]\n";
        const std::string scriptFile = pictures + "/wizard_" + run.suffix + ".script";
        platform::WriteTextFile(scriptFile, script);
        std::printf("\n%s: Z9Main script %s\n%s", run.language, scriptFile.c_str(), script.c_str());
        std::printf("%s: the host's answers\n", run.language);
        std::fflush(stdout);
        const auto z9main = platform::Process::Start(host + "Z9Main", {"script", scriptFile}, "");
        const bool ended = z9main && z9main->Wait(120000);
        if (!ended || z9main->ExitCode() != 0) {
            if (z9main && !ended) z9main->Kill();
            std::fprintf(stderr, "q7wizard_demo: Z9Main script did not end well\n");
            ran = false;
            break;
        }
    }
    if (savedLanguage.empty())
        platform::DeletePrivateProfileKey("LANGUAGE", "Lg", settingsFile);
    else
        platform::WritePrivateProfileString("LANGUAGE", "Lg", savedLanguage, settingsFile);

    std::printf("\npictures:\n");
    bool pictured = true;
    for (const std::string& path : expected) {
        pictured = pictured && platform::FileExists(path);
        std::printf("  %s%s\n", path.c_str(), platform::FileExists(path) ? "" : " (missing)");
    }
    if (!ran || !pictured || !platform::FolderExists(project)) {
        std::fprintf(stderr, "q7wizard_demo: the wizard did not finish with its pictures\n");
        return 1;
    }
    std::printf("project folder %s:\n", project.c_str());
    PrintTree(project, "    ");
    PrintFile(project + "/appli.CPO");
    PrintFile(project + "/Q7DBXS.INI");
    return 0;
}

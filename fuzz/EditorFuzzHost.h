#pragma once
// One PAC I/O editor window for the editor's fuzz targets, set up once per process as a host would: a
// host folder in the temporary directory whose "Q7ROOT.INI" names a data folder with the controller file
// of a project of the database stand-in, the stage's editing library in it, a frame window, and the
// editor window made from the class the plug-in registered. The editor code is linked into the target;
// its catalogue lies beside the target (copied by the build).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DlgConfig.h"
#include "EditorCommands.h"
#include "EditorWindow.h"
#include "Q7DBStandin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"

namespace fuzz {

class EditorFuzzHost {
  public:
    static EditorFuzzHost& Instance() {
        static EditorFuzzHost host;
        return host;
    }

    platform::HWND Editor() const { return m_editor; }
    CQ7DlgConfig& Dialog() const { return *FindEditorDialog(m_editor); }
    const std::string& Project() const { return m_project; }
    // A file of the host folder that the targets may write.
    std::string File(const char* name) const { return m_root + "/" + name; }
    // Writes that file of the host folder; answers its path.
    std::string WriteFile(const char* name, const std::string& text) const {
        Write(File(name), text);
        return File(name);
    }

    std::intptr_t Cmd(const std::vector<std::string>& words) const {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const std::intptr_t answer = ExecuteEditorCommand(m_editor, static_cast<int>(argv.size()), argv.data());
        platform::WindowManager::Instance().PumpMessages();
        return answer;
    }

  private:
    EditorFuzzHost() {
        namespace fs = std::filesystem;
        std::string root = (fs::temp_directory_path() / "q7_editor_fuzz_XXXXXX").string();
        if (!::mkdtemp(root.data())) std::abort();
        m_root = root;
        m_project = m_root + "/project";
        fs::create_directories(m_root + "/bin");
        fs::create_directories(m_root + "/data/CONFIG");
        fs::create_directories(m_project);
        Write(m_root + "/bin/Q7ROOT.INI", "[ROOT]\r\nDATA=" + m_root + "/data\r\n");
        Write(m_root + "/data/CONFIG/CFG.cfg", "[Vx_PACIO]\r\nPLATFORM_NAME=VX1010\r\n");
        std::error_code ignored;
        fs::create_symlink(std::string(Q7_STAGE_BIN) + "/Z6EditTL.so", m_root + "/bin/Z6EditTL.so", ignored);
        ::setenv("Q7_HOST_DIR", (m_root + "/bin").c_str(), 1);
        Q7DBSTANDIN_CreateProject(m_project.c_str());
        Q7DBSTANDIN_SetProjectProperty(m_project.c_str(), 9, "CFG");
        RegisterEditorClass();
        platform::WindowClass frame;
        frame.name = "EditorFuzzFrame";
        frame.proc = &platform::DefWindowProc;
        auto& manager = platform::WindowManager::Instance();
        manager.RegisterClass(frame);
        const platform::HWND main = manager.CreateWindowEx(0, "EditorFuzzFrame", "", platform::WS_VISIBLE,
                                                           platform::Rect{0, 0, 900, 700}, 0, 0);
        m_editor = manager.CreateWindowEx(0, GetEditorClassName(), "", platform::WS_CHILD | platform::WS_VISIBLE,
                                          platform::Rect{0, 0, 900, 700}, main, 100);
        if (!FindEditorDialog(m_editor)) std::abort();
        Cmd({"SETPROJECTPATH", m_project});
    }
    static void Write(const std::string& path, const std::string& text) {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }

    std::string m_root;
    std::string m_project;
    platform::HWND m_editor = 0;
};

} // namespace fuzz

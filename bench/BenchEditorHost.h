#pragma once
// One PAC I/O editor window for the editor benchmarks, through Q7ExecuteCommand of a private copy of
// the staged plug-in, as the host calls it: a host folder with a catalogue of its own (the VX1010
// controller and the profiles a benchmark adds), the stage's editing library, a project of the database
// stand-in on that controller and a frame window.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Q7DBStandin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"
#include "testsupport/StagedPlugin.h"

namespace bench {

class BenchEditorHost {
  public:
    using ClassNameFn = const char* (*)();
    using ExecuteFn = std::intptr_t (*)(std::intptr_t, int, const char**);

    // profiles: file name and text of each further catalogue profile; editor size in pixels; links:
    // further staged libraries the host folder holds (the editing library is always there).
    BenchEditorHost(const std::vector<std::pair<std::string, std::string>>& profiles, int width = 900,
                    int height = 700, const std::vector<std::string>& links = {}) {
        namespace fs = std::filesystem;
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
        const fs::path folder = m_host.Bin() / "PacIoProfile";
        testsupport::WriteFile((folder / "VX1010.ini").string(),
                               "[Profile]\r\nNAME=VX1010\r\nTYPE=CONTROLLER\r\nPLATFORM=VXA\r\nID=1\r\n");
        for (const auto& [name, text] : profiles)
            testsupport::WriteFile((folder / name).string(), text);
        fs::create_symlink(testsupport::StagedBin("Z6EditTL.so"), m_host.Bin() / "Z6EditTL.so");
        for (const std::string& link : links)
            fs::create_symlink(testsupport::StagedBin(link), m_host.Bin() / link);
        m_host.WriteControllerConfig("CONFIG", "BENCH", "VX1010");
        Q7DBSTANDIN_CreateProject(m_host.Project().c_str());
        Q7DBSTANDIN_SetProjectProperty(m_host.Project().c_str(), 9, "BENCH");
        m_plugin = testsupport::StagedPlugin::Copy(m_host.Bin().string(), "Q7BusPacIo.so");
        auto className = m_plugin->Get<ClassNameFn>("Q7GetClassName");
        m_execute = m_plugin->Get<ExecuteFn>("Q7ExecuteCommand");
        if (!className || !m_execute) return;
        platform::WindowClass frame;
        frame.name = "BenchEditorFrame";
        frame.proc = &platform::DefWindowProc;
        auto& manager = platform::WindowManager::Instance();
        manager.RegisterClass(frame);
        m_frame = manager.CreateWindowEx(0, "BenchEditorFrame", "", platform::WS_VISIBLE,
                                         platform::Rect{0, 0, width, height}, 0, 0);
        m_editor = manager.CreateWindowEx(0, className(), "", platform::WS_CHILD | platform::WS_VISIBLE,
                                          platform::Rect{0, 0, width, height}, m_frame, 100);
        Cmd({"SETPROJECTPATH", m_host.Project().string()});
    }
    ~BenchEditorHost() {
        platform::WindowManager::Instance().DestroyWindow(m_frame);
        platform::WindowManager::Instance().Reset();
        m_plugin.reset();
        Q7DBSTANDIN_Reset();
    }
    BenchEditorHost(const BenchEditorHost&) = delete;
    BenchEditorHost& operator=(const BenchEditorHost&) = delete;

    bool Ready() const { return m_editor != 0; }
    platform::HWND Editor() const { return m_editor; }
    // A pane of the editor dialog: 10000 slot view, 10001 catalogue tree, 10002 grid, 10003 properties.
    platform::HWND Pane(int id) const {
        auto& manager = platform::WindowManager::Instance();
        return manager.GetDlgItem(manager.GetChildren(m_editor).front(), id);
    }
    testsupport::HostFolder& Host() { return m_host; }
    const testsupport::HostFolder& Host() const { return m_host; }
    void SetProjectProperty(int number, const std::string& text) {
        Q7DBSTANDIN_SetProjectProperty(m_host.Project().c_str(), number, text.c_str());
    }
    std::intptr_t Cmd(std::initializer_list<std::string> words) const {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const std::intptr_t answer = m_execute(m_editor, static_cast<int>(argv.size()), argv.data());
        platform::WindowManager::Instance().PumpMessages();
        return answer;
    }

  private:
    testsupport::HostFolder m_host{"editor_bench"};
    std::unique_ptr<testsupport::StagedPlugin> m_plugin;
    ExecuteFn m_execute = nullptr;
    platform::HWND m_frame = 0;
    platform::HWND m_editor = 0;
};

} // namespace bench

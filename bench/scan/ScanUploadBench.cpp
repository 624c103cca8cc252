// UPLOADCONFIG through Q7ExecuteCommand of a private copy of the staged plug-in: the scan dialog asks a
// controller peer on loopback for 16 records (Scan, then Import) and the editor rebuilds its
// configuration from them; and the wait for a controller that never answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Q7DBStandin.h"
#include "ScanPeer.h"
#include "platform/DialogIds.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RunningDialog.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"
#include "testsupport/StagedPlugin.h"

namespace {

namespace fs = std::filesystem;

class UploadBench {
  public:
    using ClassNameFn = const char* (*)();
    using ExecuteFn = std::intptr_t (*)(std::intptr_t, int, const char**);

    explicit UploadBench(const std::string& address) {
        platform::WindowManager::Instance().Reset();
        Q7DBSTANDIN_Reset();
        const fs::path profiles = m_host.Bin() / "PacIoProfile";
        testsupport::WriteFile((profiles / "VX1010.ini").string(),
                               "[Profile]\r\nNAME=VX1010\r\nTYPE=CONTROLLER\r\nPLATFORM=VXA\r\nID=1\r\n");
        testsupport::WriteFile((profiles / "VX-DIO8.ini").string(),
                               "[Profile]\r\nNAME=VX-DIO8\r\nTYPE=DIO\r\nNB_IX=8\r\nNB_QX=8\r\nPLATFORM=VXA\r\n"
                               "CATALOG=DIO\r\nID=0x3308\r\n");
        fs::create_symlink(testsupport::StagedBin("Z6EditTL.so"), m_host.Bin() / "Z6EditTL.so");
        m_host.WriteControllerConfig("CONFIG", "BENCH", "VX1010");
        Q7DBSTANDIN_CreateProject(m_host.Project().c_str());
        Q7DBSTANDIN_SetProjectProperty(m_host.Project().c_str(), 9, "BENCH");
        Q7DBSTANDIN_SetProjectProperty(m_host.Project().c_str(), 14, (address + ":1100").c_str());
        m_plugin = testsupport::StagedPlugin::Copy(m_host.Bin().string(), "Q7BusPacIo.so");
        auto className = m_plugin->Get<ClassNameFn>("Q7GetClassName");
        m_execute = m_plugin->Get<ExecuteFn>("Q7ExecuteCommand");
        if (!className || !m_execute) return;
        platform::WindowClass frame;
        frame.name = "UploadBenchFrame";
        frame.proc = &platform::DefWindowProc;
        auto& manager = platform::WindowManager::Instance();
        manager.RegisterClass(frame);
        m_frame = manager.CreateWindowEx(0, "UploadBenchFrame", "", platform::WS_VISIBLE,
                                         platform::Rect{0, 0, 900, 700}, 0, 0);
        m_editor = manager.CreateWindowEx(0, className(), "", platform::WS_CHILD | platform::WS_VISIBLE,
                                          platform::Rect{0, 0, 900, 700}, m_frame, 100);
        Cmd({"SETPROJECTPATH", m_host.Project().string()});
        Cmd({"LOAD", (m_host.Root() / "none.cfg").string()});
        // Every run of the scan dialog scans once and imports what it found.
        manager.SetDialogDriver(1014, [](platform::RunningDialog& d) {
            d.Click(1004);
            d.Click(platform::IDOK);
        });
    }
    ~UploadBench() {
        platform::WindowManager::Instance().DestroyWindow(m_frame);
        platform::WindowManager::Instance().Reset();
        m_plugin.reset();
        Q7DBSTANDIN_Reset();
    }

    bool Ready() const { return m_editor != 0; }
    std::intptr_t Cmd(std::initializer_list<std::string> words) const {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        const std::intptr_t answer = m_execute(m_editor, static_cast<int>(argv.size()), argv.data());
        platform::WindowManager::Instance().PumpMessages();
        return answer;
    }

  private:
    testsupport::HostFolder m_host{"scan_bench"};
    std::unique_ptr<testsupport::StagedPlugin> m_plugin;
    ExecuteFn m_execute = nullptr;
    platform::HWND m_frame = 0;
    platform::HWND m_editor = 0;
};

void BM_ScanAndImport16(benchmark::State& state) {
    auto peer = mw::ScanPeer::Start("127.0.22.1");
    UploadBench bench("127.0.22.1");
    if (!peer || !bench.Ready()) {
        state.SkipWithError("no peer or no editor");
        return;
    }
    std::vector<mw::ScanRecord> records = {{0, 0, "X1010"}};
    for (int slot = 1; slot < 16; ++slot)
        records.push_back({slot, 0, "X3308"});
    peer->SetRecords(records);
    for (auto _ : state)
        if (bench.Cmd({"UPLOADCONFIG"}) != 1) state.SkipWithError("the upload failed");
}
BENCHMARK(BM_ScanAndImport16)->Unit(benchmark::kMillisecond);

// One scan of a peer that reads the request and never answers: the dialog gives up after its wait.
void BM_SilentPeerGivesUp(benchmark::State& state) {
    auto peer = mw::ScanPeer::Start("127.0.22.2");
    UploadBench bench("127.0.22.2");
    if (!peer || !bench.Ready()) {
        state.SkipWithError("no peer or no editor");
        return;
    }
    peer->SetFault(mw::ScanFault::NoAnswer);
    for (auto _ : state)
        if (bench.Cmd({"UPLOADCONFIG"}) != 0) state.SkipWithError("a silent peer was imported");
}
BENCHMARK(BM_SilentPeerGivesUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

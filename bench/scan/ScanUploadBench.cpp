// UPLOADCONFIG through Q7ExecuteCommand of a private copy of the staged plug-in: the scan dialog asks a
// controller peer on loopback for 16 records (Scan, then Import) and the editor rebuilds its
// configuration from them; and the wait for a controller that never answers.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEditorHost.h"
#include "ScanPeer.h"
#include "platform/DialogIds.h"
#include "platform/ui/RunningDialog.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kProfiles = {
    {"VX-DIO8.ini", "[Profile]\r\nNAME=VX-DIO8\r\nTYPE=DIO\r\nNB_IX=8\r\nNB_QX=8\r\nPLATFORM=VXA\r\n"
                    "CATALOG=DIO\r\nID=0x3308\r\n"}};

// An editor on a configuration with the controller alone, whose project names the peer's address, and
// a scan dialog that scans once and imports what it found.
class UploadBench : public bench::BenchEditorHost {
  public:
    explicit UploadBench(const std::string& address) : BenchEditorHost(kProfiles) {
        if (!Ready()) return;
        SetProjectProperty(14, address + ":1100");
        Cmd({"LOAD", (Host().Root() / "none.cfg").string()});
        platform::WindowManager::Instance().SetDialogDriver(1014, [](platform::RunningDialog& d) {
            d.Click(1004);
            d.Click(platform::IDOK);
        });
    }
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

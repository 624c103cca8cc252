// pacio_editor_bench: the PAC I/O editor's keywords at the sizes the editor must handle, through
// Q7ExecuteCommand of a private copy of the staged plug-in, as the host calls it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEditorHost.h"
#include "Z6EditTLStandin.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"

namespace {

// The catalogue: a 32-channel module, a 256-input module and `extraProfiles` generated module profiles
// for the catalogue tree.
std::vector<std::pair<std::string, std::string>> EditorProfiles(int extraProfiles) {
    std::vector<std::pair<std::string, std::string>> profiles = {
        {"B-DIO32.ini", "[Profile]\r\nNAME=B-DIO32\r\nTYPE=DIO\r\nNB_IX=16\r\nNB_QX=16\r\nPLATFORM=VXA\r\n"
                        "CATALOG=DIO\r\nID=2\r\n"},
        {"B-DI256.ini", "[Profile]\r\nNAME=B-DI256\r\nTYPE=DI\r\nNB_IX=256\r\nPLATFORM=VXA\r\n"
                        "CATALOG=DI\r\nID=3\r\n"}};
    static const char* kinds[] = {"DI", "DO", "AI", "AO", "DIO"};
    for (int n = 0; n < extraProfiles; ++n)
        profiles.emplace_back("GEN-" + std::to_string(n) + ".ini",
                              "[Profile]\r\nNAME=GEN-" + std::to_string(n) + "\r\nTYPE=" + kinds[n % 5] +
                                  "\r\nNB_IX=4\r\nPLATFORM=" + (n % 3 ? "VXA" : "*") + "\r\nCATALOG=" +
                                  kinds[n % 5] + "\r\nID=" + std::to_string(100 + n) + "\r\n");
    return profiles;
}

class EditorBench : public bench::BenchEditorHost {
  public:
    explicit EditorBench(int extraProfiles = 0) : BenchEditorHost(EditorProfiles(extraProfiles)) {}

    // A configuration file of `modules` 32-channel modules, all channels named.
    std::string WriteConfiguration(int modules) const {
        std::string text =
            "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n\r\n[LVL2:1]\r\nVERSION=1\r\nID=2\r\n\r\n";
        int id = 3;
        for (int slot = 1; slot <= modules; ++slot) {
            const std::string s = std::to_string(slot);
            text += "[LVL3:1:" + s + "]\r\nVERSION=1\r\nID=" + std::to_string(id++) + "\r\nADDRESS=" + s +
                    "\r\nNAME=B-DIO32\r\nNOTE=module " + s + "\r\n\r\n";
            for (int channel = 0; channel < 32; ++channel) {
                const int address = channel < 16 ? channel : 256 + channel - 16;
                text += "[LVL4:1:" + s + ":" + std::to_string(channel + 1) +
                        "]\r\nID=" + std::to_string(id++) + "\r\nNAME=S" + s + "_" + std::to_string(channel) +
                        "\r\nADDRESS=" + std::to_string(address) + "\r\nNOTE=channel note\r\n\r\n";
            }
        }
        const std::string path = (Host().Root() / ("config" + std::to_string(modules) + ".cfg")).string();
        testsupport::WriteFile(path, text);
        return path;
    }
    std::string File(const char* name) const { return (Host().Root() / name).string(); }
    // The last slot selected, as the End key on the slot view does.
    void SelectLastSlot() const { SlotKey(platform::VK_END); }
    // A key pressed on the slot view, with what its notifications cause.
    void SlotKey(platform::UINT vk) const {
        auto& manager = platform::WindowManager::Instance();
        manager.SendMessage(Pane(10000), platform::WM_KEYDOWN, vk, 0);
        manager.PumpMessages();
    }
    // The lines of the variable grid (pane 10002), asked of its control.
    std::intptr_t GridLineCount() const {
        const char* argv[] = {"GetNbItem"};
        return Q7ExecuteCommand(Pane(10002), 1, argv);
    }
    // A configuration file of two modules of 256 digital inputs, the channels without symbols.
    std::string WriteWideConfiguration() const {
        std::string text =
            "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n\r\n[LVL2:1]\r\nVERSION=1\r\nID=2\r\n\r\n";
        for (int slot = 1; slot <= 2; ++slot)
            text += "[LVL3:1:" + std::to_string(slot) + "]\r\nVERSION=1\r\nID=" + std::to_string(slot + 2) +
                    "\r\nADDRESS=" + std::to_string(slot) + "\r\nNAME=B-DI256\r\n\r\n";
        const std::string path = (Host().Root() / "wide.cfg").string();
        testsupport::WriteFile(path, text);
        return path;
    }
};

// Arg: modules of 32 channels.
void BM_EditorLoad(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    const std::string path = bench.WriteConfiguration(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bench.Cmd({"LOAD", path});
    if (bench.Cmd({"ISEMPTY"}) != 0) state.SkipWithError("nothing loaded");
}
BENCHMARK(BM_EditorLoad)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_EditorSave64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    const std::string out = bench.File("saved.cfg");
    for (auto _ : state)
        bench.Cmd({"SAVE", out});
}
BENCHMARK(BM_EditorSave64x32)->Unit(benchmark::kMillisecond);

// One undo snapshot alone: ADDMODULE takes its snapshot first and then finds the group that LOAD selected
// in the catalogue tree, which it cannot add, so it answers 0 and changes nothing.
void BM_EditorSnapshot64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    for (auto _ : state)
        if (bench.Cmd({"ADDMODULE"}) != 0) return state.SkipWithError("a module was added");
}
BENCHMARK(BM_EditorSnapshot64x32)->Unit(benchmark::kMillisecond);

void BM_EditorUndoRedo64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    bench.SelectLastSlot();
    if (bench.Cmd({"REMOVEMODULE"}) != 1) return state.SkipWithError("nothing to remove");
    for (auto _ : state) {
        bench.Cmd({"UNDO"});
        bench.Cmd({"REDO"});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EditorUndoRedo64x32)->Unit(benchmark::kMillisecond);

// REMOVEMODULE of the selected module of 64 (its undo snapshot, the removal) with the UNDO that puts it
// back, per iteration.
void BM_EditorRemoveUndo64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    bench.SelectLastSlot();
    for (auto _ : state) {
        if (bench.Cmd({"REMOVEMODULE"}) != 1) return state.SkipWithError("nothing removed");
        bench.Cmd({"UNDO"});
    }
}
BENCHMARK(BM_EditorRemoveUndo64x32)->Unit(benchmark::kMillisecond);

void BM_EditorCanQueries64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    const char* keyword = state.range(0) == 0   ? "CANUNDO"
                          : state.range(0) == 1 ? "CANREMOVEMODULE"
                                                : "CANADDMODULE";
    state.SetLabel(keyword);
    const std::string word = keyword;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Cmd({word}));
}
BENCHMARK(BM_EditorCanQueries64x32)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Selecting another module of 64 x 32 with the slot view's arrow keys, as the user does: the selection's
// notification refills the variable grid and the property list. One selection per iteration.
void BM_EditorSelectModule64x32(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteConfiguration(64)});
    bench.SelectLastSlot();
    bool left = true;
    for (auto _ : state) {
        bench.SlotKey(left ? platform::VK_LEFT : platform::VK_RIGHT);
        left = !left;
    }
}
BENCHMARK(BM_EditorSelectModule64x32)->Unit(benchmark::kMillisecond);

// LOAD of a missing file with 500 module profiles in the catalogue: the catalogue tree's fill dominates.
void BM_EditorFillTree500(benchmark::State& state) {
    EditorBench bench(500);
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    const std::string none = bench.File("none.cfg");
    for (auto _ : state)
        bench.Cmd({"LOAD", none});
}
BENCHMARK(BM_EditorFillTree500)->Unit(benchmark::kMillisecond);

// Selecting the other of two modules of 256 digital inputs: the variable grid filled with its 258 lines
// (the two status values first), and the property list.
void BM_EditorGridFill256(benchmark::State& state) {
    EditorBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.Cmd({"LOAD", bench.WriteWideConfiguration()});
    bench.SelectLastSlot();
    bool right = false;
    for (auto _ : state) {
        bench.SlotKey(right ? platform::VK_RIGHT : platform::VK_LEFT);
        right = !right;
    }
    state.counters["lines"] = static_cast<double>(bench.GridLineCount());
}
BENCHMARK(BM_EditorGridFill256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

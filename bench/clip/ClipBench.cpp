// pacio_clip_bench: PASTE, COPY, IMPORTVAR, SORT and the drop of an array variable, through
// Q7ExecuteCommand of a private copy of the staged plug-in, as the host calls it. The big module has the
// most channels a multi-channel module can have (256 of each class and two status values); the serial
// module, served by the sample's module library, keeps as many variables as it is given.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchEditorHost.h"
#include "Z6EditTLStandin.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowManager.h"
#include "testsupport/HostFolder.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kClipProfiles = {
    {"B-MIO1K.ini", "[Profile]\r\nNAME=B-MIO1K\r\nTYPE=MIO\r\nNB_IX=256\r\nNB_QX=256\r\nNB_IW=256\r\n"
                    "NB_QW=256\r\nPLATFORM=*\r\nCATALOG=MISC\r\nID=2\r\n"},
    {"B-SER.ini", "[Profile]\r\nNAME=B-SER\r\nTYPE=Tz3\r\nITz3_DLL=PacIoSerialIO.dll\r\nPLATFORM=*\r\n"
                  "CATALOG=SERIAL\r\nID=3\r\n"}};

class ClipBench : public bench::BenchEditorHost {
  public:
    ClipBench() : BenchEditorHost(kClipProfiles, 900, 700, {"PacIoSerialIO.so"}) {
        platform::Clipboard::Instance().Reset();
        m_slots = Pane(10000);
        m_grid = Pane(10002);
    }
    ~ClipBench() {
        platform::SetDragDriver({});
        platform::Clipboard::Instance().Reset();
    }

    std::string File(const std::string& name) const { return (Host().Root() / name).string(); }
    const std::string& Project() const { return m_project; }

    // A configuration of one module of the model in slot 1, selected.
    void LoadModule(const std::string& model) {
        const std::string path = File(model + ".cfg");
        testsupport::WriteFile(
            path, "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n[LVL3:1:1]\r\nNAME=" + model + "\r\n");
        Cmd({"LOAD", path});
        auto& manager = platform::WindowManager::Instance();
        manager.SendMessage(m_slots, platform::WM_KEYDOWN, platform::VK_END, 0);
        manager.PumpMessages();
    }
    void FocusGrid() const {
        Z6EDITTLSTANDIN_Focus(m_grid);
        platform::WindowManager::Instance().PumpMessages();
    }
    std::intptr_t Grid(std::initializer_list<std::string> words) const {
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        return Q7ExecuteCommand(m_grid, static_cast<int>(argv.size()), argv.data());
    }
    std::vector<std::intptr_t> Lines() const {
        std::vector<std::intptr_t> lines;
        for (std::intptr_t line = Grid({"GetFirstItem"}); line;
             line = Grid({"GetNextSiblingItem", std::to_string(line)}))
            lines.push_back(line);
        return lines;
    }
    platform::HWND GridWindow() const { return m_grid; }
    void SetClipboard(const std::string& text) const {
        platform::Clipboard& clip = platform::Clipboard::Instance();
        clip.Open(0);
        clip.Empty();
        clip.SetData(clip.RegisterFormat("Q7CF_CORVANE"), text + std::string(1, '\0'));
        clip.Close();
    }

  private:
    std::string m_project = Host().Project().string();
    platform::HWND m_slots = 0;
    platform::HWND m_grid = 0;
};

// The channel address of the n-th channel of the big module: 256 of each class.
int Address(int n) {
    return ((n / 256) % 4) * 256 + n % 256;
}

// n variable sections as COPY writes them, onto the channel addresses in turn.
std::string VariableSections(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "[VAR" + std::to_string(i) + "]\r\nVERSION=1\r\nID=0\r\n#F=-1\r\nNAME=V" + std::to_string(i) +
                "\r\nPinName=P\r\nType=BOOL\r\nAddress=" + std::to_string(Address(i - 1)) +
                "\r\nNote=\r\nDescription=pasted\r\nSetting=\r\n";
    return text;
}

// Arg: sections. Up to 1,024 onto the big module's channels; beyond, new variables of the serial module.
void BM_PasteLines(benchmark::State& state) {
    ClipBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    const int n = static_cast<int>(state.range(0));
    bench.LoadModule(n <= 1024 ? "B-MIO1K" : "B-SER");
    bench.SetClipboard(VariableSections(n));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Cmd({"UNDO"}); // the serial module grows with every paste: each starts from the same module
        bench.FocusGrid();
        state.ResumeTiming();
        bench.Cmd({"PASTE"});
    }
    state.counters["lines"] = static_cast<double>(bench.Lines().size());
}
BENCHMARK(BM_PasteLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Copy1000Lines(benchmark::State& state) {
    ClipBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.LoadModule("B-MIO1K");
    bench.FocusGrid();
    std::vector<std::intptr_t> lines = bench.Lines();
    lines.resize(std::min<std::size_t>(lines.size(), 1000));
    Z6EDITTLSTANDIN_Select(bench.GridWindow(), static_cast<int>(lines.size()), lines.data());
    bench.Grid({"SetCurrentCol", "0"});
    for (auto _ : state)
        bench.Cmd({"COPY"});
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_Copy1000Lines)->Unit(benchmark::kMillisecond);

// Arg: lines of the file, onto the big module's channels in turn.
void BM_ImportVariables(benchmark::State& state) {
    ClipBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.LoadModule("B-MIO1K");
    std::string file = "NAME;PinName;Type;Address;Note;Description;Setting\r\n";
    for (int i = 0; i < state.range(0); ++i)
        file += "V" + std::to_string(i) + ";;;" + std::to_string(Address(i)) + ";;\"imported; line\";\r\n";
    const std::string path = bench.File("variables.txt");
    testsupport::WriteFile(path, file);
    for (auto _ : state)
        if (bench.Cmd({"IMPORTVAR", path}) != 1) return state.SkipWithError("not imported");
}
BENCHMARK(BM_ImportVariables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// 10,000 variables of the serial module, sorted and the grid refilled.
void BM_Sort10000(benchmark::State& state) {
    ClipBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.LoadModule("B-SER");
    std::string file = "NAME;PinName;Type;Address;Note;Description;Setting\r\n";
    for (int i = 0; i < 10000; ++i)
        file += "V" + std::to_string((i * 7919) % 10000) + ";;;" + std::to_string(i) + "\r\n";
    const std::string path = bench.File("serial.txt");
    testsupport::WriteFile(path, file);
    if (bench.Cmd({"IMPORTVAR", path}) != 1) return state.SkipWithError("not imported");
    for (auto _ : state) {
        state.PauseTiming();
        bench.Cmd({"IMPORTVAR", path}); // the same disorder every time
        state.ResumeTiming();
        bench.Cmd({"SORT"});
    }
    state.counters["lines"] = static_cast<double>(bench.Lines().size());
}
BENCHMARK(BM_Sort10000)->Unit(benchmark::kMillisecond);

// A 1,000-element array variable of the project dropped on the big module's first line.
void BM_DropArray1000(benchmark::State& state) {
    ClipBench bench;
    if (!bench.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    bench.LoadModule("B-MIO1K");
    const int id = Q7DBSTANDIN_AddVar(bench.Project().c_str(), "(Global)", "Levels", "BOOL", 1000, 0);
    Q7DBSTANDIN_SetVarProperty(bench.Project().c_str(), id, 3, "10,100");
    const std::vector<std::intptr_t> lines = bench.Lines();
    Z6EDITTLSTANDIN_SetTargetMark(bench.GridWindow(), lines.front());
    platform::DataObject data;
    data.SetData(platform::Clipboard::Instance().RegisterFormat("CF_DBNVARSPY"),
                 std::to_string(id) + ":Levels" + '\0');
    const platform::Point over =
        platform::WindowManager::Instance().ClientToScreen(bench.GridWindow(), platform::Point{30, 30});
    for (auto _ : state) {
        platform::DragSession drag(data, platform::DROPEFFECT_COPY);
        drag.MoveTo(over);
        drag.MoveTo(over);
        drag.Drop();
    }
    const std::intptr_t text = bench.Grid({"GetItemText", std::to_string(lines[999]), "0"});
    if (!text || std::string(reinterpret_cast<const char*>(text)) != "Levels[99,9]")
        state.SkipWithError("the array did not reach the 1,000th line");
}
BENCHMARK(BM_DropArray1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

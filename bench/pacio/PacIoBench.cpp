// pacio_bench: the catalogue load and the configuration check at the sizes the plug-in must handle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PacIoListTerminal.h"
#include "Q7DBStandin.h"
#include "platform/Module.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return;
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
}

fs::path BenchFolder(const char* tag) {
    const fs::path folder = fs::temp_directory_path() / (std::string(tag) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string ModuleProfile(int n) {
    static const char* types[] = {"DI", "DO", "AI", "AO", "MIO"};
    return "; generated profile\r\n[Profile]\r\nNAME=GEN-" + std::to_string(n) + "\r\nTYPE=" + types[n % 5] +
           "\r\nSeries=GEN\r\nMODULE_TYPE=GENERATED\r\nNB_IX=16\r\nNB_QX=8\r\nNB_IW=4\r\nNB_QW=2\r\n"
           "AI_RANGE_LIST=+/-10V|0~10V|4~20mA\r\nDEFAULT_AI_RANGE=+/-10V\r\nAO_RANGE_LIST=0~10V|4~20mA\r\n"
           "DEFAULT_AO_RANGE=0~10V\r\nPLATFORM=VXA\r\nCATALOG=" +
           types[n % 5] + "\r\nBMP=PACIOBITMAP/GEN.bmp\r\nID=0x" + std::to_string(1000 + n) +
           "\r\nDESC=Generated module number " + std::to_string(n) + "\r\n";
}

// The catalogue's own loader in this process (the plug-in reads its catalogue once per process, so its
// export could not repeat it).
void BM_LoadCatalog500(benchmark::State& state) {
    const fs::path folder = BenchFolder("pacio_bench_catalog");
    for (int n = 0; n < 500; ++n)
        Write(folder / ("GEN-" + std::to_string(n) + ".ini"), ModuleProfile(n));
    const std::string path = folder.string() + "/";
    for (auto _ : state) {
        CPacIoListTerminal catalog;
        catalog.Load(path, path);
        benchmark::DoNotOptimize(catalog.Find("GEN-499"));
        if (catalog.Modules().size() != 500) state.SkipWithError("catalogue incomplete");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadCatalog500)->Unit(benchmark::kMillisecond);

// A private copy of the staged plug-in with a catalogue of a controller and a 32-channel module, a data
// folder naming its platform and a project configured for it.
class CheckFixture {
  public:
    using Command = std::intptr_t (*)(int, int*, const char*, int, char*);
    explicit CheckFixture(int modules = 64) : m_root(BenchFolder("pacio_bench_check")) {
        const fs::path bin = m_root / "bin";
        fs::create_directories(bin);
        fs::copy_file(std::string(Q7_STAGE_BIN) + "/Q7BusPacIo.so", bin / "Q7BusPacIo.so");
        // The plug-in imports the window system and the middleware from its own folder; the database
        // comes from this program, which links it.
        for (const char* library : {"Q7WindowSystem.so", "Q7MW.so"})
            fs::copy_file(std::string(Q7_STAGE_BIN) + "/" + library, bin / library);
        Write(bin / "PacIoProfile" / "VX1010.ini",
              "[Profile]\r\nNAME=VX1010\r\nTYPE=CONTROLLER\r\nPLATFORM=VXA\r\nID=1\r\n");
        Write(bin / "PacIoProfile" / "B-DIO32.ini",
              "[Profile]\r\nNAME=B-DIO32\r\nTYPE=DIO\r\nNB_IX=16\r\nNB_QX=16\r\nPLATFORM=VXA\r\nID=2\r\n");
        const fs::path data = m_root / "data";
        Write(bin / "Q7ROOT.INI", "[ROOT]\r\nDATA=" + data.string() + "\r\n");
        Write(data / "Halvren" / "CONFIG" / "BENCH.cfg", "[Vx_PACIO]\r\nPLATFORM_NAME=VX1010\r\n");
        const fs::path project = m_root / "project";
        fs::create_directories(project);
        Q7DBSTANDIN_CreateProject(project.c_str());
        Q7DBSTANDIN_SetProjectProperty(project.c_str(), 9, "BENCH");
        ::setenv("Q7_HOST_DIR", bin.c_str(), 1);
        m_library = platform::Library::Load((bin / "Q7BusPacIo.so").string());
        m_command = m_library ? m_library->Get<Command>("Q7BUSDRIVER_Command") : nullptr;
        if (m_command) Call(3, project.string());

        // Every line is one node: counted as it is written.
        m_nodes = 3;
        m_tree = "1\t1\t#F=-1\r\n2\t2\tCOMPort=OnBoard\tBaudRate=9600\tParity=N,8,1\tChecksum="
                 "0\tWatchdogPeriod=0\t"
                 "NoInitCommand=0\t#F=-1";
        int id = 3;
        m_tree += "\r\n3\t" + std::to_string(id++) + "\tAddress=0\tName=VX1010\tSetting={\"module_id\":1}";
        for (int slot = 1; slot <= modules; ++slot) {
            ++m_nodes;
            m_tree += "\r\n3\t" + std::to_string(id++) + "\tAddress=" + std::to_string(slot) +
                      "\tSeries=\tModuleType=\tName=B-DIO32\tNote=\tDriverVersion=1.0\tSetting={\"module_"
                      "id\":2}\t#F=-1";
            for (int channel = 0; channel < 32; ++channel) {
                const int address = channel < 16 ? channel : 256 + channel - 16;
                ++m_nodes;
                m_tree += "\r\n4\t" + std::to_string(id++) + "\tNAME=S" + std::to_string(slot) + "_" +
                          std::to_string(channel) +
                          "\tPinName=\tType=BOOL\tAddress=" + std::to_string(address) +
                          "\tNote=\tDescription=\tSetting=\t#F=-13";
            }
        }
    }
    ~CheckFixture() {
        m_library.reset();
        Q7DBSTANDIN_Reset();
        fs::remove_all(m_root);
    }
    bool Ready() const { return m_command != nullptr; }
    std::intptr_t Call(int code, const std::string& text) const {
        std::string buffer = text;
        int handled = 0;
        return m_command(code, &handled, "", 0, buffer.data());
    }
    const std::string& Tree() const { return m_tree; }
    int Nodes() const { return m_nodes; }
    std::string Messages() const {
        const std::intptr_t r = Call(29, "");
        return r ? reinterpret_cast<const char*>(r) : "";
    }

  private:
    fs::path m_root;
    std::unique_ptr<platform::Library> m_library;
    Command m_command = nullptr;
    std::string m_tree;
    int m_nodes = 0;
};

// Arg: the number of modules besides the controller; 1 shows the fixed cost (the project database). The
// check of each module makes a fresh module of its model and checks that; the channels are loaded with
// the tree but not checked one by one.
void BM_CheckTree64x32(benchmark::State& state) {
    CheckFixture fixture(static_cast<int>(state.range(0)));
    if (!fixture.Ready()) {
        state.SkipWithError("no staged Q7BusPacIo.so");
        return;
    }
    for (auto _ : state) {
        const std::intptr_t result = fixture.Call(18, fixture.Tree());
        if (result != 1) state.SkipWithError(("check failed: " + fixture.Messages()).c_str());
        benchmark::DoNotOptimize(result);
    }
    state.counters["nodes"] = fixture.Nodes();
}
BENCHMARK(BM_CheckTree64x32)->Arg(64)->Arg(1)->Unit(benchmark::kMillisecond);

// The share of BM_CheckTree64x32 that is loading the tree text alone (BDC_GETTREEOUTPUT loads it and
// answers nothing more).
void BM_LoadTreeText64x32(benchmark::State& state) {
    CheckFixture fixture;
    if (!fixture.Ready()) {
        state.SkipWithError("no staged Q7BusPacIo.so");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.Call(37, fixture.Tree()));
}
BENCHMARK(BM_LoadTreeText64x32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

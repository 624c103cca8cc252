// One node command on an MTSH variable (with and without an override file beside the plug-in) and the
// check of generated trees, measured through the export as the host calls it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/Module.h"

namespace {

using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

// A private copy of the staged plug-in, optionally with an override file.
struct PluginCopy {
    explicit PluginCopy(bool withIni) {
        folder = std::filesystem::temp_directory_path() /
                 ("mtsh_bench_" + std::to_string(::getpid()) + (withIni ? "_ini" : "_plain"));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(Q7_STAGE_BIN) + "/Q7BusMTSH.so", folder / "Q7BusMTSH.so",
                                   std::filesystem::copy_options::overwrite_existing);
        if (withIni) {
            FILE* f = std::fopen((folder / "Q7BusMTSH.ini").c_str(), "wb");
            std::fputs("[LVL0]\r\nNAME=Var\r\nOUTPUT=[HIDE]0\r\n[LVL4]\r\n#F=-1\r\n", f);
            std::fclose(f);
            // An old file, as an installation's is: a freshly written one is re-read at every check.
            std::filesystem::last_write_time(folder / "Q7BusMTSH.ini",
                                             std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(1));
        }
        library = platform::Library::Load((folder / "Q7BusMTSH.so").string());
        command = library ? library->Get<Command>("Q7BUSDRIVER_Command") : nullptr;
    }
    ~PluginCopy() {
        library.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::unique_ptr<platform::Library> library;
    Command command = nullptr;
};

void NodeCommand(benchmark::State& state, bool withIni) {
    PluginCopy plugin(withIni);
    if (!plugin.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    const char* descriptor = "4\t17\tNAME=Motor_On\tOUTPUT=1\t#F=-1";
    int handled = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.command(19, &handled, descriptor, 0, nullptr));
}
BENCHMARK_CAPTURE(NodeCommand, without_override_file, false);
BENCHMARK_CAPTURE(NodeCommand, with_override_file, true);

// One bus, masters of 10 slaves of 9 variables: 100 nodes a master.
std::string GenerateTree(int nodes) {
    std::string text = "1\t1\t#F=-1";
    int id = 2;
    while (id <= nodes) {
        text += "\r\n2\t" + std::to_string(id++) + "\t#F=-1";
        for (int s = 0; s < 10 && id <= nodes; ++s) {
            text += "\r\n3\t" + std::to_string(id++) + "\t#F=-1";
            for (int v = 0; v < 9 && id <= nodes; ++v, ++id)
                text += "\r\n4\t" + std::to_string(id) + "\tNAME=V" + std::to_string(id) +
                        "\tOUTPUT=" + (v % 2 ? "1" : "0") + "\t#F=-1";
        }
    }
    return text;
}

void CheckTree(benchmark::State& state) {
    PluginCopy plugin(true);
    if (!plugin.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    std::string tree = GenerateTree(static_cast<int>(state.range(0)));
    int handled = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.command(18, &handled, "", 0, tree.data()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CheckTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();

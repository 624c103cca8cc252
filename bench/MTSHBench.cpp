// One node command on an MTSH variable (without an override file, with a small one and with a large one
// beside the plug-in) and the check of generated trees, measured through the export as the host calls it.
// The program counts the heap allocations and the live heap bytes that it and the plug-in make (it
// replaces the global operator new), so that allocations and bytes per node are reported with the times.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "platform/Module.h"

namespace {
std::size_t g_allocations = 0;
std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;
} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++g_allocations;
    g_liveBytes += malloc_usable_size(p);
    if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
// The node pool's large slabs come aligned to a large page. They count with the size asked for (the C
// heap maps further address space around them to align them, which it never touches), kept in a small
// table: aligned blocks are few.
namespace {
struct AlignedBlock {
    void* block;
    std::size_t size;
};
AlignedBlock g_aligned[1024];
} // namespace

void* operator new(std::size_t size, std::align_val_t alignment) {
    size = size ? size : 1;
    void* p = std::aligned_alloc(static_cast<std::size_t>(alignment), size);
    if (!p) throw std::bad_alloc();
    for (AlignedBlock& entry : g_aligned)
        if (!entry.block) {
            entry = {p, size};
            break;
        }
    ++g_allocations;
    g_liveBytes += size;
    if (g_liveBytes > g_peakBytes) g_peakBytes = g_liveBytes;
    return p;
}
void operator delete(void* p, std::align_val_t) noexcept {
    if (!p) return;
    for (AlignedBlock& entry : g_aligned)
        if (entry.block == p) {
            g_liveBytes -= entry.size;
            entry = {};
            break;
        }
    std::free(p);
}

namespace {

using Command = std::intptr_t (*)(int, int*, const char*, int, char*);

// A private copy of the staged plug-in with an override file of sections sections (none when 0).
struct PluginCopy {
    explicit PluginCopy(int sections) {
        folder = std::filesystem::temp_directory_path() /
                 ("mtsh_bench_" + std::to_string(::getpid()) + "_" + std::to_string(sections));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(Q7_STAGE_BIN) + "/Q7BusMTSH.so", folder / "Q7BusMTSH.so",
                                   std::filesystem::copy_options::overwrite_existing);
        if (sections > 0) {
            std::string text = "[LVL0]\r\nNAME=Var\r\nOUTPUT=[HIDE]0\r\n[LVL4]\r\n#F=-1\r\n";
            for (int s = 2; s < sections; ++s)
                text += "[OTHER" + std::to_string(s) + "]\r\nKEY=value " + std::to_string(s) + "\r\n";
            FILE* f = std::fopen((folder / "Q7BusMTSH.ini").c_str(), "wb");
            std::fputs(text.c_str(), f);
            std::fclose(f);
            // An old file, as an installation's is: a freshly written one is re-read at every check.
            std::filesystem::last_write_time(folder / "Q7BusMTSH.ini",
                                             std::filesystem::file_time_type::clock::now() -
                                                 std::chrono::hours(1));
            // Its status change time cannot be set back: the reader also re-reads a file whose status
            // changed in the last two seconds, so the measurement waits them out.
            std::this_thread::sleep_for(std::chrono::milliseconds(2100));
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

// Arg: the override file's sections (0: no file).
void NodeCommand(benchmark::State& state) {
    PluginCopy plugin(static_cast<int>(state.range(0)));
    if (!plugin.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    const char* descriptor = "4\t17\tNAME=Motor_On\tOUTPUT=1\t#F=-1";
    int handled = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.command(19, &handled, descriptor, 0, nullptr));
}
BENCHMARK(NodeCommand)->ArgName("sections")->Arg(0)->Arg(1)->Arg(2000);

// The cost of a node command with an override file of 2,000 sections against one of a single section,
// both measured in this run, alternately.
void NodeCommandGrowth(benchmark::State& state) {
    PluginCopy small(1), large(2000);
    if (!small.command || !large.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    const char* descriptor = "4\t17\tNAME=Motor_On\tOUTPUT=1\t#F=-1";
    int handled = 0;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        for (auto [plugin, seconds] : {std::pair{&small, &smallSeconds}, std::pair{&large, &largeSeconds}}) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(plugin->command(19, &handled, descriptor, 0, nullptr));
            *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    state.counters["large_over_small"] = largeSeconds / smallSeconds;
}
BENCHMARK(NodeCommandGrowth);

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

long PeakRssBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

long CurrentRssBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// Arg: the tree's nodes. Counters, of the first check: heap allocations per node, the live heap's peak per
// node, and the process's peak RSS per node above what it held before (the peak RSS of a process that
// made no larger check before).
void CheckTree(benchmark::State& state) {
    PluginCopy plugin(1);
    if (!plugin.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    const auto nodes = static_cast<double>(state.range(0));
    std::string tree = GenerateTree(static_cast<int>(state.range(0)));
    int handled = 0;
    // The peak RSS is the process's: only the first run of a size in a process can show it.
    static std::map<long, double> rssPerNode;
    const long rssBefore = CurrentRssBytes();
    const long peakBefore = PeakRssBytes();
    const std::size_t allocationsBefore = g_allocations;
    const std::size_t liveBefore = g_liveBytes;
    g_peakBytes = g_liveBytes;
    plugin.command(18, &handled, "", 0, tree.data());
    state.counters["allocs_per_node"] = static_cast<double>(g_allocations - allocationsBefore) / nodes;
    state.counters["heap_bytes_per_node"] = static_cast<double>(g_peakBytes - liveBefore) / nodes;
    if (!rssPerNode.count(state.range(0)) && PeakRssBytes() > peakBefore)
        rssPerNode[state.range(0)] = static_cast<double>(PeakRssBytes() - rssBefore) / nodes;
    state.counters["rss_bytes_per_node"] = rssPerNode[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.command(18, &handled, "", 0, tree.data()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(CheckTree)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// t(100,000) / t(10,000) measured in this run: the checks of both trees alternate, so that the machine's
// load affects both alike.
void CheckTreeGrowth(benchmark::State& state) {
    PluginCopy plugin(1);
    if (!plugin.command) {
        state.SkipWithError("plug-in not loaded");
        return;
    }
    std::string small = GenerateTree(10000), large = GenerateTree(100000);
    int handled = 0;
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        for (auto [tree, seconds] : {std::pair{&small, &smallSeconds}, std::pair{&large, &largeSeconds}}) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(plugin.command(18, &handled, "", 0, tree->data()));
            *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    state.counters["t100k_over_t10k"] = largeSeconds / smallSeconds;
}
BENCHMARK(CheckTreeGrowth)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();

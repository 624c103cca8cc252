// The online view with 1,000 subscribed channel variables: a burst of 1,000 value changes posted by the
// middleware stand-in and shown by the editor (each line found, its value read, coloured and written),
// through a private copy of the staged plug-in. The editor is tall enough that every line is visible,
// so every variable is subscribed; the painting is left out (see below).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEditorHost.h"
#include "Q7MWStandin.h"

namespace {

constexpr int kModules = 32;
constexpr int kChannels = 32;
constexpr int kVariables = 1000;

std::string Symbol(int index) {
    return "v" + std::to_string(index / kChannels) + "_" + std::to_string(index % kChannels);
}

void BM_OnlineBurst1000(benchmark::State& state) {
    bench::BenchEditorHost host({{"VX-DI32.ini", "[Profile]\r\nNAME=VX-DI32\r\nTYPE=DI\r\nNB_IX=32\r\n"
                                                 "PLATFORM=VXA\r\nCATALOG=DI\r\nID=0x4132\r\n"}},
                                900, 100000);
    if (!host.Ready()) return state.SkipWithError("no staged Q7BusPacIo.so");
    Q7MWSTANDIN_Reset();
    std::string text = "[PACIO]\r\nFILE_ID=Halvren_PACIO\r\nFILE_VER=1\r\n";
    for (int m = 0; m < kModules; ++m) {
        text += "[LVL3:1:" + std::to_string(m + 1) + "]\r\nNAME=VX-DI32\r\n";
        for (int c = 0; c < kChannels && m * kChannels + c < kVariables; ++c)
            text += "[LVL4:1:" + std::to_string(m + 1) + ":" + std::to_string(c + 1) +
                    "]\r\nADDRESS=" + std::to_string(c) + "\r\nNAME=" + Symbol(m * kChannels + c) + "\r\n";
    }
    const std::string path = (host.Host().Root() / "online.cfg").string();
    testsupport::WriteFile(path, text);
    host.Cmd({"LOAD", path});
    host.Cmd({"SETDEBUG", "1"});
    if (Q7MWSTANDIN_GetSubscriptionCount() != kVariables)
        return state.SkipWithError("not every variable is subscribed");
    // The headless window layer paints whole windows, this one 100,000 pixels high, where a screen shows
    // a few hundred lines: the editor is hidden once the view is built, so the burst is measured without
    // the painting.
    platform::WindowManager::Instance().ShowWindow(host.Editor(), platform::SW_HIDE);
    bool on = false;
    for (auto _ : state) {
        state.PauseTiming();
        on = !on;
        int posts = 0;
        for (int i = 0; i < kVariables; ++i)
            posts += Q7MWSTANDIN_SetValue(Symbol(i).c_str(), on ? "TRUE" : "FALSE");
        if (posts != kVariables) state.SkipWithError("a change was not posted");
        state.ResumeTiming();
        platform::WindowManager::Instance().PumpMessages();
    }
    state.counters["subscribed"] = Q7MWSTANDIN_GetSubscriptionCount();
    host.Cmd({"SETDEBUG", "0"});
}
BENCHMARK(BM_OnlineBurst1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

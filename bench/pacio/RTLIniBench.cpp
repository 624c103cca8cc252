// CQ7RTLIni reading a configuration-sized INI text against inih's ini_parse_string on the same text in
// the same run: inih's bare parse (a handler that keeps nothing) and inih building the same lookup (sections
// and keys by upper-case name, entries in file order).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <ini.h>

#include "RTLIni.h"

namespace {

// A PAC I/O configuration of 64 modules of 32 channels, repeated to about 2.6 MB.
const std::string& ConfigurationText() {
    static const std::string text = [] {
        std::string t;
        int id = 1;
        while (t.size() < 2600000) {
            t += "[LVL2:1:" + std::to_string(id) +
                 "]\r\nCOMPort=OnBoard\r\nBaudRate=9600\r\nParity=N,8,1\r\n\r\n";
            for (int slot = 1; slot <= 64 && t.size() < 2600000; ++slot) {
                t += "[LVL3:1:" + std::to_string(slot) + "]\r\nID=" + std::to_string(++id) +
                     "\r\nAddress=" + std::to_string(slot) +
                     "\r\nName=B-DIO32\r\nNote=a module note\\nwith two lines\r\nDriverVersion=1.0\r\n"
                     "Setting={\"module_id\":2}\r\n\r\n";
                for (int channel = 0; channel < 32; ++channel)
                    t += "[LVL4:1:" + std::to_string(slot) + ":" + std::to_string(channel) +
                         "]\r\nID=" + std::to_string(++id) + "\r\nNAME=S" + std::to_string(slot) + "_" +
                         std::to_string(channel) + "\r\nPinName=DI" + std::to_string(channel) +
                         "\r\nType=BOOL\r\nAddress=" + std::to_string(channel) + "\r\nNote=(IN) DI" +
                         std::to_string(channel) + "\r\nSetting={\"rt\":\"\",\"vf\":\"V/mA\"}\r\n\r\n";
            }
        }
        return t;
    }();
    return text;
}

int KeepNothing(void*, const char*, const char*, const char*) {
    return 1;
}

// The lookup CQ7RTLIni builds, with inih's parse: sections by upper-case name, keys by upper-case key.
struct Lookup {
    struct Section {
        std::vector<std::pair<std::string, std::string>> entries;
        std::map<std::string, std::size_t> index;
    };
    std::vector<Section> sections;
    std::map<std::string, std::size_t> index;
    std::string current;
};

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

int BuildLookup(void* user, const char* section, const char* key, const char* value) {
    auto* lookup = static_cast<Lookup*>(user);
    if (lookup->sections.empty() || lookup->current != section) {
        lookup->current = section;
        lookup->index[Upper(section)] = lookup->sections.size();
        lookup->sections.emplace_back();
    }
    Lookup::Section& s = lookup->sections.back();
    s.index[Upper(key)] = s.entries.size();
    s.entries.emplace_back(key, value);
    return 1;
}

void BM_RTLIniLoadText(benchmark::State& state) {
    const std::string& text = ConfigurationText();
    for (auto _ : state) {
        CQ7RTLIni ini;
        ini.LoadText(text);
        benchmark::DoNotOptimize(ini.FindSection("LVL4:1:64:31"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RTLIniLoadText)->Unit(benchmark::kMillisecond);

void BM_InihBareParse(benchmark::State& state) {
    const std::string& text = ConfigurationText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ini_parse_string(text.c_str(), KeepNothing, nullptr));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InihBareParse)->Unit(benchmark::kMillisecond);

void BM_InihLookup(benchmark::State& state) {
    const std::string& text = ConfigurationText();
    for (auto _ : state) {
        Lookup lookup;
        benchmark::DoNotOptimize(ini_parse_string(text.c_str(), BuildLookup, &lookup));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InihLookup)->Unit(benchmark::kMillisecond);

// The three alternate in one run, so that the machine's load affects them alike: CQ7RTLIni's time over
// inih's bare parse and over inih building the lookup.
void BM_RTLIniAgainstInih(benchmark::State& state) {
    const std::string& text = ConfigurationText();
    double ours = 0, bare = 0, lookup = 0;
    auto timed = [](double& total, auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        timed(ours, [&] {
            CQ7RTLIni ini;
            ini.LoadText(text);
            benchmark::DoNotOptimize(ini.FindSection("LVL4:1:64:31"));
        });
        timed(bare, [&] { benchmark::DoNotOptimize(ini_parse_string(text.c_str(), KeepNothing, nullptr)); });
        timed(lookup, [&] {
            Lookup built;
            benchmark::DoNotOptimize(ini_parse_string(text.c_str(), BuildLookup, &built));
        });
    }
    state.counters["over_inih_bare"] = ours / bare;
    state.counters["over_inih_lookup"] = ours / lookup;
}
BENCHMARK(BM_RTLIniAgainstInih)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

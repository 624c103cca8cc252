// Parsing a controller's module-list reply of 16 records: header checks, 16 records copied and each
// device code looked up in the model table (the last row's code, the slowest lookup, for every record).
#include "ModelAliasTable.h"
#include "ModuleListReply.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

std::string SixteenRecordReply() {
    const ModelAlias* last = ModelAliasTable;
    while (last[1].szModel[0] != '\0')
        ++last;
    std::string payload = {'\0', '\x10'};
    for (int slot = 0; slot < 16; ++slot) {
        unsigned char wire[ScannedModuleRecord::kWireSize] = {};
        ScannedModuleRecord record;
        record.nSlot = slot;
        record.SetModel(slot == 0 ? "X1010" : last->szDeviceCode);
        record.ToWire(wire);
        payload.append(reinterpret_cast<const char*>(wire), sizeof wire);
    }
    std::string reply = {
        '\x3A', '\0',  static_cast<char>(payload.size() & 0xFF), static_cast<char>(payload.size() >> 8),
        '\x01', '\x01'};
    return reply + payload;
}

void BM_ParseSixteenRecords(benchmark::State& state) {
    const std::string reply = SixteenRecordReply();
    ScannedModuleRecord records[kMaxScanRecords];
    int count = 0;
    for (auto _ : state) {
        const int result = ParseModuleListReply(reply, records, &count);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(records);
    }
    if (count != 16) state.SkipWithError("the reply did not parse");
}
BENCHMARK(BM_ParseSixteenRecords);

} // namespace

BENCHMARK_MAIN();

// The MTSH plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h).
#include "BusExportFuzz.h"
#include "MTSHTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<CQ7MTSHTree>(data, size);
    return 0;
}

// The OPC UA server plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h).
#include "BitmapChecks.h"
#include "BusExportFuzz.h"
#include "OpcUaServerTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<COpcUaServerTree, fuzz::BitmapChecks>(data, size);
    return 0;
}

// The PAC I/O plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h).
#include "BusExportFuzz.h"
#include "PacIoTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<CPacIoTree>(data, size);
    return 0;
}

// The PAC I/O plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h).
#include "BitmapChecks.h"
#include "BusExportFuzz.h"
#include "PacIoTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<CPacIoTree, fuzz::BitmapChecks>(data, size);
    return 0;
}

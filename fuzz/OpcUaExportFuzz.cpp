// The OPC UA server plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h). Its
// driver bitmap is a new handle at each call that the host frees; no other command may leave a bitmap
// handle behind.
#include "BusExportFuzz.h"
#include "OpcUaServerTree.h"
#include "platform/ui/Bitmap.h"

namespace {

struct BitmapChecks {
    static void Bitmap(std::intptr_t handle) {
        const auto bitmap = static_cast<platform::HBITMAP>(handle);
        FUZZ_CHECK(platform::BitmapFromHandle(bitmap) != nullptr);
        FUZZ_CHECK(platform::DeleteBitmap(bitmap));
    }
    static void End() { FUZZ_CHECK(platform::LiveBitmapCount() == 0); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<COpcUaServerTree, BitmapChecks>(data, size);
    return 0;
}

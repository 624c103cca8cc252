// The PAC I/O plug-in's export driven with fuzzed command sequences (see BusExportFuzz.h).
#include <new>

#include "BitmapChecks.h"
#include "BusExportFuzz.h"
#include "PacIoListTerminal.h"
#include "PacIoTree.h"
#include "PluginFolder.h"

namespace {

// A catalogue change writes one more profile into the catalogue folder beside the plug-in (the sample
// profiles stay) and then does what unloading and loading the plug-in would do: the catalogue is read
// afresh at the next lookup.
struct CatalogueFiles {
    static std::string ExtraProfile() { return GetPacIoPluginFolder() + "PacIoProfile/ZZ_fuzz.ini"; }
    static void Reload() {
        CPacIoListTerminal& catalog = GetPacIoCatalog();
        catalog.~CPacIoListTerminal();
        new (&catalog) CPacIoListTerminal();
    }
    static void Change(const std::string& text) {
        platform::WriteTextFile(ExtraProfile(), text);
        changed = true;
        Reload();
    }
    // Each input starts with the sample catalogue.
    static void Start() {
        if (!changed) return;
        platform::DeleteFile(ExtraProfile());
        changed = false;
        Reload();
    }
    static inline bool changed = true; // a profile left behind by an earlier run goes first
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunBusCommands<CPacIoTree, fuzz::BitmapChecks, CatalogueFiles>(data, size);
    return 0;
}

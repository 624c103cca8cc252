// The editor's configuration reader: any text read as a configuration file or as an undo snapshot must
// not crash, and what is then saved must read back to the same text. The check starts after one reload:
// channels that the file lacks come fresh from the catalogue, and reading a channel completes its default
// value format, so the first save may still gain that key.
#include <string>

#include "EditorFuzzHost.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EditorFuzzHost& host = fuzz::EditorFuzzHost::Instance();
    CQ7DlgConfig& dialog = host.Dialog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the road: the file or the snapshot.
    if (size > 0 && (data[0] & 1)) {
        dialog.LoadConfiguration(text, false);
    } else {
        const std::string path = host.File("input.cfg");
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
        dialog.LoadConfiguration(path, true);
    }
    dialog.LoadConfiguration(dialog.TakeSnapshot(), false);
    const std::string first = dialog.TakeSnapshot();
    dialog.LoadConfiguration(first, false);
    const std::string second = dialog.TakeSnapshot();
    FUZZ_CHECK(first == second, {"input", text}, {"first", first}, {"second", second});
    return 0;
}

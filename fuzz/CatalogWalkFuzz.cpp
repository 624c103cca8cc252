// The PAC I/O catalogue reading a profile folder that the input lays out: entry names, their kinds
// (files, folders, symbolic links, FIFOs) and the files' contents.
// Input: entries separated by 0x1E; each is a kind byte, the name, 0x1F and the content. Kinds: 'd' a
// folder, 'l' a link whose target is the content (a sibling, "..", a device, nothing), 'p' a FIFO, any
// other a file with the content. '/' and NUL in names become '_'.
// Checked beyond "no crash" and "no hang": the catalogue holds one record for each entry that is (or
// leads to) a regular file named "*.ini", not beginning with ".", whose section "Profile" has a NAME and
// a TYPE, and nothing else; each record is found by its name.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BusProperty.h"
#include "FuzzCheck.h"
#include "PacIoListTerminal.h"
#include "RTLIni.h"
#include "platform/Files.h"

namespace {

// A folder of this run, removed with everything in it when the run ends.
struct RunFolder {
    RunFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "fuzz_catalog_XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) std::abort();
        path = templ;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& BaseFolder() {
    static const RunFolder folder;
    return folder.path;
}

std::string SafeName(std::string_view name) {
    std::string out(name.substr(0, 100));
    for (char& c : out)
        if (c == '/' || c == '\0') c = '_';
    return out;
}

// Whether the catalogue should make a record of this entry.
bool IsProfile(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '.' || !platform::MatchesWildcard(name, "*.ini")) return false;
    struct stat st {};
    if (::stat((folder + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    CQ7RTLIni profile;
    if (!profile.LoadFile(folder + name)) return false;
    return !profile.GetString("Profile", "NAME", "").empty() &&
           !profile.GetString("Profile", "TYPE", "").empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = BaseFolder() + "/PacIoProfile/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored); // links are removed, never followed
    std::filesystem::create_directory(folder, ignored);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view record : fuzz::SplitOn(input, "\x1e")) {
        if (record.empty()) continue;
        const char kind = record[0];
        const auto parts = fuzz::SplitOn(record.substr(1), "\x1f");
        const std::string name = SafeName(parts[0]);
        if (name.empty() || name == "." || name == "..") continue;
        const std::string content = parts.size() > 1 ? std::string(parts[1]) : std::string();
        const std::string path = folder + name;
        if (kind == 'd')
            ::mkdir(path.c_str(), 0777);
        else if (kind == 'l')
            ::symlink(content.c_str(), path.c_str()); // a target with a NUL ends there
        else if (kind == 'p')
            ::mkfifo(path.c_str(), 0666);
        else
            platform::WriteTextFile(path, content);
    }

    std::size_t expected = 0;
    for (const platform::FolderEntry& entry : platform::ListFolder(folder, "*"))
        if (IsProfile(folder, entry.name)) ++expected;

    CPacIoListTerminal catalog;
    catalog.Load(folder, "/plugin/");
    FUZZ_CHECK(catalog.IsLoaded());
    const std::size_t records = catalog.Modules().size() + catalog.Controllers().size();
    FUZZ_CHECK(records == expected, {"records", std::to_string(records)},
               {"expected", std::to_string(expected)});
    for (const auto* list : {&catalog.Modules(), &catalog.Controllers()})
        for (const auto& record : *list) {
            FUZZ_CHECK(!record->m_strName.empty() && !record->m_strType.empty(), {"name", record->m_strName});
            const CQ7Terminal* found = catalog.Find(record->m_strName);
            FUZZ_CHECK(found != nullptr && BusUpper(found->m_strName) == BusUpper(record->m_strName),
                       {"name", record->m_strName});
            FUZZ_CHECK(record->m_nIX >= 0 && record->m_nIX <= 256 && record->m_nQW >= 0 &&
                           record->m_nQW <= 256,
                       {"name", record->m_strName});
        }
    return 0;
}

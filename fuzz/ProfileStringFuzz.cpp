// The profile-string reader and writer of the platform layer on any file. The input is the file's text,
// then up to four changes, each after a 0x1E: "W", "K" or "S" (write a value, delete a key, delete a
// section), the section, 0x1F, the key, 0x1F, the value.
// Checked beyond "no crash": every key that a section lists is found; a written value reads back as the
// reader gives it (trimmed, one pair of quotes removed); a change leaves every other section and key as
// it was; a refused change leaves the file as it was; every change is seen by the very next read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Files.h"
#include "platform/ProfileString.h"

namespace {

// A folder of its own for the one file, removed when the fuzzer ends.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "q7_fuzz_profile_XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) m_path = templ;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

// A value as the reader gives it back: trimmed, one pair of enclosing quotes removed, cut to the buffer.
std::string AsRead(const std::string& written) {
    std::string value = Trim(written);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.size() > 4095) value.resize(4095);
    return value;
}

const std::string kMissing = "\n"; // no value can hold a line feed

struct Snapshot {
    std::vector<std::string> sections;
    std::map<std::pair<std::string, std::string>, std::string> values; // lower-case section and key
};

Snapshot Read(const std::string& file, const std::string& input) {
    Snapshot snapshot;
    snapshot.sections = platform::GetPrivateProfileSectionNames(file);
    for (const std::string& section : snapshot.sections) {
        for (const std::string& key : platform::GetPrivateProfileKeys(section, file)) {
            const std::string value = platform::GetPrivateProfileString(section, key, kMissing, file);
            FUZZ_CHECK(value != kMissing, {"file", input}, {"section", section}, {"key", key});
            // Only LF ends a line (a CR before it goes with it); a lone CR stays in a value.
            FUZZ_CHECK(value.find('\n') == std::string::npos, {"file", input}, {"value", value});
            platform::GetPrivateProfileInt(section, key, 7, file);
            snapshot.values[{Lower(section), Lower(key)}] = value;
        }
    }
    return snapshot;
}

std::string FileText(const std::string& file) {
    std::string text;
    platform::ReadTextFile(file, text);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    if (folder.Path().empty()) std::abort();
    const std::string file = folder.Path() + "/Fuzz.ini";

    const auto parts = fuzz::SplitOn(std::string_view(reinterpret_cast<const char*>(data), size), "\x1e");
    const std::string text(parts[0]);
    FUZZ_CHECK(platform::WriteTextFile(file, text) == platform::FileError::None);
    Snapshot before = Read(file, text);
    FUZZ_CHECK(platform::GetPrivateProfileString("any", "key", "def", file, 0).empty());
    FUZZ_CHECK(platform::GetPrivateProfileString("any", "key", "def", file, 1).empty());

    for (std::size_t i = 1; i < parts.size() && i <= 4; ++i) {
        if (parts[i].empty()) continue;
        const char operation = parts[i][0];
        const auto fields = fuzz::SplitOn(parts[i].substr(1), "\x1f");
        const std::string section(fields[0]);
        const std::string key(fields.size() > 1 ? fields[1] : std::string_view());
        const std::string value(fields.size() > 2 ? fields[2] : std::string_view());
        const std::string old = FileText(file);
        bool done = false;
        if (operation == 'W')
            done = platform::WritePrivateProfileString(section, key, value, file);
        else if (operation == 'K')
            done = platform::DeletePrivateProfileKey(section, key, file);
        else if (operation == 'S')
            done = platform::DeletePrivateProfileSection(section, file);
        else
            continue;
        const std::string now = FileText(file);
        if (!done) {
            FUZZ_CHECK(now == old, {"file", old}, {"after a refused change", now});
            continue;
        }
        const Snapshot after = Read(file, now);
        const std::string s = Lower(section);
        const std::string k = Lower(key);
        for (const auto& [where, was] : before.values) {
            const bool touched = where.first == s && (operation == 'S' || where.second == k);
            if (touched) continue;
            auto it = after.values.find(where);
            FUZZ_CHECK(it != after.values.end() && it->second == was, {"file", old}, {"changed to", now},
                       {"section", where.first}, {"key", where.second});
        }
        if (operation == 'W') {
            FUZZ_CHECK(platform::GetPrivateProfileString(section, key, kMissing, file) == AsRead(value),
                       {"file", old}, {"changed to", now}, {"value", value});
            std::vector<std::string> expected = before.sections;
            bool known = false;
            for (const std::string& name : expected)
                known = known || Lower(name) == s;
            if (!known) expected.push_back(section);
            FUZZ_CHECK(after.sections == expected, {"file", old}, {"changed to", now});
        }
        before = after;
    }
    return 0;
}
